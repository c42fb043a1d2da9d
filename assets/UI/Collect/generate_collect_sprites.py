#!/usr/bin/env python3
"""Draws the pictures of the skin collection screen and of the classic victory screen: run from
anywhere, it rewrites the PNGs beside it. The rays, the silhouette, the lower button and the
video icon come from ../Victory.

Backdrop.png       the dimming backdrop: lighter in the middle, darker towards the edges
                   (the screen tints it black and fades it in)
SkinFrame.png      the plate behind the skin picture: deep violet with a gold rim (sliced)
PercentPlate.png   the pill behind the percentage (sliced)
BoostButton.png    the orange "BOOST 10%" video button (sliced)
GetSkinButton.png  the gold "GET SKIN" video button (sliced)
CollectLogo.png    the violet ribbon behind the collection screen's title
ClassicLogo.png    the blue ribbon with two stars behind the classic "VICTORY!"
TripleBadge.png    the red round badge that carries "x3" on the classic video button

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
from shapes import box, disc, polygon  # noqa: E402
from ui_sprites import (  # noqa: E402
    GOLD, GOLD_DARK, INK, RED, picture, raised_button, write_pictures)

ORANGE = (255, 136, 34, 255)
ORANGE_DARK = (190, 78, 10, 255)
VIOLET = (120, 70, 200, 255)
VIOLET_DARK = (70, 36, 128, 255)
VIOLET_DEEP = (40, 26, 78, 235)
BLUE = (56, 132, 236, 255)
BLUE_DARK = (26, 70, 160, 255)
BLUE_LIGHT = (140, 196, 255, 255)
RED_DARK = (150, 30, 30, 255)


def draw_backdrop():
    # Alpha only: 0.85 in the middle to 1 at the corners, so the screen's black tint leaves a
    # soft spotlight on the skin.
    size = 128
    c = (size - 1) / 2
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            d = min(1.0, math.hypot(px - c, py - c) / (c * 1.3))
            row.append((255, 255, 255, int(round((0.85 + 0.15 * d * d) * 255))))
        rows.append(row)
    return size, size, rows


def draw_frame():
    w, h = 160, 160
    s = [(box(0, 0, w, h, 56), GOLD_DARK), (box(6, 6, w - 6, h - 6, 50), GOLD),
         (box(14, 14, w - 14, h - 14, 42), VIOLET_DEEP)]
    return picture(w, h, s, sub=3)


def draw_pill(colour):
    w, h = 96, 64
    return picture(w, h, [(box(0, 0, w, h, 30), colour)], sub=3)


def star(cx, cy, r):
    points = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(points)


def draw_ribbon(colour, dark, light, stars):
    w, h = 560, 220
    s = [
        (polygon([(0, 80), (96, 70), (96, 186), (0, 196), (38, 138)]), dark),
        (polygon([(w, 80), (w - 96, 70), (w - 96, 186), (w, 196), (w - 38, 138)]), dark),
        (box(54, 24, w - 54, 176, 32), INK),
        (box(62, 32, w - 62, 168, 26), colour),
        (box(76, 40, w - 76, 94, 18), light),
    ]
    if stars:
        s += [(star(40, 34, 30), GOLD_DARK), (star(40, 34, 24), GOLD),
              (star(w - 40, 34, 30), GOLD_DARK), (star(w - 40, 34, 24), GOLD)]
    return picture(w, h, s, sub=2)


def draw_triple_badge():
    size = 120
    c = size / 2
    s = [(disc(c, c, 58), RED_DARK), (disc(c, c - 3, 52), RED), (disc(c - 14, c - 20, 14),
                                                                 (255, 255, 255, 70))]
    return picture(size, size, s, sub=3)


SLICED = {"SkinFrame": 56, "PercentPlate": 30, "BoostButton": 52, "GetSkinButton": 52}


def main():
    pictures = [
        ("Backdrop", draw_backdrop), ("SkinFrame", draw_frame),
        ("PercentPlate", lambda: draw_pill((20, 16, 40, 200))),
        ("BoostButton", lambda: raised_button(ORANGE, ORANGE_DARK, (255, 255, 255, 80))),
        ("GetSkinButton", lambda: raised_button(GOLD, GOLD_DARK, (255, 255, 255, 80))),
        ("CollectLogo", lambda: draw_ribbon(VIOLET, VIOLET_DARK, (170, 130, 240, 255), False)),
        ("ClassicLogo", lambda: draw_ribbon(BLUE, BLUE_DARK, BLUE_LIGHT, True)),
        ("TripleBadge", draw_triple_badge),
    ]
    write_pictures(HERE, pictures, SLICED)


if __name__ == "__main__":
    main()
