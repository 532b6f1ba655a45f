#!/usr/bin/env python3
"""Fails when a test run skipped a case: CI installs everything the tests need, so a case that
skips there is a check that never runs.

    scripts/check-test-results.py <folder of the GoogleTest XML results, e.g. build/test-results>

Each skipped case is named with its program and the reason it gave.
"""
import pathlib
import sys
import xml.etree.ElementTree as ET


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    files = sorted(pathlib.Path(sys.argv[1]).glob("*.xml"))
    if not files:
        print(f"check-test-results: no results in {sys.argv[1]}", file=sys.stderr)
        return 1
    skipped = []
    for f in files:
        for case in ET.parse(f).getroot().iter("testcase"):
            mark = case.find("skipped")
            if case.get("result") == "skipped" or mark is not None:
                reason = (mark.get("message", "") if mark is not None else "").strip().splitlines()
                skipped.append((f.stem, f"{case.get('classname')}.{case.get('name')}",
                                reason[-1] if reason else ""))
    if not skipped:
        print(f"check-test-results: no skipped case in {len(files)} programs")
        return 0
    print(f"check-test-results: {len(skipped)} case(s) skipped; CI runs every case:", file=sys.stderr)
    for program, case, reason in skipped:
        print(f"  {program}: {case}: {reason}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
