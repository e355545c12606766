#!/usr/bin/env python3
"""Checks the Windows zip against the builds it was made from:

    check_windows_zip.py ZIP VERSION WIN32_BUILD WIN64_BUILD

The zip must hold exactly the two programs of each build, byte for byte, with the architecture and
subsystem each promises; a README.txt with CR LF line ends that names the version; and a
SHA256SUMS whose lines match every other member. Exits 1 with one line per fault.
"""

import hashlib
import re
import struct
import sys
import zipfile
from pathlib import Path

PROGRAM = "QX410_SETTING_TOOLS_version01.01.04.EXE"
COMMAND = "qx410-ini.exe"
MACHINES = {"32-bit": 0x014C, "64-bit": 0x8664}  # IMAGE_FILE_MACHINE_I386, _AMD64
SUBSYSTEMS = {PROGRAM: 2, COMMAND: 3}  # IMAGE_SUBSYSTEM_WINDOWS_GUI, _CUI


def pe_machine_and_subsystem(data):
    if data[:2] != b"MZ":
        return None
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return None
    machine = struct.unpack_from("<H", data, pe + 4)[0]
    # The subsystem sits at offset 68 of the optional header in both PE32 and PE32+.
    subsystem = struct.unpack_from("<H", data, pe + 24 + 68)[0]
    return machine, subsystem


def main():
    zip_path, version, win32, win64 = sys.argv[1:5]
    faults = []
    top = f"qx410-setup-{version}-windows/"
    if Path(zip_path).name != f"qx410-setup-{version}-windows.zip":
        faults.append(f"the zip's name does not carry the version {version}")

    builds = {"32-bit": Path(win32), "64-bit": Path(win64)}
    expected = {}
    for folder, build in builds.items():
        expected[f"{folder}/{PROGRAM}"] = build / "src/platform/win32" / PROGRAM
        expected[f"{folder}/{COMMAND}"] = build / "src/cli" / COMMAND

    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        wanted = sorted([top + name for name in expected] + [top + "README.txt", top + "SHA256SUMS"])
        if sorted(names) != wanted:
            faults.append(f"members {sorted(names)}, expected {wanted}")
        members = {name[len(top):]: archive.read(name) for name in names if name.startswith(top)}

    for name, built in expected.items():
        data = members.get(name)
        if data is None:
            continue
        if data != built.read_bytes():
            faults.append(f"{name} is not the built {built}")
        folder, file_name = name.split("/")
        found = pe_machine_and_subsystem(data)
        if found != (MACHINES[folder], SUBSYSTEMS[file_name]):
            faults.append(f"{name}: PE machine and subsystem {found}, expected "
                          f"{(MACHINES[folder], SUBSYSTEMS[file_name])}")

    readme = members.get("README.txt", b"")
    if not readme.endswith(b"\r\n") or re.search(rb"(?<!\r)\n", readme):
        faults.append("README.txt does not end every line with CR LF")
    if version.encode() not in readme or PROGRAM.encode() not in readme:
        faults.append("README.txt names neither the version nor the program")

    listed = {}
    for line in members.get("SHA256SUMS", b"").decode("ascii").splitlines():
        match = re.fullmatch(r"([0-9a-f]{64})  (\S+)", line)
        if not match:
            faults.append(f"SHA256SUMS: a line not in sha256sum's form: {line!r}")
            continue
        listed[match.group(2)] = match.group(1)
    others = {name: data for name, data in members.items() if name != "SHA256SUMS"}
    if sorted(listed) != sorted(others):
        faults.append(f"SHA256SUMS lists {sorted(listed)}, the zip holds {sorted(others)}")
    for name, digest in listed.items():
        if name in others and hashlib.sha256(others[name]).hexdigest() != digest:
            faults.append(f"SHA256SUMS: wrong sum for {name}")

    for fault in faults:
        print(f"check_windows_zip: {fault}", file=sys.stderr)
    if faults:
        return 1
    print(f"check_windows_zip: {Path(zip_path).name} holds the four programs, README.txt and SHA256SUMS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
