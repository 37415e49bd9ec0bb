#!/usr/bin/env bash
# Fuzzes every reader of outside data with libFuzzer (Debian's clang), a minute per target by default:
# the touch-script, atlas, skeleton and particle readers, the identity file, the version answer's checks,
# the web service's checks of request fields, the rule that makes picture names cache file names, and the
# photo decoder's size check.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 10 fuzz_touch_script
#
# Needs clang and libclang-rt-14-dev (apt-get install clang libclang-rt-14-dev). Builds into build/fuzz;
# each target's corpus grows in build/fuzz/corpus/TARGET, seeded from fuzz/corpus/TARGET and the shipped
# assets. A finding is left as build/fuzz/crash-* (or leak-*, timeout-*) and the script exits 1: add the
# input as a fixture of the suite and fix the reader.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
all=(fuzz_touch_script fuzz_atlas fuzz_skeleton fuzz_particles fuzz_identity_file fuzz_version_answer
  fuzz_service_input fuzz_cache_name fuzz_picture_decoder)
targets=("${@:-${all[@]}}")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

command -v clang++ > /dev/null || { echo "fuzz.sh: clang++ is missing (apt-get install clang libclang-rt-14-dev)" >&2; exit 1; }
work_log="$(mktemp)"
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCRUMBELO_FUZZ=ON -DCRUMBELO_TESTS=OFF -DCRUMBELO_BENCH=OFF \
  -DCRUMBELO_WERROR=OFF "${launcher[@]}" > "$work_log" 2>&1 || { cat "$work_log" >&2; exit 1; }
rm -f "$work_log"
cmake --build build/fuzz -j"${JOBS:-8}" --target "${targets[@]}"

# Seeds: the fixtures kept in fuzz/corpus, plus the assets each reader reads in the game.
seed() {
  local t="$1" d="build/fuzz/corpus/$1"
  mkdir -p "$d"
  [ -d "fuzz/corpus/$t" ] && cp -n fuzz/corpus/"$t"/* "$d"/ 2> /dev/null || true
  case "$t" in
    fuzz_touch_script) cp -n docs/scripts/*.txt "$d"/ 2> /dev/null || true ;;
    fuzz_atlas) find build/fuzz/bin/assets build/default/bin/assets -name '*.xml' 2> /dev/null \
      | xargs -r grep -l TextureAtlas | head -20 | xargs -r -I{} cp -n {} "$d"/ || true ;;
    fuzz_skeleton) find build/fuzz/bin/assets build/default/bin/assets -name '*.xml' 2> /dev/null \
      | xargs -r grep -l -i armature | head -20 | xargs -r -I{} cp -n {} "$d"/ || true ;;
    fuzz_picture_decoder) find build/default/bin/assets -name '*.png' -size -16k 2> /dev/null | head -10 \
      | while read -r f; do { printf '\001'; cat "$f"; } > "$d/$(basename "$f").in"; done ;;
    fuzz_particles) find build/fuzz/bin/assets build/default/bin/assets -name '*.pex' -o -name '*particle*.xml' 2> /dev/null \
      | head -20 | xargs -r -I{} cp -n {} "$d"/ || true ;;
  esac
}

failed=0
for t in "${targets[@]}"; do
  seed "$t"
  echo "fuzz.sh: $t for ${seconds}s"
  if ! (cd build/fuzz && ASAN_OPTIONS=detect_leaks=1 ./bin/"$t" -max_total_time="$seconds" -max_len=65536 \
      -timeout=10 -rss_limit_mb=2048 "corpus/$t" > "fuzz-$t.log" 2>&1); then
    echo "fuzz.sh: $t found something: see build/fuzz/fuzz-$t.log" >&2
    tail -30 "build/fuzz/fuzz-$t.log" >&2
    failed=1
  else
    tail -1 "build/fuzz/fuzz-$t.log"
  fi
done
exit "$failed"
