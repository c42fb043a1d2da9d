#!/usr/bin/env python3
"""Draws the overlay's basic sprites: run from anywhere, it rewrites the PNGs beside it.

Button.png  rounded white button (sliced: border in Button.sprite)
Panel.png   rounded white panel background (sliced: border in Panel.sprite)
Circle.png  white disc
Coin.png    gold coin icon
Atlas/Main.png + Main.atlas   the same four pictures packed side by side

White sprites are tinted by the Image colour. Edges are anti-aliased by 4x4 supersampling.
Only the standard library is used (zlib for PNG compression).
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..", "generators", "content"))
import pngfile  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixels):
    """pixels: list of rows (top first), each a list of (r, g, b, a) 0..255."""
    pngfile.write_rgba(path, width, height, pixels)


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) floats 0..1 at a sub-pixel point; y grows downwards."""
    n = 4
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    r, g, b, a = shade(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / (n * n)
            if a > 0:
                col = [acc[i] / acc[3] for i in range(3)]
            else:
                col = [1.0, 1.0, 1.0]
            row.append(tuple(int(round(c * 255)) for c in col) + (int(round(a * 255)),))
        rows.append(row)
    return rows


def rounded_rect(width, height, radius):
    def shade(x, y):
        cx = min(max(x, radius), width - radius)
        cy = min(max(y, radius), height - radius)
        inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
        return (1, 1, 1, 1 if inside else 0)
    return render(width, height, shade)


def circle(size):
    r = size / 2

    def shade(x, y):
        return (1, 1, 1, 1 if (x - r) ** 2 + (y - r) ** 2 <= r * r else 0)
    return render(size, size, shade)


def coin(size):
    r = size / 2

    def shade(x, y):
        d = math.hypot(x - r, y - r)
        if d > r:
            return (0, 0, 0, 0)
        if d > r * 0.82:
            return (0.80, 0.52, 0.05, 1)   # rim
        # A raised star-less face with a light from the top-left.
        light = 0.5 + 0.5 * ((r - x) + (r - y)) / (2 * r)
        face = (1.0, 0.78 + 0.12 * light, 0.15 + 0.2 * light, 1)
        if abs(x - r) < r * 0.12 and abs(y - r) < r * 0.45:
            return (0.85, 0.58, 0.08, 1)   # the mark in the middle
        return face
    return render(size, size, shade)


def main():
    sprites = {
        "Button": (rounded_rect(96, 96, 32), [32, 32, 32, 32]),
        "Panel": (rounded_rect(64, 64, 24), [24, 24, 24, 24]),
        "Circle": (circle(128), None),
        "Coin": (coin(64), None),
    }
    for name, (pixels, border) in sprites.items():
        write_png(os.path.join(HERE, name + ".png"), len(pixels[0]), len(pixels), pixels)
        sidecar = os.path.join(HERE, name + ".sprite")
        if border:
            with open(sidecar, "w") as f:
                json.dump({"border": border}, f)
                f.write("\n")

    # Pack side by side in one row, 2 px apart, rectangles from the top-left.
    order = ["Button", "Panel", "Circle", "Coin"]
    width = sum(len(sprites[n][0][0]) for n in order) + 2 * (len(order) - 1)
    height = max(len(sprites[n][0]) for n in order)
    atlas = [[(0, 0, 0, 0)] * width for _ in range(height)]
    entries = {}
    x = 0
    for name in order:
        pixels, border = sprites[name]
        w, h = len(pixels[0]), len(pixels)
        for yy in range(h):
            atlas[yy][x:x + w] = pixels[yy]
        entry = {"rect": [x, 0, w, h]}
        if border:
            entry["border"] = border
        entries[name] = entry
        x += w + 2
    write_png(os.path.join(HERE, "Atlas", "Main.png"), width, height, atlas)
    with open(os.path.join(HERE, "Atlas", "Main.atlas"), "w") as f:
        json.dump({"sprites": entries}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
