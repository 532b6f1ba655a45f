#!/usr/bin/env sh
# Opens a drawing (DWG or DXF) in LibreCAD on an X display (a virtual one of its own when none
# answers, see with-display.sh), zooms to the drawing's extents and saves a picture of the screen
# as PNG, for a person to look at. LibreCAD prints only DXF from its command line; this shows how
# it reads a DWG file of ours. Not for automatic tests: it waits for a GUI program by the clock.
# Usage: scripts/librecad-screenshot.sh DRAWING OUT.png
# Needs librecad, xdotool, xwd and python3 with PIL (python3-pil).
set -eu
if [ "${1:-}" = "--on-display" ]; then
  drawing=$2
  out=$3
  # A settings folder of its own, so the first-start dialog stays away and the user's settings
  # stay untouched.
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  mkdir -p "$home/.config/LibreCAD"
  printf '[Startup]\nFirstLoad=false\nShowSplash=false\nMaximize=false\n' >"$home/.config/LibreCAD/LibreCAD.conf"
  HOME=$home XDG_CONFIG_HOME=$home/.config librecad "$drawing" >"$home/librecad.log" 2>&1 &
  pid=$!
  stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  case "$drawing" in
    *.dwg | *.DWG)
      # LibreCAD says that its DWG support is incomplete before it reads the file: answer it.
      info=$(timeout 30 xdotool search --sync --name '^Information$' | head -n 1) || { stop; echo "LibreCAD showed no notice" >&2; exit 1; }
      sleep 1
      xdotool windowfocus --sync "$info" key Return
      ;;
  esac
  main=$(timeout 30 xdotool search --sync --name '^LibreCAD - \[' | head -n 1) || { stop; echo "LibreCAD opened no drawing" >&2; exit 1; }
  sleep 2
  xdotool windowsize --sync "$main" 1280 1000 windowmove "$main" 0 0 windowfocus --sync "$main"
  sleep 1
  # Zoom to the extents from the command line ("za", zoom auto).
  xdotool type --delay 100 za
  xdotool key Return
  sleep 3
  xwd -root -silent >"$home/screen.xwd"
  stop
  command -p python3 - "$home/screen.xwd" "$out" <<'EOF'
# An XWD picture of 24 or 32 bits per pixel as PNG.
import struct
import sys

from PIL import Image

data = open(sys.argv[1], "rb").read()
f = struct.unpack(">25I", data[:100])
header_size, width, height, byte_order, bits, line, colors = f[0], f[4], f[5], f[7], f[11], f[12], f[19]
if bits not in (24, 32):
    sys.exit(f"{bits} bits per pixel are not read here")
mode = ("BGRX" if byte_order == 0 else "XRGB") if bits == 32 else ("BGR" if byte_order == 0 else "RGB")
start = header_size + colors * 12
Image.frombuffer("RGB", (width, height), data[start:start + line * height], "raw", mode, line, 1).save(sys.argv[2])
EOF
  exit 0
fi
if [ $# -ne 2 ]; then
  echo "usage: $0 DRAWING OUT.png" >&2
  exit 2
fi
for tool in librecad xdotool xwd; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing (Debian: librecad, xdotool, x11-apps)" >&2; exit 2; }
done
here=$(cd "$(dirname "$0")" && pwd)
drawing=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
exec timeout 120 "$here/with-display.sh" "$here/librecad-screenshot.sh" --on-display "$drawing" "$2"
