#!/usr/bin/env python3
"""Kills the headless driver in the middle of play and checks what a restart finds stored.

  crash_walk.py walk --sim PATH   ends the driver right after each durable commit of every session
                                  in turn ($BRIMLO_PREFS_EXIT_AFTER_COMMIT) and checks that the
                                  stored progress equals the state before that commit's command or
                                  after it, never a mix; also that every command commits at most once
  crash_walk.py soak --sim PATH [--kills N] [--seed S]
                                  kills the driver (SIGKILL) at random moments N times (default
                                  2000) and compares each store with the state after the last
                                  command the driver answered (or the one it was carrying out)

Each session is a fixed command list played with a fixed seed, so every run of it makes the same
commits in the same order; a reference run, command by command, records the stored state and the
commit count after each command. Exits 1 when any state is torn. Prints "N passed, N failed".
"""
import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

CRASH_EXIT = 86
CLAIM_THEME = "GameUI/EndGamePanel/Safe/PopupThemeReward/Card/Claim"
HOME_FROM_END = "GameUI/EndGamePanel/Safe/Card/Home"

WIN = ["fire play Throw", "fire play Win", "wait 1.5"]

SESSIONS = {
    "play": ("Loading", [
        "frames 1", "consent agree",  # the consent answer
        "wait 5.6", "ad close",       # the loading screen and its app-open ad
        "until app=LobbyHome 5", "tap LobbyHomePanel.playButton", "until play=Aiming 5",
        *WIN,                       # a new map won: its win point, "LastWonMapId", the unlock count
        "retry", *WIN,              # the same map won again: nothing paid
        "next",                     # its mark, the progress reward when the balance covers it
        "skip", "skip",             # skips: a win point each, marks, the unlock count
        "previous",                 # the mark one back
        "skip", "skip", "skip",     # one of these claims the progress reward
        *WIN, "wait 5", f"tap {CLAIM_THEME}", "ad finish", "wait 0.5",  # a theme for a watched video
        f"tap {HOME_FROM_END}",     # to the lobby from a won level: reward and mark
        "until app=LobbyHome 5", "wait 0.5",
        "tap LobbyHomePanel.shopButton", "frames 1",
        "tap SkinShopItemPanel#2.BuyWithAdsButton", "ad finish", "wait 1",  # a skin for a video
        "tap SkinShopItemPanel#2.SelectButton",                             # and selected
        "tap SkinShopPanel.backButton", "until app=LobbyHome 5", "wait 0.5",
        "tap SettingsMenu.settingButton", "wait 0.3",
        "tap SettingsMenu.onOffSoundButton", "tap SettingsMenu.onOffVibrateButton",
        "tap LobbyHomePanel.levelButton", "tap ItemLevel#3.button", "until play=Aiming 5",
        *WIN, "next",               # a replayed level: the player's place stays
    ]),
}


def stored(path):
    """The stored progress: key -> (type, value), as a restart reads it."""
    if not os.path.exists(path):
        return {}
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        return {k: (t, v) for k, t, v in db.execute("SELECT key, type, value FROM prefs")}
    except sqlite3.OperationalError:
        return {}
    finally:
        db.close()


def driver(sim, data, scene, seed, env=None):
    return subprocess.Popen([sim, "--data", data, "--first-scene", scene, "--seed", str(seed)],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            env={**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy", **(env or {})},
                            text=True, bufsize=1)


def reference(sim, work, scene, commands, seed):
    """States and commit counts after each command: index 0 is before the first."""
    import json
    data = os.path.join(work, "reference")
    shutil.rmtree(data, ignore_errors=True)
    proc = driver(sim, data, scene, seed)
    db = os.path.join(data, "prefs.db")

    def ask(line):
        proc.stdin.write(line + "\n")
        answer = json.loads(proc.stdout.readline())
        return answer

    states, commits = [], []

    def record():
        answer = ask("prefs")
        if answer.get("store") != "disk":
            raise SystemExit(f"the reference run's store is not on disk: {answer}")
        commits.append(answer["commits"])
        states.append(stored(db))

    start = time.monotonic()
    record()
    for command in commands:
        answer = ask(command)
        if not answer.get("ok"):
            raise SystemExit(f"reference run: '{command}' failed: {answer}")
        record()
    ask("quit")
    proc.wait()
    return states, commits, time.monotonic() - start


def script(commands):
    return "".join(c + "\n" for c in commands) + "quit\n"


def walk(args):
    work = tempfile.mkdtemp(prefix="brimlo-crash-walk-")
    points = torn = multi = 0
    try:
        for name, (scene, commands) in SESSIONS.items():
            states, commits, _ = reference(args.sim, work, scene, commands, args.seed)
            for k, command in enumerate(commands):
                made = commits[k + 1] - commits[k]
                if made > 1:
                    multi += 1
                    print(f"{name}: '{command}' made {made} commits", file=sys.stderr)
            for n in range(commits[0] + 1, commits[-1] + 1):
                k = next(i for i in range(len(commands)) if commits[i] < n <= commits[i + 1])
                data = os.path.join(work, f"{name}-{n}")
                proc = driver(args.sim, data, scene, args.seed, {"BRIMLO_PREFS_EXIT_AFTER_COMMIT": str(n)})
                proc.communicate(script(commands), timeout=120)
                points += 1
                found = stored(os.path.join(data, "prefs.db"))
                ok = proc.returncode == CRASH_EXIT and found in (states[k], states[k + 1])
                if not ok:
                    torn += 1
                    diff = {key for key in set(found) | set(states[k + 1]) if found.get(key) != states[k + 1].get(key)}
                    print(f"{name}: commit {n} in '{commands[k]}' (exit {proc.returncode}): torn; differs from "
                          f"after in {sorted(diff)}", file=sys.stderr)
                shutil.rmtree(data, ignore_errors=True)
            print(f"{name}: {commits[-1] - commits[0]} commits over {len(commands)} commands")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"commit points walked: {points}, torn: {torn}, commands with more than one commit: {multi}")
    print(f"{points - torn} passed, {torn + multi} failed")
    return 1 if torn or multi else 0


def soak(args):
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="brimlo-soak-")
    torn = 0
    midway = 0
    try:
        refs = {name: reference(args.sim, work, scene, commands, args.seed) for name, (scene, commands) in SESSIONS.items()}
        # The kills spread over a run fed at once, which goes faster than the reference's one by one.
        runs = {}
        for name, (scene, commands) in SESSIONS.items():
            data = os.path.join(work, "timed")
            start = time.monotonic()
            driver(args.sim, data, scene, args.seed).communicate(script(commands), timeout=120)
            runs[name] = time.monotonic() - start
            shutil.rmtree(data, ignore_errors=True)
        names = list(SESSIONS)
        for i in range(args.kills):
            name = names[i % len(names)]
            scene, commands = SESSIONS[name]
            states = refs[name][0]
            duration = runs[name]
            data = os.path.join(work, f"kill-{i}")
            proc = driver(args.sim, data, scene, args.seed)
            proc.stdin.write(script(commands))
            proc.stdin.flush()
            time.sleep(rng.uniform(0.0, duration * 1.1))
            proc.send_signal(signal.SIGKILL)
            out, _ = proc.communicate()
            acked = min(out.count("\n"), len(commands))
            found = stored(os.path.join(data, "prefs.db"))
            candidates = states[acked:acked + 2]
            if found not in candidates:
                torn += 1
                print(f"kill {i} ({name}) after {acked} answers: torn", file=sys.stderr)
            elif 0 < acked < len(commands):
                midway += 1
            shutil.rmtree(data, ignore_errors=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"kills: {args.kills}, between the first and the last command: {midway}, torn: {torn}")
    print(f"{args.kills - torn} passed, {torn} failed")
    return 1 if torn else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["walk", "soak"])
    parser.add_argument("--sim", required=True, help="the brimlo-sim program")
    parser.add_argument("--kills", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    return walk(args) if args.mode == "walk" else soak(args)


if __name__ == "__main__":
    sys.exit(main())
