#!/usr/bin/env python3
"""Draws the heroine's own pictures: run from anywhere, it rewrites the PNGs it owns.

Textures/Faces/Heroine.png   her face: the upper half is the hood's mask (transparent, so the
                             violet suit shows through) crossed by black web lines, with two
                             big pale-jade lenses ringed in black; the lower half is bare skin with a
                             confident smile.
Textures/Player/Emblem.png   the spider on her chest and back: black body, eight bent legs.

Same conventions as the other faces: 128 x 128, transparent background, the middle of the
picture is the middle of the face and its left is her right; 4x4 supersampling. Standard
library only.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
import pngfile  # noqa: E402
from shapes import render as shapes_render, segment_distance  # noqa: E402

SIZE = 128
SUB = 4

INK = (18, 14, 22, 255)
LENS = (196, 255, 236, 255)
LENS_SHADE = (120, 214, 196, 255)
SKIN = (246, 206, 178, 255)
LIPS = (196, 70, 84, 255)
MASK_EDGE = 0.565  # picture y where the mask ends and the skin begins



def polyline(points, width, colour):
    def test(x, y):
        return any(segment_distance(x, y, *points[i], *points[i + 1]) <= width * 0.5
                   for i in range(len(points) - 1))
    return (test, colour)


def ellipse(cx, cy, rx, ry, colour, tilt_deg=0.0):
    c, s = math.cos(math.radians(tilt_deg)), math.sin(math.radians(tilt_deg))

    def test(x, y):
        u, v = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    return (test, colour)


def region(test, colour):
    return (test, colour)



def render(shapes):
    return shapes_render(shapes, SIZE, SUB)


def in_mask(x, y):
    # The mask's lower edge dips to a point over the nose, like a domino mask.
    return y < MASK_EDGE - 0.05 * (1 - min(1.0, abs(x - 0.5) / 0.5))


def masked(shapes):
    return [((lambda t: (lambda x, y: in_mask(x, y) and t(x, y)))(t), c) for t, c in shapes]


def lens(cx, tilt):
    # A wide teardrop lens: black rim, white glass, a cool shade along the lower rim.
    return [ellipse(cx, 0.38, 0.155, 0.105, INK, tilt),
            ellipse(cx, 0.38, 0.125, 0.078, LENS_SHADE, tilt),
            ellipse(cx, 0.372, 0.118, 0.068, LENS, tilt)]


def heroine_face():
    # Skin shows below the mask, inside the hood's round opening around the jaw.
    jaw = lambda x, y: ((x - 0.5) / 0.38) ** 2 + ((y - 0.52) / 0.44) ** 2 <= 1.0
    shapes = [region(lambda x, y: not in_mask(x, y) and jaw(x, y), SKIN)]
    shapes += masked(web_lines_list())
    # Her right eye is on the picture's left.
    shapes += lens(0.5 - 0.215, 14) + lens(0.5 + 0.215, -14)
    # The mask's rim, then the smile.
    shapes.append(polyline([(0.1, MASK_EDGE - 0.01), (0.5, MASK_EDGE - 0.05), (0.9, MASK_EDGE - 0.01)],
                           0.028, INK))
    smile = [(0.5 + 0.1 * math.cos(math.radians(a)), 0.70 + 0.045 * math.sin(math.radians(a)))
             for a in range(20, 161, 10)]
    shapes.append(polyline(smile, 0.035, LIPS))
    return shapes


def web_lines_list():
    cx, cy = 0.5, 0.47
    width = 0.018
    shapes = []
    spokes = [-175, -145, -118, -90, -62, -35, -5]
    for deg in spokes:
        a = math.radians(deg)
        shapes.append(polyline([(cx, cy), (cx + math.cos(a) * 0.9, cy + math.sin(a) * 0.9)],
                               width, INK))
    for r in (0.18, 0.31, 0.45):
        for i in range(len(spokes) - 1):
            a0, a1 = math.radians(spokes[i]), math.radians(spokes[i + 1])
            p0 = (cx + math.cos(a0) * r, cy + math.sin(a0) * r)
            p1 = (cx + math.cos(a1) * r, cy + math.sin(a1) * r)
            mid = ((p0[0] + p1[0]) / 2 * 0.92 + cx * 0.08, (p0[1] + p1[1]) / 2 * 0.92 + cy * 0.08)
            shapes.append(polyline([p0, mid, p1], width * 0.8, INK))
    return shapes


def emblem():
    """A spider seen from above, head up, legs bent outwards."""
    shapes = [ellipse(0.5, 0.58, 0.11, 0.17, INK), ellipse(0.5, 0.36, 0.075, 0.075, INK)]
    for side in (-1, 1):
        for i, (ky, ty) in enumerate([(0.22, 0.06), (0.36, 0.30), (0.50, 0.66), (0.60, 0.94)]):
            root = (0.5 + side * 0.06, 0.40 + i * 0.06)
            knee = (0.5 + side * (0.30 + 0.04 * (i % 2)), ky)
            tip = (0.5 + side * 0.44, ty)
            shapes.append(polyline([root, knee, tip], 0.045, INK))
    return shapes


def main():
    pngfile.write_rgba(os.path.join(HERE, "Heroine.png"), SIZE, SIZE, render(heroine_face()))
    out = os.path.join(HERE, "..", "Player")
    os.makedirs(out, exist_ok=True)
    pngfile.write_rgba(os.path.join(out, "Emblem.png"), SIZE, SIZE, render(emblem()))


if __name__ == "__main__":
    main()
