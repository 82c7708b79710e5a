"""The exported page holds every press the run made and shows, for its first, a middle and its
last two presses (a failing run's failing state and its reset), exactly the dump that
`quillonc trace --each` prints for that press.

usage: page_shows_trace.py QUILLONC COMMAND...  (trace MODE SOURCE --each, or replay SOURCE KEYS;
                                                 --html is added)
"""

import pathlib
import re
import sys
import tempfile

import browser
import page_dump


def main(quillonc, *command):
    chromium = browser.chromium_or_skip()
    with tempfile.TemporaryDirectory(prefix="quillon-page-") as scratch:
        page = pathlib.Path(scratch) / "run.html"
        trace = page_dump.run_quillonc([quillonc, *command, "--html", str(page)])
        presses = page_dump.presses_of_trace(trace)
        last = max(presses)
        failures = 0
        for n in sorted({1, (1 + last) // 2, last - 1, last}):
            dom = browser.dump_dom(chromium, page.as_uri() + "#press=%d" % n)
            held = re.search(r'<output id="press">[^<]* of (\d+)</output>', dom)
            if not held or int(held.group(1)) != last:
                failures += 1
                print("the page holds %s presses, the run made %d" % (held and held.group(1), last))
            header = presses[n].split(b"\n")[0].decode("latin-1")
            shown = page_dump.dump_of_page(dom, header)
            if shown != presses[n]:
                failures += 1
                print("press %d of %s: the page shows\n%s\nbut the trace has\n%s" % (
                    n, " ".join(command), shown.decode("latin-1"), presses[n].decode("latin-1")))
            else:
                print("press %d of %d: same dump" % (n, last))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
