#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing the game need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libjpeg-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev openssl
  libpq-dev postgresql
  libcairo2-dev libpango1.0-dev librsvg2-dev libstb-dev fonts-nanum
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format ccache
  emscripten dpkg-dev nodejs npm chromium
)
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PKGS[@]}"
# The browser build (scripts/web-deps.sh) builds SDL and friends from Debian's own source packages.
if ! grep -rqs '^deb-src\|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "install-deps: add a deb-src entry beside your Debian source list for scripts/build-web.sh" >&2
fi
