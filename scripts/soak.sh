#!/usr/bin/env bash
# Long runs of the whole game that the test suite runs only in short form (--short):
#   playthroughs  the autoplay cooks recipe after recipe (100 endings; --short: 4) under the game it is
#                 given (the asan build when there is one: AddressSanitizer/LeakSanitizer); the peak memory
#                 of the long run must stay within 10 % of a run that cooks each recipe once.
#   random        seeded random touches, drags, second fingers and back keys from the title for 30 min of
#                 game time (--short: 2 min): no crash, and within every 60 s of game time the scene or
#                 screen changes, or an `expect` line is waiting for the child. A random tap that quits
#                 the game ends a session; the next starts the game again on the same storage.
#   quiet         the same with the sound switched off by the title's sound button first (the random
#                 fingers keep off that button): also no sound effect played from then on.
#
#   assets        a missing or damaged asset (each atlas and sound; --short: three) stops start-up with a
#                 message naming it.
#
#   scripts/soak.sh [--short] [--game build/asan/bin/crumbelo] [--seed N] [playthroughs|random|quiet|assets ...]
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/default/bin/crumbelo
[ -x build/asan/bin/crumbelo ] && game=build/asan/bin/crumbelo
short=0
seed=1
parts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --short) short=1; shift ;;
    --game) game="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    -h|--help) sed -n 2,16p "$0"; exit 0 ;;
    *) parts+=("$1"); shift ;;
  esac
done
[ ${#parts[@]} -gt 0 ] || parts=(playthroughs random quiet assets)
[ -x "$game" ] || { echo "soak.sh: $game is not built" >&2; exit 1; }
work="$(mktemp -d)"
trap '[ -n "${SOAK_KEEP:-}" ] || rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}"
# The graphics driver's own leaks (loaded and unloaded at run time, so nothing names them) do not fail a
# run by themselves; a leak with one of our source folders in its stack does (leaks_of_ours, below).
export LSAN_OPTIONS="${LSAN_OPTIONS:-exitcode=0}"

# Peak resident memory (KB) of a command, from /proc while it runs.
peak_kb() {
  local peak=0 kb
  "$@" 2> "$work/stderr" & local pid=$!
  while kill -0 "$pid" 2> /dev/null; do
    kb="$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2> /dev/null || echo 0)"
    [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak="$kb"
    sleep 0.2
  done
  wait "$pid" || { echo "soak.sh: the game failed: $*" >&2; cat "$work/stderr" >&2; return 1; }
  leaks_of_ours "$work/stderr" || return 1
  echo "$peak"
}

# Fails when a LeakSanitizer report holds a stack through the game's, engine's, platform's or service's code.
leaks_of_ours() {
  if grep -qE '^(Direct|Indirect) leak' "$1" && grep -E '^ +#[0-9]+ .* /[^ ]*/(engine|game|platform|service)/[^ ]*\.(cpp|h):' "$1" > /dev/null; then
    echo "soak.sh: a leak of our own:" >&2
    grep -E -B3 -A12 '^(Direct|Indirect) leak' "$1" | head -60 >&2
    return 1
  fi
}

playthroughs() {
  local endings=100
  [ "$short" = 1 ] && endings=4
  # About 150 s of game time per recipe at the autoplay's pace; the baseline cooks each recipe once, so
  # every picture and sound has been loaded by its end.
  local long=$((endings * 150)) brief=450
  local a b n
  a="$(peak_kb "$game" --headless --autoplay --seed "$seed" --seconds "$brief" --storage "$work/p1" --events "$work/p1.jsonl")"
  b="$(peak_kb "$game" --headless --autoplay --seed "$seed" --seconds "$long" --storage "$work/p2" --events "$work/p2.jsonl")"
  n="$(grep -c '"ev":"ending"' "$work/p2.jsonl" || true)"
  echo "soak.sh: $n endings in ${long}s of game time; peak memory ${a} KB after ${brief}s, ${b} KB after ${long}s"
  [ "$n" -ge "$endings" ] || { echo "soak.sh: fewer than $endings endings" >&2; return 1; }
  [ $((b * 10)) -le $((a * 11)) ] || { echo "soak.sh: memory grew by more than 10 %" >&2; return 1; }
}

# Random input from the title: random_input NAME [quiet]. Quiet: the title's sound button is tapped once
# the title takes taps, and no random finger touches that button afterwards. A random tap may well quit the
# game (the back key's popup has its OK button): the child starts it again, on the same storage, with fresh
# random input, until the sessions add up to the whole game time. Each session is checked on its own.
random_input() {
  local name="$1" quiet="${2:-}" seconds=1800
  [ "$short" = 1 ] && seconds=120
  local dir button="none"
  dir="$(dirname "$game")"
  if [ -n "$quiet" ]; then
    # Where the sound button is: the stage's top-right corner, at the size of its picture.
    button="$(python3 -c 'import re,sys
m = re.search(r"<SubTexture name=\"onSoundBtn0000\"[^>]*>", open(sys.argv[1]).read())
w = float(re.search(r" width=\"([0-9.]+)\"", m.group(0)).group(1)); h = float(re.search(r" height=\"([0-9.]+)\"", m.group(0)).group(1))
print("%g %g %g %g" % (480 - w, 0, 480, h))' "$dir/assets/AtlasXmlCommons.xml")"
  fi
  local played=0 session=0 start quit left run
  mkdir -p "$work/$name"
  while python3 -c "import sys; sys.exit(0 if $played < $seconds - 1 else 1)"; do
    session=$((session + 1))
    [ "$session" -le 500 ] || { echo "soak.sh: $name: more than 500 sessions" >&2; return 1; }
    run="$work/$name-$session"
    left="$(python3 -c "print(round($seconds - $played, 3))")"
    start=1.0
    if [ -n "$quiet" ]; then
      # When the title takes its first tap (the first line that waits for one), on a copy of the storage.
      rm -rf "$work/$name-title" && cp -r "$work/$name" "$work/$name-title"
      "$game" --headless --seed "$((seed + session))" --seconds 8 --storage "$work/$name-title" \
        --events "$run-title.jsonl" > /dev/null 2>&1 || true
      start="$(python3 -c 'import json,sys
for l in open(sys.argv[1]):
    e = json.loads(l)
    if e["ev"] == "expect" and e.get("what") != "none": print(e["t"]); break' "$run-title.jsonl")"
      [ -n "$start" ] || { echo "soak.sh: $name: the title never took a tap" >&2; return 1; }
    fi
    python3 - "$((seed * 1000 + session))" "$left" "$start" "$button" > "$run.txt" << 'PY'
import random, sys
rng = random.Random(int(sys.argv[1]))
end = float(sys.argv[2])
t = float(sys.argv[3])
F = 1 / 60
avoid = None if sys.argv[4] == "none" else [float(v) for v in sys.argv[4].split()]
if avoid:
    # The sound button first, half a second after the title takes taps: its middle, pressed two frames.
    bx, by = (avoid[0] + avoid[2]) / 2, (avoid[1] + avoid[3]) / 2
    t += 0.5
    print("%.4f touch 0 began %.1f %.1f" % (t, bx, by)); t += 2 * F
    print("%.4f touch 0 ended %.1f %.1f" % (t, bx, by)); t += 0.5
    print("# quiet from %.4f" % t)
def spot():
    while True:
        x, y = rng.uniform(0, 480), rng.uniform(0, 800)
        if not avoid or not (avoid[0] - 30 <= x <= avoid[2] and avoid[1] <= y <= avoid[3] + 30):
            return x, y
def clamp(x, y):
    x, y = min(480, max(0, x)), min(800, max(0, y))
    if avoid and avoid[0] - 30 <= x and y <= avoid[3] + 30:
        y = avoid[3] + 31  # keeps a drag off the button too
    return x, y
while t < end:
    kind = rng.random()
    x, y = spot()
    if kind < 0.45:  # a tap
        print("%.4f touch 0 began %.1f %.1f" % (t, x, y)); t += F * rng.randint(1, 6)
        print("%.4f touch 0 ended %.1f %.1f" % (t, x, y))
    elif kind < 0.85:  # a drag, sometimes with a second finger down
        two = rng.random() < 0.25
        print("%.4f touch 0 began %.1f %.1f" % (t, x, y))
        if two:
            x2, y2 = spot()
            print("%.4f touch 1 began %.1f %.1f" % (t, x2, y2))
        for _ in range(rng.randint(3, 60)):
            t += F
            x, y = clamp(x + rng.uniform(-25, 25), y + rng.uniform(-25, 25))
            print("%.4f touch 0 moved %.1f %.1f" % (t, x, y))
        t += F
        print("%.4f touch 0 ended %.1f %.1f" % (t, x, y))
        if two:
            print("%.4f touch 1 ended %.1f %.1f" % (t, x2, y2))
    elif kind < 0.88:
        print("%.4f key back" % t)
    elif kind < 0.89:
        print("%.4f alert %d" % (t, rng.randint(0, 1)))
    t += rng.uniform(0.05, 1.0)
PY
    "$game" --headless --seed "$((seed + session))" --seconds "$left" --touches "$run.txt" --storage "$work/$name" \
      --events "$run.jsonl" > "$run.out" 2>&1 || { echo "soak.sh: the game failed under random input ($name, session $session)" >&2; tail -40 "$run.out" >&2; return 1; }
    leaks_of_ours "$run.out" || return 1
    local quiet_from
    quiet_from="$(sed -n 's/^# quiet from //p' "$run.txt")"
    quit="$(python3 - "$run.jsonl" "$left" "${quiet_from:--1}" "$name" "$session" << 'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
quit = next((e["t"] for e in events if e["ev"] == "quit"), None)
end = quit if quit is not None else float(sys.argv[2])
quiet = float(sys.argv[3])
name, session = sys.argv[4], sys.argv[5]
changes = [e["t"] for e in events if e["ev"] in ("scene", "screen")]
timeline = [(e["t"], e.get("what") != "none") for e in events if e["ev"] == "expect"]
def waits_in(a, b):
    state = False
    for t, w in timeline:
        if t <= b:
            if t >= a and w: return True
            state = w
    return state
t = 0.0
bad = []
while t + 60 <= end:
    if not any(t <= c < t + 60 for c in changes) and not waits_in(t, t + 60):
        bad.append(t)
    t += 30
if bad:
    print("soak.sh: %s: session %s stuck from %.0f s: no change and no expect waiting for 60 s" % (name, session, bad[0]), file=sys.stderr)
    sys.exit(1)
if quiet >= 0:
    heard = [e for e in events if e["ev"] == "sound" and e["t"] >= quiet and not e["name"].startswith("music")]
    if heard:
        print("soak.sh: %s: session %s: %d sound effects with the sound off, the first: %s" % (name, session, len(heard), heard[0]), file=sys.stderr)
        sys.exit(1)
scenes = sorted({e["n"] for e in events if e["ev"] == "scene"})
print("%.3f %d %s" % (end, len(changes), ",".join(map(str, scenes)) or "-"))
PY
)" || return 1
    read -r quit changes scenes <<< "$quit"
    echo "soak.sh: $name: session $session: ${quit}s of game time, $changes screen or scene changes, scenes $scenes"
    played="$(python3 -c "print(round($played + $quit, 3))")"
  done
  echo "soak.sh: $name: ${played}s of game time of random input in $session sessions${quiet:+, no sound effect with the sound off}"
}

# A missing or damaged asset stops start-up with status 1 and a message naming it: the program is run from
# a copy of its folder with one asset removed or overwritten at a time.
assets() {
  local dir
  dir="$(dirname "$game")"
  [ -d "$dir/assets" ] || { echo "soak.sh: no assets beside $game" >&2; return 1; }
  local names=(AtlasTextureBg.png AtlasXmlCommons.xml SOUND_ARROW.wav)
  [ "$short" = 1 ] || mapfile -t names < <(cd "$dir/assets" && ls | grep -E '^(Atlas|SOUND_)' | head -40)
  local n how copy out status
  for n in "${names[@]}"; do
    for how in missing damaged; do
      copy="$work/assets-copy"
      rm -rf "$copy" && mkdir -p "$copy" && cp "$game" "$copy/" && cp -r "$dir/assets" "$copy/"
      if [ "$how" = missing ]; then rm -f "$copy/assets/$n"; else printf 'not a picture, not XML, no sound' > "$copy/assets/$n"; fi
      status=0
      out="$("$copy/$(basename "$game")" --headless --seconds 1 --storage "$work/a" 2>&1 > /dev/null)" || status=$?
      if [ "$status" != 1 ] || [[ "$out" != *"${n%.*}"* ]]; then
        echo "soak.sh: $how $n: status $status, message: $out" >&2
        return 1
      fi
    done
  done
  echo "soak.sh: ${#names[@]} assets, missing and damaged, each stopped start-up naming it"
}

for p in "${parts[@]}"; do
  case "$p" in
    playthroughs) playthroughs ;;
    random) random_input random ;;
    quiet) random_input quiet quiet ;;
    assets) assets ;;
    *) echo "soak.sh: unknown part $p" >&2; exit 2 ;;
  esac
done
echo "soak.sh: passed"
