"""Takes the picture of an exported page for the README, in a browser 1920 pixels wide.

usage: page_screenshot.py QUILLONC SCAN|PARSE|COMPILE SOURCE PRESS OUT.png
"""

import pathlib
import subprocess
import sys
import tempfile

import browser


def main(quillonc, mode, source, press, picture):
    chromium = browser.chromium_or_skip()
    with tempfile.TemporaryDirectory(prefix="quillon-page-") as scratch:
        page = pathlib.Path(scratch) / "run.html"
        subprocess.run([quillonc, "trace", mode, source, "--html", str(page)],
                       stdout=subprocess.DEVNULL, check=True)
        with tempfile.TemporaryDirectory(prefix="quillon-chromium-") as profile:
            subprocess.run([chromium, *browser.flags(profile), "--window-size=1920,1080",
                            "--screenshot=" + str(pathlib.Path(picture).resolve()),
                            page.as_uri() + "#press=" + press],
                           capture_output=True, timeout=120, check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
