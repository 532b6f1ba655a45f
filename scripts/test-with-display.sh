#!/usr/bin/env sh
# with-display.sh gives its command an X server of its own where another server's sockets are
# visible but not its lock file, as in a chroot on this machine (the chroot has a /tmp of its own,
# while the abstract X sockets are shared by the whole network namespace). The test makes that
# place: a mount namespace with an empty /tmp of its own, beside servers running outside on
# displays 99 to 109 (xvfb-run -a, which looks only at lock files, starts at 99 and gives up after
# ten numbers in use, as on a machine whose tests run many servers at once). Inside, three
# with-display.sh started at once must each run their command on a server of their own: a display
# other than the outside ones, answering with with-display.sh's screen (1280 x 1024; the outside
# servers have 320 x 240), three different displays.
#
#   scripts/test-with-display.sh WITH-DISPLAY WORK-FOLDER (outside /tmp: the inside does not see it)
set -u
with_display=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fail() {
  echo "test-with-display: $*" >&2
  exit 1
}
mkdir -p "$2" && work=$(mktemp -d "$2/run.XXXXXX") || fail "no work folder in $2"
cleanup() {
  for pid in $xpids; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# The outside servers on displays 99 to 109: those not held already (a lock file; other tests'
# servers may ask for a cookie, so that their answer does not tell).
xpids=
started=
for n in $(seq 99 109); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 320x240x24 -nolisten tcp >"$work/outside-$n.log" 2>&1 &
  xpids="$xpids $!"
  started="$started $n"
done
set -- $xpids
for n in $started; do
  pid=$1
  shift
  # Until it answers, or ends: then another server holds the number (one that started meanwhile,
  # or, in a chroot, one outside whose socket it sees without its lock file): held all the same.
  # One still starting after 30 s holds its number too.
  for _ in $(seq 1 300); do
    DISPLAY=:$n xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
done

# Inside: an empty /tmp, no DISPLAY. Root makes the mount namespace itself, anybody else in a
# user namespace of their own. Inside a chroot neither works (the chroot's root is no mount point
# whose propagation a namespace could make private, and a chroot may not make a user namespace):
# there the chroot's /tmp is already its own, the outside servers' lock files are in it, and the
# runs start beside them.
mkdir -p "$work/inside"
namespace="unshare -m"
[ "$(id -u)" -eq 0 ] || namespace="unshare -rm"
where="in an empty /tmp of their own"
if ! $namespace true 2>/dev/null; then
  namespace=
  where="beside the outside servers' lock files (no mount namespace here)"
fi
env -u DISPLAY timeout 120 $namespace sh -c '
  if [ -n "$3" ]; then mount -t tmpfs tmpfs /tmp || exit 3; fi
  for k in 1 2 3; do
    "$1" sh -c "echo \"\$DISPLAY \$(xdpyinfo | grep dimensions)\"" >"$2/$k" 2>&1 &
  done
  wait' sh "$with_display" "$work/inside" "$namespace" || fail "no private /tmp ($namespace failed)"

displays=
for k in 1 2 3; do
  line=$(cat "$work/inside/$k")
  case "$line" in
    :*" dimensions:"*"1280x1024 pixels"*) ;;
    *) fail "run $k did not get a server of its own: $line" ;;
  esac
  display=${line%% *}
  case "$display" in
    :99 | :10[0-9]) fail "run $k ran on an outside server's display $display" ;;
  esac
  displays="$displays $display"
done
[ "$(printf '%s\n' $displays | sort -u | wc -l)" -eq 3 ] || fail "the three runs shared displays:$displays"
echo "test-with-display: three servers of their own at$displays, $where, beside the outside ones at :99 to :109"
