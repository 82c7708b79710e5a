"""Steps through an exported page as a reader does (every press forwards, then back, then
jumps) and checks after each step that the page shows exactly the dump of that press, so that
the page's updates from one press to the next are checked as well as a first showing. A list
pane lays out only the lines in view: after each step they must fill the view and hold the
selected line, and so they must after the reader scrolls a pane.

usage: page_steps_match_trace.py QUILLONC COMMAND...  (as page_shows_trace.py takes it)
"""

import pathlib
import random
import sys
import tempfile

import browser
import devtools
import page_dump

# The faults of the list panes' layout, as texts: what is laid out must fill the view, the
# content must be as high as its lines, and the selected line must be in view (unless scrolled).
LAYOUT_FAULTS = r"""
function layoutFaults(scrolled) {
  const faults = [];
  for (const view of document.querySelectorAll(".list[data-pane]")) {
    const title = view.dataset.pane;
    const lines = [...view.children].reduce((n, e) => n + e.textContent.split("\n").length, 0);
    const height = lines * LineHeight;
    if (view.scrollHeight !== Math.max(view.clientHeight, height))
      faults.push(title + ": content " + view.scrollHeight + " px high for " + lines + " lines");
    const laidOut = [...view.children].filter(e => e.offsetParent !== null);
    const top = view.scrollTop, bottom = Math.min(height, top + view.clientHeight);
    for (let i = 1; i < laidOut.length; ++i)
      if (laidOut[i].offsetTop !== laidOut[i - 1].offsetTop + laidOut[i - 1].offsetHeight)
        faults.push(title + ": a gap in the lines laid out");
    if (lines > 0 && (laidOut.length === 0 || laidOut[0].offsetTop > top ||
        laidOut.at(-1).offsetTop + laidOut.at(-1).offsetHeight < bottom))
      faults.push(title + ": the view from " + top + " to " + bottom + " px is not all laid out");
    const selected = view.querySelector('[aria-selected="true"]');
    if (selected && !scrolled && (selected.offsetParent === null || selected.offsetTop < top ||
        selected.offsetTop + selected.offsetHeight > top + view.clientHeight))
      faults.push(title + ": the selected line is out of view");
  }
  return faults;
}

function scrolledFaults() {
  const faults = [];
  for (const view of document.querySelectorAll(".list[data-pane]")) {
    for (const to of [view.scrollHeight / 2, view.scrollHeight]) {
      view.scrollTop = to;
      view.dispatchEvent(new Event("scroll"));
      faults.push(...layoutFaults(true));
    }
  }
  return faults;
}
"""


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
        layout_faults = []
        try:
            driver.page("Page.enable")
            driver.page("Page.navigate", url=page.as_uri())
            driver.wait_for("Page.loadEventFired")
            driver.evaluate(LAYOUT_FAULTS)
            for k, n in enumerate(steps):
                shown = driver.evaluate(
                    "show(%d); ({ dom: document.documentElement.outerHTML, faults: layoutFaults(false)"
                    "%s })" % (n, ".concat(scrolledFaults())" if k % 25 == 0 else ""))
                header = presses[n].split(b"\n")[0].decode("latin-1")
                if page_dump.dump_of_page(shown["dom"], header) != presses[n]:
                    failures.append(n)
                layout_faults.extend("press %d: %s" % (n, fault) for fault in shown["faults"])
        finally:
            driver.close()
    print("%d steps over %d presses of %s; wrong at: %s" % (
        len(steps), last, " ".join(command), failures or "none"))
    for fault in sorted(set(layout_faults))[:20]:
        print(fault)
    return 1 if failures or layout_faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
