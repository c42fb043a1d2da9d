"""Pieces the UI sprite scripts under assets/UI/ share.

- The palette the menu screens have in common (ink outlines, white, gold, green, red).
- picture(w, h, shapes, sub): a w x h picture of shapes, as the (width, height, rows) triple
  each script's draw functions return.
- write_pictures(folder, pictures, sliced, ...): runs each (name, draw) pair, writes name.png into
  folder, and a name.sprite with an even nine-slice border for the names in sliced.
- write_sprite(folder, file_name, border): the .sprite file giving a picture an even nine-slice
  border.
- radial(size, rgb, alpha): a round glow or burst of rays of one colour, its alpha a function of
  the distance from the middle and the angle.
- Drawings more than one screen uses: the raised button and the film-camera video icon.
"""
import json
import math
import os

import pngfile
from shapes import box, polygon, render_pixels

INK = (28, 24, 48, 255)
WHITE = (255, 255, 255, 255)
GOLD = (255, 196, 46, 255)
GOLD_LIGHT = (255, 232, 130, 255)
GOLD_DARK = (196, 120, 20, 255)
GREEN = (68, 200, 96, 255)
GREEN_DARK = (30, 130, 60, 255)
RED = (232, 70, 60, 255)


def picture(w, h, shapes, sub=3):
    return w, h, render_pixels(w, h, shapes, sub=sub)


def write_pictures(folder, pictures, sliced, only=None, newline=True):
    """pictures: (name, draw) pairs, draw() giving (width, height, rows). sliced maps a name to
    its border in pixels. With only (a set of names) given and not empty, the other pictures
    are skipped. newline ends each .sprite file with a line break."""
    for name, draw in pictures:
        if only and name not in only:
            continue
        w, h, rows = draw()
        pngfile.write_rgba(os.path.join(folder, name + ".png"), w, h, rows)
        if name in sliced:
            write_sprite(folder, name + ".sprite", sliced[name], newline)


def write_sprite(folder, file_name, border, newline=True):
    """Writes {"border": [b, b, b, b]} to folder/file_name, ending in a line break if newline."""
    with open(os.path.join(folder, file_name), "w") as f:
        json.dump({"border": [border, border, border, border]}, f)
        if newline:
            f.write("\n")


def radial(size, rgb, alpha):
    """A size x size picture of colour rgb, clear outside the inscribed circle. Inside, a pixel's
    alpha is alpha(r, angle) in 0..1: r its distance from the middle over half the size, angle
    as math.atan2 gives it (y down)."""
    c = size / 2
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            x, y = px + 0.5 - c, py + 0.5 - c
            r = math.hypot(x, y) / c
            if r >= 1:
                row.append((0, 0, 0, 0))
                continue
            row.append(rgb + (int(alpha(r, math.atan2(y, x)) * 255),))
        rows.append(row)
    return size, size, rows


def raised_button(colour, dark, highlight=None):
    """A 128 x 128 rounded button standing on a darker lip, with an optional highlight band
    across its top (sliced by the screens that use it)."""
    w, h = 128, 128
    s = [(box(0, 4, w, h, 44), dark), (box(0, 0, w, h - 10, 44), colour)]
    if highlight:
        s.append((box(18, 10, w - 18, 40, 14), highlight))
    return picture(w, h, s)


def video_icon():
    """A white film camera outlined in ink, with a green play mark: 120 x 84."""
    w, h = 120, 84
    s = [
        (box(4, 14, 84, 80, 14), INK), (polygon([(78, 47), (116, 18), (116, 76)]), INK),
        (box(10, 20, 78, 74, 10), WHITE), (polygon([(84, 47), (110, 28), (110, 66)]), WHITE),
        (polygon([(34, 32), (34, 62), (60, 47)]), GREEN_DARK),
    ]
    return picture(w, h, s)
