#!/usr/bin/env bash
# The browser build: installs what is missing, builds the libraries once, then the game into
# build/web/site (serve that folder as it is).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
groups=(web)
[ "${1:-}" = "--with-browser" ] && groups=(web-test)

bash "$root/scripts/setup.sh" "${groups[@]}"
bash "$root/scripts/web/deps.sh" "$root/build/web-deps"

prefix=$root/build/web-deps/prefix
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
if [ ! -f "$root/build/web/build.ninja" ]; then
  echo "web: configuring build/web"
  emcmake cmake -S "$root" -B "$root/build/web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" >"$root/build/web-configure.log" 2>&1 || {
    cat "$root/build/web-configure.log" >&2
    echo "web: configuring failed (log above, also in build/web-configure.log)" >&2
    exit 1
  }
fi
echo "web: building"
cmake --build "$root/build/web" -j "$jobs"
echo "web: $(du -sh "$root/build/web/site" | cut -f1) in build/web/site"
