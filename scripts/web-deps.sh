#!/usr/bin/env bash
# Builds the SDL2 family, freetype and pugixml for WebAssembly from Debian's own source packages, once,
# into a cache folder (first argument). Needs Debian's emscripten and a deb-src entry for the machine's suites.
# Only the upstream sources of those packages are built, with the features the game needs (SDL_image's stb
# backend, SDL_mixer's stb_vorbis, dr_mp3 and dr_flac; no zlib, png, bzip2, harfbuzz or brotli in freetype).
# JOBS sets the parallel jobs (default: all processors). The prefix's .done marks a finished cache.
set -euo pipefail
CACHE=$1
SRC=$CACHE/src
P=$CACHE/prefix
B=$CACHE/build
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs
mkdir -p "$SRC" "$P/include" "$B"
# nlohmann/json is headers only: Debian's copy serves the browser build too (never all of /usr/include).
[ -d "$P/include/nlohmann" ] || cp -r /usr/include/nlohmann "$P/include/"
[ -f "$P/.done" ] && exit 0

if [ ! -d "$SRC/SDL2-2.26.5" ]; then
  (cd "$SRC" && apt-get source --download-only libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype pugixml)
  for f in "$SRC"/*.orig.tar.*; do
    case "$f" in *.asc) continue ;; esac
    tar -C "$SRC" -xf "$f"
  done
fi

build() {  # name source-dir cmake-args...
  local name=$1 dir=$2; shift 2
  emcmake cmake -S "$dir" -B "$B/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" \
    -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$B/$name" -j"$JOBS"
  cmake --install "$B/$name"
}

build sdl2 "$SRC/SDL2-2.26.5" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$SRC/freetype-2.12.1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build pugixml "$SRC/pugixml-1.13" -DPUGIXML_BUILD_TESTS=OFF
build sdl2_ttf "$SRC/SDL2_ttf-2.20.1" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build sdl2_image "$SRC/SDL2_image-2.6.3" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
build sdl2_mixer "$SRC/SDL2_mixer-2.6.2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_VORBIS=STB
touch "$P/.done"
