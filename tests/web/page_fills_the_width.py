"""The exported page at 1400 and at 1920 pixels wide: the window's arrangement takes at least
90% of the width and its panes grow with it; the source shows numbered, coloured lines with the
read position marked; the Registers and Source lines are folded under "Details" and the dump
read back from the page is still exactly the trace's.

usage: page_fills_the_width.py QUILLONC SOURCE PRESS
"""

import pathlib
import sys
import tempfile

import devtools
import browser
import page_dump

MEASURE = """(() => {
  const box = e => e.getBoundingClientRect();
  const source = document.querySelector(".source");
  return {
    page: document.documentElement.clientWidth,
    window: box(document.querySelector(".window")).width,
    quads: box(document.querySelector('[data-pane="Quads"]')).width,
    lines: source.querySelectorAll(":scope > div").length,
    coloured: source.querySelectorAll("span[class^=t]").length,
    marks: source.querySelectorAll("mark").length,
    folded: !document.querySelector("details.lines").open,
    summary: document.querySelector("details.lines > summary").textContent,
    dom: document.documentElement.outerHTML,
  };
})()"""


def main(quillonc, source, press):
    chromium = browser.chromium_or_skip()
    failures = []
    with tempfile.TemporaryDirectory(prefix="quillon-page-") as scratch:
        page = pathlib.Path(scratch) / "run.html"
        trace = page_dump.run_quillonc([quillonc, "trace", "compile", source, "--each",
                                        "--html", str(page)])
        expected = page_dump.presses_of_trace(trace)[int(press)]
        text_lines = pathlib.Path(source).read_bytes().count(b"\n") + 1
        driver = devtools.Browser(chromium)
        try:
            quads = []
            for width in (1400, 1920):
                driver.page("Emulation.setDeviceMetricsOverride", width=width, height=1000,
                            deviceScaleFactor=1, mobile=False)
                driver.page("Page.enable")
                # Another address each time, so that each is a load of its own.
                driver.page("Page.navigate", url="%s?width=%d#press=%s" % (page.as_uri(), width, press))
                driver.wait_for("Page.loadEventFired")
                seen = driver.evaluate(MEASURE)
                share = seen["window"] / seen["page"]
                print("%d wide: the window takes %.1f%%" % (width, 100 * share))
                if share < 0.9:
                    failures.append("at %d the window takes %.1f%% of the width" % (width, 100 * share))
                quads.append(seen["quads"])
                if seen["lines"] != text_lines:
                    failures.append("%d numbered lines for %d" % (seen["lines"], text_lines))
                if seen["coloured"] == 0 or seen["marks"] == 0:
                    failures.append("the source is not coloured or its read position not marked")
                if not seen["folded"] or seen["summary"] != "Details":
                    failures.append("the Registers and Source lines are not folded under Details")
                header = expected.split(b"\n")[0].decode("latin-1")
                if page_dump.dump_of_page(seen["dom"], header) != expected:
                    failures.append("at %d the page's dump differs from the trace" % width)
            if not quads[1] > quads[0] * 1.3:
                failures.append("the panes do not grow with the width: %s" % quads)
        finally:
            driver.close()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
