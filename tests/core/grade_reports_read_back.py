#!/usr/bin/env python3
"""quillonc grade's JUnit and TAP reports read back by the tools that read them: JUnit by an
XML parser, TAP by prove (Debian's perl). Usage: grade_reports_read_back.py QUILLONC CLASS
junit|tap, CLASS holding tests/ and class/ (tests/grade_class)."""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def grade(quillonc, class_dir, fmt, out):
    submissions = sorted(os.path.join(class_dir, "class", name)
                         for name in os.listdir(os.path.join(class_dir, "class")))
    subprocess.run([quillonc, "grade", os.path.join(class_dir, "tests"), *submissions,
                    "--format", fmt, "-o", out], check=True)


def check(condition, what):
    if not condition:
        sys.exit("FAIL: " + what)


def junit(path):
    suites = ElementTree.parse(path).getroot()
    check(suites.tag == "testsuites", "the root is testsuites")
    check((suites.get("tests"), suites.get("failures")) == ("21", "9"), "21 tests, 9 failures")
    failed = {suite.get("name"): int(suite.get("failures")) for suite in suites}
    check(failed == {"=gus": 0, "ada": 0, "ben": 1, "cleo": 3, "dan": 2, "eli": 0, "fay": 3},
          "the failures per submission: %s" % failed)
    cases = {(case.get("classname"), case.get("name")): case
             for case in suites.iter("testcase")}
    check(len(cases) == 21, "a testcase per submission and test")
    check(cases[("ada", "three")].find("failure") is None, "ada passes three")
    ben = cases[("ben", "three")].find("failure")
    check(ben.get("message") == 'line 3: expected "10", got "11"', "ben's message")
    check(ben.text == 'line 3: expected "10", got "11"\nline 2, the same in both: "4"',
          "ben's differing line and the line before it")
    cleo = cases[("cleo", "one")].find("failure").text.split("\n")
    check(cleo == ['cleo.qls:6:1: Unknown identifier "whiel". Did you mean "while"?',
                   "    6 | whiel i < n do", "      | ^"], "cleo's error, place and caret")
    fay = cases[("fay", "one")].find("failure").get("message")
    check(fay == 'line 1: expected "6", got "caf\u00e9^?6"', "fay's bytes as Latin-1: " + fay)


def tap(path):
    if shutil.which("prove") is None:
        print("prove is not installed (Debian's perl)")
        sys.exit(77)
    run = subprocess.run(["prove", "--verbose", "--exec", "cat", path],
                         capture_output=True, text=True)
    report = run.stdout + run.stderr
    check(run.returncode == 1, "prove fails the class's failed tests")
    check("Parse errors" not in report and "YAML" not in report, "prove parses all:\n" + report)
    check("Failed 9/21 subtests" in report, "nine failures among 21:\n" + report)
    check("Failed tests:  9-12, 14-15, 19-21" in report, "the failed test points:\n" + report)
    # The YAML blocks as TAP::Parser, which prove runs on, reads them: message, then detail.
    yaml = subprocess.run(
        ["perl", "-MTAP::Parser", "-e",
         'my $p = TAP::Parser->new({source => $ARGV[0]}); while (my $r = $p->next) {'
         ' next unless $r->is_yaml; my $d = $r->data;'
         ' print join("|", $d->{message}, @{$d->{detail} || []}), "\\n" }', path],
        capture_output=True, text=True, check=True).stdout.split("\n")
    check(len(yaml) == 10 and yaml[-1] == "", "a YAML block per failure: %s" % yaml)
    check(yaml[0] == 'line 3: expected "10", got "11"|line 2, the same in both: "4"',
          "ben's block: " + yaml[0])
    check(yaml[1] == 'cleo.qls:6:1: Unknown identifier "whiel". Did you mean "while"?|'
          '    6 | whiel i < n do|      | ^', "cleo's block: " + yaml[1])


def main():
    quillonc, class_dir, fmt = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as temp:
        out = os.path.join(temp, "class." + ("xml" if fmt == "junit" else "tap"))
        grade(quillonc, class_dir, fmt, out)
        junit(out) if fmt == "junit" else tap(out)
    print("ok")


if __name__ == "__main__":
    main()
