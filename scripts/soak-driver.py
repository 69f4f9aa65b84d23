#!/usr/bin/env python3
"""Soak the headless driver: one process, many throws with retries, skips and previous levels,
and its resident memory (VmRSS) after every batch. Prints one line per sample and a summary:
the growth from the first sample after the warm-up to the last.

    scripts/soak-driver.py [--sim build/release/bin/brimlo-sim] [--throws 100000] [--batch 1000]
                           [--frames 12] [--csv out.csv]
"""
import argparse
import json
import os
import subprocess
import sys


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", default=os.path.join(here, "..", "build", "release", "bin", "brimlo-sim"))
    parser.add_argument("--throws", type=int, default=100000)
    parser.add_argument("--batch", type=int, default=1000)
    parser.add_argument("--frames", type=int, default=12, help="frames after each throw before the next step")
    parser.add_argument("--warmup", type=int, default=1000, help="throws before the baseline sample")
    parser.add_argument("--csv", help="write throws,rss_kb samples here")
    parser.add_argument("--drain", nargs="*", choices=["log", "events"],
                        help="send these commands after each batch (default with the flag: both)")
    args = parser.parse_args()

    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    sim = subprocess.Popen([args.sim, "--first-scene", "Lobby", "--seed", "1"], stdin=subprocess.PIPE,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1, env=env)

    def ask(lines):
        sim.stdin.write("".join(line + "\n" for line in lines))
        sim.stdin.flush()
        answers = [json.loads(sim.stdout.readline()) for _ in lines]
        return answers

    ask(["frames 1", "fire app Play", "until play=Aiming 5"])
    samples = []
    done = 0
    step = 0
    refused = {}  # by command
    while done < args.throws:
        lines = []
        for _ in range(min(args.batch, args.throws - done)):
            step += 1
            angle = 80 if step % 3 == 0 else (step * 37) % 360  # 80: the first level's winning throw
            lines.append(f"throw {angle}")
            lines.append(f"frames {args.frames}")
            # Mostly retries; now and then a skip on, a step back, or the next level after a win.
            if step % 97 == 0:
                lines.append("previous")
            elif step % 13 == 0:
                lines.append("skip")
            elif step % 3 == 0:
                # The next level after a win (refused after a loss), then a retry either way, so
                # the next throw always starts from aiming.
                lines += ["next", "retry"]
            else:
                lines.append("retry")
            done += 1
        if args.drain is not None:
            lines += args.drain or ["log", "events"]
        for line, answer in zip(lines, ask(lines)):
            if not answer.get("ok"):
                refused[line.split()[0]] = refused.get(line.split()[0], 0) + 1
        samples.append((done, rss_kb(sim.pid)))
        print(f"{done:>7} throws  {samples[-1][1] / 1024:7.2f} MB", flush=True)
    ask(["quit"])
    sim.wait()

    if args.csv:
        with open(args.csv, "w") as out:
            out.write("throws,rss_kb\n")
            for throws, kb in samples:
                out.write(f"{throws},{kb}\n")
    base = next((kb for throws, kb in samples if throws >= args.warmup), samples[0][1])
    peak = max(kb for throws, kb in samples if throws >= args.warmup)
    print(f"after {args.warmup} throws: {base / 1024:.2f} MB; last {samples[-1][1] / 1024:.2f} MB; "
          f"peak {peak / 1024:.2f} MB; growth {(samples[-1][1] - base) / 1024:+.2f} MB; refused {refused or 'none'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
