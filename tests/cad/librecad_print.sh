#!/usr/bin/env sh
# LibreCAD's dxf2pdf, on a virtual X server of its own, prints the sample drawing fitted to the
# page (-a) into a fresh folder (-t; dxf2pdf's -o takes no file name), so that the PDF checked is
# the one this run wrote. Every failure prints what LibreCAD said.
#
#   librecad_print.sh WITH-DISPLAY WRITE-SAMPLE DXF-FILE OUT-FOLDER
set -u
with_display=$1
write_sample=$2
dxf=$3
out=$4
fail() {
  echo "librecad_print: $*" >&2
  [ -n "${log:-}" ] && printf '%s\n' "--- LibreCAD's output:" "$log" >&2
  exit 1
}
rm -rf "$out" && mkdir -p "$out" || fail "cannot make $out"
"$write_sample" "$dxf" || fail "the sample drawing was not written"
log=$(timeout 120 "$with_display" librecad dxf2pdf -a -t "$out" "$dxf" 2>&1)
status=$?
[ $status -eq 0 ] || fail "dxf2pdf ended with status $status"
printf '%s\n' "$log" | grep -q DONE || fail "dxf2pdf did not say DONE"
pdf="$out/$(basename "$dxf" .dxf).pdf"
[ -s "$pdf" ] || fail "no PDF at $pdf"
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "$pdf is not a PDF"
echo "librecad_print: $pdf printed"
