#!/usr/bin/env sh
# The program as installed software: another user than the one who built the tree starts it and
# sees its main window.
#
#   start_as_other_user.sh <program> <beginning of the window title>
#
# Run by root (as CI runs), the program runs as the unprivileged id 65534 with a home folder of
# its own; run by anybody else, as that user with a fresh home folder. It gets an X server of its
# own (Xvfb without access control, so that the other user may connect); the test looks for the
# main window's title on that server, makes sure the program is still running a moment later and
# that its start-up report on stderr names no catalogue it could not read.
set -u
program=$1
title=$2

fail() {
  echo "start_as_other_user: $*" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/pzw-other-user.XXXXXX") || fail "no temporary folder"
xpid=
ppid_=
cleanup() {
  [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

home=$work/home
mkdir -p "$home/run"
chmod 755 "$work"
chmod 700 "$home/run"
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$home"
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
else
  as_user() { "$@"; }
fi

# A tree below a folder the other user may not enter (root's home, 700, where root builds on a
# fresh machine) is reached as an installation elsewhere would be: its layout (bin, lib, share)
# is linked into the test's folder, hard links where they can be, so that every file keeps its
# own mode, else copied with its mode.
tree=$(cd "$(dirname "$program")/.." && pwd) || fail "no folder for $program"
if ! as_user test -x "$tree"; then
  mkdir "$work/installed" || fail "no folder for the installed layout"
  for part in bin lib share; do
    [ -e "$tree/$part" ] || continue
    cp -al "$tree/$part" "$work/installed/" 2>/dev/null || cp -a "$tree/$part" "$work/installed/" ||
      fail "cannot link or copy $tree/$part into the test's folder"
  done
  chmod 755 "$work/installed"
  program=$work/installed/bin/$(basename "$program")
  echo "start_as_other_user: the other user cannot enter $tree; its layout is linked into $work/installed"
fi

# The tree was built by root: the other user must be able to read it (folders 755, files 644).
# The machine-wide settings are not among these: that the program can read them is tested.
share=$(dirname "$program")/../share/pzw
for file in "$program" "$share/data/VPZW.db" "$share/data/VStahlPilz.db" \
            "$share/lang/LanguageDEU.txt"; do
  as_user test -r "$file" || fail "the other user cannot read $file: the build tree must be readable by every user"
done

# A display of its own: the server picks a free number itself (-displayfd: the first number whose
# lock file and sockets it can create, written once it accepts clients), so that the program never
# reaches the server of another test, nor a server outside a chroot whose sockets it shares.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 1 300); do
  grep -q '[0-9]' "$work/display" 2>/dev/null && break
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.1
done
display=$(tr -dc '0-9' <"$work/display" 2>/dev/null)
[ -n "$display" ] || fail "the X server did not start: $(cat "$work/xvfb.log")"

as_user env -i HOME="$home" XDG_RUNTIME_DIR="$home/run" DISPLAY=":$display" PATH=/usr/bin:/bin \
  LANG=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
ppid_=$!

found=
for _ in $(seq 1 600); do
  if ! kill -0 "$ppid_" 2>/dev/null; then
    wait "$ppid_"
    code=$?
    ppid_=
    fail "the program ended with code $code before its window showed: $(cat "$work/program.log")"
  fi
  if xwininfo -display ":$display" -root -tree 2>/dev/null | grep -F "\"$title" >/dev/null; then
    found=1
    break
  fi
  sleep 0.1
done
[ -n "$found" ] || fail "no window titled \"$title...\" within 60 s: $(cat "$work/program.log")"
sleep 2
kill -0 "$ppid_" 2>/dev/null || fail "the program ended after its window showed: $(cat "$work/program.log")"
# Every catalogue was read (the program's start-up report names each one that was not).
if grep -F "catalogue not read" "$work/program.log" >/dev/null; then
  fail "the other user's program could not read its catalogues: $(cat "$work/program.log")"
fi
xwininfo -display ":$display" -root -tree | grep -F "\"$title"
echo "start_as_other_user: the main window shows for user $(as_user id -u)"
