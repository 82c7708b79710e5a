"""Reads a page's DOM back into the text of a dump, as `quillonc trace --each` prints a press."""

import subprocess
from html.parser import HTMLParser

PANES = ["Characters", "States", "Token History", "Parse Stack", "Data Stack", "Symbol Table",
         "Quads", "Integer Memory", "String Memory"]
ONE_LINE = ["Lexeme", "Status", "Registers", "Source"]
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}  # elements without an end tag


class _Sections(HTMLParser):
    """Collects each data-pane element's child elements (text, selected) and the data-box texts.
    A child holds one line or, in a list pane, a block of lines joined by line feeds."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.sections = {}  # title -> [[text, selected], ...]
        self.boxes = []
        self._open = []     # per open element: (title of its section or None, is a line, is a box)
        self._text = None   # the line or box being read

    def handle_starttag(self, tag, attrs):
        if tag in VOID:
            return
        attrs = dict(attrs)
        parent = self._open[-1] if self._open else (None, False, False)
        line = parent[0] is not None and not parent[1]
        if line:
            self.sections[parent[0]].append(["", attrs.get("aria-selected") == "true"])
            self._text = self.sections[parent[0]][-1]
        title = attrs.get("data-pane")
        if title is not None:
            self.sections[title] = []
        box = "data-box" in attrs
        if box:
            self.boxes.append(["", False])
            self._text = self.boxes[-1]
        section = title if title is not None else (parent[0] if line else None)
        self._open.append((section, line, box))

    def handle_endtag(self, tag):
        self._open.pop()
        if not any(line or box for _, line, box in self._open):
            self._text = None

    def handle_data(self, data):
        if self._text is not None:
            self._text[0] += data


def dump_of_page(dom, header):
    """The dump text that the page's DOM shows, under the header line given, as bytes."""
    found = _Sections()
    found.feed(dom)
    out = [header]
    out += ["!! " + text for text, _ in found.boxes]
    for title in PANES:
        lines = [[line, chosen] for text, chosen in found.sections[title]
                 for line in text.split("\n")]
        selected = [i for i, (_, chosen) in enumerate(lines) if chosen]
        if len(selected) > 1:
            raise ValueError("%s has %d selected lines" % (title, len(selected)))
        out.append("-- %s [%d]" % (title, selected[0] if selected else -1))
        out += [text for text, _ in lines]
    for title in ONE_LINE:
        lines = found.sections[title]
        if len(lines) != 1:
            raise ValueError("%s has %d lines, not one" % (title, len(lines)))
        out += ["-- " + title, lines[0][0]]
    return ("\n".join(out) + "\n").encode("latin-1")


def run_quillonc(command):
    """What the command prints; a run stopped at the step limit (exit status 3) is a run too."""
    done = subprocess.run(command, capture_output=True)
    if done.returncode not in (0, 3):
        raise RuntimeError("%s: exit status %d\n%s" % (command, done.returncode, done.stderr))
    return done.stdout


def presses_of_trace(trace):
    """The blocks of a `trace --each` or `replay` output (bytes), by press or step number: each
    from its header line (`== press N`, `== step N K`) to the line before the next header."""
    blocks = {}
    number = None
    for line in trace.splitlines(keepends=True):
        words = line.split()
        if line.startswith(b"== "):
            numbered = words[1] in (b"press", b"step") and len(words) > 2 and words[2].isdigit()
            number = int(words[2]) if numbered else None
            if number is not None:
                blocks[number] = b""
        if number is not None:
            blocks[number] += line
    return blocks
