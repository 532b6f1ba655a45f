#!/usr/bin/env bash
# Measures what a CI run costs: a clean build on two cores with an empty compiler cache, the
# test run, and the rebuild of a second clone in another folder that finds the cache warm.
#
#   scripts/measure-build.sh [source-dir] [work-dir]
#
# source-dir defaults to this checkout; its tracked and untracked (not ignored) files are copied,
# so uncommitted changes are measured too. work-dir (default: a new folder in the user's cache
# folder, not under /tmp, which the update tests refuse as a place for programs) receives the two
# copies, their build folders and the private compiler cache; it is left for inspection.
# Environment: CORES (default "0,1", the cores the build is pinned to), JOBS (default: the number
# of those cores), CMAKE_FLAGS (extra configure arguments), CLONES (default 2; 1 leaves out the
# second clone).
#
# The main figure is the compiler CPU time (user + sys of the build and all its children); wall
# time depends on whatever else runs on the machine.
set -euo pipefail

src=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}
mkdir -p "$cache"
work=${2:-$(mktemp -d "$cache/pzw-measure.XXXXXX")}
cores=${CORES:-0,1}
clones=${CLONES:-2}
jobs=${JOBS:-$(($(tr ',' '\n' <<<"$cores" | wc -l)))}
read -r -a extra <<<"${CMAKE_FLAGS:-}"

# The figures must come from the project's own set-up, not from the caller's environment.
unset CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_DISABLE CCACHE_SLOPPINESS CCACHE_RECACHE
export CCACHE_DIR="$work/ccache"
mkdir -p "$work"
rm -rf "$CCACHE_DIR" "$work/a" "$work/b"

copy_tree() {
  mkdir -p "$2"
  (cd "$1" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done |
    tar --null -T - -cf -) | tar -xf - -C "$2"
}

# Runs "$@" pinned to the cores; prints "wall user sys" (seconds) to the file named by $1.
timed() {
  local out=$1
  shift
  local TIMEFORMAT='%R %U %S'
  { time taskset -c "$cores" "$@" >>"$work/log.txt" 2>&1; } 2>"$out"
}

build_clone() {
  local dir=$1
  copy_tree "$src" "$dir"
  cmake -S "$dir" -B "$dir/build" -G Ninja "${extra[@]}" >>"$work/log.txt" 2>&1
  timed "$dir/build.time" cmake --build "$dir/build" -j "$jobs"
}

lines=$(cd "$src" && git ls-files -z 'src/*' 'tests/*' 'bench/*' | xargs -0 cat | wc -l)

echo "measure-build: sources $src, work folder $work, cores $cores, $jobs jobs"
ccache -z >/dev/null
build_clone "$work/a"
ccache_a=$(ccache -s | grep -E '^\s*(Hits|Misses|Uncacheable)' | tr -s ' ' | paste -sd';')
(cd "$work/a/build" && timed "$work/ctest.time" ctest -j "$jobs" --output-on-failure) ||
  echo "measure-build: tests failed, see $work/log.txt" >&2

if [ "$clones" -ge 2 ]; then
  ccache -z >/dev/null
  build_clone "$work/b"
  ccache_b=$(ccache -s | grep -E '^\s*(Hits|Misses|Uncacheable)' | tr -s ' ' | paste -sd';')
else
  mkdir -p "$work/b"
  echo "0 0 0" >"$work/b/build.time"
  ccache_b="(not measured)"
fi

read -r wall_a user_a sys_a <"$work/a/build.time"
read -r wall_b user_b sys_b <"$work/b/build.time"
read -r wall_t _ _ <"$work/ctest.time"
tests=$(grep -Eo 'tests passed, [0-9]+ tests failed out of [0-9]+' "$work/log.txt" | tail -n1)

awk -v lines="$lines" -v wa="$wall_a" -v ua="$user_a" -v sa="$sys_a" \
  -v wb="$wall_b" -v ub="$user_b" -v sb="$sys_b" -v wt="$wall_t" \
  -v ca="$ccache_a" -v cb="$ccache_b" -v clones="$clones" -v tests="$tests" 'BEGIN {
  cpu = ua + sa
  printf "lines of code (src, tests, bench):      %d\n", lines
  printf "clean build, compiler CPU (user+sys):   %.0f s\n", cpu
  printf "clean build, CPU per 1,000 lines:       %.1f s\n", cpu * 1000 / lines
  printf "clean build, wall (machine load!):      %.0f s\n", wa
  printf "  ccache: %s\n", ca
  printf "ctest, wall:                            %.1f s (%s)\n", wt, tests
  if (clones < 2) exit
  printf "second clone, warm cache, CPU:          %.1f s\n", ub + sb
  printf "second clone, warm cache, wall:         %.1f s\n", wb
  printf "  ccache: %s\n", cb
}'
echo "heaviest steps of the clean build (wall ms, as loaded as the machine was):"
awk 'NR > 1 { ms[$4] = $2 - $1 } END { for (t in ms) print ms[t], t }' "$work/a/build/.ninja_log" |
  sort -rn | head -n 10 | sed 's/^/  /'
