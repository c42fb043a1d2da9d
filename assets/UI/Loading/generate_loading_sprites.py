#!/usr/bin/env python3
"""Draws the pictures of the loading screen, the transition and the test panels: run from
anywhere, it rewrites the PNGs beside it.

Backdrop.png       the loading backdrop: night violet at the top to deep blue at the bottom
                   (stretched over the screen, so it holds only a gradient)
CornerWeb.png      a quarter web hung in a top corner of the backdrop (kept square)
Logo.png           the emblem above the title: a round web with the heroine's spider hanging
                   from its middle on a thread (the title "Silk Strike" is text below it)
BarFrame.png       the progress bar's groove (sliced)
BarFill.png        the bar's fill at its shown size, filled from the left
Spider.png         the transition's spider, legs spread, hanging from the top of its picture
Thread.png         its thread, a thin white line stretched by the transition
Field.png          the test panels' typing box (sliced)
Button.png         the test panels' green button (sliced)
Card.png           the test panels' dark card (sliced)

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
from shapes import box, capsule, disc, polygon  # noqa: E402
from ui_sprites import picture, write_pictures  # noqa: E402

INK = (22, 16, 40, 255)
WHITE = (255, 255, 255, 255)
SILK = (236, 240, 255, 235)
RED = (226, 44, 64, 255)
RED_DARK = (140, 20, 44, 255)
GOLD = (255, 204, 64, 255)
GOLD_LIGHT = (255, 236, 150, 255)
GREEN = (68, 200, 96, 255)
GREEN_DARK = (30, 130, 60, 255)


def web(cx, cy, radius, spokes, rings, width, colour, start=0.0, sweep=2 * math.pi):
    """Spokes from the centre and sagging rings between them, as capsule shapes."""
    shapes = []
    full = sweep >= 2 * math.pi - 1e-6
    count = spokes if full else spokes + 1
    step = sweep / spokes
    angles = [start + i * step for i in range(count)]
    for a in angles:
        shapes.append((capsule(cx, cy, cx + radius * math.cos(a), cy + radius * math.sin(a),
                               width), colour))
    for k in range(1, rings + 1):
        r = radius * k / (rings + 0.4)
        pairs = list(zip(angles, angles[1:] + ([angles[0] + 2 * math.pi] if full else [])))
        for a, b in pairs:
            # A ring strand sags a little towards the centre between two spokes.
            m = (a + b) / 2
            rm = r * 0.9
            p = (cx + r * math.cos(a), cy + r * math.sin(a))
            q = (cx + rm * math.cos(m), cy + rm * math.sin(m))
            s = (cx + r * math.cos(b), cy + r * math.sin(b))
            shapes.append((capsule(p[0], p[1], q[0], q[1], width * 0.8), colour))
            shapes.append((capsule(q[0], q[1], s[0], s[1], width * 0.8), colour))
    return shapes


def spider(cx, cy, size, body, mark, grow=0.0):
    """A spider seen from above, head up, centred on (cx, cy); size is its body length. grow
    thickens every part by that many pixels (an outline drawn under the spider)."""
    s = size
    g = grow
    shapes = []
    for side in (-1, 1):
        for i, (ax, ay, kx, ky, fx, fy) in enumerate([
                (0.18, -0.10, 0.55, -0.55, 0.62, -0.95),
                (0.20, 0.00, 0.70, -0.20, 0.95, -0.45),
                (0.20, 0.10, 0.72, 0.25, 0.98, 0.55),
                (0.16, 0.20, 0.52, 0.62, 0.62, 1.00)]):
            a = (cx + side * ax * s, cy + ay * s)
            k = (cx + side * kx * s, cy + ky * s)
            f = (cx + side * fx * s, cy + fy * s)
            shapes.append((capsule(a[0], a[1], k[0], k[1], s * 0.055 + g), body))
            shapes.append((capsule(k[0], k[1], f[0], f[1], s * 0.045 + g), body))
    shapes.append((disc(cx, cy + s * 0.28, s * 0.36 + g), body))  # abdomen
    shapes.append((disc(cx, cy - s * 0.22, s * 0.22 + g), body))  # head
    if grow:
        return shapes
    shapes.append((polygon([(cx, cy + s * 0.05), (cx - s * 0.12, cy + s * 0.28),
                            (cx, cy + s * 0.52), (cx + s * 0.12, cy + s * 0.28)]), mark))
    shapes.append((disc(cx - s * 0.08, cy - s * 0.27, s * 0.05), WHITE))
    shapes.append((disc(cx + s * 0.08, cy - s * 0.27, s * 0.05), WHITE))
    return shapes


def draw_backdrop():
    w, h = 64, 256
    top, bottom = (58, 26, 92), (14, 24, 66)
    rows = []
    for py in range(h):
        t = py / (h - 1)
        c = tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(3)) + (255,)
        rows.append([c] * w)
    return w, h, rows


def draw_corner_web():
    size = 256
    s = web(0, 0, size * 0.97, 6, 5, 2.2, (255, 255, 255, 70), start=0.0, sweep=math.pi / 2)
    return picture(size, size, s, sub=2)


def draw_logo():
    w, h = 420, 400
    cx, cy, r = 210, 190, 180
    s = [(disc(cx, cy, r + 8), (255, 255, 255, 34))]
    s += web(cx, cy, r, 12, 5, 3.0, SILK)
    s.append((capsule(cx, 0, cx, cy + 40, 3.0), WHITE))
    s += spider(cx, cy + 70, 110, WHITE, WHITE, grow=5)
    s += spider(cx, cy + 70, 110, RED, GOLD)
    return picture(w, h, s, sub=2)


def draw_bar_frame():
    w, h = 96, 56
    s = [(box(0, 0, w, h, 27), (255, 255, 255, 235)), (box(5, 5, w - 5, h - 5, 22), INK)]
    return picture(w, h, s, sub=3)


def draw_bar_fill():
    # Drawn at the size it is shown (a filled image is not sliced), so its round ends stay round.
    w, h = 740, 52
    s = [(box(0, 0, w, h, 26), GOLD), (box(16, 7, w - 16, 19, 6), GOLD_LIGHT)]
    return picture(w, h, s, sub=3)


def draw_spider():
    # The legs reach about 1.05 body lengths either side of the middle: room for them and the
    # outline.
    w, h = 300, 310
    s = [(capsule(150, 0, 150, 80, 3.0), WHITE)]
    s += spider(150, 150, 130, WHITE, WHITE, grow=5)
    s += spider(150, 150, 130, RED, GOLD)
    return picture(w, h, s, sub=2)


def draw_thread():
    w, h = 12, 64
    s = [(box(4, 0, 8, h), WHITE)]
    return picture(w, h, s, sub=3)


def draw_box(fill, edge, border=6):
    w, h = 128, 128
    s = [(box(0, 0, w, h, 40), edge), (box(border, border, w - border, h - border, 34), fill)]
    return picture(w, h, s, sub=3)


def draw_button():
    w, h = 128, 128
    s = [(box(0, 8, w, h, 40), GREEN_DARK), (box(0, 0, w, h - 10, 40), GREEN),
         (box(18, 10, w - 18, 34, 12), (255, 255, 255, 70))]
    return picture(w, h, s, sub=3)


SLICED = {"BarFrame": 27, "Field": 44, "Button": 44, "Card": 44}


def main():
    pictures = [
        ("Backdrop", draw_backdrop), ("CornerWeb", draw_corner_web), ("Logo", draw_logo),
        ("BarFrame", draw_bar_frame), ("BarFill", draw_bar_fill), ("Spider", draw_spider),
        ("Thread", draw_thread),
        ("Field", lambda: draw_box(WHITE, (120, 130, 170, 255))),
        ("Button", draw_button),
        ("Card", lambda: draw_box((24, 22, 48, 240), (255, 255, 255, 90))),
    ]
    write_pictures(HERE, pictures, SLICED)


if __name__ == "__main__":
    main()
