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
# The browser build's dependencies are built once per machine, beside the compiler cache, rather than once
# per clone (a clean clone would otherwise build SDL2 and its friends for WebAssembly every time).
export CRUMBELO_WEB_CACHE="${CRUMBELO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/crumbelo/web-deps}"
./scripts/check-format.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"
# The browser build (its dependencies come from the cache above); WebBrowserTest plays it.
JOBS="$(nproc)" ./scripts/build-web.sh
ctest --preset default -j"$(nproc)"
cmake --preset asan
cmake --build --preset asan -j"$(nproc)"
# The sanitizer pass plays the longest tests in their short form (CRUMBELO_SHORT_FORM, set by the preset).
ctest --preset asan -j"$(nproc)"
