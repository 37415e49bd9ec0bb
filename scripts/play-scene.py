#!/usr/bin/env python3
"""Plays one scene of the kitchen from the event log alone and writes the touch script that did it.

    scripts/play-scene.py SCENE OUT.txt [--game build/default/bin/crumbelo] [--seed 1] [--delay 0.25]

Runs `crumbelo --headless --scene SCENE` again and again with the touches found so far: after each run it
reads the newest `expect` line the game wrote and answers it with the gesture it asks for (pressed at the
first point of its path, moved through the others a frame apart, `repeat` times round, held `hold`
seconds, lifted at the last point), `--delay` seconds after the line appeared, as a child would. It stops
when the kitchen leaves the scene, and leaves OUT.txt as a plain touch script for `--touches`.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

FRAME = 1.0 / 60
EPS = 0.001  # the log writes times to the millisecond


def frame_time(t):
    """The start of the first frame at or after t (the game reads input per frame)."""
    k = int(t / FRAME + 1 - 1e-6)
    return k * FRAME


def run(game, scene, seed, seconds, touches, events):
    cmd = [game, "--headless", "--scene", str(scene), "--seed", str(seed), "--seconds", "%.3f" % seconds,
           "--touches", touches, "--events", events]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    with open(events) as f:
        return [json.loads(line) for line in f if line.strip()]


def gesture(expect, start):
    """The touch lines of one finger following the expect line's path from time `start`."""
    path = expect["path"]
    repeat = max(1, int(expect.get("repeat", 1)))
    points = [path[0]] + path[1:] + path * (repeat - 1)
    t = start
    lines = ["%.6f touch 0 began %g %g" % (t, points[0][0], points[0][1])]
    for p in points[1:]:
        t += FRAME
        lines.append("%.6f touch 0 moved %g %g" % (t, p[0], p[1]))
    t += max(FRAME, float(expect.get("hold", 0)))
    lines.append("%.6f touch 0 ended %g %g" % (t, points[-1][0], points[-1][1]))
    return lines, t


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("scene", type=int)
    ap.add_argument("out")
    ap.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "default", "bin",
                                                   "crumbelo"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--delay", type=float, default=0.25)
    ap.add_argument("--limit", type=float, default=300, help="give up after this much game time")
    args = ap.parse_args()

    lines = ["# Plays scene %d to its end (written by scripts/play-scene.py, seed %d)." % (args.scene, args.seed)]
    last_start, last_end = 0.0, 0.0
    seconds = 3.0
    with tempfile.TemporaryDirectory() as tmp:
        touches, events = os.path.join(tmp, "touches.txt"), os.path.join(tmp, "events.jsonl")
        while seconds < args.limit:
            with open(touches, "w") as f:
                f.write("\n".join(lines) + "\n")
            log = run(args.game, args.scene, args.seed, seconds, touches, events)
            entered = [e["t"] for e in log if e.get("ev") == "scene" and e.get("n") == args.scene]
            if any(e.get("ev") == "scene" and e.get("n") != args.scene and entered and e["t"] > entered[0]
                   for e in log):
                break
            expects = [e for e in log if e.get("ev") == "expect" and e["t"] >= last_start - EPS]
            # What the scene waits for once the last gesture is over, or the first thing it asks later.
            current = [e for e in expects if e["t"] <= last_end + EPS]
            ask = current[-1] if current and current[-1]["what"] != "none" else None
            if ask is None:
                later = [e for e in expects if e["t"] > last_end + EPS]
                while later and later[0]["what"] == "none":
                    later.pop(0)
                if later:
                    ask = later[0]
                    # A newer line within the delay replaces it.
                    newer = [e for e in expects if ask["t"] < e["t"] <= ask["t"] + args.delay]
                    if newer:
                        if newer[-1]["what"] == "none":
                            last_end = newer[-1]["t"]
                            continue
                        ask = newer[-1]
            if ask is None:
                seconds += 2
                continue
            start = frame_time(max(ask["t"], last_end) + args.delay)
            new, end = gesture(ask, start)
            lines.append("# %s" % json.dumps({k: v for k, v in ask.items() if k != "path"}, sort_keys=True))
            lines += new
            last_start, last_end = start, end
            seconds = end + 3
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")
    if seconds >= args.limit:
        sys.exit("scene %d did not end within %g s of game time; %s has the touches so far" %
                 (args.scene, args.limit, args.out))
    print("%s: %d gestures, the kitchen leaves scene %d before %.1f s" %
          (args.out, sum(1 for l in lines if " began " in l), args.scene, seconds))


if __name__ == "__main__":
    main()
