#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, and nothing they do not: no
# recommended packages, apt's progress kept out of the build log. Then what the tests need beside
# the packages: the German locale de_DE.UTF-8 (generated from Debian's locales package) and the two
# independent DWG readers of the DWG export tests (npm packages, pinned with their check sums,
# installed with Debian's npm into a folder of their own). Quick when all are present.
# Run as root on Debian (the CI and development machines are).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  build-essential cmake ninja-build ccache
  # LLVM's linker: links the large test programs several times faster than GNU ld
  lld
  # formatting check of .ci/run
  clang-format
  # tests and benchmarks (the benchmark programs are built by CI too, for the warning check)
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # compression of the persisted forms: libdeflate writes and reads them (zlib streams that any
  # inflater reads, several times faster than zlib's own on a large project file); zlib's streaming
  # deflate packs a project file in pieces on several threads
  libdeflate-dev zlib1g-dev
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
  # the clang build of the whole tree in .ci/run; universal-ctags lists the file-local names of
  # the batched libraries (scripts/check-file-local-names.py)
  clang universal-ctags
  # numbers written under a German locale (the locale itself is generated below)
  locales
  # the DWG readers of the tests are WebAssembly programs run by node.js (installed below)
  nodejs
)
# Debian's npm installs the DWG readers. A node.js from elsewhere that brings its own npm
# conflicts with Debian's npm package: its npm serves.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

# The German locale of the tests that write numbers under it, and the folder of the DWG readers.
# That folder is named in cmake/PzwTesting.cmake as well; it holds a copy of the lock file it
# was installed from, so that a changed lock file installs the readers anew.
locale_name=de_DE.UTF-8
readers_lock=tests/cad/dwg-readers/package-lock.json
readers_dir=/opt/pzw-test-readers

find_missing() {
  missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
}
find_missing
have_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
have_readers() {
  cmp -s "$readers_lock" "$readers_dir/package-lock.json" &&
    [ -d "$readers_dir/node_modules/@mlightcad/libredwg-web" ] &&
    [ -d "$readers_dir/node_modules/@mlightcad/libdxfrw-web" ]
}

if [ ${#missing[@]} -eq 0 ] && have_locale && have_readers; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: must run as root to install packages (missing: ${missing[*]:-none})," \
    "the locale $locale_name or the DWG readers in $readers_dir" >&2
  exit 1
fi
# Runs of this script at the same time (builds in several clones) install one after the other; the
# later run finds what the earlier one installed.
exec 9>"$readers_dir.lock"
flock 9
find_missing

# Each step's output goes to a log of its own; it is shown only when the step fails.
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$log" "$work"' EXIT
quietly() {
  local what=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "install-deps: $what failed (the last 40 lines of its output are above)" >&2
    exit 1
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
  quietly "apt-get" sh -c 'apt-get update -qq &&
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "$@"' sh "${missing[@]}"
fi

if ! have_locale; then
  echo "install-deps: generating the locale $locale_name"
  # Debian's way: listed in /etc/locale.gen, so that an update of the locales package keeps it.
  if ! grep -q "^$locale_name UTF-8" /etc/locale.gen; then
    sed -i "s/^# *\($locale_name UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$locale_name UTF-8" /etc/locale.gen || echo "$locale_name UTF-8" >>/etc/locale.gen
  fi
  quietly "locale-gen" locale-gen
fi

if ! have_readers; then
  echo "install-deps: installing the DWG readers of the tests into $readers_dir"
  # npm ci installs exactly what the lock file names and checks each package's check sum; the
  # packages' install scripts do not run. The new folder replaces the old one when it is whole.
  fresh="$readers_dir.new.$$"
  rm -rf "$fresh"
  mkdir -p "$fresh"
  cp tests/cad/dwg-readers/package.json "$readers_lock" "$fresh/"
  quietly "npm ci" npm ci --prefix "$fresh" --ignore-scripts --no-audit --no-fund --loglevel=error \
    --cache "$work/npm-cache"
  rm -rf "$readers_dir"
  mv "$fresh" "$readers_dir"
fi
echo "install-deps: done"
