#!/usr/bin/env bash
# Sets everything up, builds the game and plays it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"
exec ./build/default/bin/crumbelo "$@"
