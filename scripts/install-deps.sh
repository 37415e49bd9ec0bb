#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing the game need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libjpeg-dev libpng-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev openssl
  libpq-dev postgresql
  libcairo2-dev libpango1.0-dev librsvg2-dev libstb-dev fonts-nanum
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format ccache
  emscripten dpkg-dev chromium
)
# Node and npm for the browser tests: Debian's, unless the machine has a Node of its own (whose package
# bundles npm and conflicts with Debian's npm package).
command -v node > /dev/null || PKGS+=(nodejs)
command -v npm > /dev/null || PKGS+=(npm)
export DEBIAN_FRONTEND=noninteractive
# The browser build (scripts/web-deps.sh) builds SDL and friends from Debian's own source packages, which
# apt-get source finds only with a deb-src entry: where there is none, one is added beside the machine's
# own Debian list (same addresses, suites and keys).
if ! grep -rqs '^deb-src\|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/crumbelo-deb-src.sources > /dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/crumbelo-deb-src.list > /dev/null
  else
    echo "install-deps: no Debian source list found; scripts/build-web.sh needs a deb-src entry" >&2
  fi
fi
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PKGS[@]}"
