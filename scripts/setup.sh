#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# `setup.sh web` adds what the web build needs, `setup.sh web-test` also the browser its test runs in,
# `setup.sh fuzz` the clang and libFuzzer the fuzz targets build with.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-wqy-microhei
  libpugixml-dev nlohmann-json3-dev libtweeny-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
for group in "$@"; do
  case $group in
    web) packages+=(emscripten dpkg-dev python3-fonttools) ;;
    web-test) packages+=(emscripten dpkg-dev python3-fonttools chromium) ;;
    # clang 14, the default, cannot build the game's own code against g++ 12's library.
    fuzz) packages+=(clang-16 libclang-rt-16-dev) ;;
    *) echo "setup: unknown group '$group' (known: web, web-test, fuzz)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  sudo_cmd=(sudo)  # may ask for the password at the terminal
else
  echo "setup: these packages are missing and I am neither root nor able to use sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "setup: install them with your package manager (apt-get install ...) and run again." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
