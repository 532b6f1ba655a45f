#!/bin/sh
# Opens drawings in LibreCAD as a user does, all at once, each in a LibreCAD of its own on a
# virtual X server of its own (Xvfb, 1280 x 1024 x 24, display number chosen by the server):
# LibreCAD is started with the file on its command line, its note on DWG files is answered with
# Enter, and once the drawing's window carries the file's name (LibreCAD names it only after a
# successful import) its "zoom auto" button is clicked (keys do not reach it reliably after the
# note) and the drawing area is taken as a PNG picture (xwd, netpbm), until two pictures in a row
# are the same and not empty.
# For each file, in the order given, one line: "opened FILE", or "import error FILE" when
# LibreCAD shows an error or a warning, or "no window FILE" when nothing came in time, or
# "no display FILE" when the X server did not start.
# Usage: librecad_open.sh HOME-FOLDER OUT-FOLDER FILE...
home=$1
out=$2
shift 2
# LibreCAD shows its windows on the X server, whatever platform the calling program uses.
unset QT_QPA_PLATFORM
mkdir -p "$out"
# The drawing area with nothing drawn in it.
black="$out/empty-drawing-area.png"
ppmmake black 650 805 | pnmtopng >"$black" 2>/dev/null

# Ends a process ($1): TERM, up to ten seconds to go, then KILL. A LibreCAD that asks something
# on TERM, or an X server that no longer answers, must not hold the whole run.
stop() {
  kill "$1" 2>/dev/null
  k=0
  while [ $k -lt 40 ] && kill -0 "$1" 2>/dev/null; do
    k=$((k + 1))
    sleep 0.25
  done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# Opens one file ($1) and prints its line.
open_one() {
  file=$1
  name=$(basename "$file")
  # A home of its own: LibreCAD writes its settings when it ends.
  fhome="$home/$name"
  mkdir -p "$fhome/.config/LibreCAD"
  # No first-start dialog, no splash screen.
  printf '[Startup]\nFirstLoad=0\nShowSplash=0\n' >"$fhome/.config/LibreCAD/LibreCAD.conf"
  displayfile="$out/$name.display"
  : >"$displayfile"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  xpid=$!
  i=0
  while [ $i -lt 100 ] && ! grep -q '[0-9]' "$displayfile"; do
    i=$((i + 1))
    sleep 0.1
  done
  number=$(tr -dc '0-9' <"$displayfile")
  rm -f "$displayfile"
  if [ -z "$number" ]; then
    echo "no display $name"
    stop "$xpid"
    return
  fi
  DISPLAY=":$number"
  export DISPLAY
  HOME="$fhome" librecad "$file" >/dev/null 2>&1 &
  pid=$!
  state="no window"
  i=0
  # Up to three minutes: LibreCADs started side by side on a loaded machine take their time.
  while [ $i -lt 720 ]; do
    i=$((i + 1))
    sleep 0.25
    timeout 10 xdotool search --name '^Information$' key --window %1 Return >/dev/null 2>&1
    if timeout 10 xdotool search --name '^(Error|Warning)$' >/dev/null 2>&1; then
      state="import error"
      break
    fi
    if timeout 10 xdotool search --name "\\[$name\\]" >/dev/null 2>&1; then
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
      timeout 10 xdotool mousemove 760 73 click 1
      timeout 10 xdotool mousemove 400 500
      sleep 1.5
      timeout 20 xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left 75 -top 130 -width 650 -height 805 |
        pnmtopng >"$out/$name.png" 2>/dev/null
      if ! cmp -s "$out/$name.png" "$black" && cmp -s "$out/$name.png" "$out/$name.previous.png"; then
        break
      fi
      cp "$out/$name.png" "$out/$name.previous.png"
    done
    rm -f "$out/$name.previous.png"
  fi
  echo "$state $name"
  stop "$pid"
  stop "$xpid"
}

for file in "$@"; do
  open_one "$file" >"$out/$(basename "$file").state" &
done
wait
for file in "$@"; do
  cat "$out/$(basename "$file").state"
  rm -f "$out/$(basename "$file").state"
done
