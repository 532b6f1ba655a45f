#!/usr/bin/env bash
# Runs a GoogleTest program as COUNT processes at once, each with its share of the cases
# (GoogleTest's GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX), for a program whose cases mostly wait
# on outside programs (readers started one after the other, a CAD program polled under a virtual X
# server): the shards wait side by side. Each shard writes its results to
# RESULTS.shard-<k>-of-<COUNT>.xml; the output of the shards is printed one after the other when
# all have ended. Fails when any shard fails. CTest runs this as the program's one test.
#
#   scripts/run-test-shards.sh COUNT RESULTS PROGRAM [ARGUMENTS...]
set -uo pipefail
if [ $# -lt 3 ] || ! [ "$1" -ge 1 ] 2>/dev/null; then
  sed -n '2,/^set -uo/p' "$0" | sed '$d' >&2
  exit 2
fi
count=$1
results=$2
shift 2

out=$(mktemp -d)
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait
  rm -rf "$out"
  exit 1
}
trap stop TERM INT

for ((k = 0; k < count; k++)); do
  GTEST_TOTAL_SHARDS=$count GTEST_SHARD_INDEX=$k \
    "$@" "--gtest_output=xml:$results.shard-$((k + 1))-of-$count.xml" >"$out/$k" 2>&1 &
  pids+=($!)
done
rc=0
for ((k = 0; k < count; k++)); do
  wait "${pids[$k]}" || rc=1
done
for ((k = 0; k < count; k++)); do
  echo "=== shard $((k + 1)) of $count"
  cat "$out/$k"
done
rm -rf "$out"
exit "$rc"
