#!/usr/bin/env bash
# The engine and game unit tests built with the web toolchain and run under node: where the
# web build's compiler, standard library or 32-bit memory make the game behave differently,
# these show it in the part of the game that does.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
bash "$root/scripts/setup.sh" web
bash "$root/scripts/web/deps.sh" --with-gtest "$root/build/web-deps"
prefix=$root/build/web-deps/prefix
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
dir=$root/build/web-tests
if [ ! -f "$dir/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILL_WEB_UNIT_TESTS=ON \
    "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" >"$root/build/web-tests-configure.log" 2>&1 || {
    cat "$root/build/web-tests-configure.log" >&2
    exit 1
  }
fi
cmake --build "$dir" -j "$jobs" --target test_engine test_game
status=0
for t in test_engine test_game; do
  echo "== $t (node)"
  # node 20 would fetch() the .wasm by its file path; the 3.1.6 loader wants its own reading
  (cd "$dir/tests" && QUILLSTONE_QUIET=1 node --no-experimental-fetch "$t.js" --gtest_brief=1) || status=1
done
exit $status
