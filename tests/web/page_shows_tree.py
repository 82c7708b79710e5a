"""The exported page's parse tree panel: at the last press of a Compile run its lines are exactly
those of `quillonc tree --compile` (without its "==" line), at the first press the open root, and
at a middle press, reached by a jump from the end, the lines that stepping there press by press
gives. The panel shows the lines in view of those, the press's node among them, marked and its
text in the left half of the view however deep it is (unless scrolled right to the end), and
scrolled to its end it shows the last line. A Scan run's page says it has no tree.

usage: page_shows_tree.py QUILLONC SOURCE
"""

import json
import pathlib
import sys
import tempfile

import browser
import devtools
import page_dump

TREE = ("show(%d); JSON.stringify({lines: treePlace.lines, mark: treePlace.mark,"
        " first: Math.max(0, Math.floor(treeView.scrollTop / 15) - 1),"
        " shown: Array.from(treeView.children, d => d.textContent),"
        " marked: Array.from(treeView.children).findIndex(d => d.getAttribute('aria-current')),"
        " note: document.getElementById('treeNote').textContent, textAt: textAt(),"
        " width: treeView.clientWidth,"
        " right: treeView.scrollWidth - treeView.clientWidth - treeView.scrollLeft})")

# Where the marked line's text starts, in pixels from the panel's left edge (null if none is).
TEXT_AT = """
function textAt() {
  const line = treeView.querySelector("[aria-current]");
  if (!line) return null;
  const text = line.firstChild;
  const start = text.data.length - text.data.trimStart().length;
  const range = document.createRange();
  range.setStart(text, start);
  range.setEnd(text, start + 1);
  return range.getBoundingClientRect().left - treeView.getBoundingClientRect().left - treeView.clientLeft;
}
"""

SCROLLED_TO_END = ("treeView.scrollTop = treeView.scrollHeight; new Promise(done =>"
                   " requestAnimationFrame(() => requestAnimationFrame(() => done("
                   "Array.from(treeView.children, d => d.textContent)))))")


def tree_at(driver, n, failures):
    """The tree at press n; what its panel shows wrongly goes to failures."""
    tree = json.loads(driver.evaluate(TREE % n))
    first, shown = tree["first"], tree["shown"]
    if shown != tree["lines"][first:first + len(shown)]:
        failures.append("press %d: the panel shows %s, not lines %d on" % (n, shown, first))
    if len(shown) < min(20, len(tree["lines"])):
        failures.append("press %d: the panel shows %d lines" % (n, len(shown)))
    if tree["mark"] >= 0 and tree["marked"] != tree["mark"] - first:
        failures.append("press %d: line %d is marked, not line %d"
                        % (n, first + tree["marked"], tree["mark"]))
    at = tree["textAt"]
    if at is not None and not (0 <= at <= tree["width"] / 2 or
                               tree["right"] <= 1 and at <= tree["width"] - 40):
        failures.append("press %d: the marked node's text starts at %.0f px" % (n, at))
    return {"lines": tree["lines"], "marked": tree["mark"], "note": tree["note"]}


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
            driver.evaluate(TEXT_AT)
            shown = tree_at(driver, last, failures)
            if shown["lines"] != expected or shown["marked"] < 0:
                failures.append("press %d: %s" % (last, shown))
            at_end = driver.evaluate(SCROLLED_TO_END, wait=True)
            if at_end[-1:] != expected[-1:]:
                failures.append("scrolled to the end, the panel shows %s" % at_end[-3:])
            for n in range(last, 0, -max(1, last // 10)):  # a jump to every tenth of the run
                tree_at(driver, n, failures)
            shown = tree_at(driver, 1, failures)
            if shown["lines"] != ["PROGRAM"] or shown["marked"] != 0:
                failures.append("press 1: %s" % shown)
            middle = last // 2
            jumped = tree_at(driver, middle, failures)
            for n in range(1, middle + 1):
                stepped = tree_at(driver, n, failures)
            if jumped != stepped or stepped["marked"] < 0 or stepped["note"]:
                failures.append("press %d: jumped to %s, stepped to %s" % (middle, jumped, stepped))
            driver.page("Page.navigate", url=scan.as_uri())
            driver.wait_for("Page.loadEventFired")
            driver.evaluate(TEXT_AT)
            shown = tree_at(driver, 1, failures)
            if shown["lines"] != [] or shown["note"] != "A Scan run builds no parse tree.":
                failures.append("scan: %s" % shown)
        finally:
            driver.close()
    print("tree of %s over %d presses; wrong: %s" % (source, last, failures or "none"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
