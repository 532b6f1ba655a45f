#!/usr/bin/env sh
# Runs a command on an X display: the one named by DISPLAY when it answers, else a virtual X
# server of its own for the length of the command (xvfb-run picks a free display number).
if [ -n "${DISPLAY:-}" ] && command -v xdpyinfo >/dev/null 2>&1 && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
if [ -n "${DISPLAY:-}" ] && ! command -v xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
