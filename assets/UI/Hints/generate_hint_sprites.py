#!/usr/bin/env python3
"""Draws the tutorial hint pictures: run from anywhere, it rewrites the PNGs (and the atlas of
the tutorial clip) beside it.

Hand.png          a white pointing hand with a dark outline, the fingertip at the top left
AimRing.png       a white target ring with four notches (tinted red by the game, it spins)
Blood.png         a red vignette: clear in the middle, dark red at the edges (the hurt flash)
HelpBubble.png    a white speech bubble with its tail at the bottom left
DragTutorial.png  the drag tutorial clip, 8 frames of 240 x 240 in a 4 x 2 sheet (cut by
                  DragTutorial.atlas as F0..F7): a finger presses on an enemy, drags it up and
                  across, and lets go; the enemy flies off.

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
import pngfile  # noqa: E402
from shapes import box, capsule, disc, paint, ring, segment_distance  # noqa: E402

INK = (34, 30, 48, 255)
WHITE = (255, 255, 255, 255)
SKIN = (255, 224, 196, 255)
SKY = (150, 205, 245, 255)
GRASS = (104, 190, 96, 255)
ENEMY = (96, 112, 70, 255)
WEB = (250, 250, 250, 255)
RED = (230, 60, 60, 255)


def blank(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def hand_shapes(ox, oy, s, pressed=False):
    """A pointing hand whose fingertip is at (ox, oy), s pixels per unit (the hand is about
    4 x 5 units); pressed bends the finger a little."""
    tip = (ox, oy)
    knuckle = (ox + 1.3 * s, oy + (2.0 if not pressed else 1.7) * s)
    palm = (ox + 2.2 * s, oy + 3.3 * s)
    # The curled fingers: three knuckles down the side of the palm below the pointing one.
    curled = [(palm[0] - 1.05 * s + 0.35 * k * s, palm[1] - 0.1 * s + 0.55 * k * s)
              for k in range(3)]
    parts = [
        capsule(tip[0], tip[1], knuckle[0], knuckle[1], 0.42 * s),
        disc(palm[0], palm[1], 1.25 * s),
        capsule(palm[0] - 0.9 * s, palm[1] - 0.2 * s, palm[0] - 1.6 * s, palm[1] - 1.1 * s,
                0.38 * s),
        capsule(palm[0] + 0.5 * s, palm[1] + 0.8 * s, palm[0] + 1.1 * s, palm[1] + 1.9 * s,
                0.7 * s),
    ]
    parts += [disc(x, y, 0.42 * s) for x, y in curled]
    outline = 0.16 * s
    out = [disc(x, y, 0.42 * s + outline) for x, y in curled] + [
        capsule(tip[0], tip[1], knuckle[0], knuckle[1], 0.42 * s + outline),
        disc(palm[0], palm[1], 1.25 * s + outline),
        capsule(palm[0] - 0.9 * s, palm[1] - 0.2 * s, palm[0] - 1.6 * s, palm[1] - 1.1 * s,
                0.38 * s + outline),
        capsule(palm[0] + 0.5 * s, palm[1] + 0.8 * s, palm[0] + 1.1 * s, palm[1] + 1.9 * s,
                0.7 * s + outline),
    ]
    return [(t, INK) for t in out] + [(t, WHITE) for t in parts]


def draw_hand():
    w, h = 170, 220
    canvas = blank(w, h)
    paint(canvas, 0, 0, w, h, hand_shapes(24, 20, 30), sub=4)
    return w, h, canvas


def draw_ring():
    w = h = 160
    canvas = blank(w, h)
    c = w / 2
    shapes = [(ring(c, c, 60, 12), WHITE), (ring(c, c, 30, 6), WHITE)]
    for k in range(4):
        a = k * math.pi / 2
        shapes.append((capsule(c + math.cos(a) * 44, c + math.sin(a) * 44,
                               c + math.cos(a) * 74, c + math.sin(a) * 74, 5), WHITE))
    shapes.append((disc(c, c, 6), WHITE))
    paint(canvas, 0, 0, w, h, shapes, sub=4)
    return w, h, canvas


def draw_blood():
    w, h = 180, 320
    canvas = blank(w, h)
    for py in range(h):
        for px in range(w):
            dx = (px + 0.5 - w / 2) / (w / 2)
            dy = (py + 0.5 - h / 2) / (h / 2)
            d = math.sqrt(dx * dx * 0.9 + dy * dy * 0.75)
            t = min(1.0, max(0.0, (d - 0.35) / 0.5))
            a = t * t * (3 - 2 * t)
            canvas[py][px] = (200 - int(80 * a), 10, 16, int(round(a * 255)))
    return w, h, canvas


def draw_bubble():
    w, h = 420, 240
    canvas = blank(w, h)

    def rounded(x0, y0, x1, y1, r):
        def test(x, y):
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        return test

    def tail(grow):
        pts = [(60 - grow, 170), (140 + grow, 170), (40 - grow, 232 + grow)]

        def test(x, y):
            s = 0
            for i in range(3):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % 3]
                cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
                s += 1 if cross > 0 else -1
            return abs(s) == 3
        return test

    shapes = [(rounded(4, 4, w - 4, 186, 60), INK), (tail(5), INK),
              (rounded(12, 12, w - 12, 178, 52), WHITE), (tail(0), WHITE)]
    paint(canvas, 0, 0, w, h, shapes, sub=3)
    return w, h, canvas


def enemy_shapes(cx, foot_y, lean, s):
    """A small enemy figure standing on foot_y (or dangling, leaning by `lean` radians)."""
    def rot(x, y):
        # Turns (x, y) about the chest by lean.
        px, py = x - cx, y - (foot_y - 2.6 * s)
        c, n = math.cos(lean), math.sin(lean)
        return cx + px * c - py * n, foot_y - 2.6 * s + px * n + py * c

    def limb(a, b, r, colour):
        (ax, ay), (bx, by) = rot(*a), rot(*b)
        return (capsule(ax, ay, bx, by, r), colour)

    chest = (cx, foot_y - 2.6 * s)
    hips = (cx, foot_y - 1.5 * s)
    head = rot(cx, foot_y - 3.55 * s)
    r = 0.32 * s
    return [
        limb((cx - 0.3 * s, hips[1]), (cx - 0.5 * s, foot_y), r, ENEMY),
        limb((cx + 0.3 * s, hips[1]), (cx + 0.5 * s, foot_y), r, ENEMY),
        limb(chest, hips, 0.55 * s, ENEMY),
        limb((cx - 0.4 * s, chest[1]), (cx - 1.1 * s, hips[1]), r * 0.9, ENEMY),
        limb((cx + 0.4 * s, chest[1]), (cx + 1.1 * s, hips[1]), r * 0.9, ENEMY),
        (disc(head[0], head[1], 0.55 * s), SKIN),
    ]


def draw_tutorial():
    fw = fh = 240
    cols, rows_n = 4, 2
    w, h = fw * cols, fh * rows_n
    canvas = blank(w, h)
    s = 26
    # Per frame: enemy chest offset (dx, dy) from its stand, lean, finger pressed, web shown.
    script = [
        (0, 0, 0.0, False, False),
        (0, 0, 0.0, True, True),
        (6, -14, 0.15, True, True),
        (20, -36, 0.3, True, True),
        (38, -58, 0.45, True, True),
        (54, -70, 0.5, True, True),
        (80, -96, 0.9, False, False),
        (130, -140, 1.4, False, False),
    ]
    atlas = {"sprites": {}}
    for i, (dx, dy, lean, pressed, web) in enumerate(script):
        x0, y0 = (i % cols) * fw, (i // cols) * fh
        stand_x, ground = 90, 200
        cx, foot = stand_x + dx, ground + dy
        chest_x, chest_y = cx, foot - 2.6 * s
        shapes = [(box(0, 0, fw, fh), SKY), (box(0, ground, fw, fh), GRASS)]
        shapes += enemy_shapes(cx, foot, lean, s)
        if web:
            shapes.append((disc(chest_x, chest_y, 9), WEB))
            shapes.append((capsule(chest_x, chest_y, 20, 236, 2), WEB))
        if pressed:
            shapes.append((ring(chest_x, chest_y, 16, 4), RED))
        if pressed:
            finger = (chest_x + 4, chest_y + 6)
        elif i == 0:
            finger = (chest_x + 40, chest_y + 30)  # about to press
        else:
            finger = (stand_x + 54 + 4 + 30, ground - 70 - 2.6 * s - 30)  # lifted where it let go
        shapes += hand_shapes(finger[0], finger[1], 12, pressed)
        paint(canvas, x0, y0, fw, fh, shapes, sub=2)
        atlas["sprites"]["F%d" % i] = {"rect": [x0, y0, fw, fh]}
    with open(os.path.join(HERE, "DragTutorial.atlas"), "w") as f:
        json.dump(atlas, f, indent=2)
        f.write("\n")
    return w, h, canvas


def main():
    for name, draw in [("Hand", draw_hand), ("AimRing", draw_ring), ("Blood", draw_blood),
                       ("HelpBubble", draw_bubble), ("DragTutorial", draw_tutorial)]:
        w, h, rows = draw()
        pngfile.write_rgba(os.path.join(HERE, name + ".png"), w, h, rows)


if __name__ == "__main__":
    main()
