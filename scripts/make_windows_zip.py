#!/usr/bin/env python3
"""Writes the Windows zip from two finished builds: make_windows_zip.py VERSION WIN32 WIN64 ZIP.

Inside one folder, qx410-setup-VERSION-windows/: the programs of each build under 32-bit/ and
64-bit/, README.txt with CR LF line ends for Notepad, and SHA256SUMS, the output of sha256sum for
the other files. Member times come from SOURCE_DATE_EPOCH and the members are in a fixed order,
so the same builds give the same zip.
"""

import hashlib
import os
import sys
import time
import zipfile
from pathlib import Path

PROGRAM = "QX410_SETTING_TOOLS_version01.01.04.EXE"
COMMAND = "qx410-ini.exe"

README = """QX410 Setup {version} for Windows
==============================

QX410_SETTING_TOOLS_version01.01.04.EXE prepares MMS.INI, the settings file of the
QX410 2G wireless camera: phone numbers, e-mail addresses, the outgoing mail account
and the MMS connection, picked from a catalogue of countries and operators ("Auto")
or typed ("Manual"). Choose the card's folder with "...", then press "Generate".
Escape ends the program.

qx410-ini.exe writes the same file from the command prompt, shows what a card holds
and lists the catalogue; "qx410-ini.exe --help" explains its commands.

  32-bit\\   for 32-bit and 64-bit Windows
  64-bit\\   for 64-bit Windows only

Nothing needs installing: start the .EXE from the folder. Both files are
self-contained (no DLLs beside them). SHA256SUMS holds the SHA-256 of every file;
check one with "certutil -hashfile FILE SHA256".
"""


def main():
    version, win32, win64, zip_path = sys.argv[1:5]
    top = f"qx410-setup-{version}-windows/"
    members = []
    for folder, build in (("32-bit", win32), ("64-bit", win64)):
        build = Path(build)
        members.append((f"{folder}/{PROGRAM}", (build / "src/platform/win32" / PROGRAM).read_bytes()))
        members.append((f"{folder}/{COMMAND}", (build / "src/cli" / COMMAND).read_bytes()))
    members.append(("README.txt", README.format(version=version).replace("\n", "\r\n").encode("ascii")))
    sums = "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n" for name, data in members)
    members.append(("SHA256SUMS", sums.encode("ascii")))

    # A zip cannot hold times before 1980.
    epoch = max(int(os.environ.get("SOURCE_DATE_EPOCH", "315532800")), 315532800)
    stamp = time.gmtime(epoch)[:6]
    with zipfile.ZipFile(zip_path, "w") as archive:
        for name, data in members:
            info = zipfile.ZipInfo(top + name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            archive.writestr(info, data, compresslevel=9)


if __name__ == "__main__":
    main()
