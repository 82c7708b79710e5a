"""Headless Chromium for the page tests: finding it, its flags, and the DOM a page shows."""

import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77  # CTest's SKIP_RETURN_CODE for these tests


def chromium_or_skip():
    """The browser on PATH; without one the test ends as skipped, not passed."""
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    print("no chromium on PATH: skipped")
    sys.exit(SKIPPED)


def flags(profile):
    """A quiet browser that reaches no network of its own, on a fresh profile."""
    args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile]
    if os.geteuid() == 0:
        args.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
    return args


def dump_dom(chromium, url):
    with tempfile.TemporaryDirectory(prefix="quillon-chromium-") as profile:
        done = subprocess.run([chromium, *flags(profile), "--dump-dom", url],
                              capture_output=True, timeout=120, check=True)
    return done.stdout.decode("utf-8")
