#!/usr/bin/env python3
"""Writes content/chapters/chapter_0.json .. chapter_5.json: each a grid of city blocks and a route
along its streets, split into waves of roughly equal length, each wave one smooth path segment with
rounded corners, its crowd plan, and what stands along it: dormant zombie groups at crossings, zombie
streams let out as the car comes near, sleepers that wake when it drives by, explosive barrels, a
barricade that blocks one wave until shot down, a house on the route that lets zombies out, and the
hostages caged along the road.

Chapter 0 keeps its hand-made route; the later ones snake across a wider grid from their own seed and
get harder through "multiplier" and their plans.

Run from the repository root: python3 tools/make_chapters.py
The JSON is committed; rerun after changing the numbers below."""
import json
import math
import os
import random

PITCH = 42.0          # block + street
BLOCK = 30.0          # block side; streets are PITCH - BLOCK wide
CORNER = 7.0          # how far before/after an intersection a turn begins/ends
STRAIGHT_STEP = 21.0  # anchors along straights, so the curve stays on the street centre
SPEED = 5.0           # car speed, units per second
BARRICADE_AHEAD = 9.0  # the blocking barricade stands this far ahead of its wave's start, inside the rifle's reach

CHAPTERS = [
    # name, icon, multiplier, grid, waves, seed, fixed route (chapter 0 only)
    {"name": "Old Town", "grid": 8, "waves": 4, "multiplier": 1.0, "seed": 0,
     "route": [(0, 0), (0, 4), (3, 4), (3, 7), (6, 7), (6, 3), (4, 3), (4, 0), (7, 0)],
     "breaks": [2, 4, 6], "barricadeWave": 2, "houseWave": 1},
    {"name": "Harbour Row", "grid": 9, "waves": 4, "multiplier": 1.6, "seed": 11, "barricadeWave": 1, "houseWave": 2},
    {"name": "Mill District", "grid": 10, "waves": 5, "multiplier": 1.55, "seed": 23, "barricadeWave": 2, "houseWave": 1},
    {"name": "Rail Yards", "grid": 10, "waves": 5, "multiplier": 1.5, "seed": 37, "barricadeWave": 3, "houseWave": 2},
    {"name": "Old Quarter", "grid": 11, "waves": 6, "multiplier": 1.25, "seed": 53, "barricadeWave": 2, "houseWave": 4},
    # Flown by helicopter: the player aims the gun by hand, so the crowds are those of an early chapter.
    {"name": "Skyline Run", "grid": 9, "waves": 4, "multiplier": 1.0, "seed": 71, "barricadeWave": 1, "houseWave": 2,
     "vehicle": "helicopter", "difficulty": 1},
]


def street(p):
    return (p[0] * PITCH, p[1] * PITCH)


def unit(a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dz)
    return (dx / n, dz / n)


def leg_anchors(points):
    """Anchors through intersections `points`, turning with a rounded corner at each inner one."""
    out = [points[0]]
    for i in range(1, len(points)):
        a, b = points[i - 1], points[i]
        d = unit(a, b)
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        start = CORNER if i > 1 else 0.0
        end = length - (CORNER if i < len(points) - 1 else 0.0)
        s = start + STRAIGHT_STEP
        while s < end - STRAIGHT_STEP * 0.5:
            out.append((a[0] + d[0] * s, a[1] + d[1] * s))
            s += STRAIGHT_STEP
        if i < len(points) - 1:
            c = points[i]
            d2 = unit(c, points[i + 1])
            out.append((c[0] - d[0] * CORNER, c[1] - d[1] * CORNER))
            out.append((c[0] - d[0] * CORNER * 0.3 + d2[0] * CORNER * 0.3,
                        c[1] - d[1] * CORNER * 0.3 + d2[1] * CORNER * 0.3))
            out.append((c[0] + d2[0] * CORNER, c[1] + d2[1] * CORNER))
        else:
            out.append(b)
    return out


def v3(p, y=0.0):
    return [round(p[0], 3), round(y, 3), round(p[1], 3)]


def blocks(grid, houses):
    out = []
    for i in range(grid):
        for j in range(grid):
            h = 8.0 + ((i * 7 + j * 13) % 5) * 4.0
            cx, cz = (i + 0.5) * PITCH, (j + 0.5) * PITCH
            block = {"kind": "block", "center": [cx, h / 2, cz], "size": [BLOCK, h, BLOCK]}
            if (i, j) in houses:
                block.update(houses[(i, j)](h))
            out.append(block)
    return out


def steps(route):
    """Every intersection the route passes, in order (unit steps)."""
    out = [route[0]]
    for a, b in zip(route, route[1:]):
        dx = (b[0] > a[0]) - (b[0] < a[0])
        dz = (b[1] > a[1]) - (b[1] < a[1])
        p = a
        while p != b:
            p = (p[0] + dx, p[1] + dz)
            out.append(p)
    return out


def corners(points):
    """Drops the intersections a wave passes straight through."""
    out = [points[0]]
    for i in range(1, len(points) - 1):
        a, b, c = points[i - 1], points[i], points[i + 1]
        if (b[0] - a[0], b[1] - a[1]) != (c[0] - b[0], c[1] - b[1]):
            out.append(b)
    out.append(points[-1])
    return out


def snake_route(grid, rng, length_in_streets):
    """A route that sweeps the grid column by column (never crossing itself)."""
    x, z = 0, 0
    route = [(0, 0)]
    total = 0
    going_up = True
    while total < length_in_streets:
        target = rng.randint(grid - 2, grid - 1) if going_up else rng.randint(0, 1)
        if target == z:
            target = grid - 1 if going_up else 0
        total += abs(target - z)
        z = target
        route.append((x, z))
        if total >= length_in_streets or x >= grid - 1:
            break
        step = rng.choice([1, 1, 2])
        step = min(step, grid - 1 - x)
        x += step
        total += step
        route.append((x, z))
        going_up = not going_up
    return route


def split(points, waves):
    """Indices into `points` cutting the route into `waves` parts of about equal length."""
    n = len(points) - 1
    cuts = [0]
    for w in range(1, waves):
        cuts.append(max(cuts[-1] + 2, round(n * w / waves)))
    cuts.append(n)
    assert all(b - a >= 2 for a, b in zip(cuts, cuts[1:])), "route too short for its waves"
    return cuts


def polyline_fraction(points, index):
    """Fraction of the polyline's length reached at points[index]."""
    seg = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(points, points[1:])]
    total = sum(seg)
    return sum(seg[:index]) / total if total else 0.0


def spawn_data(wave, difficulty, last):
    plan = {
        "maxSpawnCount": 60 + 30 * wave + 40 * difficulty,
        "rateFullDuration": 30.0,
        "startSpawnRate": round(max(0.8, 2.0 - 0.3 * wave - 0.15 * difficulty), 3),
        "minSpawnRate": round(max(0.15, 0.6 - 0.1 * wave - 0.05 * difficulty), 3),
        "restDuration": 8.0,
        "spawnRateCurve": [[0.0, 0.0], [0.5, 0.7], [1.0, 1.0]],
        "interval": 12.0,
        "maxCount": 2 + wave + difficulty,
        "enemyPrefab": ["walker"] if wave == 0 and difficulty == 0 else
                       (["walker", "runner"] if difficulty < 2 else ["walker", "runner", "crawler"]),
        "SpcialEnemies": [{"SpawnDelay": 30.0 + 5.0 * wave, "EnemyPrefab": "brute"}],
    }
    if difficulty >= 3:
        plan["SpcialEnemies"].append({"SpawnDelay": 45.0, "EnemyPrefab": "brute"})
    if last:
        # The chapter's end: a boss comes for the car; killing it grants an extra pick.
        plan["SpcialEnemies"].append({"SpawnDelay": 20.0, "EnemyPrefab": "boss"})
    elif difficulty >= 2 and wave == 2:
        plan["SpcialEnemies"].append({"SpawnDelay": 40.0, "EnemyPrefab": "boss"})
    return plan


def camera_angles(wave, vehicle="car"):
    if vehicle == "helicopter":
        # Hover offsets above the car, in world axes: a slow sidestep and climb mid-wave.
        return [
            {"triggerTime": 0.0, "offset": [0.0, 15.0, 0.0]},
            {"triggerTime": 0.45, "offset": [2.5, 17.0, 1.5]},
            {"triggerTime": 0.85, "offset": [0.0, 15.0, 0.0]},
        ]
    return [
        {"triggerTime": 0.0, "offset": [0.0, 12.0, -10.0]},
        {"triggerTime": 0.45, "offset": [1.5, 13.0, -11.0]},
        {"triggerTime": 0.85, "offset": [0.0, 12.0, -10.0]},
    ]


def crossing_box(p, size=10.0):
    c = street(p)
    return {"center": [c[0], 0.0, c[1]], "size": [size, 1.0, size]}


def wave_content(w, points, difficulty, rng, chapter, last):
    """Groups, streams, sleepers, explosives and the barricade of wave `w` along `points` (unit steps)."""
    content = {"areaGroups": [], "triggerSpawners": [], "singleSpawners": [], "explosiveCount": 3 + difficulty}
    n = len(points) - 1
    dormant = ["walker", "walker", "decor"] if difficulty == 0 else ["walker", "runner", "decor"]
    # A dormant group at a crossing past the middle; it wakes as the car closes in (or when shot at).
    gi = max(1, min(n - 1, round(n * 0.55)))
    frac = polyline_fraction(points, gi)
    group = crossing_box(points[gi])
    group.update({"enemyCount": 6 + 2 * difficulty + w, "enemyPrefab": dormant,
                  "alertAt": round(max(0.0, frac - 0.12), 3)})
    content["areaGroups"].append(group)
    if w % 2 == 1 or difficulty >= 2:
        # A second group that only a shot wakes.
        gi2 = max(1, min(n - 1, round(n * 0.3)))
        if gi2 != gi:
            g2 = crossing_box(points[gi2], 8.0)
            g2.update({"enemyCount": 4 + difficulty, "enemyPrefab": ["walker", "decor"]})
            content["areaGroups"].append(g2)
    if w > 0:
        si = max(1, min(n - 1, round(n * 0.8)))
        c = street(points[si])
        content["triggerSpawners"].append({
            "position": [c[0], 0.0, c[1]], "spawnRate": 0.35, "spawnCount": 6 + 2 * w + 2 * difficulty,
            "spawnRange": 4.0, "enemyPrefab": ["walker", "runner"],
            "releaseAt": round(max(0.0, polyline_fraction(points, si) - 0.1), 3)})
    areas = [crossing_box(points[i], 8.0) for i in sorted({max(1, n // 4), max(1, n // 2), max(1, 3 * n // 4)})]
    content["singleSpawners"].append({"spawnCount": 3 + difficulty, "spawnAreas": areas,
                                      "triggerSize": [12.0, 3.0, 12.0],
                                      "enemyPrefab": ["walker", "crawler"] if difficulty else ["walker"]})
    if w == chapter["barricadeWave"]:
        a, b = street(points[0]), street(points[1])
        d = unit(a, b)
        at = (a[0] + d[0] * BARRICADE_AHEAD, a[1] + d[1] * BARRICADE_AHEAD)
        content["obstacles"] = [{
            "kind": "barricade", "center": [round(at[0], 3), 1.75, round(at[1], 3)],
            "size": [11.0, 3.5, 1.5], "yaw": round(math.degrees(math.atan2(d[0], d[1])), 3),
            # Shots at the zombies coming round it from behind bring it down in ~10-20 s with the
            # starting rifle.
            "health": round(50.0 * chapter["multiplier"])}]
    return content


def hostage_points(w, waves, chapter):
    """Where wave `w`'s cages stand along its curve (normalised times). Every chapter has its first
    rescue in wave 0, so a run rescues at least once whatever it meets; later waves add one each on
    alternate waves, two in the last. The car carries HOSTAGE_PLACES riders: no chapter may hold more."""
    if w == 0:
        points = [0.35]
    elif w == waves - 1:
        points = [0.3, 0.7]
    elif w % 2 == 1:
        points = [0.5]
    else:
        points = []
    # A cage at the barricade's place would hold the car twice over.
    if w == chapter["barricadeWave"]:
        points = [max(p, 0.45) for p in points]
    return points


HOSTAGE_PLACES = 6  # the stand points in content/hostages.json


def house_beside(points, difficulty, grid):
    """The block beside the middle of the wave's longest straight, and its release."""
    best = None
    run_start = 0
    for i in range(1, len(points)):
        straight = i + 1 < len(points) and (points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]) == \
            (points[i + 1][0] - points[i][0], points[i + 1][1] - points[i][1])
        if not straight:
            if best is None or i - run_start > best[1] - best[0]:
                best = (run_start, i)
            run_start = i
    a, b = points[best[0]], points[best[1]]
    mid = ((a[0] + b[0]) // 2, (a[1] + b[1]) // 2)
    nxt = (mid[0] + (b[0] > a[0]) - (b[0] < a[0]), mid[1] + (b[1] > a[1]) - (b[1] < a[1]))
    if a[0] == b[0]:  # along z: the block to the +x side (or -x at the edge)
        bi = mid[0] if mid[0] < grid else mid[0] - 1
        bj = min(mid[1], nxt[1])
        side = (-1.0, 0.0) if bi == mid[0] else (1.0, 0.0)
    else:
        bi = min(mid[0], nxt[0])
        bj = mid[1] if mid[1] < grid else mid[1] - 1
        side = (0.0, -1.0) if bj == mid[1] else (0.0, 1.0)
    bi = max(0, min(grid - 1, bi))
    bj = max(0, min(grid - 1, bj))
    cx, cz = (bi + 0.5) * PITCH, (bj + 0.5) * PITCH
    out = (cx + side[0] * (BLOCK / 2 + 2.5), cz + side[1] * (BLOCK / 2 + 2.5))

    def make(h):
        return {"kind": "zombieHouse", "health": 400.0 + 150.0 * difficulty,
                "release": {"spawnDuration": 4.0, "approachSize": [BLOCK + 24.0, h, BLOCK + 24.0],
                            "stream": {"position": [round(out[0], 3), 0.0, round(out[1], 3)], "spawnRate": 0.3,
                                       "spawnCount": 8 + 3 * difficulty, "spawnRange": 3.0,
                                       "enemyPrefab": ["walker", "runner"]}}}
    return (bi, bj), make


# Each chapter's time of day and what lines its streets; the colours come from its home-page picture.
TIMES = [
    # sun pitch and intensity, ambient strength, street furniture
    {"sun": (18.0, 0.85), "ambient": 0.75, "furniture": "trees"},     # Old Town: dusk
    {"sun": (55.0, 0.35), "ambient": 0.95, "furniture": "hydrants"},  # Harbour Row: night
    {"sun": (60.0, 0.8), "ambient": 0.8, "furniture": "barriers"},    # Mill District: a sickly green day
    {"sun": (12.0, 0.75), "ambient": 0.7, "furniture": "wrecks"},     # Rail Yards: the city burns
    {"sun": (65.0, 1.0), "ambient": 0.85, "furniture": "trees"},      # Old Quarter: noon
    {"sun": (25.0, 0.6), "ambient": 0.85, "furniture": "wrecks"},     # Skyline Run: violet twilight
]


def hex_color(text, scale=1.0):
    text = text.lstrip("#")
    rgb = [int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    return [round(min(1.0, c * scale), 3) for c in rgb] + [1.0]


def mix(a, b, t):
    return [round(x + (y - x) * t, 3) for x, y in zip(a, b)]


def lift(color, floor):
    # Dark picture colours would turn the run to black: keep every channel at least `floor` bright.
    return [round(max(c, floor), 3) for c in color[:3]] + [1.0]


def chapter_look(index, picture):
    time = TIMES[index % len(TIMES)]
    top, bottom = hex_color(picture["skyTop"]), hex_color(picture["skyBottom"])
    far, near = hex_color(picture["farBlocks"]), hex_color(picture["nearBlocks"])
    pitch, intensity = time["sun"]
    sky = mix(top, bottom, 0.55)
    return {
        "lighting": {
            "sunRotation": [pitch, -35.0, 0.0],
            "sunColor": hex_color(picture["sun"]),
            "sunIntensity": intensity,
            "ambient": [round(min(1.0, c * time["ambient"] + 0.18), 3) for c in mix(top, far, 0.5)[:3]] + [1.0],
            "fogColor": mix(sky, bottom, 0.4),
            "fogStart": 30.0,
            "fogEnd": 100.0,
        },
        "street": {
            "lamp": hex_color(picture["windows"]),
        },
        "city": {
            "sky": sky,
            "ground": lift(hex_color(picture["ground"], 1.4), 0.1),
            "facades": [lift(hex_color(picture["farBlocks"], 1.3), 0.16), lift(mix(far, near, 0.4), 0.14),
                        lift(hex_color(picture["farBlocks"], 1.6), 0.2), lift(mix(far, bottom, 0.3), 0.18)],
            "windows": hex_color(picture["windows"]),
            "furniture": time["furniture"],
        },
    }


def build_chapter(index, chapter, picture=None):
    rng = random.Random(chapter["seed"])
    grid = chapter["grid"]
    difficulty = chapter.get("difficulty", index)
    if "route" in chapter:
        turns = chapter["route"]
        cuts_on_turns = [0] + chapter["breaks"] + [len(turns) - 1]
        route = steps(turns)
        # The breaks fall on the same intersections as the hand-made route's.
        cuts = [route.index(turns[c]) for c in cuts_on_turns]
    else:
        route = steps(snake_route(grid, rng, chapter["waves"] * 7))
        cuts = split(route, chapter["waves"])
    waves = []
    houses = {}
    for w in range(len(cuts) - 1):
        unit_points = route[cuts[w]:cuts[w + 1] + 1]
        points = [street(p) for p in corners(unit_points)]
        last = w == len(cuts) - 2
        content = wave_content(w, unit_points, difficulty, rng, chapter, last)
        path = {
            "name": f"chapter{index}_wave{w}",
            "speed": SPEED,
            "anchors": [v3(a) for a in leg_anchors(points)],
            "triggerSize": [3.0, 2.0, 5.0],
            "stations": [],
            "obstacles": content.pop("obstacles", []),
            "hostageSpawners": [],
        }
        path.update(content)
        rescues = hostage_points(w, len(cuts) - 1, chapter)
        if rescues:
            c = points[0]
            path["hostageSpawners"].append({"position": [c[0], 0.0, c[1]], "spawnPoints": rescues})
        if w == chapter["houseWave"]:
            key, make = house_beside(unit_points, difficulty, grid)
            houses[key] = make
        waves.append({"path": path, "cameraAngles": camera_angles(w, chapter.get("vehicle", "car")), "spawnData": spawn_data(w, difficulty, last)})

    extent = grid * PITCH
    areas = []
    turns = corners(route)
    for idx, p in enumerate(turns[1:], start=1):
        c = street(p)
        areas.append({"name": f"crossing{idx}", "center": [c[0], 0.0, c[1]], "size": [10.0, 1.0, 10.0]})
    total = sum(len(h["spawnPoints"]) for wave in waves for h in wave["path"]["hostageSpawners"])
    assert total <= HOSTAGE_PLACES, f"chapter {index}: {total} hostages for {HOSTAGE_PLACES} places on the car"
    return {
        "$schema": "schemas/chapter.schema.json",
        "name": chapter["name"],
        "worldIcon": f"chapter_{index}",
        "multiplier": chapter["multiplier"],
        **({"vehicle": chapter["vehicle"]} if "vehicle" in chapter else {}),
        **({"look": chapter_look(index, picture)} if picture else {}),
        "level": {
            "ground": {"center": [extent / 2 - PITCH, -0.1, extent / 2 - PITCH],
                       "size": [extent + 2 * PITCH, 0.2, extent + 2 * PITCH]},
            "buildings": blocks(grid, houses),
            "spawnAreas": areas,
        },
        "waves": waves,
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "content", "home.json")) as f:
        pictures = json.load(f)["pictures"]
    for index, chapter in enumerate(CHAPTERS):
        data = build_chapter(index, chapter, pictures[index] if index < len(pictures) else None)
        target = os.path.join(here, "..", "content", "chapters", f"chapter_{index}.json")
        with open(target, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
