#!/usr/bin/env sh
# Runs a command on an X display: the one named by DISPLAY when it answers, else a virtual X
# server of its own (Xvfb, 1280 x 1024 x 24) for the length of the command. The server picks a
# free display number itself (-displayfd: it takes the first number whose lock file and sockets
# it can create, and writes it once it accepts clients), so that servers started at the same time,
# or in a chroot that sees other servers' sockets but not their lock files, never pick one number.
# The command's exit status is this script's; when the server does not start, its log is printed
# and the status is 1.
if [ -n "${DISPLAY:-}" ] && command -v xdpyinfo >/dev/null 2>&1 && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
if [ -n "${DISPLAY:-}" ] && ! command -v xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/pzw-display.XXXXXX") || exit 1
xpid=
stop_server() {
  if [ -n "$xpid" ]; then
    kill "$xpid" 2>/dev/null
    wait "$xpid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
: >"$work/number"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/number" >"$work/log" 2>&1 &
xpid=$!
# Up to 30 seconds for the server (a loaded machine).
i=0
while [ $i -lt 300 ] && ! grep -q '[0-9]' "$work/number" && kill -0 "$xpid" 2>/dev/null; do
  i=$((i + 1))
  sleep 0.1
done
number=$(tr -dc '0-9' <"$work/number")
if [ -z "$number" ]; then
  echo "with-display: the X server did not start:" >&2
  cat "$work/log" >&2
  exit 1
fi
DISPLAY=":$number"
export DISPLAY
"$@"
