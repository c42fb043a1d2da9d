#!/usr/bin/env python3
"""Draws the level textures: run from anywhere, it rewrites the PNGs beside it.

Every picture tiles seamlessly (the noise wraps at the edges) and is meant to be tinted lightly
by its material's _Color.

Grass.png   meadow grass: patchy greens with light blade flecks
Planks.png  weathered deck boards running along the picture, dark seams, nail heads
Metal.png   starship floor plates: four bevelled panels with rivets and scuffs
Hull.png    starship wall panels: tall plates with seams and a lit stripe
Basalt.png  black volcanic rock split by glowing orange cracks
Stone.png   grey stone blocks in courses, for walls and columns
Water.png   blue water with pale ripple lines
Crate.png   a crate face: plank boards inside a frame, with a cross brace

Only the standard library is used (zlib for PNG compression). Fixed seeds: the output is the same
on every run.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../..", "generators", "content"))
import pngfile  # noqa: E402
import random

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 128


def write_png(path, pixels):
    """pixels: SIZE rows (top first) of SIZE (r, g, b) floats 0..1."""
    rows = [[tuple(max(0, min(255, int(round(c * 255)))) for c in (r, g, b)) + (255,)
             for r, g, b in row] for row in pixels]
    pngfile.write_rgba(os.path.join(HERE, path), SIZE, SIZE, rows)


class Noise:
    """Wrapping value noise: a lattice of `cells` per side, smoothly interpolated."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x = u * self.cells
        y = v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        n = self.cells
        g = self.grid
        a = g[y0 % n][x0 % n]
        b = g[y0 % n][(x0 + 1) % n]
        c = g[(y0 + 1) % n][x0 % n]
        d = g[(y0 + 1) % n][(x0 + 1) % n]
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fbm(seed, octaves, base):
    layers = [Noise(seed + i, base * (2 ** i)) for i in range(octaves)]

    def sample(u, v):
        total, weight, amp = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(u, v) * amp
            weight += amp
            amp *= 0.5
        return total / weight

    return sample


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def scale(c, k):
    return tuple(x * k for x in c)


def picture(shader):
    return [[shader((x + 0.5) / SIZE, (y + 0.5) / SIZE) for x in range(SIZE)] for y in range(SIZE)]


def grass():
    patch = fbm(11, 4, 4)
    fleck = Noise(12, 64)
    dark, light = (0.30, 0.55, 0.20), (0.55, 0.78, 0.32)

    def shade(u, v):
        c = mix(dark, light, patch(u, v))
        f = fleck.at(u, v)
        if f > 0.78:
            c = mix(c, (0.78, 0.92, 0.48), (f - 0.78) * 3)
        elif f < 0.15:
            c = scale(c, 0.85)
        return c

    return picture(shade)


def planks():
    grain = fbm(21, 3, 8)
    rng = random.Random(22)
    boards = 4
    tones = [0.85 + rng.random() * 0.3 for _ in range(boards)]
    base = (0.62, 0.45, 0.30)

    def shade(u, v):
        board = int(v * boards)
        t = v * boards - board
        g = grain(u * 0.25, v * 4 + board * 0.37)
        streak = 0.5 + 0.5 * math.sin((u * 3 + g * 2.5) * math.tau * 2)
        c = scale(base, tones[board] * (0.82 + 0.18 * streak))
        if t < 0.06 or t > 0.94:
            c = scale(c, 0.45)
        for nail_u in (0.1, 0.6):
            du = (u - nail_u) * boards
            for dv in (t - 0.22, t - 0.78):
                if du * du + dv * dv < 0.004:
                    c = (0.25, 0.22, 0.2)
        return c

    return picture(shade)


def metal():
    scuff = fbm(31, 4, 6)
    base = (0.58, 0.62, 0.68)

    def shade(u, v):
        pu, pv = (u * 2) % 1, (v * 2) % 1
        c = scale(base, 0.9 + 0.2 * scuff(u, v))
        edge = min(pu, pv, 1 - pu, 1 - pv)
        if edge < 0.02:
            c = scale(c, 0.4)
        elif edge < 0.05:
            c = scale(c, 1.15 if pu < 0.05 or pv < 0.05 else 0.8)
        for ru in (0.1, 0.9):
            for rv in (0.1, 0.9):
                d = (pu - ru) ** 2 + (pv - rv) ** 2
                if d < 0.0012:
                    c = scale(base, 1.25 if pu - ru + pv - rv < 0 else 0.7)
        if 0.45 < pv < 0.55 and 0.3 < pu < 0.7 and int(pu * 40) % 2 == 0:
            c = scale(c, 0.82)
        return c

    return picture(shade)


def hull():
    wear = fbm(41, 3, 4)
    base = (0.70, 0.74, 0.80)

    def shade(u, v):
        pu = (u * 2) % 1
        c = scale(base, 0.92 + 0.12 * wear(u, v))
        if pu < 0.025 or pu > 0.975:
            c = scale(c, 0.45)
        if abs(v - 0.5) < 0.012:
            c = scale(c, 0.5)
        if 0.70 < v < 0.76:
            c = (0.35, 0.85, 1.0)
        if 0.2 < v < 0.34 and 0.35 < pu < 0.65:
            c = scale(c, 0.75)
            if int(v * 90) % 2 == 0:
                c = scale(c, 0.8)
        return c

    return picture(shade)


def cells(seed, count):
    rng = random.Random(seed)
    return [(rng.random(), rng.random()) for _ in range(count)]


def nearest_two(points, u, v):
    best = [9.0, 9.0]
    for px, py in points:
        for ox in (-1, 0, 1):
            for oy in (-1, 0, 1):
                d = math.hypot(u - px - ox, v - py - oy)
                if d < best[0]:
                    best = [d, best[0]]
                elif d < best[1]:
                    best[1] = d
    return best


def basalt():
    points = cells(51, 18)
    rough = fbm(52, 4, 8)
    rock = (0.16, 0.13, 0.13)

    def shade(u, v):
        d1, d2 = nearest_two(points, u, v)
        crack = d2 - d1
        c = scale(rock, 0.7 + 0.6 * rough(u, v))
        if crack < 0.012:
            c = (1.0, 0.55, 0.12)
        elif crack < 0.03:
            c = mix((0.85, 0.25, 0.05), c, (crack - 0.012) / 0.018)
        return c

    return picture(shade)


def stone():
    rough = fbm(61, 4, 8)
    rng = random.Random(62)
    rows = 4
    tones = [[0.85 + rng.random() * 0.25 for _ in range(3)] for _ in range(rows)]
    base = (0.60, 0.60, 0.62)

    def shade(u, v):
        row = int(v * rows)
        shift = 0.5 if row % 2 else 0.0
        bu = (u * 2 + shift) % 2
        block = int(bu) % 2
        tu, tv = bu % 1, v * rows - row
        c = scale(base, tones[row][block] * (0.8 + 0.35 * rough(u, v)))
        if tu < 0.03 or tu > 0.97 or tv < 0.05 or tv > 0.95:
            c = scale(c, 0.5)
        return c

    return picture(shade)


def water():
    swell = fbm(71, 3, 4)
    ripple = fbm(72, 2, 8)
    deep, shallow = (0.12, 0.42, 0.70), (0.25, 0.65, 0.88)

    def shade(u, v):
        c = mix(deep, shallow, swell(u, v))
        r = abs(math.sin((ripple(u, v) * 6 + u * 2) * math.pi))
        if r < 0.08:
            c = mix(c, (0.85, 0.95, 1.0), (0.08 - r) * 8)
        return c

    return picture(shade)


def crate():
    grain = fbm(81, 3, 8)
    base = (0.78, 0.56, 0.32)

    def shade(u, v):
        g = grain(u * 0.3, v * 3)
        c = scale(base, 0.8 + 0.3 * g)
        frame = min(u, v, 1 - u, 1 - v) < 0.12
        brace = abs(u - v) < 0.07
        if frame or brace:
            c = scale((0.66, 0.45, 0.25), 0.85 + 0.3 * g)
        elif int(v * 5) != int((v - 0.01) * 5):
            c = scale(c, 0.55)
        if abs(min(u, v, 1 - u, 1 - v) - 0.12) < 0.012:
            c = scale(c, 0.5)
        return c

    return picture(shade)


def main():
    for name, make in (("Grass", grass), ("Planks", planks), ("Metal", metal), ("Hull", hull),
                       ("Basalt", basalt), ("Stone", stone), ("Water", water), ("Crate", crate)):
        write_png(name + ".png", make())


if __name__ == "__main__":
    main()
