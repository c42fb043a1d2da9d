#!/usr/bin/env python3
"""Draws WebNet.png beside this file: a spider-web net on a transparent background.

The net a web leaves on a crate it hits: eight spokes from a point a little off centre to the
picture's edges, threaded by sagging rings, drawn as anti-aliased white lines (coverage in
alpha) so the material's _Color tints it and the "Net" shader's cutoff trims the fringe. The
corners stay empty, so the net reads as stuck on the face rather than filling it.

Only the standard library is used. A fixed seed: the output is the same on every run.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
import pngfile  # noqa: E402

SIZE = 128
SPOKES = 8
RINGS = 6
LINE = 1.3  # half width of a thread, pixels


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy)


def build_threads(rng):
    cx, cy = SIZE * 0.52, SIZE * 0.48
    angles = [i * 2 * math.pi / SPOKES + rng.uniform(-0.12, 0.12) for i in range(SPOKES)]
    reach = SIZE * 0.62
    ends = [(cx + math.cos(a) * reach, cy + math.sin(a) * reach) for a in angles]
    threads = [((cx, cy), e) for e in ends]
    for ring in range(1, RINGS + 1):
        r = reach * ring / (RINGS + 0.6)
        points = []
        for a in angles:
            wobble = rng.uniform(0.92, 1.06)
            points.append((cx + math.cos(a) * r * wobble, cy + math.sin(a) * r * wobble))
        for i in range(SPOKES):
            a, b = points[i], points[(i + 1) % SPOKES]
            # Each ring thread sags towards the centre in two pieces.
            mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
            sag = 0.9 - 0.04 * rng.random()
            mid = (cx + (mx - cx) * sag, cy + (my - cy) * sag)
            threads.append((a, mid))
            threads.append((mid, b))
    return threads


def main():
    rng = random.Random(7)
    threads = build_threads(rng)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            d = min(segment_distance(px, py, a[0], a[1], b[0], b[1]) for a, b in threads)
            coverage = max(0.0, min(1.0, LINE + 0.5 - d))
            # Fade out towards the picture's edge so no thread ends in a hard cut.
            edge = min(px, py, SIZE - px, SIZE - py) / 10.0
            coverage *= max(0.0, min(1.0, edge))
            row.append((255, 255, 255, int(round(coverage * 255))))
        rows.append(row)
    pngfile.write_rgba(os.path.join(HERE, "WebNet.png"), SIZE, SIZE, rows)


if __name__ == "__main__":
    main()
