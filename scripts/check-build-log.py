#!/usr/bin/env python3
"""Fails when a build log holds a warning: a clean build of the project prints none.

    scripts/check-build-log.py <log of cmake and ninja>

Compiler, linker and CMake warnings count. Each is reported with the project file it comes from
(the warning's own place, or for one inside a system header the last project file the compiler
names before it: the includer or the inlined caller) and the build step that printed it. The
compiler cache replays the warnings of the objects it hands out, so a build from the cache is
checked as fully as a cold one; an object that ninja finds up to date prints nothing again, so the
check is meant for a fresh build folder (CI clones anew).
"""
import collections
import re
import sys

STEP = re.compile(r"^\[\d+/\d+\] (.*)")
WARNING = re.compile(r"\bwarning:|^CMake Warning")
PROJECT_PLACE = re.compile(r"(?:^|[\s(])(?:(?:\.\./)+|/\S*?/)?((?:src|tests|bench|cmake|scripts)/[^\s:]+):(\d+)")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        lines = log.read().splitlines()
    step = "configure"
    place = None  # the last project file named in the current step
    found = collections.OrderedDict()
    for i, line in enumerate(lines):
        m = STEP.match(line)
        if m:
            step, place = m.group(1), None
            continue
        if line.startswith("-- ") or line.startswith("CMake Error"):
            step = "configure"
        p = PROJECT_PLACE.search(line)
        if p:
            place = f"{p.group(1)}:{p.group(2)}"
        if not WARNING.search(line):
            continue
        text = line.strip()
        if text.startswith("CMake Warning"):
            # The message follows on the next indented lines.
            more = [l.strip() for l in lines[i + 1:i + 4] if l.startswith("  ") and l.strip()]
            text = " ".join([text] + more)
        key = (place or "(no project file named)", text)
        found.setdefault(key, []).append(step)
    if not found:
        print("check-build-log: no warnings")
        return 0
    total = sum(len(steps) for steps in found.values())
    print(f"check-build-log: the build printed {total} warning(s); a clean build prints none. By file:",
          file=sys.stderr)
    for (where, text), steps in found.items():
        times = f" ({len(steps)} times)" if len(steps) > 1 else ""
        print(f"  {where}{times}, in: {steps[0]}", file=sys.stderr)
        print(f"    {text}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
