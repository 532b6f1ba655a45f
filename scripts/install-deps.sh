#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, and nothing they do not: no
# recommended packages, apt's progress kept out of the build log. Quick when all are present.
# Run as root on Debian (the CI and development machines are).
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build ccache
  # formatting check of .ci/run
  clang-format
  # tests and benchmarks (the benchmark programs are built by CI too, for the warning check)
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # compression of the persisted forms: zlib reads them, libdeflate writes them (same zlib
  # streams at the default level, several times faster on a large project file)
  zlib1g-dev libdeflate-dev
  # ZIP archives of the drawing export (one DXF per position)
  libzip-dev
  # catalogues: SQLite (library, and the shell that builds them from SQL text), OpenSSL for
  # the encrypted steel-profile catalogue
  libsqlite3-dev sqlite3 libssl-dev
  # CAD kernel: OpenGL 1.x with GLU; EGL and Mesa's software rasteriser for off-screen tests
  libgl-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  # texts of the CAD drawings: glyph outlines read by FreeType from the faces fontconfig finds
  libfreetype-dev libfontconfig-dev
  # golden pictures of the CAD drawing tests
  libpng-dev
  # independent readers used by tests
  python3 python3-shapely
  # an independent DXF reader for the tests of the DXF export
  python3-ezdxf
  # ezdxf's drawing add-on draws DXF files into pictures through matplotlib (looking at dimensions)
  python3-matplotlib
  # reading back the saved pictures of a drawing (size, colours) in the export tests
  python3-pil
  # an independent reader of font files: glyph outlines and advances in the glyph-cache tests
  python3-fonttools
  # a second DXF reader (LibreCAD's dxf2pdf) and the virtual X server it runs under
  librecad xvfb xauth
  # LibreCAD opening the DWG exports as a user does: keys sent to its windows, a picture of the
  # screen taken (xwd) and cut to the drawing (netpbm)
  xdotool x11-apps netpbm
  # the Qt side (program, pages, graphics window, reports) and the fonts the drawings name
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2 x11-utils
  # the fallback faces (oblique, condensed) the golden pictures of the pages were drawn with
  fonts-dejavu-extra
  # the program asks the X server whether a window can be shown before it starts the toolkit
  libxcb1-dev
  # readers of the reports in the tests
  poppler-utils unrtf
  # an independent SVG renderer for the vector pictures of the CAD documents
  librsvg2-bin
  # the reference parser and printer of bench/persist (header only; never linked into the program)
  rapidjson-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: must run as root to install packages" >&2
  exit 1
fi
# apt's progress goes to a log of its own; it is shown only when something fails.
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { apt-get update -qq && apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"; } \
  >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "install-deps: apt-get failed (the last 40 lines of its output are above)" >&2
  exit 1
fi
echo "install-deps: done"
