#!/usr/bin/env bash
# Measures a clean build plus the tests as a small CI machine runs them: pinned to two cores, two
# jobs, no compiler cache, in a fresh clone of a committed revision. With --ci it also runs the
# whole of .ci/run (CI=true) in a second fresh clone the same way; with --ci-only it runs that
# alone (to measure the two side by side on other cores).
#
#   scripts/measure-clean-build.sh [--ci | --ci-only] [--keep] [revision, default HEAD]
#
# Environment: CORES (default "0,1", the cores everything is pinned to), JOBS (default: the number
# of those cores), WORK (the folder for the clones; default a new one in the user's cache folder,
# not under /tmp: the tests of the update configuration refuse a checkout below a folder others may
# write, as the program refuses a program file there). The build
# folders are removed at the end unless --keep is given; the figures stay in $WORK/summary.txt.
#
# Every figure is given twice: wall time, which grows with whatever else runs on the machine, and
# CPU time (user + sys of the step and all its children), which does not. The translation units
# are timed one by one by a compiler launcher (CPU and wall of each compile); ninja's .ninja_log
# holds the same wall times.
set -euo pipefail

ci=0
build=1
keep=0
rev=HEAD
for arg in "$@"; do
  case "$arg" in
    --ci) ci=1 ;;
    --ci-only)
      ci=1
      build=0
      ;;
    --keep) keep=1 ;;
    -*)
      sed -n '2,/^set -euo/p' "$0" | sed '$d' >&2
      exit 2
      ;;
    *) rev=$arg ;;
  esac
done

src=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$src" rev-parse --verify "$rev^{commit}")
cores=${CORES:-0,1}
jobs=${JOBS:-$(tr ',' '\n' <<<"$cores" | wc -l)}
cache=${XDG_CACHE_HOME:-$HOME/.cache}
mkdir -p "$cache"
work=${WORK:-$(mktemp -d "$cache/pzw-clean-build.XXXXXX")}
mkdir -p "$work"
log="$work/log.txt"
: >"$log"

# No compiler cache anywhere, whatever the caller's environment says.
export CCACHE_DISABLE=1
unset CCACHE_RECACHE

# The launcher that times each compile: "<cpu s> <wall s> <object>" per line in $PZW_TU_TIMES, the
# object named from the work folder (build-and-test/build/..., ci-run/build-bench/...).
launcher="$work/time-compile.sh"
cat >"$launcher" <<'EOF'
#!/usr/bin/env bash
out=?
prev=
for a in "$@"; do
  [ "$prev" = -o ] && out=$a
  prev=$a
done
TIMEFORMAT='%R %U %S'
exec 3>&2 4>&1
t=$({ time "$@" 2>&3 1>&4 3>&- 4>&-; } 2>&1)
rc=$?
read -r wall user sys <<<"$t"
awk -v w="$wall" -v u="$user" -v s="$sys" -v o="${PWD#"$PZW_TU_ROOT"/}/$out" \
  'BEGIN { printf "%.2f %.2f %s\n", u + s, w, o }' \
  >>"$PZW_TU_TIMES"
exit "$rc"
EOF
chmod +x "$launcher"
export PZW_TU_TIMES="$work/tu-times.txt" PZW_TU_ROOT="$work"
: >"$PZW_TU_TIMES"

clone() {
  rm -rf "$1"
  git clone -q --no-hardlinks "$src" "$1"
  git -C "$1" checkout -q --detach "$commit"
}

# Runs "$@" pinned to the cores, output to the log; writes "wall user sys" to the file $1.
timed() {
  local out=$1
  shift
  local TIMEFORMAT='%R %U %S' rc=0
  { time taskset -c "$cores" "$@" >>"$log" 2>&1; } 2>"$out" || rc=$?
  return "$rc"
}

echo "measure-clean-build: $(git -C "$src" log -1 --format='%h %s' "$commit" | cut -c1-90)"
echo "measure-clean-build: cores $cores, $jobs jobs, no compiler cache, work folder $work"
"$src/scripts/install-deps.sh"
load_start=$(cut -d' ' -f1-3 /proc/loadavg)

# 1. Clean build and the tests.
tree="$work/build-and-test"
build_rc=0
test_rc=0
tests=
skipped=
if [ "$build" = 1 ]; then
  clone "$tree"
  timed "$work/build.time" sh -c "cmake -S '$tree' -B '$tree/build' -G Ninja -DPZW_CCACHE=OFF \
    -DCMAKE_CXX_COMPILER_LAUNCHER='$launcher' -DCMAKE_C_COMPILER_LAUNCHER='$launcher' &&
    cmake --build '$tree/build' -j $jobs" || build_rc=$?
  if [ "$build_rc" -eq 0 ]; then
    (cd "$tree/build" && timed "$work/test.time" ctest -j "$jobs" --timeout 900 --output-on-failure) || test_rc=$?
  else
    echo "0 0 0" >"$work/test.time"
  fi
  tests=$(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n1 || true)
  skipped=$(grep -ho 'skipped="[0-9]*"' "$tree"/build/test-results/*.xml 2>/dev/null |
    grep -o '[0-9]*' | awk '{ s += $1 } END { print s + 0 }')
  cp "$tree/build/.ninja_log" "$work/ninja_log.txt" 2>/dev/null || true
fi

# 2. The whole of .ci/run in a fresh clone.
ci_rc=
if [ "$ci" = 1 ]; then
  citree="$work/ci-run"
  clone "$citree"
  ci_rc=0
  # Its builds are timed by the same launcher (make passes CMAKE_FLAGS on to cmake).
  (cd "$citree" && CI=true JOBS=$jobs \
    CMAKE_FLAGS="-DPZW_CCACHE=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=$launcher -DCMAKE_C_COMPILER_LAUNCHER=$launcher" \
    timed "$work/ci.time" bash .ci/run) || ci_rc=$?
fi
load_end=$(cut -d' ' -f1-3 /proc/loadavg)

if [ "$keep" = 0 ]; then
  rm -rf "$tree" "${citree:-}"
fi

{
  echo "revision $(git -C "$src" log -1 --format='%h %s' "$commit" | cut -c1-90)"
  echo "cores $cores, $jobs jobs, no compiler cache; load average $load_start at the start, $load_end at the end"
  awk -v build="$build" -v ci="$ci" -v ci_rc="$ci_rc" -v build_rc="$build_rc" -v test_rc="$test_rc" \
    -v tests="$tests" -v skipped="$skipped" \
    -v b="$(cat "$work/build.time" 2>/dev/null || echo 0 0 0)" \
    -v t="$(cat "$work/test.time" 2>/dev/null || echo 0 0 0)" \
    -v c="$(cat "$work/ci.time" 2>/dev/null || echo 0 0 0)" 'BEGIN {
    split(b, B, " "); split(t, T, " "); split(c, C, " ")
    printf "%-30s %10s %16s\n", "", "wall", "CPU (user+sys)"
    if (build == 1) {
      printf "%-30s %8.1f m %14.1f m   exit %s\n", "configure + build", B[1] / 60, (B[2] + B[3]) / 60, build_rc
      printf "%-30s %8.1f m %14.1f m   exit %s (%s; %s skipped)\n", "tests (ctest)", T[1] / 60,
        (T[2] + T[3]) / 60, test_rc, tests, skipped
      printf "%-30s %8.1f m %14.1f m\n", "clean build + tests", (B[1] + T[1]) / 60,
        (B[2] + B[3] + T[2] + T[3]) / 60
    }
    if (ci == 1)
      printf "%-30s %8.1f m %14.1f m   exit %s\n", ".ci/run (CI=true)", C[1] / 60, (C[2] + C[3]) / 60, ci_rc
  }'
  if [ "$ci" = 1 ]; then
    echo ".ci/run's steps (wall):"
    steps=$(sed -n '/^=== step times/,$p' "$log" | sed '1d')
    printf '%s\n' "$steps" | sed 's/^/  /'
    # The README's clean build plus the tests, as .ci/run makes them.
    printf '%s\n' "$steps" | awk '/^build / || /^tests / { s += $(NF - 1) }
      END { printf "  %-22s %6d s (%.1f min)\n", "build + tests", s, s / 60 }'
  fi
  # The clean build's objects: those of its build folder (with --ci-only, those of .ci/run's).
  clean=build-and-test/build/
  [ "$build" = 1 ] || clean=ci-run/build/
  echo "the 20 slowest translation units of the clean build (compiler CPU s, wall s):"
  grep " $clean" "$PZW_TU_TIMES" | sort -rn | head -n 20 | awk '{ printf "  %7.1f %7.1f  %s\n", $1, $2, $3 }'
  awk '{ split($3, p, "/"); f = p[1] "/" p[2]; n[f]++; cpu[f] += $1 }
    END { for (f in n) printf "%s: %d translation units, %.1f min compiler CPU in all\n", f, n[f], cpu[f] / 60 }' \
    "$PZW_TU_TIMES" | sort
} | tee "$work/summary.txt"
echo "measure-clean-build: figures in $work/summary.txt, every command's output in $log"
[ "$build_rc" -eq 0 ] && [ "$test_rc" -eq 0 ] && [ "${ci_rc:-0}" -eq 0 ]
