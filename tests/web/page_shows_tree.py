"""The exported page's parse tree panel: at the last press of a Compile run it holds exactly the
lines of `quillonc tree --compile` (without its "==" line), at the first press the open root, and
at a middle press, reached by a jump from the end, the lines that stepping there press by press
shows; the node of the press is marked. A Scan run's page says it has no tree.

usage: page_shows_tree.py QUILLONC SOURCE
"""

import json
import pathlib
import sys
import tempfile

import browser
import devtools
import page_dump

TREE = ("show(%d); JSON.stringify({lines: Array.from(treeView.children, d => d.textContent),"
        " marked: Array.from(treeView.children).findIndex(d => d.getAttribute('aria-current')),"
        " note: document.getElementById('treeNote').textContent})")


def tree_at(driver, n):
    return json.loads(driver.evaluate(TREE % n))


def main(quillonc, source):
    chromium = browser.chromium_or_skip()
    failures = []
    with tempfile.TemporaryDirectory(prefix="quillon-page-") as scratch:
        page = pathlib.Path(scratch) / "run.html"
        scan = pathlib.Path(scratch) / "scan.html"
        trace = page_dump.run_quillonc([quillonc, "trace", "compile", source, "--html", str(page)])
        page_dump.run_quillonc([quillonc, "trace", "scan", source, "--html", str(scan)])
        last = int(trace.split()[-2])  # "== end after N presses"
        printed = page_dump.run_quillonc([quillonc, "tree", source, "--compile"]).decode("latin-1")
        expected = printed.split("\n")[:-2]  # not splitlines(): a token may hold a \x85
        driver = devtools.Browser(chromium)
        try:
            driver.page("Page.enable")
            driver.page("Page.navigate", url=page.as_uri())
            driver.wait_for("Page.loadEventFired")
            shown = tree_at(driver, last)
            if shown["lines"] != expected or shown["marked"] < 0:
                failures.append("press %d: %s" % (last, shown))
            shown = tree_at(driver, 1)
            if shown["lines"] != ["PROGRAM"] or shown["marked"] != 0:
                failures.append("press 1: %s" % shown)
            middle = last // 2
            jumped = tree_at(driver, middle)
            for n in range(1, middle + 1):
                stepped = tree_at(driver, n)
            if jumped != stepped or stepped["marked"] < 0 or stepped["note"]:
                failures.append("press %d: jumped to %s, stepped to %s" % (middle, jumped, stepped))
            driver.page("Page.navigate", url=scan.as_uri())
            driver.wait_for("Page.loadEventFired")
            shown = tree_at(driver, 1)
            if shown["lines"] or shown["note"] != "A Scan run builds no parse tree.":
                failures.append("scan: %s" % shown)
        finally:
            driver.close()
    print("tree of %s over %d presses; wrong: %s" % (source, last, failures or "none"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
