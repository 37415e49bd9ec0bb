#!/usr/bin/env bash
# Builds the game for the browser into build/web/: crumbelo.js, crumbelo.wasm, crumbelo.data (the assets),
# crumbelo-2x.data and crumbelo-2x.js (the pictures at twice the resolution, for high-density screens),
# the page, its manifest and icon. Serve it with: crumbelo-service --port 8080 --web build/web
#   1. the web dependencies from Debian's source packages, once, into a cache folder
#      ($CRUMBELO_WEB_CACHE, default build/web-deps; see scripts/web-deps.sh);
#   2. the assets, by the generators of a native build ($CRUMBELO_NATIVE_BUILD, default build/default;
#      configured with the default preset when it is not there yet);
#   3. the game with emscripten in build/web-obj, then the files into build/web.
# JOBS sets the parallel jobs (default: all processors).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
JOBS=${JOBS:-$(nproc)}
CACHE=${CRUMBELO_WEB_CACHE:-$ROOT/build/web-deps}
NATIVE=${CRUMBELO_NATIVE_BUILD:-$ROOT/build/default}
OBJ=$ROOT/build/web-obj
OUT=$ROOT/build/web
# emcc's optimiser runs on Node and needs Debian's Node modules whichever Node is first on PATH.
export NODE_PATH=/usr/share/nodejs
export JOBS

command -v emcmake >/dev/null || { echo "build-web: emscripten is missing (scripts/install-deps.sh)" >&2; exit 1; }

echo "== web dependencies ($CACHE)"
"$ROOT/scripts/web-deps.sh" "$CACHE"

echo "== assets (native build $NATIVE)"
if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
  if [ "$NATIVE" = "$ROOT/build/default" ]; then
    cmake --preset default
  else
    cmake -S "$ROOT" -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRUMBELO_TESTS=OFF -DCRUMBELO_BENCH=OFF
  fi
fi
cmake --build "$NATIVE" --target crumbelo_assets -j"$JOBS"

echo "== game (emscripten, $OBJ)"
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# -O2 and no debug info: small and quick to build (the -O2 of the link step also shrinks the JavaScript).
emcmake cmake -S "$ROOT" -B "$OBJ" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" \
  -DCRUMBELO_WEB_PREFIX="$CACHE/prefix" -DCRUMBELO_WEB_ASSETS="$NATIVE/bin/assets" "${LAUNCHER[@]}" >/dev/null
cmake --build "$OBJ" --target crumbelo -j"$JOBS"

echo "== page ($OUT)"
mkdir -p "$OUT"
cp "$OBJ/bin/crumbelo.js" "$OBJ/bin/crumbelo.wasm" "$OBJ/bin/crumbelo.data" "$OUT/"
# The pictures drawn at twice the resolution: a package of their own (crumbelo-2x.data and its loader),
# which only a page whose canvas covers 1.5 device pixels per stage unit or more fetches.
PACKAGER=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[ -f "$PACKAGER" ] || PACKAGER=/usr/share/emscripten/tools/file_packager.py
STAGE=$OBJ/assets-2x
rm -rf "$STAGE" && mkdir -p "$STAGE"
cp "$NATIVE"/bin/assets/*@2x* "$STAGE/"
(cd "$OUT" && python3 "$PACKAGER" crumbelo-2x.data --preload "$STAGE@/assets" --js-output=crumbelo-2x.js >/dev/null)
cp "$ROOT"/platform/web/page/* "$OUT/"
du -cb "$OUT"/* | tail -1 | awk '{printf "build-web: %s in %.1f MB\n", "'"$OUT"'", $1 / 1e6}'
