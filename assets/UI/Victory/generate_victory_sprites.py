#!/usr/bin/env python3
"""Draws the pictures of the victory screen: run from anywhere, it rewrites the PNGs beside it.

LogoPlate.png      the gold ribbon behind "VICTORY!"
Halo.png           sun rays fading outwards (turns behind the coin pile and the web offer)
Strip.png          the multiplier strip: seven bands, red at the ends to green in the middle;
                   its band edges sit where the multiplier changes (|x| 137, 70, 25 of a
                   440-unit strip)
Pointer.png        the pointer under the strip, a white wedge pointing up into it
CoinPile.png       a pile of gold coins (the coin view's picture)
EnemyIcon.png      a defeated enemy's head with crossed eyes
VideoButton.png    the big green button (sliced)
PlainButton.png    the quiet lower button, a dark translucent pill (sliced)
VideoIcon.png      a film camera with a play mark
NetShopBadge.png   the web-shop badge: a round badge with a web
BarBG.png, BarFill.png   the skin progress bar's groove and its fill (sliced / filled)
SkinSilhouette.png a heroine figure in white, shown until the skin icons are there
DownCard.png       the card behind the lower half (sliced)

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
from shapes import box, capsule, disc, polygon, ring  # noqa: E402
from ui_sprites import (  # noqa: E402
    GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, INK, RED, WHITE, picture, radial,
    raised_button, video_icon, write_pictures)


def draw_logo():
    w, h = 520, 200
    s = [
        (polygon([(0, 70), (90, 60), (90, 170), (0, 180), (36, 125)]), GOLD_DARK),
        (polygon([(w, 70), (w - 90, 60), (w - 90, 170), (w, 180), (w - 36, 125)]), GOLD_DARK),
        (box(52, 18, w - 52, 162, 30), INK),
        (box(60, 26, w - 60, 154, 24), GOLD),
        (box(72, 34, w - 72, 86, 18), GOLD_LIGHT),
    ]
    return picture(w, h, s, sub=2)


def draw_halo():
    rays = 12

    def alpha(r, angle):
        ray = 0.5 + 0.5 * math.cos(angle * rays)
        ray = max(0.0, min(1.0, (ray - 0.35) * 3))
        fade = (1 - r) ** 1.3
        glow = max(0.0, 1 - r * 2.2)
        return min(1.0, ray * fade * 0.9 + glow * 0.8)

    return radial(256, (255, 240, 170), alpha)


# Band edges of the strip in strip units (440 wide, centre 0), with their multipliers.
STRIP_W = 440
EDGES = [-220, -137, -70, -25, 25, 70, 137, 220]
BAND_COLOURS = [RED, (255, 150, 40, 255), (250, 214, 50, 255), GREEN,
                (250, 214, 50, 255), (255, 150, 40, 255), RED]


def draw_strip():
    scale = 2  # pixels per strip unit
    w, h = STRIP_W * scale, 84
    s = [(box(0, 0, w, h, 26), INK)]
    for i, colour in enumerate(BAND_COLOURS):
        x0 = (EDGES[i] + STRIP_W / 2) * scale
        x1 = (EDGES[i + 1] + STRIP_W / 2) * scale
        inner = box(6, 6, w - 6, h - 6, 20)
        band = box(x0 + (1 if i else 0), 6, x1 - (1 if i < 6 else 0), h - 6)
        s.append(((lambda t1, t2: lambda x, y: t1(x, y) and t2(x, y))(inner, band), colour))
    s.append((box(14, 10, w - 14, 22, 6), (255, 255, 255, 70)))
    return picture(w, h, s, sub=2)


def draw_pointer():
    w, h = 48, 64
    s = [(polygon([(2, 62), (46, 62), (24, 2)]), INK), (polygon([(9, 57), (39, 57), (24, 14)]), WHITE)]
    return picture(w, h, s, sub=3)


def draw_coin_pile():
    w, h = 260, 220
    s = []
    coins = [(60, 170), (130, 178), (200, 170), (95, 130), (165, 130), (130, 88)]
    for cx, cy in coins:
        s.append((disc(cx, cy, 46), INK))
        s.append((disc(cx, cy, 40), GOLD_DARK))
        s.append((disc(cx - 3, cy - 4, 36), GOLD))
        s.append((ring(cx - 3, cy - 4, 24, 6), GOLD_LIGHT))
    return picture(w, h, s, sub=2)


def draw_enemy_icon():
    w = h = 128
    skin = (120, 140, 90, 255)
    s = [(disc(64, 66, 58), INK), (disc(64, 66, 51), skin)]
    for ex in (42, 86):
        s.append((capsule(ex - 11, 50, ex + 11, 72, 4.5), INK))
        s.append((capsule(ex + 11, 50, ex - 11, 72, 4.5), INK))
    s.append((capsule(44, 96, 84, 96, 5), INK))
    return picture(w, h, s, sub=3)


def draw_badge():
    size = 160
    c = size / 2
    s = [(disc(c, c, 78), INK), (disc(c, c, 70), (70, 120, 230, 255))]
    for k in range(8):
        a = k * math.pi / 4
        s.append((capsule(c, c, c + 58 * math.cos(a), c + 58 * math.sin(a), 3), WHITE))
    for r in (20, 38, 56):
        s.append((ring(c, c, r, 5), WHITE))
    return picture(size, size, s, sub=2)


def draw_bar(colour):
    w, h = 96, 48
    s = [(box(0, 0, w, h, 22), colour)]
    return picture(w, h, s, sub=3)


def draw_silhouette():
    w, h = 200, 280
    s = [
        (disc(100, 52, 40), WHITE),
        (capsule(100, 100, 100, 176, 34), WHITE),
        (capsule(70, 112, 34, 176, 14), WHITE), (capsule(130, 112, 166, 176, 14), WHITE),
        (capsule(84, 176, 70, 262, 16), WHITE), (capsule(116, 176, 130, 262, 16), WHITE),
    ]
    return picture(w, h, s, sub=2)


def draw_card():
    w, h = 128, 128
    s = [(box(0, 0, w, h, 48), WHITE)]
    return picture(w, h, s, sub=3)


SLICED = {"VideoButton": 52, "PlainButton": 52, "BarBG": 22, "BarFill": 22, "DownCard": 52}


def main():
    pictures = [
        ("LogoPlate", draw_logo), ("Halo", draw_halo), ("Strip", draw_strip),
        ("Pointer", draw_pointer), ("CoinPile", draw_coin_pile), ("EnemyIcon", draw_enemy_icon),
        ("VideoButton", lambda: raised_button(GREEN, GREEN_DARK, (255, 255, 255, 70))),
        ("PlainButton", lambda: raised_button((20, 20, 40, 150), (10, 10, 20, 150))),
        ("VideoIcon", video_icon), ("NetShopBadge", draw_badge),
        ("BarBG", lambda: draw_bar((20, 20, 40, 200))), ("BarFill", lambda: draw_bar(GOLD)),
        ("SkinSilhouette", draw_silhouette), ("DownCard", draw_card),
    ]
    write_pictures(HERE, pictures, SLICED)


if __name__ == "__main__":
    main()
