#!/usr/bin/env bash
# The browser test: plays build/web (scripts/build-web.sh) in headless Chromium, served by crumbelo-service.
# Usage: tests/web/run.sh SERVICE_BINARY WEB_DIR OUT_DIR. Exits 77 (skipped) when the web build, Chromium
# or Node is not there.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
SERVICE=$1 WEB=$2 OUT=$3
skip() { echo "SKIPPED: $*"; exit 77; }
[ -f "$WEB/crumbelo.wasm" ] && [ -f "$WEB/index.html" ] || skip "no web build in $WEB (run scripts/build-web.sh)"
command -v chromium >/dev/null || skip "chromium is not installed (scripts/install-deps.sh)"
command -v node >/dev/null && command -v npm >/dev/null || skip "node and npm are not installed"
if [ ! -d "$HERE/node_modules/playwright-core" ]; then
  (cd "$HERE" && npm ci --no-audit --no-fund --silent) || skip "playwright-core could not be installed (npm ci)"
fi
exec node "$HERE/play.mjs" "$SERVICE" "$WEB" "$OUT"
