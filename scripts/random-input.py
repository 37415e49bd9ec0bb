#!/usr/bin/env python3
"""Random-input runs: the game plays itself (--autoplay) while a touch script throws unruly input at it.

Each run starts from the title or from a --scene, and its script adds, over the whole run, bursts of two to
five fingers at once (now and then at coordinates up to 1e39, far beyond the screen), back keys, the app
leaving and coming back, and answers to alerts. Every run is checked for:

  - a sanitizer report (AddressSanitizer / UndefinedBehaviorSanitizer) or a non-zero exit status;
  - a scene the autoplay stayed in for more than --stuck seconds of game time;
  - its peak memory against a quiet run (the same start with the autoplay alone).

Usage: scripts/random-input.py [--binary build/asan/bin/crumbelo] [--runs 20] [--seconds 600] [-j 4]
                               [--out /tmp/crumbelo-random] [--stuck 120]
Runs take minutes each under the sanitizers; this is a soak, not part of the test suite.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys

STARTS = [None, 1, 3, 5, 8, 11, 18, 27]  # None: from the title
EXTREME = [1e39, -1e39, 1e30, -1e30, 3.4e38, 1e10, -1e10]
SANITIZER = re.compile(r"ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer|UndefinedBehaviorSanitizer")


def coordinate(rng, size):
    r = rng.random()
    if r < 0.85:
        return rng.uniform(0, size)
    if r < 0.95:
        return rng.uniform(-size, 2 * size)
    return rng.choice(EXTREME)


def script(rng, seconds):
    """Timed lines: finger bursts, back keys, background/foreground, alert answers."""
    lines = []
    t = rng.uniform(0.5, 2.0)
    while t < seconds - 1:
        kind = rng.random()
        if kind < 0.80:
            fingers = rng.randint(2, 5)
            for f in range(fingers):
                tid = 1 + f  # the autoplay's own finger is touch 0
                start = t + rng.uniform(0, 0.2)
                x, y = coordinate(rng, 480), coordinate(rng, 800)
                lines.append((start, f"touch {tid} began {x:.6g} {y:.6g}"))
                steps = rng.randint(1, 12)
                for s in range(steps):
                    x, y = coordinate(rng, 480), coordinate(rng, 800)
                    lines.append((start + 0.02 * (s + 1), f"touch {tid} moved {x:.6g} {y:.6g}"))
                lines.append((start + 0.02 * (steps + 1), f"touch {tid} ended {x:.6g} {y:.6g}"))
            t += rng.uniform(0.3, 3.0)
        elif kind < 0.87:
            lines.append((t, "key back"))
            if rng.random() < 0.8:  # most of the time a second back closes what the first opened
                lines.append((t + rng.uniform(0.3, 2.0), "key back"))
            t += rng.uniform(1, 5)
        elif kind < 0.94:
            lines.append((t, "app background"))
            lines.append((t + rng.uniform(0.2, 4.0), "app foreground"))
            t += rng.uniform(4.5, 8)
        else:
            lines.append((t, f"alert {rng.randint(0, 1)}"))
            t += rng.uniform(0.5, 3)
    lines.sort(key=lambda line: line[0])
    return "".join(f"{when:.3f} {what}\n" for when, what in lines)


def longest_stay(log_path, seconds):
    """The longest game time spent in one scene (from the start, the title counting as one)."""
    last, longest, where = 0.0, 0.0, "start"
    worst = where
    with open(log_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            try:
                e = json.loads(line)
            except ValueError:
                continue
            if e.get("ev") != "scene":
                continue
            t = float(e.get("t", 0))
            if t - last > longest:
                longest, worst = t - last, where
            last, where = t, f"scene {e.get('n')}"
    if seconds - last > longest:
        longest, worst = seconds - last, where
    return longest, worst


def run_one(args, index, quiet):
    rng = random.Random(1000 + index)
    start = STARTS[index % len(STARTS)]
    name = f"{'quiet' if quiet else 'run'}{index:03d}"
    folder = os.path.join(args.out, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    log = os.path.join(folder, "events.jsonl")
    cmd = ["/usr/bin/time", "-f", "maxrss %M", args.binary, "--headless", "--autoplay", "--seed", str(index),
           "--seconds", str(args.seconds), "--events", log, "--storage", os.path.join(folder, "storage")]
    if start is not None:
        cmd += ["--scene", str(start)]
    if not quiet:
        touches = os.path.join(folder, "touches.txt")
        with open(touches, "w") as f:
            f.write(script(rng, args.seconds))
        cmd += ["--touches", touches]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=0", UBSAN_OPTIONS="print_stacktrace=1")
    p = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                       errors="replace")
    err = p.stderr
    with open(os.path.join(folder, "stderr.txt"), "w") as f:
        f.write(err)
    m = re.search(r"maxrss (\d+)", err)
    stay, where = longest_stay(log, args.seconds) if os.path.exists(log) else (args.seconds, "no log")
    return {
        "name": name, "start": "title" if start is None else start, "status": p.returncode,
        "sanitizer": bool(SANITIZER.search(err)), "rss_kb": int(m.group(1)) if m else 0,
        "stay": stay, "stay_in": where,
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/asan/bin/crumbelo")
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--seconds", type=float, default=600)
    ap.add_argument("-j", type=int, default=4)
    ap.add_argument("--out", default="/tmp/crumbelo-random")
    ap.add_argument("--stuck", type=float, default=120)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)

    jobs = [(i, True) for i in range(min(args.runs, len(STARTS)))] + [(i, False) for i in range(args.runs)]
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.j) as pool:
        for r in pool.map(lambda job: run_one(args, *job), jobs):
            results.append(r)
            print(json.dumps(r), flush=True)

    quiet = {r["start"]: r["rss_kb"] for r in results if r["name"].startswith("quiet")}
    noisy = [r for r in results if r["name"].startswith("run")]
    bad = 0
    print(f"\n{'run':8} {'start':>6} {'status':>6} {'sanitizer':>9} {'peak MB':>8} {'quiet MB':>8} "
          f"{'growth':>7} {'longest stay':>14}")
    for r in noisy:
        q = quiet.get(r["start"], 0)
        growth = (r["rss_kb"] - q) / q * 100 if q else 0.0
        stuck = r["stay"] > args.stuck
        failed = r["status"] != 0 or r["sanitizer"] or stuck or growth > 10
        bad += failed
        print(f"{r['name']:8} {str(r['start']):>6} {r['status']:>6} {str(r['sanitizer']):>9} "
              f"{r['rss_kb'] / 1024:8.0f} {q / 1024:8.0f} {growth:6.1f}% {r['stay']:7.1f} s {r['stay_in']}"
              f"{'  <-' if failed else ''}")
    print(f"\n{len(noisy)} runs of {args.seconds:g} s: {bad} with a finding (output in {args.out})")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
