#!/usr/bin/env python3
"""Draws the character faces: run from anywhere, it rewrites the PNGs beside it.

Normal.png  round eyes with a highlight, small smile, blush
Hurt.png    squeezed > < eyes, wobbly open frown, sweat drop
Dead.png    X eyes, flat mouth
Aiming.png  one eye open under a frowning brow, the other shut, a smirk
Flying.png  wide eyes with small pupils, round "o" mouth

Each face is 128 x 128 on a transparent background; the body material shows through. The
picture is wrapped over the front of the head: the middle of the picture is the middle of the
face, the left of the picture is the character's right. Edges are anti-aliased by 4x4
supersampling. Only the standard library is used (zlib for PNG compression).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../..", "generators", "content"))
import pngfile  # noqa: E402
from shapes import render as shapes_render, segment_distance  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 128
SUB = 4

INK = (30, 20, 32, 255)
WHITE = (255, 255, 255, 255)
BLUSH = (255, 110, 130, 110)
MOUTH = (150, 40, 60, 255)
SWEAT = (120, 200, 255, 230)

EYE_Y = 0.42
EYE_X = 0.27
MOUTH_Y = 0.68


def write_png(path, width, height, pixels):
    """pixels: list of rows (top first), each a list of (r, g, b, a) 0..255."""
    pngfile.write_rgba(path, width, height, pixels)


# Shapes are (test, colour); test(x, y) takes picture coordinates in 0..1, y down.
def ellipse(cx, cy, rx, ry, colour):
    return (lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, colour)



def line(ax, ay, bx, by, width, colour):
    return (lambda x, y: segment_distance(x, y, ax, ay, bx, by) <= width * 0.5, colour)


def polyline(points, width, colour):
    def test(x, y):
        return any(segment_distance(x, y, *points[i], *points[i + 1]) <= width * 0.5
                   for i in range(len(points) - 1))
    return (test, colour)


def arc(cx, cy, r, start_deg, end_deg, width, colour):
    """A stroke along a circle; angles in degrees, 0 = +x, 90 = down (picture y)."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)

    def test(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > width * 0.5:
            return False
        a = math.atan2(y - cy, x - cx)
        while a < a0:
            a += 2 * math.pi
        return a <= a1
    return (test, colour)


def curve(fn, x0, x1, width, colour, steps=24):
    pts = [(x0 + (x1 - x0) * i / steps, fn(x0 + (x1 - x0) * i / steps)) for i in range(steps + 1)]
    return polyline(pts, width, colour)



def render(shapes):
    return shapes_render(shapes, SIZE, SUB)


def round_eye(cx, cy, scale=1.0, pupil=1.0):
    shapes = [ellipse(cx, cy, 0.095 * scale, 0.125 * scale, INK)]
    if pupil < 1.0:  # wide-eyed: white eye, small pupil
        shapes = [ellipse(cx, cy, 0.1 * scale, 0.125 * scale, INK),
                  ellipse(cx, cy, 0.078 * scale, 0.103 * scale, WHITE),
                  ellipse(cx, cy + 0.01, 0.04 * pupil * 2, 0.05 * pupil * 2, INK)]
    shapes.append(ellipse(cx + 0.032 * scale, cy - 0.045 * scale, 0.028 * scale,
                          0.033 * scale, WHITE))
    return shapes


def blush():
    return [ellipse(0.5 - 0.34, 0.6, 0.09, 0.045, BLUSH),
            ellipse(0.5 + 0.34, 0.6, 0.09, 0.045, BLUSH)]


def normal():
    return (blush() + round_eye(0.5 - EYE_X, EYE_Y) + round_eye(0.5 + EYE_X, EYE_Y) +
            [arc(0.5, MOUTH_Y - 0.09, 0.11, 35, 145, 0.045, INK)])


def hurt():
    w = 0.045
    left = polyline([(0.5 - EYE_X - 0.075, EYE_Y - 0.08), (0.5 - EYE_X + 0.065, EYE_Y),
                     (0.5 - EYE_X - 0.075, EYE_Y + 0.08)], w, INK)
    right = polyline([(0.5 + EYE_X + 0.075, EYE_Y - 0.08), (0.5 + EYE_X - 0.065, EYE_Y),
                      (0.5 + EYE_X + 0.075, EYE_Y + 0.08)], w, INK)
    mouth = [ellipse(0.5, MOUTH_Y + 0.02, 0.12, 0.08, INK),
             ellipse(0.5, MOUTH_Y + 0.03, 0.095, 0.055, MOUTH)]
    # Worried brows: high at the middle of the face.
    brows = [line(0.5 - EYE_X - 0.08, EYE_Y - 0.14, 0.5 - EYE_X + 0.07, EYE_Y - 0.19, 0.035, INK),
             line(0.5 + EYE_X + 0.08, EYE_Y - 0.14, 0.5 + EYE_X - 0.07, EYE_Y - 0.19, 0.035, INK)]
    sweat = [ellipse(0.86, 0.24, 0.035, 0.05, SWEAT),
             (lambda x, y: y < 0.24 and abs(x - 0.86) < (y - 0.14) * 0.35, SWEAT)]
    return blush() + [left, right] + mouth + brows + sweat


def dead():
    w = 0.05
    shapes = []
    for cx in (0.5 - EYE_X, 0.5 + EYE_X):
        d = 0.08
        shapes.append(line(cx - d, EYE_Y - d, cx + d, EYE_Y + d, w, INK))
        shapes.append(line(cx - d, EYE_Y + d, cx + d, EYE_Y - d, w, INK))
    shapes.append(curve(lambda x: MOUTH_Y + 0.015 * math.sin((x - 0.38) * 39), 0.38, 0.62, 0.04, INK))
    return shapes


def aiming():
    # The picture's left is the character's right eye: it stays open, the other one shuts.
    open_eye = round_eye(0.5 - EYE_X, EYE_Y, 1.05)
    shut = arc(0.5 + EYE_X, EYE_Y - 0.06, 0.09, 35, 145, 0.045, INK)
    brows = [line(0.5 - EYE_X - 0.1, EYE_Y - 0.2, 0.5 - EYE_X + 0.08, EYE_Y - 0.14, 0.045, INK),
             line(0.5 + EYE_X - 0.08, EYE_Y - 0.1, 0.5 + EYE_X + 0.1, EYE_Y - 0.13, 0.045, INK)]
    smirk = curve(lambda x: MOUTH_Y + 0.02 - 2 * (x - 0.5) ** 2 - (x - 0.5) * 0.15,
                  0.4, 0.62, 0.045, INK)
    return open_eye + [shut, smirk] + brows


def flying():
    eyes = round_eye(0.5 - EYE_X, EYE_Y - 0.01, 1.15, 0.5) + \
        round_eye(0.5 + EYE_X, EYE_Y - 0.01, 1.15, 0.5)
    mouth = [ellipse(0.5, MOUTH_Y + 0.03, 0.085, 0.105, INK),
             ellipse(0.5, MOUTH_Y + 0.035, 0.055, 0.075, MOUTH)]
    brows = [arc(0.5 - EYE_X, EYE_Y - 0.1, 0.12, 230, 310, 0.035, INK),
             arc(0.5 + EYE_X, EYE_Y - 0.1, 0.12, 230, 310, 0.035, INK)]
    return eyes + mouth + brows


FACES = {"Normal": normal, "Hurt": hurt, "Dead": dead, "Aiming": aiming, "Flying": flying}

if __name__ == "__main__":
    for name, shapes in FACES.items():
        write_png(os.path.join(HERE, name + ".png"), SIZE, SIZE, render(shapes()))
        print("wrote", name + ".png")
