#!/usr/bin/env python3
"""Plays N headless runs per chapter from a prepared profile and prints a win-rate table, with and
without the upgrades a player could afford on reaching that chapter.

A profile "at chapter c" has cleared the chapters before c (chapter progress c), has lost once (so the
talent tree is open and the car regenerates, as for nearly every player by then), and holds what those
chapters paid: every earlier chapter's full reward (one win each) plus half of it again (a lost run on
the way), in coins and stars. "with" lets the bot spend that budget through the screens before the
run (talent nodes first, then the equipped weapon's levels); "without" plays with it unspent
(--bot-no-buy).

Usage (from the repository root, after building build/release):
    python3 tools/win_rates.py [--runs 8] [--chapters 0-4] [--jobs 4] [--binary build/release/app/hordeway]

Each run is a fresh copy of the profile and its own seed (1..N), so the table is reproducible."""
import argparse
import concurrent.futures
import json
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INT, FLOAT = 0, 1  # the preference store's value types


def chapter_rewards(content):
    """Full-run coins and stars of each chapter, as the end panel pays them (worldIndex = progress)."""
    index = json.load(open(os.path.join(content, "chapters", "index.json")))
    calc = index.get("rewards", {})
    coin = calc.get("maxCoinReward", 120.0)
    coin_per = calc.get("coinPerWorld", 30.0)
    star = calc.get("maxScrewsReward", 6.0)
    star_per = calc.get("screwsPerWorld", 1.0)
    return lambda world: (coin + coin_per * world, star + star_per * world)


def make_profile(binary, folder, chapter, budget, extra):
    # Let the game create its store, then put the profile's state in it.
    subprocess.run([binary, "--headless", "--frames", "1", "--profile", folder, "--log-level", "off"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    db = sqlite3.connect(os.path.join(folder, "prefs.db"))
    values = {"PlayerMoney": (INT, chapter), "LoseCount": (FLOAT, 1.0),
              "CoinAmount": (FLOAT, budget[0]), "StarAmount": (FLOAT, budget[1])}
    values.update(extra)
    for key, (kind, value) in values.items():
        stored = struct.unpack("<I", struct.pack("<f", value))[0] if kind == FLOAT else int(value)
        db.execute("INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?, ?, ?)", (key, kind, stored))
    db.commit()
    db.close()


def play(binary, base, chapter, seed, buy):
    folder = tempfile.mkdtemp(prefix="winrate-")
    try:
        shutil.rmtree(folder)
        shutil.copytree(base, folder)
        report = os.path.join(folder, "report.json")
        args = [binary, "--headless", "--autoplay", "--chapter", str(chapter), "--runs", "1", "--seed", str(seed),
                "--profile", folder, "--report", report, "--log-level", "off"]
        if not buy:
            args.append("--bot-no-buy")
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=1800)
        run = json.load(open(report))[0]
        return run["outcome"] == 1, len(run.get("purchases", []))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=8, help="runs per chapter and column")
    parser.add_argument("--chapters", default="0-4", help="first-last chapter (0 is the first)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "app", "hordeway"))
    args = parser.parse_args()
    first, last = (int(x) for x in args.chapters.split("-"))
    reward = chapter_rewards(os.path.join(ROOT, "content"))

    bases = {}
    work = tempfile.mkdtemp(prefix="winrate-bases-")
    try:
        for chapter in range(first, last + 1):
            coins = sum(1.5 * reward(w)[0] for w in range(chapter))
            stars = sum(1.5 * reward(w)[1] for w in range(chapter))
            folder = os.path.join(work, "chapter%d" % chapter)
            # Chapter 1 is played as a first-time player would: no defeat yet, nothing to spend.
            extra = {"LoseCount": (FLOAT, 0.0)} if chapter == 0 else {}
            make_profile(args.binary, folder, chapter, (coins, stars), extra)
            bases[chapter] = (folder, coins, stars)

        jobs = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for chapter in bases:
                for buy in (False, True):
                    for seed in range(1, args.runs + 1):
                        jobs.append(((chapter, buy), pool.submit(play, args.binary, bases[chapter][0], chapter,
                                                                 seed, buy)))
            results = {}
            for key, future in jobs:
                won, bought = future.result()
                wins, runs, purchases = results.get(key, (0, 0, 0))
                results[key] = (wins + won, runs + 1, purchases + bought)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print("| chapter | budget (coins / stars) | wins without upgrades | wins with upgrades | purchases per run |")
    print("|---|---|---|---|---|")
    for chapter, (_, coins, stars) in bases.items():
        w0, n0, _ = results[(chapter, False)]
        w1, n1, bought = results[(chapter, True)]
        print("| %d | %.0f / %.0f | %d/%d (%.0f %%) | %d/%d (%.0f %%) | %.1f |" % (
            chapter + 1, coins, stars, w0, n0, 100.0 * w0 / n0, w1, n1, 100.0 * w1 / n1, bought / n1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
