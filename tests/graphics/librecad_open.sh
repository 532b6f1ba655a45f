#!/bin/sh
# Opens drawings in LibreCAD as a user does, one after the other, on the X server of the
# environment (run it under xvfb-run with a screen of 1280 x 1024 x 24): LibreCAD is started with
# the file on its command line, its note on DWG files is answered with Enter, and once the
# drawing's window carries the file's name (LibreCAD names it only after a successful import) its
# "zoom auto" button is clicked (keys do not reach it reliably after the note) and the drawing area
# is taken as a PNG picture (xwd, netpbm), until two pictures in a row are the same and not empty.
# For each file one line: "opened FILE", or "import error FILE"
# when LibreCAD shows an error or a warning, or "no window FILE" when nothing came in time.
# Usage: librecad_open.sh HOME-FOLDER OUT-FOLDER FILE...
home=$1
out=$2
shift 2
# LibreCAD shows its windows on the X server, whatever platform the calling program uses.
unset QT_QPA_PLATFORM
mkdir -p "$home/.config/LibreCAD" "$out"
# No first-start dialog, no splash screen.
printf '[Startup]\nFirstLoad=0\nShowSplash=0\n' >"$home/.config/LibreCAD/LibreCAD.conf"
# The drawing area with nothing drawn in it.
black="$out/empty-drawing-area.png"
ppmmake black 650 805 | pnmtopng >"$black" 2>/dev/null
for file in "$@"; do
  name=$(basename "$file")
  HOME="$home" librecad "$file" >/dev/null 2>&1 &
  pid=$!
  state="no window"
  i=0
  while [ $i -lt 120 ]; do
    i=$((i + 1))
    sleep 0.5
    xdotool search --name '^Information$' key --window %1 Return >/dev/null 2>&1
    if xdotool search --name '^(Error|Warning)$' >/dev/null 2>&1; then
      state="import error"
      break
    fi
    if xdotool search --name "\\[$name\\]" >/dev/null 2>&1; then
      state=opened
      break
    fi
  done
  if [ "$state" = opened ]; then
    # The zoom is asked again until two pictures in a row are the same and not empty: the drawing
    # is then fitted and drawn whole, however long LibreCAD takes for it.
    j=0
    : >"$out/$name.previous.png"
    while [ $j -lt 15 ]; do
      j=$((j + 1))
      # The toolbar's "zoom auto" button (its place in LibreCAD's first layout on this screen).
      xdotool mousemove 760 73 click 1
      xdotool mousemove 400 500
      sleep 1.5
      xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left 75 -top 130 -width 650 -height 805 |
        pnmtopng >"$out/$name.png" 2>/dev/null
      if ! cmp -s "$out/$name.png" "$black" && cmp -s "$out/$name.png" "$out/$name.previous.png"; then
        break
      fi
      cp "$out/$name.png" "$out/$name.previous.png"
    done
    rm -f "$out/$name.previous.png"
  fi
  echo "$state $name"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
