#!/usr/bin/env bash
# Compiles the C++ sources of a configured build folder with clang++ as well (front end only,
# -fsyntax-only, the build's own flags), so that code g++ accepts but clang rejects is found
# without a second full build. The sanitizer and fuzzing tools here are clang's.
# Usage: scripts/check-clang.sh [build folder, default build] [jobs, default 3] [path prefix, default src/]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-3}
prefix=${3:-src/}
command -v clang++ > /dev/null || { echo "check-clang: clang++ is not installed, skipped"; exit 0; }
[ -f "$build/compile_commands.json" ] || { echo "check-clang: $build/compile_commands.json is missing" >&2; exit 1; }

# One line per source: the folder to run in and the clang command. The precompiled header of g++
# is left out (clang cannot read it); every header it names is included by the sources anyway.
list=$(mktemp)
trap 'rm -f "$list"' EXIT
python3 - "$build/compile_commands.json" "$PWD/$prefix" > "$list" <<'PY'
import json, re, shlex, sys
for e in json.load(open(sys.argv[1])):
    if not e["file"].startswith(sys.argv[2]) or not e["file"].endswith(".cpp"):
        continue
    args = shlex.split(e["command"])
    out, skip = ["clang++"], False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT"):
            skip = True
            continue
        if a in ("-MD", "-c", "-Winvalid-pch") or a.startswith("-fno-tree-slp-vectorize"):
            continue
        if a.endswith("cmake_pch.hxx") or a.endswith(".gch"):
            if out[-1] == "-include":
                out.pop()
            continue
        if a == "-include":
            out.append(a)
            continue
        if "ccache" in a or a.startswith("CCACHE_") or a.endswith("/env") or a == "env":
            continue
        out.append(a)
    # the compiler itself may follow the launcher
    out = [a for a in out if not re.search(r"(^|/)(g\+\+|c\+\+)(-\d+)?$", a)]
    print(e["directory"] + "\t" + shlex.join(out + ["-fsyntax-only", "-Wno-unknown-warning-option"]))
PY
count=$(wc -l < "$list")
failed=0
tr '\n' '\0' < "$list" | xargs -0 -P "$jobs" -I{} sh -c 'line="$1"; dir=${line%%	*}; cmd=${line#*	}; cd "$dir" && eval "$cmd"' sh {} || failed=1
if [ "$failed" -ne 0 ]; then
  echo "check-clang: clang++ rejects at least one of $count sources (see above)" >&2
  exit 1
fi
echo "check-clang: $count sources compile with clang++"
