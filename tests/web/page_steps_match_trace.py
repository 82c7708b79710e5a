"""Steps through an exported page as a reader does (every press forwards, then back, then
jumps) and checks after each step that the page shows exactly the dump of that press, so that
the page's updates from one press to the next are checked as well as a first showing.

usage: page_steps_match_trace.py QUILLONC COMMAND...  (as page_shows_trace.py takes it)
"""

import pathlib
import random
import sys
import tempfile

import browser
import devtools
import page_dump


def main(quillonc, *command):
    chromium = browser.chromium_or_skip()
    with tempfile.TemporaryDirectory(prefix="quillon-page-") as scratch:
        page = pathlib.Path(scratch) / "run.html"
        trace = page_dump.run_quillonc([quillonc, *command, "--html", str(page)])
        presses = page_dump.presses_of_trace(trace)
        last = max(presses)
        steps = list(range(1, last + 1)) + list(range(last - 1, 0, -1))
        steps += random.Random(19).choices(range(1, last + 1), k=40)
        driver = devtools.Browser(chromium)
        failures = []
        try:
            driver.page("Page.enable")
            driver.page("Page.navigate", url=page.as_uri())
            driver.wait_for("Page.loadEventFired")
            for n in steps:
                dom = driver.evaluate("show(%d); document.documentElement.outerHTML" % n)
                header = presses[n].split(b"\n")[0].decode("latin-1")
                if page_dump.dump_of_page(dom, header) != presses[n]:
                    failures.append(n)
        finally:
            driver.close()
    print("%d steps over %d presses of %s; wrong at: %s" % (
        len(steps), last, " ".join(command), failures or "none"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
