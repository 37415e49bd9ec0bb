#!/usr/bin/env bash
# Sets everything up, builds (also for the browser), checks formatting and runs the whole suite, plainly and
# under ASan+UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A compiler cache makes a second run on the same machine quick; paths are taken relative to the checkout
# so that another clone of the same commit reuses it.
if command -v ccache > /dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
./scripts/check-format.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"
# The browser build (its dependencies are built once into build/web-deps); WebBrowserTest plays it.
JOBS="$(nproc)" ./scripts/build-web.sh
ctest --preset default -j"$(nproc)"
cmake --preset asan
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
