#!/usr/bin/env bash
# Builds the libraries the web build links, from Debian's own sources, into one prefix under the
# build folder. Each library is built once (a stamp names its version) and reused after that.
# Usage: scripts/web/deps.sh [--with-gtest] [BUILD_DIR]   (default build/web-deps)
# --with-gtest also builds GoogleTest (Debian's googletest sources), for the unit tests in node.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
with_gtest=0
if [ "${1:-}" = "--with-gtest" ]; then with_gtest=1; shift; fi
out=$(realpath -m "${1:-$root/build/web-deps}")
prefix=$out/prefix
src=$out/src
work=$out/work
mkdir -p "$prefix" "$src" "$work"

# Versions of the Debian release; the security suite's pool does not always keep the source of
# what it lists, so the sources are pinned to these.
libs=(
  "libsdl2 2.26.5+dfsg-1"
  "freetype 2.12.1+dfsg-5+deb12u4"
  "libsdl2-ttf 2.20.1+dfsg-2"
  "libsdl2-image 2.6.3+dfsg-1"
  "libsdl2-mixer 2.6.2+dfsg-2"
  "fmtlib 9.1.0+ds1-2"
  "pugixml 1.13-0.2"
)

# emscripten's tools need Debian's node modules; a node from elsewhere does not look there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

step() { printf 'web-deps: %s\n' "$*"; }
die() { printf 'web-deps: %s\n' "$*" >&2; exit 1; }

command -v emcmake >/dev/null || die "emcmake not found: run scripts/setup.sh web first"

# apt-get source needs deb-src entries; they are made from the deb entries already configured.
ensure_source_entries() {
  if apt-get source --print-uris "libsdl2=2.26.5+dfsg-1" >/dev/null 2>&1; then return; fi
  local list=/etc/apt/sources.list.d/quillstone-src.sources
  step "adding source entries ($list) for the configured suites"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    [ "$f" = "$list" ] && continue
    # only Debian's own suites: other vendors publish no sources we want
    awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && /Signed-By:[^\n]*debian-archive-keyring/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
  fi
  [ -s "$tmp" ] || [ -s "$tmp.list" 2>/dev/null ] || die "no Debian deb entries found to derive source entries from"
  [ -s "$tmp" ] && "${sudo_cmd[@]}" install -m 644 "$tmp" "$list"
  [ -s "$tmp.list" ] && "${sudo_cmd[@]}" install -m 644 "$tmp.list" /etc/apt/sources.list.d/quillstone-src.list
  rm -f "$tmp" "$tmp.list"
  "${sudo_cmd[@]}" apt-get update -q
}

fetch() {  # name version: unpacks into $src/name
  local name=$1 version=$2
  if [ ! -f "$src/.fetched-$name-$version" ]; then
    ensure_source_entries
    step "fetching the source of $name $version"
    # as root apt warns that its sandbox user cannot write here; that is harmless
    (cd "$src" && apt-get source -q --download-only "$name=$version" 2>&1 >/dev/null | grep -v 'unsandboxed as root' >&2 || true)
    ls "$src"/"${name}"_*.dsc >/dev/null 2>&1 || die "apt-get source $name=$version failed"
    local dsc
    dsc=$(ls "$src"/"${name}"_*.dsc | head -n1)
    rm -rf "$src/$name"
    dpkg-source -x --no-check "$dsc" "$src/$name" >/dev/null || die "unpacking $dsc failed"
    touch "$src/.fetched-$name-$version"
  fi
}

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
  "-DCMAKE_FIND_ROOT_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

options() {
  case $1 in
    libsdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    freetype) echo -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-ttf) echo -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF ;;
    libsdl2-image) echo -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
      -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF ;;
    libsdl2-mixer) echo -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
      -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB ;;
    fmtlib) echo -DFMT_TEST=OFF -DFMT_DOC=OFF ;;
    pugixml) echo -DPUGIXML_BUILD_TESTS=OFF ;;
  esac
}

total=${#libs[@]}
n=0
for entry in "${libs[@]}"; do
  n=$((n + 1))
  read -r name version <<<"$entry"
  stamp=$prefix/.built-$name-$version
  if [ -f "$stamp" ]; then
    step "[$n/$total] $name $version: built already"
    continue
  fi
  fetch "$name" "$version"
  dir=$src/$name
  start=$SECONDS
  note=""
  [ "$name" = libsdl2 ] && note=" (some 4 minutes: it runs some 300 checks, each a compile and a link)"
  step "[$n/$total] $name $version: configuring$note"
  rm -rf "$work/$name"
  # shellcheck disable=SC2046
  emcmake cmake -S "$dir" -B "$work/$name" "${common[@]}" $(options "$name") >"$work/$name.log" 2>&1 ||
    die "configuring $name failed; see $work/$name.log"
  step "[$n/$total] $name: building"
  cmake --build "$work/$name" --target install >>"$work/$name.log" 2>&1 || die "building $name failed; see $work/$name.log"
  touch "$stamp"
  step "[$n/$total] $name: done in $((SECONDS - start)) s"
done

if [ "$with_gtest" = 1 ] && [ ! -f "$prefix/.built-googletest" ]; then
  [ -d /usr/src/googletest ] || die "/usr/src/googletest missing (Debian: googletest)"
  step "googletest: building"
  emcmake cmake -S /usr/src/googletest -B "$work/googletest" "${common[@]}" -Dgtest_disable_pthreads=ON \
    "-DCMAKE_CXX_FLAGS=-fexceptions -mtail-call -fno-optimize-sibling-calls" >"$work/googletest.log" 2>&1 &&
    cmake --build "$work/googletest" --target install >>"$work/googletest.log" 2>&1 ||
    die "building googletest failed; see $work/googletest.log"
  touch "$prefix/.built-googletest"
fi

# Header-only libraries come from the desktop packages as they are.
for h in nlohmann tweeny CLI; do
  [ -d "/usr/include/$h" ] || die "/usr/include/$h missing: run scripts/setup.sh web first"
  mkdir -p "$prefix/include"
  cp -ru "/usr/include/$h" "$prefix/include/"
done
for d in nlohmann_json CLI11; do
  for base in /usr/share/cmake /usr/lib/cmake /usr/share; do
    if [ -d "$base/$d" ]; then mkdir -p "$prefix/share/cmake"; cp -ru "$base/$d" "$prefix/share/cmake/"; fi
  done
done

# The static builds of the SDL2 satellites write no .pc file; the game finds them through pkg-config.
mkdir -p "$prefix/lib/pkgconfig"
pc() {  # name version libs
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 for the web build
Version: $2
Requires: sdl2
Libs: -L\${libdir} $3
Cflags: -I\${includedir}/SDL2
PC
}
pc SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype"
pc SDL2_image 2.6.3 "-lSDL2_image"
pc SDL2_mixer 2.6.2 "-lSDL2_mixer"
step "prefix ready: $prefix"
