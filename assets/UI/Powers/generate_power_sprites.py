#!/usr/bin/env python3
"""Draws the pictures of the super-power choice screen: run from anywhere, it rewrites the PNGs
beside it.

Card pictures, one per power, each named exactly after the power (the screen turns a card's
sprite name back into the power), 220 x 220:
Venom.png       a green venom drop with bubbles
ElasticWeb.png  a springy web strand between two web balls
HeadShot.png    a red crosshair over a head
Parachute.png   an open striped canopy with its lines
Ice.png         a pale-blue six-armed ice crystal
Fire.png        a flame, red outside, yellow at the heart
Explosion.png   a round bomb with a lit fuse
BlackHole.png   a purple swirl round a black core

The screen's own pieces:
Backdrop.png      white, tinted and faded by the screen (sliced)
TitlePlate.png    the ribbon behind "GET A SUPER POWER!"
CardFrame.png     a card: a light face in a thick purple rim (sliced)
VideoBadge.png    the card's "pay by video" badge: a green film tag with a play mark
NoThanksButton.png the quiet decline button, a dark translucent pill (sliced)

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
from shapes import box, capsule, disc, polygon, ring  # noqa: E402
from ui_sprites import (  # noqa: E402
    GOLD_DARK, GREEN, GREEN_DARK, INK, WHITE, picture, write_pictures)

PURPLE = (112, 58, 200, 255)
PURPLE_DARK = (60, 26, 120, 255)
ICON = 220
SLICED = {"Backdrop": 2, "CardFrame": 48, "NoThanksButton": 44}


def union(*tests):
    return lambda x, y: any(t(x, y) for t in tests)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def sector(cx, cy, r, a0, a1):
    """The part of the disc of radius r between angles a0 and a1 (degrees, 0 = right, y down)."""
    def test(x, y):
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a - a0) % 360 <= (a1 - a0) % 360
    return test


def drop(cx, top, bottom, r):
    """A drop: a disc of radius r resting on bottom, drawn up to a point at top."""
    cy = bottom - r
    return union(disc(cx, cy, r), polygon([(cx, top), (cx - r * 0.93, cy - r * 0.35),
                                          (cx + r * 0.93, cy - r * 0.35)]))


def icon(shapes):
    return picture(ICON, ICON, shapes, sub=3)


def draw_venom():
    c = ICON / 2
    return icon([
        (drop(c, 14, 206, 74), INK),
        (drop(c, 30, 194, 62), (70, 190, 60, 255)),
        (drop(c - 8, 52, 176, 44), (130, 232, 90, 255)),
        (disc(c - 26, 130, 13), (210, 255, 190, 230)),
        (disc(c + 20, 150, 8), (40, 140, 40, 255)),
        (disc(c + 6, 104, 6), (40, 140, 40, 255)),
        (capsule(c - 30, 78, c - 40, 110, 6), (230, 255, 220, 220)),
    ])


def draw_elastic_web():
    # A strand that zigzags like a spring between two web balls.
    pts = [(40, 170)]
    for k in range(1, 8):
        t = k / 8
        x = 40 + t * 140
        y = 170 - t * 120 + (22 if k % 2 else -22)
        pts.append((x, y))
    pts.append((180, 50))
    strand_ink = [capsule(*pts[i], *pts[i + 1], 9) for i in range(len(pts) - 1)]
    strand = [capsule(*pts[i], *pts[i + 1], 5) for i in range(len(pts) - 1)]
    shapes = [(t, INK) for t in strand_ink] + [(t, WHITE) for t in strand]
    for (x, y) in ((40, 170), (180, 50)):
        shapes += [(disc(x, y, 32), INK), (disc(x, y, 26), (236, 240, 255, 255)),
                   (ring(x, y, 14, 4), (150, 160, 210, 255)),
                   (capsule(x - 22, y, x + 22, y, 2), (150, 160, 210, 255)),
                   (capsule(x, y - 22, x, y + 22, 2), (150, 160, 210, 255)),
                   (disc(x - 9, y - 10, 5), WHITE)]
    return icon(shapes)


def draw_head_shot():
    c = ICON / 2
    red = (232, 52, 52, 255)
    return icon([
        # the head: a dark round face with two eyes
        (disc(c, c + 8, 56), INK),
        (disc(c, c + 8, 50), (250, 206, 160, 255)),
        (disc(c - 20, c, 8), INK), (disc(c + 20, c, 8), INK),
        # the crosshair
        (ring(c, c, 86, 16), INK), (ring(c, c, 86, 9), red),
        (capsule(c, 6, c, 62, 8), INK), (capsule(c, 6, c, 62, 4), red),
        (capsule(c, 158, c, 214, 8), INK), (capsule(c, 158, c, 214, 4), red),
        (capsule(6, c, 62, c, 8), INK), (capsule(6, c, 62, c, 4), red),
        (capsule(158, c, 214, c, 8), INK), (capsule(158, c, 214, c, 4), red),
        (disc(c, c, 12), INK), (disc(c, c, 8), red),
    ])


def draw_parachute():
    c = ICON / 2
    cy = 104
    canopy = minus(sector(c, cy, 96, 180, 360), disc(c, cy + 60, 1))
    shapes = [(sector(c, cy + 2, 104, 180, 360), INK)]
    colours = [(240, 70, 60, 255), WHITE, (240, 70, 60, 255), WHITE, (240, 70, 60, 255)]
    for k, colour in enumerate(colours):
        shapes.append((lambda x, y, k=k: canopy(x, y) and
                       180 + 36 * k <= math.degrees(math.atan2(y - cy, x - c)) % 360 <
                       180 + 36 * (k + 1), colour))
    for dx in (-92, -34, 34, 92):
        shapes.append((capsule(c + dx, cy, c, 186, 4), INK))
    shapes += [(box(c - 22, 172, c + 22, 210, 8), INK),
               (box(c - 16, 178, c + 16, 204, 5), (140, 96, 50, 255))]
    return icon(shapes)


def draw_ice():
    c = ICON / 2
    pale = (190, 236, 255, 255)
    mid = (90, 180, 240, 255)
    arms_ink, arms, twigs_ink, twigs = [], [], [], []
    for k in range(6):
        a = math.radians(90 + 60 * k)
        ex, ey = c + 96 * math.cos(a), c + 96 * math.sin(a)
        arms_ink.append(capsule(c, c, ex, ey, 14))
        arms.append(capsule(c, c, ex, ey, 8))
        for along in (0.5, 0.75):
            bx, by = c + 96 * along * math.cos(a), c + 96 * along * math.sin(a)
            for side in (-1, 1):
                b = a + side * math.radians(50)
                tx, ty = bx + 30 * math.cos(b), by + 30 * math.sin(b)
                twigs_ink.append(capsule(bx, by, tx, ty, 10))
                twigs.append(capsule(bx, by, tx, ty, 5))
    hexagon = [(c + 34 * math.cos(math.radians(30 + 60 * k)),
                c + 34 * math.sin(math.radians(30 + 60 * k))) for k in range(6)]
    inner = [(c + 24 * math.cos(math.radians(30 + 60 * k)),
              c + 24 * math.sin(math.radians(30 + 60 * k))) for k in range(6)]
    return icon([(union(*arms_ink, *twigs_ink), (30, 70, 130, 255)),
                 (union(*arms, *twigs), pale),
                 (polygon(hexagon), (30, 70, 130, 255)), (polygon(inner), mid),
                 (disc(c - 6, c - 6, 6), WHITE)])


def flame(cx, bottom, w, h):
    """A flame w wide and h high standing on bottom: a round base under three tongues, the
    middle one the tallest."""
    r = w / 2
    base = disc(cx, bottom - r, r)
    tongues = polygon([
        (cx - r, bottom - r), (cx - r * 1.02, bottom - r * 1.5),
        (cx - r * 0.7, bottom - h * 0.68), (cx - r * 0.62, bottom - h * 0.84),
        (cx - r * 0.2, bottom - h * 0.64), (cx + r * 0.05, bottom - h),
        (cx + r * 0.45, bottom - h * 0.66), (cx + r * 0.78, bottom - h * 0.8),
        (cx + r * 0.9, bottom - h * 0.56), (cx + r, bottom - r * 1.4), (cx + r, bottom - r)])
    return union(base, tongues)


def draw_fire():
    c = ICON / 2
    return icon([
        (flame(c, 212, 150, 206), INK),
        (flame(c, 202, 134, 188), (226, 56, 30, 255)),
        (flame(c + 2, 196, 96, 136), (255, 140, 30, 255)),
        (flame(c + 4, 190, 56, 82), (255, 226, 80, 255)),
        (disc(c + 4, 172, 12), (255, 250, 200, 255)),
    ])


def draw_explosion():
    cx, cy = 100, 128
    spark = []
    for k in range(8):
        a = math.radians(45 * k)
        spark.append(capsule(176, 38, 176 + 28 * math.cos(a), 38 + 28 * math.sin(a), 4))
    return icon([
        (disc(cx, cy, 84), INK),
        (disc(cx, cy, 76), (60, 64, 84, 255)),
        (disc(cx - 24, cy - 26, 22), (120, 126, 150, 255)),
        (disc(cx - 30, cy - 32, 9), (200, 206, 226, 255)),
        # the cap on its top right, and the fuse curling up from it to the spark
        (polygon([(140, 48), (168, 76), (150, 94), (122, 66)]), INK),
        (polygon([(141, 56), (160, 75), (150, 85), (131, 66)]), (110, 114, 136, 255)),
        (capsule(152, 62, 164, 46, 8), INK),
        (capsule(164, 46, 176, 38, 8), INK),
        (capsule(152, 62, 164, 46, 4), (214, 176, 120, 255)),
        (capsule(164, 46, 176, 38, 4), (214, 176, 120, 255)),
        (union(*spark), (255, 160, 30, 255)),
        (disc(176, 38, 14), (255, 226, 80, 255)),
        (disc(176, 38, 6), WHITE),
    ])


def draw_black_hole():
    c = ICON / 2

    def swirl(width, phase):
        # Three arms that wind inwards: the radius grows with the angle.
        def test(x, y):
            r = math.hypot(x - c, y - c)
            if r < 20 or r > 104:
                return False
            a = math.atan2(y - c, x - c)
            for arm in range(3):
                base = a - phase - arm * 2 * math.pi / 3
                for turn in range(-2, 3):
                    t = base + turn * 2 * math.pi
                    if t < 0:
                        continue
                    if abs(r - (20 + 22 * t)) <= width * (0.4 + r / 104):
                        return True
            return False
        return test

    return icon([
        (disc(c, c, 106), (34, 10, 60, 255)),
        (swirl(12, 0.0), (150, 80, 230, 255)),
        (swirl(5, 0.0), (226, 190, 255, 255)),
        (disc(c, c, 34), (236, 200, 255, 255)),
        (disc(c, c, 28), (10, 0, 20, 255)),
    ])


def draw_backdrop():
    return picture(8, 8, [(box(0, 0, 8, 8), WHITE)], sub=1)


def draw_title_plate():
    w, h = 860, 200
    return picture(w, h, [
        (polygon([(0, 70), (100, 58), (100, 178), (0, 190), (40, 130)]), PURPLE_DARK),
        (polygon([(w, 70), (w - 100, 58), (w - 100, 178), (w, 190), (w - 40, 130)]),
         PURPLE_DARK),
        (box(56, 12, w - 56, 172, 34), INK),
        (box(64, 20, w - 64, 164, 28), GOLD_DARK),
        (box(72, 28, w - 72, 156, 22), PURPLE),
        (box(84, 36, w - 84, 84, 16), (150, 100, 235, 255)),
    ], sub=2)


def draw_card_frame():
    w, h = 300, 400
    return picture(w, h, [
        (box(0, 0, w, h, 40), INK),
        (box(8, 8, w - 8, h - 8, 34), PURPLE),
        (box(20, 20, w - 20, h - 20, 24), (248, 244, 255, 255)),
        (box(20, 20, w - 20, 120, 24), (232, 224, 255, 255)),
    ], sub=2)


def draw_video_badge():
    w, h = 120, 84
    return picture(w, h, [
        (box(0, 0, w, h, 22), INK),
        (box(6, 6, w - 6, h - 6, 17), GREEN),
        (box(6, 6, w - 6, 38, 17), (110, 226, 130, 255)),
        (box(24, 24, 74, 62, 8), WHITE),
        (polygon([(80, 34), (100, 22), (100, 64), (80, 52)]), WHITE),
        (polygon([(42, 33), (42, 53), (58, 43)]), GREEN_DARK),
    ], sub=2)


def draw_no_thanks():
    w, h = 420, 120
    return picture(w, h, [
        (box(0, 0, w, h, 56), (20, 20, 40, 170)),
        (box(6, 6, w - 6, h - 6, 50), (50, 46, 80, 170)),
    ], sub=2)


def main():
    pictures = [
        ("Venom", draw_venom), ("ElasticWeb", draw_elastic_web), ("HeadShot", draw_head_shot),
        ("Parachute", draw_parachute), ("Ice", draw_ice), ("Fire", draw_fire),
        ("Explosion", draw_explosion), ("BlackHole", draw_black_hole),
        ("Backdrop", draw_backdrop), ("TitlePlate", draw_title_plate),
        ("CardFrame", draw_card_frame), ("VideoBadge", draw_video_badge),
        ("NoThanksButton", draw_no_thanks),
    ]
    # Names on the command line redraw only those pictures.
    write_pictures(HERE, pictures, SLICED, only=set(sys.argv[1:]))


if __name__ == "__main__":
    main()
