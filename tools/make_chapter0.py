#!/usr/bin/env python3
"""Writes content/chapters/chapter_0.json: a grid of city blocks and a route along its streets, split
into waves of roughly equal length, each wave one smooth path segment with rounded corners.

Run from the repository root: python3 tools/make_chapter0.py
The JSON is committed; rerun after changing the numbers below."""
import json
import math
import os

PITCH = 42.0          # block + street
BLOCK = 30.0          # block side; streets are PITCH - BLOCK wide
GRID = 8              # blocks per side
CORNER = 7.0          # how far before/after an intersection a turn begins/ends
STRAIGHT_STEP = 21.0  # anchors along straights, so the curve stays on the street centre
SPEED = 5.0           # car speed, units per second
# The route: street intersections (in street indices) the car passes, in order.
ROUTE = [(0, 0), (0, 4), (3, 4), (3, 7), (6, 7), (6, 3), (4, 3), (4, 0), (7, 0)]
WAVE_BREAKS = [2, 4, 6]  # the route is split at these intersections (indices into ROUTE)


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


def blocks():
    out = []
    for i in range(GRID):
        for j in range(GRID):
            h = 8.0 + ((i * 7 + j * 13) % 5) * 4.0
            cx, cz = (i + 0.5) * PITCH, (j + 0.5) * PITCH
            out.append({"kind": "block", "center": [cx, h / 2, cz], "size": [BLOCK, h, BLOCK]})
    return out


def spawn_data(wave):
    return {
        "maxSpawnCount": 60 + 30 * wave,
        "rateFullDuration": 30.0,
        "startSpawnRate": 2.0 - 0.3 * wave,
        "minSpawnRate": 0.6 - 0.1 * wave,
        "restDuration": 8.0,
        "spawnRateCurve": [[0.0, 0.0], [0.5, 0.7], [1.0, 1.0]],
        "interval": 12.0,
        "maxCount": 2 + wave,
        "enemyPrefab": ["walker"] if wave == 0 else ["walker", "runner"],
        "SpcialEnemies": [{"SpawnDelay": 30.0 + 5.0 * wave, "EnemyPrefab": "brute"}],
    }


def camera_angles(wave):
    return [
        {"triggerTime": 0.0, "offset": [0.0, 12.0, -10.0]},
        {"triggerTime": 0.45, "offset": [1.5, 13.0, -11.0]},
        {"triggerTime": 0.85, "offset": [0.0, 12.0, -10.0]},
    ]


def main():
    cuts = [0] + WAVE_BREAKS + [len(ROUTE) - 1]
    waves = []
    for w in range(len(cuts) - 1):
        points = [street(p) for p in ROUTE[cuts[w]:cuts[w + 1] + 1]]
        path = {
            "name": f"chapter0_wave{w}",
            "speed": SPEED,
            "anchors": [v3(a) for a in leg_anchors(points)],
            "triggerSize": [3.0, 2.0, 5.0],
            "stations": [],
            "obstacles": [],
            "hostageSpawners": [],
        }
        if w == 1:
            # A stop at the first corner of the wave: later content makes it a rescue.
            c = points[1]
            path["stations"].append({"kind": "Station", "center": [c[0], 1.0, c[1]], "size": [4.0, 2.0, 4.0]})
        if w == 3:
            # A building across the road near the end of the last wave.
            c = points[-1]
            prev = points[-2]
            d = unit(prev, c)
            at = (c[0] - d[0] * 30.0, c[1] - d[1] * 30.0)
            path["obstacles"].append({"kind": "barricade", "center": [at[0], 2.0, at[1]],
                                      "size": [10.0, 4.0, 2.0], "yaw": math.degrees(math.atan2(d[0], d[1])),
                                      "health": 40.0})
        waves.append({"path": path, "cameraAngles": camera_angles(w), "spawnData": spawn_data(w)})

    extent = GRID * PITCH
    areas = []
    for idx, p in enumerate(ROUTE[1:], start=1):
        c = street(p)
        areas.append({"name": f"crossing{idx}", "center": [c[0], 0.0, c[1]], "size": [10.0, 1.0, 10.0]})
    chapter = {
        "$schema": "schemas/chapter.schema.json",
        "name": "Old Town",
        "worldIcon": "chapter_0",
        "multiplier": 1.0,
        "level": {
            "ground": {"center": [extent / 2 - PITCH, -0.1, extent / 2 - PITCH],
                       "size": [extent + 2 * PITCH, 0.2, extent + 2 * PITCH]},
            "buildings": blocks(),
            "spawnAreas": areas,
        },
        "waves": waves,
    }
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "content", "chapters", "chapter_0.json")
    with open(target, "w") as f:
        json.dump(chapter, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
