#!/usr/bin/env python3
"""Holds the two front-ends to each other: where each draws the link's words "MMS/SMTP Settings".

The Qt tests (QtLinkWords) and the Windows tests under Wine (Win32Resolution), run with
QX_LINK_WORDS_DIR set, leave the box of the words' ink that they measured in their own rendering,
"left top width height" in pixels from the label's corner, in FRONTEND-DPI.txt there. This check
runs after both (scripts/test) and wants every edge of each Windows program's box within two
pixels of the Qt program's box at the same resolution.

    compare_link_words.py FOLDER
"""
import sys
from pathlib import Path

DPIS = (96, 120, 144, 192)
WINDOWS_FRONT_ENDS = ("win32", "win64")
TOLERANCE = 2


def read_box(folder, front_end, dpi):
    """The box as (left, top, right, bottom), or None with a message when it is missing."""
    path = folder / f"{front_end}-{dpi}.txt"
    try:
        left, top, width, height = (int(field) for field in path.read_text().split())
    except (OSError, ValueError) as error:
        print(f"compare_link_words: no box of {front_end} at {dpi} dpi ({error})", file=sys.stderr)
        return None
    return left, top, left + width, top + height


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = Path(sys.argv[1])
    failed = False
    for dpi in DPIS:
        qt = read_box(folder, "qt", dpi)
        failed |= qt is None
        for front_end in WINDOWS_FRONT_ENDS:
            windows = read_box(folder, front_end, dpi)
            if qt is None or windows is None:
                failed = True
                continue
            apart = max(abs(a - b) for a, b in zip(qt, windows))
            verdict = "ok" if apart <= TOLERANCE else "TOO FAR APART"
            print(f"link words at {dpi} dpi: qt {qt}, {front_end} {windows} (left, top, right, bottom): "
                  f"{apart} px apart, {verdict}")
            failed |= apart > TOLERANCE
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
