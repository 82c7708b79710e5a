"""Opens an exported page in headless Chromium through the DevTools protocol: the page must
open within a time, jump from any press to any other within a time, and log no errors.
Prints the figures as rows of scripts/bench's table.

usage: page_timing.py QUILLONC SCAN|PARSE|COMPILE SOURCE [MAX_LOAD_MS MAX_JUMP_MS]
"""

import pathlib
import subprocess
import sys
import tempfile

import browser
import devtools

def errors_in(events):
    found = []
    for method, params, _ in events:
        if method == "Runtime.exceptionThrown":
            found.append(params["exceptionDetails"].get("text", "exception"))
        elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
            found.append("console.%s: %s" % (params["type"], params["args"]))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            found.append("log: " + params["entry"]["text"])
    return found


def measure(chromium, page):
    driver = devtools.Browser(chromium)
    try:
        for domain in ("Page", "Runtime", "Log"):
            driver.page(domain + ".enable")
        driver.page("Page.navigate", url=page.as_uri() + "#press=0")
        driver.wait_for("Page.loadEventFired")
        load = driver.evaluate(
            "performance.getEntriesByType('navigation')[0].loadEventEnd")
        count = driver.evaluate("count")
        # Far jumps both ways and small steps, each timed with the layout it forces, in a task
        # of its own as a reader's click or key is. Each jump is made five times and its median
        # kept, so that a busy machine does not count.
        jumps = [(0, count), (count, 0), (0, count // 2), (count, count // 3), (1, count - 1),
                 (count - 1, 2 * count // 3)]
        jumps += [(count // 2 + i, count // 2 + i + 1) for i in range(20)]
        times = []
        for start, to in jumps:
            tries = []
            for _ in range(5):
                driver.evaluate("show(%d); document.body.offsetHeight" % start)
                tries.append(driver.evaluate(
                    "(() => { const start = performance.now(); show(%d);"
                    " document.body.offsetHeight; return performance.now() - start; })()" % to))
            times.append(sorted(tries)[2])
        targets = [to for _, to in jumps]
        shown = driver.evaluate(
            "new Promise(done => setTimeout(() => done(location.hash), 500))", wait=True)
        errors = errors_in(driver.events)
    finally:
        driver.close()
    return load, times, shown, targets, errors


def main(quillonc, mode, source, max_load="1000", max_jump="50"):
    chromium = browser.chromium_or_skip()
    with tempfile.TemporaryDirectory(prefix="quillon-page-") as scratch:
        page = pathlib.Path(scratch) / "run.html"
        subprocess.run([quillonc, "trace", mode, source, "--html", str(page)],
                       stdout=subprocess.DEVNULL, check=True)
        size = page.stat().st_size
        load, jumps, shown, targets, errors = measure(chromium, page)
    print("%s, traced with %s, as a web page in headless Chromium:" % (source, mode))
    for figure, value in (("web page size (MB)", size / 1e6), ("web page open (ms)", load),
                          ("web page slowest jump (ms)", max(jumps)),
                          ("web page median jump (ms)", sorted(jumps)[len(jumps) // 2])):
        print("%-32s %10.2f" % (figure, value))
    faults = ["console: " + e for e in errors]
    if shown != "#press=%d" % targets[-1]:
        faults.append("the address shows %s after a jump to press %d" % (shown, targets[-1]))
    if load > float(max_load):
        faults.append("opening took %.0f ms, more than %s ms" % (load, max_load))
    if max(jumps) > float(max_jump):
        faults.append("a jump took %.1f ms, more than %s ms" % (max(jumps), max_jump))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
