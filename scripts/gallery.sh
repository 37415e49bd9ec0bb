#!/usr/bin/env bash
# Renders every screen of the game into DIR as PNG files and writes DIR/index.html showing them with captions:
# the title, the recipe choice, each of the 30 kitchen scenes mid-activity, the popups (message, loading,
# decoration, exit, the parental gate), the ending's modes and the picture it saved, in Korean and in English.
#
#   scripts/gallery.sh DIR [--game build/default/bin/crumbelo] [--tests build/default/bin/game_tests] [--readme]
#
# Each scene is played by the game's own autoplay from its first frame; a first run finds when the scene is
# over, and the shot is taken half way to its clear, so it shows the station at work. --readme also renders
# the few small pictures the README shows into docs/gallery/ (240 x 400).
set -euo pipefail
cd "$(dirname "$0")/.."

out=""
game=build/default/bin/crumbelo
tests=build/default/bin/game_tests
readme=0
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game="$2"; shift 2 ;;
    --tests) tests="$2"; shift 2 ;;
    --readme) readme=1; shift ;;
    -h|--help) sed -n 2,10p "$0"; exit 0 ;;
    *) if [ -z "$out" ]; then out="$1"; shift; else echo "gallery.sh: unexpected argument $1" >&2; exit 2; fi ;;
  esac
done
[ -n "$out" ] || { echo "usage: scripts/gallery.sh DIR [--game FILE] [--tests FILE] [--readme]" >&2; exit 2; }
[ -x "$game" ] || { echo "gallery.sh: $game is not built (cmake --build --preset default)" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

captions="$work/captions.tsv"  # file <tab> caption, in page order
: > "$captions"
add() { printf '%s\t%s\n' "$1" "$2" >> "$captions"; }

# A run of the game with its own storage; the rest of the arguments are the game's.
run() {
  local store="$1"; shift
  "$game" --headless --seed 1 --storage "$store" "$@" > "$work/last.out" 2>&1 || {
    echo "gallery.sh: the game failed: $*" >&2; cat "$work/last.out" >&2; exit 1; }
}

# Game time of the first `scene` line with n == $2 in the event log $1 (empty when none); the last scene.
scene_time() {
  python3 -c 'import json,sys
for l in open(sys.argv[1]):
    e = json.loads(l)
    if e["ev"] == "scene" and e["n"] == int(sys.argv[2]): print(e["t"]); break' "$1" "$2"
}
last_scene() {
  python3 -c 'import json,sys
n = [e["n"] for e in map(json.loads, open(sys.argv[1])) if e["ev"] == "scene"]
print(n[-1] if n else "")' "$1"
}

# A touch script with `shot` lines merged in time order: script, then "T FILE" pairs.
with_shots() {
  local script="$1"; shift
  { grep -v '^#' "$script"; while [ $# -gt 0 ]; do echo "$1 shot $2"; shift 2; done; } | sort -s -g -k1,1
}

for lang in ko en; do
  s="$work/store-$lang"
  run "$s" --lang "$lang" --seconds 2.5 --screenshot "$out/title_$lang.png"
  add "title_$lang.png" "Title ($lang)"
  run "$s" --lang "$lang" --scene 0 --seconds 2 --screenshot "$out/choice_$lang.png"
  add "choice_$lang.png" "Recipe choice, scene 0 ($lang)"

  for n in $(seq 1 29); do
    ev="$work/scene$n-$lang.jsonl"
    case "$n" in
      11|20|29) t=3 ;;  # the ending: the cook has the plate
      *)
        run "$s" --lang "$lang" --scene "$n" --autoplay --seconds 90 --events "$ev"
        next="$(scene_time "$ev" $((n + 1)))"
        [ -n "$next" ] || { echo "gallery.sh: the autoplay never left scene $n" >&2; exit 1; }
        # Half way from the first frame to the clear (the kitchen moves on 2.2 s after it).
        t="$(awk -v t="$next" 'BEGIN { m = (t - 2.2) / 2; if (m < 1.5) m = 1.5; printf "%.2f", m }')"
        ;;
    esac
    run "$s" --lang "$lang" --scene "$n" --autoplay --seconds "$t" --events "$ev" \
      --screenshot "$out/scene${n}_$lang.png"
    [ "$(last_scene "$ev")" = "$n" ] || { echo "gallery.sh: scene $n was over at ${t}s" >&2; exit 1; }
    add "scene${n}_$lang.png" "Scene $n at ${t} s, played by the autoplay ($lang)"
  done

  # Nothing answers the version check: the network message.
  run "$s" --lang "$lang" --service http://127.0.0.1:9 --seconds 2 --screenshot "$out/popup_network_$lang.png"
  add "popup_network_$lang.png" "Message popup: no network ($lang)"

  # The back key on the title: the exit popup; the more-games button with the children's-app setting: the
  # parental gate.
  printf '2 key back\n2.8 shot %s\n' "$out/popup_exit_$lang.png" > "$work/exit.txt"
  run "$s" --lang "$lang" --touches "$work/exit.txt" --seconds 3
  add "popup_exit_$lang.png" "Exit popup: the back key on the title ($lang)"
  printf '2 touch 0 began 55 525\n2.05 touch 0 ended 55 525\n2.8 shot %s\n' "$out/popup_gate_$lang.png" > "$work/gate.txt"
  run "$s" --lang "$lang" --families --touches "$work/gate.txt" --seconds 3
  add "popup_gate_$lang.png" "Parental gate: the more-games button with --families ($lang)"

  # The decoration popup of the plating (the dishes), then the plate decorated.
  with_shots docs/scripts/plating10.txt 5.8 "$out/popup_deco_$lang.png" 15.8 "$out/plating_$lang.png" \
    > "$work/plating.txt"
  run "$s" --lang "$lang" --scene 10 --touches "$work/plating.txt" --seconds 16
  add "popup_deco_$lang.png" "Decoration popup: the dishes ($lang)"
  add "plating_$lang.png" "Plating: sauce, dish and two stickers ($lang)"

  # The ending: bitten, decorating, back in main mode, the saved picture, and back at the choice.
  with_shots docs/scripts/ending0.txt 2.8 "$out/ending_main_$lang.png" 7.4 "$out/ending_decorate_$lang.png" \
    8.6 "$out/ending_back_$lang.png" 11.4 "$out/ending_replay_$lang.png" > "$work/ending.txt"
  run "$s-ending" --lang "$lang" --scene 11 --touches "$work/ending.txt" --seconds 11.5
  add "ending_main_$lang.png" "Ending, main mode: five bites ($lang)"
  add "ending_decorate_$lang.png" "Ending, decorating: two pen strokes and a sticker ($lang)"
  add "ending_back_$lang.png" "Ending, back in main mode with the drawing ($lang)"
  add "ending_replay_$lang.png" "Play again: back at the recipe choice ($lang)"
  saved="$(find "$s-ending/pictures" -name '*.png' | head -1)"
  [ -n "$saved" ] || { echo "gallery.sh: the ending saved no picture" >&2; exit 1; }
  cp "$saved" "$out/saved_$lang.png"
  add "saved_$lang.png" "The picture the ending saved, read from its file ($lang)"
done

# The loading overlay is on screen only while an answer is awaited, which a headless run never shows: its
# test saves it.
if [ -x "$tests" ]; then
  mkdir -p "$work/shots"
  CRUMBELO_SHOT_DIR="$work/shots" "$tests" --gtest_filter='PopLoading*:PopMsg*' > /dev/null 2>&1 || true
  for f in "$work"/shots/*.png; do
    [ -e "$f" ] || continue
    b="$(basename "$f")"
    cp "$f" "$out/test_$b"
    add "test_$b" "From the popup tests: ${b%.png}"
  done
fi

{
  echo '<!doctype html><html><head><meta charset="utf-8"><title>Crumbelo: every screen</title>'
  echo '<style>body{font-family:sans-serif;background:#fdf6e9}figure{display:inline-block;margin:8px;'
  echo 'vertical-align:top;width:244px}img{width:240px;border:2px solid #d9c6a5}figcaption{font-size:13px}</style>'
  echo '</head><body><h1>Crumbelo: every screen</h1>'
  while IFS=$'\t' read -r f c; do
    printf '<figure><a href="%s"><img src="%s" alt="%s"></a><figcaption>%s</figcaption></figure>\n' "$f" "$f" "$c" "$c"
  done < "$captions"
  echo '</body></html>'
} > "$out/index.html"
echo "gallery.sh: $(wc -l < "$captions") pictures and $out/index.html"

if [ "$readme" = 1 ]; then
  d=docs/gallery
  mkdir -p "$d"
  small=(--size 240x400 --lang en)
  run "$work/r" "${small[@]}" --seconds 2.5 --screenshot "$d/title.png"
  run "$work/r" "${small[@]}" --scene 1 --autoplay --seconds 5 --screenshot "$d/cutting.png"
  run "$work/r" "${small[@]}" --scene 18 --autoplay --seconds 12 --screenshot "$d/curry.png"
  with_shots docs/scripts/ending0.txt 7.4 "$d/ending.png" > "$work/ending.txt"
  run "$work/r2" "${small[@]}" --scene 11 --touches "$work/ending.txt" --seconds 7.5
  echo "gallery.sh: README pictures in $d"
fi
