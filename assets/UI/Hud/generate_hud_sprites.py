#!/usr/bin/env python3
"""Draws the in-level screen's pictures: run from anywhere, it rewrites the PNGs beside it.

The screen lays out in units of a 540-wide portrait frame; every picture is drawn at two pixels
per frame unit, so a 6-inch phone (1080 pixels across) shows it pixel for pixel.

MilestoneBG.png / MilestoneFill.png  the level bar: a track through five slot discs, dark /
                                     bright (the bright one is shown filled from the left)
LevelRing.png                        gold ring drawn around the slot of the level being played
Level5BG.png                         red pill of the boss slot, with a small skull
BossHint.png / NormalHint.png        the fifth slot's marker: skull on red / gold star
KeyFull.png / KeyEmpty.png           a key slot, held / still to find (also the pick-up picture)
SkillButton.png                      the skill button: a web burst on a violet disc
SkillRing.png                        the charge ring (white; tinted in the scene)
Glow.png / Sparkles.png              the ready glow and its sparkles
Hand.png                             the pointing hand of the first-skill tutorial
Headshot.png                         the crosshair over the enemy to shoot first (white, tinted)
SpiderShop.png, NetShop.png,         the round side buttons: heroine skins (her masked face),
SignIn.png, Settings.png             web skins (a web), daily sign-in (a calendar), settings
Badge.png                            the red "!" badge of a side button

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
import pngfile  # noqa: E402
from shapes import box, capsule, disc, polygon, render_pixels as render, ring, segment_distance  # noqa: E402

INK = (27, 35, 64, 255)
INK_SOFT = (27, 35, 64, 170)
WHITE = (255, 255, 255, 255)
CYAN = (77, 225, 255, 255)
GOLD = (255, 200, 61, 255)
GOLD_DARK = (196, 128, 20, 255)
RED = (226, 56, 64, 255)
RED_DARK = (150, 24, 36, 255)
VIOLET = (120, 70, 220, 255)
VIOLET_DARK = (70, 36, 150, 255)
BLUE = (46, 139, 255, 255)
GREEN = (52, 190, 110, 255)
ORANGE = (255, 150, 40, 255)
GREY = (120, 128, 150, 200)
SKIN = (255, 220, 190, 255)


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# --- the milestone bar ------------------------------------------------------------------------

BAR_W, BAR_H = 688, 88
SLOTS = [44 + 150 * i for i in range(5)]


def bar(inset, colour, outline):
    cy = BAR_H / 2
    shapes = []
    if outline:
        shapes.append((capsule(SLOTS[0], cy, SLOTS[-1], cy, 18), WHITE))
        shapes += [(disc(x, cy, 42), WHITE) for x in SLOTS]
    shapes.append((capsule(SLOTS[0], cy, SLOTS[-1], cy, 14 - inset), colour))
    shapes += [(disc(x, cy, 38 - inset), colour) for x in SLOTS]
    return BAR_W, BAR_H, shapes


def skull(cx, cy, s, bone, eye):
    return [
        (disc(cx, cy - 0.1 * s, 0.42 * s), bone),
        (box(cx - 0.26 * s, cy + 0.1 * s, cx + 0.26 * s, cy + 0.42 * s, 0.08 * s), bone),
        (disc(cx - 0.17 * s, cy - 0.05 * s, 0.12 * s), eye),
        (disc(cx + 0.17 * s, cy - 0.05 * s, 0.12 * s), eye),
        (polygon([(cx, cy + 0.1 * s), (cx - 0.06 * s, cy + 0.22 * s),
                  (cx + 0.06 * s, cy + 0.22 * s)]), eye),
        (box(cx - 0.03 * s, cy + 0.3 * s, cx + 0.03 * s, cy + 0.42 * s), eye),
    ]


def level5_bg():
    w, h = 140, 104
    return w, h, [
        (capsule(52, 52, 88, 52, 50), WHITE),
        (capsule(52, 52, 88, 52, 45), RED),
    ] + skull(88, 54, 46, WHITE, RED)


def boss_hint():
    s = 112
    return s, s, [(disc(56, 56, 54), WHITE), (disc(56, 56, 49), RED)] + \
        skull(56, 58, 70, WHITE, RED_DARK)


def normal_hint():
    s = 104
    return s, s, [
        (disc(52, 52, 50), WHITE),
        (disc(52, 52, 45), GOLD_DARK),
        (star(52, 54, 36, 15), GOLD),
    ]


def level_ring():
    s = 104
    return s, s, [(ring(52, 52, 46, 10), GOLD)]


# --- keys -------------------------------------------------------------------------------------

def key(colour, edge):
    s = 96
    shapes = []
    for grow, c in ((5, edge), (0, colour)):
        shapes += [
            (ring(30, 48, 17, 12 + grow * 2), c),
            (capsule(44, 48, 84, 48, 6 + grow), c),
            (capsule(70, 48, 70, 64, 5 + grow), c),
            (capsule(82, 48, 82, 62, 5 + grow), c),
        ]
    return s, s, shapes


# --- the skill button -------------------------------------------------------------------------

def web_burst(cx, cy, r, colour, width):
    shapes = []
    spokes = 8
    for i in range(spokes):
        a = i * 2 * math.pi / spokes
        shapes.append((capsule(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), width), colour))
    for k in (0.38, 0.7, 1.0):
        pts = [(cx + k * r * math.cos(i * 2 * math.pi / spokes),
                cy + k * r * math.sin(i * 2 * math.pi / spokes)) for i in range(spokes)]
        for i in range(spokes):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % spokes]
            mx, my = (ax + bx) / 2, (ay + by) / 2
            # each strand sags a little toward the centre
            sx, sy = cx + (mx - cx) * 0.9, cy + (my - cy) * 0.9
            shapes.append((capsule(ax, ay, sx, sy, width * 0.8), colour))
            shapes.append((capsule(sx, sy, bx, by, width * 0.8), colour))
    return shapes


def skill_button():
    s = 220
    return s, s, [
        (disc(110, 110, 108), WHITE),
        (disc(110, 110, 100), VIOLET_DARK),
        (disc(104, 102, 88), VIOLET),
    ] + web_burst(110, 110, 70, WHITE, 5)


def skill_ring():
    s = 240
    return s, s, [(ring(120, 120, 110, 18), WHITE)]


def glow():
    # A halo around the button: brightest at its rim, fading outward.
    s = 320
    return s, s, [(ring(160, 160, (104 + r) / 2, r - 104), (255, 226, 110, 52))
                  for r in (158, 146, 134, 122, 112)]


def sparkles():
    s = 240
    spots = [(40, 60, 18), (200, 44, 14), (214, 170, 20), (30, 190, 12), (120, 14, 10),
             (126, 226, 12)]
    return s, s, [(star(x, y, r, r * 0.3, 4, 0), (255, 245, 190, 255)) for x, y, r in spots]


def hand():
    w, h = 120, 150
    shapes = []
    for grow, c in ((6, INK), (0, SKIN)):
        shapes += [
            (capsule(52, 22, 52, 88, 13 + grow), c),                  # the pointing finger
            (box(30 - grow, 76 - grow, 100 + grow, 140 + grow, 22 + grow), c),   # the fist
            (capsule(30, 96, 14, 78, 10 + grow), c),                   # the thumb
        ]
    shapes += [(capsule(66, 92, 66, 104, 3), INK), (capsule(82, 92, 82, 104, 3), INK)]
    return w, h, shapes


# --- the headshot marker ----------------------------------------------------------------------

def headshot():
    s = 160
    shapes = [(ring(80, 80, 56, 10), WHITE), (disc(80, 80, 8), WHITE)]
    for ax, ay, bx, by in ((80, 4, 80, 40), (80, 120, 80, 156), (4, 80, 40, 80), (120, 80, 156, 80)):
        shapes.append((capsule(ax, ay, bx, by, 5), WHITE))
    return s, s, shapes


# --- the side buttons -------------------------------------------------------------------------

def round_button(face, icon):
    s = 192
    return s, s, [
        (disc(96, 100, 92), INK_SOFT),   # the shadow
        (disc(96, 94, 90), WHITE),
        (disc(96, 94, 82), face),
    ] + icon


def spider_shop():
    # Her masked face: red mask with the webbing's seams and two big white eyes.
    icon = [
        (disc(96, 94, 56), RED),
        (capsule(96, 40, 96, 148, 2.5), RED_DARK),
        (capsule(42, 94, 150, 94, 2.5), RED_DARK),
        (polygon([(58, 70), (90, 88), (84, 110), (60, 100)]), INK),
        (polygon([(134, 70), (102, 88), (108, 110), (132, 100)]), INK),
        (polygon([(63, 76), (85, 90), (81, 104), (64, 97)]), WHITE),
        (polygon([(129, 76), (107, 90), (111, 104), (128, 97)]), WHITE),
    ]
    return round_button(BLUE, icon)


def net_shop():
    return round_button(GREEN, web_burst(96, 94, 58, WHITE, 4.5))


def sign_in():
    icon = [
        (box(46, 50, 146, 144, 12), WHITE),
        (box(46, 50, 146, 78, 12), RED),
        (box(46, 66, 146, 78), RED),
        (capsule(70, 40, 70, 60, 7), INK),
        (capsule(122, 40, 122, 60, 7), INK),
    ]
    for r in range(3):
        for c in range(4):
            x, y = 62 + c * 22, 92 + r * 18
            icon.append((box(x, y, x + 14, y + 11, 2), INK if (r, c) != (1, 2) else ORANGE))
    return round_button(ORANGE, icon)


def settings():
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append((capsule(96 + 38 * math.cos(a), 94 + 38 * math.sin(a),
                              96 + 54 * math.cos(a), 94 + 54 * math.sin(a), 11), WHITE))
    icon = teeth + [(disc(96, 94, 42), WHITE), (disc(96, 94, 18), INK)]
    return round_button((70, 84, 130, 255), icon)


def badge():
    s = 56
    return s, s, [
        (disc(28, 28, 27), WHITE),
        (disc(28, 28, 23), RED),
        (capsule(28, 15, 28, 32, 4), WHITE),
        (disc(28, 41, 4), WHITE),
    ]


def main():
    pictures = {
        "MilestoneBG": bar(0, INK, True),
        "MilestoneFill": bar(6, CYAN, False),
        "LevelRing": level_ring(),
        "Level5BG": level5_bg(),
        "BossHint": boss_hint(),
        "NormalHint": normal_hint(),
        "KeyFull": key(GOLD, GOLD_DARK),
        "KeyEmpty": key(GREY, INK_SOFT),
        "SkillButton": skill_button(),
        "SkillRing": skill_ring(),
        "Glow": glow(),
        "Sparkles": sparkles(),
        "Hand": hand(),
        "Headshot": headshot(),
        "SpiderShop": spider_shop(),
        "NetShop": net_shop(),
        "SignIn": sign_in(),
        "Settings": settings(),
        "Badge": badge(),
    }
    only = set(sys.argv[1:])
    for name, (w, h, shapes) in pictures.items():
        if only and name not in only:
            continue
        pngfile.write_rgba(os.path.join(HERE, name + ".png"), w, h, render(w, h, shapes))


if __name__ == "__main__":
    main()
