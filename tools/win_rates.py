#!/usr/bin/env python3
"""Plays N headless runs per chapter from a prepared profile and prints a win-rate table, with and
without the upgrades a player could afford on reaching that chapter.

A profile "at chapter c" has cleared the chapters before c (chapter progress c), has lost once (so the
talent tree is open and the car regenerates, as for nearly every player by then), and holds what those
chapters paid: every earlier chapter's full reward (one win each) plus half of it again (a lost run on
the way), in coins and stars. "with" lets the bot spend that budget through the screens before the
run (talent nodes first, then the equipped weapon's levels); "without" plays with it unspent
(--bot-no-buy).

With --climb N it also plays the long loop a player meets: N runs in a row from a fresh profile
(--runs N, one seed), once buying between runs and once with --bot-no-buy, and lists each run.

Usage (from the repository root, after building build/release):
    python3 tools/win_rates.py [--runs 8] [--chapters 0-4] [--jobs 4] [--climb 0] [--climb-seed 11]
                               [--binary build/release/app/hordeway]

Each run is a fresh copy of the profile and its own seed (1..N), so the table is reproducible. The
intervals are 95 % Wilson intervals: with ten runs a cell is only good to about +-25 %, so read the
slope across chapters rather than one cell against its neighbour."""
import argparse
import concurrent.futures
import json
import math
import os
import shutil
import sqlite3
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
    # A player at chapter c has been through the first-run tutorials: while one still waits, a bot sent
    # straight to a chapter skips the home page, and with it the shopping this column is about.
    values = {"PlayerMoney": (INT, chapter), "LoseCount": (FLOAT, 1.0),
              "CoinAmount": (FLOAT, budget[0]), "StarAmount": (FLOAT, budget[1]),
              "EnterGameTutorial": (INT, 1), "UpgradeTelentTreeTutorial": (INT, 1)}
    values.update(extra)
    for key, (kind, value) in values.items():
        # Floats are SQLite reals in the store's current format; an integer under a float key is read as
        # that whole number (an old bit pattern would read as a huge amount and be clamped).
        stored = float(value) if kind == FLOAT else int(value)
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


def wilson(wins, runs, z=1.96):
    """The 95 % score interval of a win rate, in per cent: honest at 0/n and n/n too."""
    if runs == 0:
        return 0.0, 0.0
    p = wins / runs
    centre = (p + z * z / (2 * runs)) / (1 + z * z / runs)
    half = z * math.sqrt(p * (1 - p) / runs + z * z / (4 * runs * runs)) / (1 + z * z / runs)
    return 100.0 * max(0.0, centre - half), 100.0 * min(1.0, centre + half)


def cell(wins, runs):
    low, high = wilson(wins, runs)
    return "%d/%d (%.0f %%, %.0f-%.0f)" % (wins, runs, 100.0 * wins / runs, low, high)


def slope_summary(rows):
    """One line on whether the table shows the slope: the no-upgrade rate never rises from one chapter to
    the next, and the bought upgrades keep every chapter winnable."""
    without = [w / n for _, (w, n), _ in rows]
    with_ = [w / n for _, _, (w, n) in rows]
    rises = [rows[i + 1][0] for i in range(len(rows) - 1) if without[i + 1] > without[i]]
    lost = [chapter for (chapter, _, _), rate in zip(rows, with_) if rate == 0.0]
    parts = ["without upgrades: %s" % " / ".join("%.0f" % (100 * r) for r in without),
             "with: %s" % " / ".join("%.0f" % (100 * r) for r in with_)]
    if rises:
        parts.append("rises at chapter %s" % ", ".join(str(c) for c in rises))
    if lost:
        parts.append("never won with upgrades at chapter %s" % ", ".join(str(c) for c in lost))
    return ("slope holds" if not rises and not lost else "slope broken") + " (" + "; ".join(parts) + ")"


def climb(binary, runs, seed, buy):
    """A fresh profile playing `runs` runs in a row; returns each run's (chapter, won, talents, weapons)."""
    folder = tempfile.mkdtemp(prefix="winrate-climb-")
    try:
        report = os.path.join(folder, "report.json")
        args = [binary, "--headless", "--autoplay", "--runs", str(runs), "--seed", str(seed),
                "--profile", os.path.join(folder, "profile"), "--report", report, "--log-level", "off"]
        if not buy:
            args.append("--bot-no-buy")
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=7200)
        out = []
        for run in json.load(open(report)):
            kinds = [p["kind"] for p in run.get("purchases", [])]
            out.append((run["chapter"] + 1, run["outcome"] == 1, kinds.count("talent"), kinds.count("weapon")))
        return out
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def print_climb(binary, runs, seed):
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        bought, unbought = pool.submit(climb, binary, runs, seed, True), pool.submit(climb, binary, runs, seed, False)
        bought, unbought = bought.result(), unbought.result()
    print()
    print("| run | with buying: chapter, outcome, purchases | `--bot-no-buy`: chapter, outcome |")
    print("|---|---|---|")
    for i, (a, b) in enumerate(zip(bought, unbought), start=1):
        print("| %d | %d, %s, %d talent / %d weapon | %d, %s |" % (
            i, a[0], "won" if a[1] else "lost", a[2], a[3], b[0], "won" if b[1] else "lost"))
    print()
    print("Furthest chapter reached: %d with buying, %d without." % (
        max(c for c, _, _, _ in bought), max(c for c, _, _, _ in unbought)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=8, help="runs per chapter and column (0: no table)")
    parser.add_argument("--chapters", default="0-4", help="first-last chapter (0 is the first)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "app", "hordeway"))
    parser.add_argument("--climb", type=int, default=0, help="also play this many runs in a row from a fresh profile")
    parser.add_argument("--climb-seed", type=int, default=11)
    args = parser.parse_args()
    if args.runs <= 0:  # only the climb
        if args.climb:
            print_climb(args.binary, args.climb, args.climb_seed)
        return 0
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
    rows = []
    for chapter, (_, coins, stars) in bases.items():
        w0, n0, _ = results[(chapter, False)]
        w1, n1, bought = results[(chapter, True)]
        print("| %d | %.0f / %.0f | %s | %s | %.1f |" % (chapter + 1, coins, stars, cell(w0, n0), cell(w1, n1),
                                                       bought / n1))
        rows.append((chapter + 1, (w0, n0), (w1, n1)))
    print()
    print(slope_summary(rows))
    if args.climb:
        print_climb(args.binary, args.climb, args.climb_seed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
