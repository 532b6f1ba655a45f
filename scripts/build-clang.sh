#!/usr/bin/env bash
# Builds the whole tree (libraries, program, tests and benchmark programs) with clang++ in a
# build folder of its own and fails on any compiler warning, as the g++ build does. Unoptimised and
# without debug information, which is what keeps it short: it checks that clang compiles and links
# everything, not the numbers (the g++ build's tests do that). With --test the tests run as well.
# Every CI run builds it: clang puts other files in the batches of the layer libraries than g++ 12
# does (g++ 12 keeps the files with options of their own out of them). Each function gets a section
# of its own, so that scripts/compare-unity-calls.py can read the calls of its objects
# (scripts/check-compile-alone.py --objects compiles the files alone beside it). With --core it
# builds only the Qt-free layers up to the calculation libraries (no tests, no benchmark programs).
#
# Usage: scripts/build-clang.sh [--test | --core] [build folder, default build-clang] [jobs, default 2]
set -uo pipefail
cd "$(dirname "$0")/.."
run_tests=0
scope=(-DPZW_BUILD_BENCH=ON)
case "${1:-}" in
  --test)
    run_tests=1
    shift
    ;;
  --core)
    scope=(-DPZW_BUILD_TESTS=OFF -DPZW_BUILD_BENCH=OFF
      "-DPZW_LAYERS=units;geometry;persist;objectstore;platform;parameter;design;data;calc")
    shift
    ;;
esac
build=${1:-build-clang}
jobs=${2:-2}
command -v clang++ > /dev/null || { echo "build-clang: clang++ is not installed" >&2; exit 1; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
{
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja "${scope[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG=-O0 "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -ffunction-sections" &&
    cmake --build "$build" -j "$jobs"
} 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
echo "build-clang: built in $(($(date +%s) - start)) s"

echo
echo "=== warning check (clang)"
if ! python3 scripts/check-build-log.py "$log"; then
  [ "$rc" -ne 0 ] || rc=1
fi

if [ "$rc" -eq 0 ] && [ "$run_tests" = 1 ]; then
  (cd "$build" && ctest -j "$jobs" --output-on-failure) || rc=1
fi
exit "$rc"
