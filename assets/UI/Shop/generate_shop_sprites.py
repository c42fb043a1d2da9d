#!/usr/bin/env python3
"""Draws the pictures of the two skin shops: run from anywhere, it rewrites the PNGs beside it.

Backdrop.png       the night-violet backdrop, lighter towards the top (stretched)
Burst.png          soft rays that turn behind the model
TitlePlate.png     the title ribbon (sliced)
TabOn.png          the chosen tab, gold (sliced); TabOff.png the other, dusky violet (sliced)
Arrows.png         the little chevrons beside the chosen tab's caption
ShopBG.png         the card behind the grid (sliced)
ItemBG.png         a slot: a pale rounded square (240 units, the slot's size)
ItemLocked.png     the locked cover over a slot: dark, translucent, with a gold lock badge
ItemWorn.png       the worn marker: a green frame with a tick badge in the top-right corner
ItemPreview.png    the preview marker: a gold frame
RollFrame.png      the frame that walks over the slots in the random unlock (orange)
HintPlate.png      the small plate under a slot's "关卡 N" or video hint (sliced)
BuyButton.png      the gold buy button (sliced); Coin.png a coin beside its price
VideoButton.png    the green video button (sliced); VideoIcon.png a film camera with a play mark
CoinVideoButton.png the blue coins-for-a-video button (sliced)
Close.png          the round close button with a cross

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
from shapes import box, capsule, disc, polygon, ring  # noqa: E402
from ui_sprites import (  # noqa: E402
    GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, INK, RED, WHITE, picture, radial, video_icon,
    write_pictures)

BLUE = (70, 150, 240, 255)
BLUE_DARK = (36, 86, 170, 255)
VIOLET = (96, 76, 150, 255)
VIOLET_DARK = (58, 44, 100, 255)
RED_DARK = (150, 36, 36, 255)
ORANGE = (255, 140, 40, 255)


def draw_backdrop():
    w, h = 8, 256
    rows = []
    for py in range(h):
        t = py / (h - 1)
        top, bottom = (92, 70, 160), (26, 20, 52)
        c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        rows.append([c] * w)
    return w, h, rows


def draw_burst():
    def alpha(r, angle):
        ray = 0.5 + 0.5 * math.cos(angle * 10)
        ray = max(0.0, min(1.0, (ray - 0.4) * 3))
        return min(1.0, ray * (1 - r) ** 1.2 * 0.55 + max(0.0, 1 - r * 1.8) * 0.45)

    return radial(256, (200, 180, 255), alpha)


def draw_plate(w, h, colour, dark, light, radius):
    s = [(box(0, 6, w, h, radius), dark), (box(0, 0, w, h - 10, radius), colour)]
    if light:
        s.append((box(radius * 0.5, 8, w - radius * 0.5, h * 0.34, radius * 0.4), light))
    return picture(w, h, s, sub=3)


def draw_tab(colour, dark):
    w, h = 128, 128
    s = [(box(0, 0, w, h, 40), INK), (box(6, 6, w - 6, h - 6, 34), dark),
         (box(6, 6, w - 6, h - 16, 34), colour)]
    return picture(w, h, s, sub=3)


def draw_arrows():
    w, h = 48, 48
    s = [(polygon([(8, 8), (22, 24), (8, 40), (4, 36), (14, 24), (4, 12)]), WHITE),
         (polygon([(26, 8), (40, 24), (26, 40), (22, 36), (32, 24), (22, 12)]), WHITE)]
    return picture(w, h, s, sub=3)


def draw_card():
    w, h = 128, 128
    s = [(box(0, 0, w, h, 44), INK), (box(6, 6, w - 6, h - 6, 38), (246, 240, 255, 255))]
    return picture(w, h, s, sub=3)


SLOT = 240


def draw_item_bg():
    s = [(box(0, 0, SLOT, SLOT, 36), (198, 186, 232, 255)),
         (box(8, 8, SLOT - 8, SLOT - 8, 30), (236, 230, 252, 255))]
    return picture(SLOT, SLOT, s, sub=2)


def lock_shapes(cx, cy, k):
    return [
        (ring(cx, cy - 14 * k, 17 * k, 8 * k), INK),
        (box(cx - 27 * k, cy - 10 * k, cx + 27 * k, cy + 30 * k, 8 * k), INK),
        (ring(cx, cy - 14 * k, 14 * k, 5 * k), GOLD_LIGHT),
        (box(cx - 23 * k, cy - 6 * k, cx + 23 * k, cy + 26 * k, 6 * k), GOLD),
        (disc(cx, cy + 6 * k, 5 * k), INK),
        (capsule(cx, cy + 6 * k, cx, cy + 17 * k, 3 * k), INK),
    ]


def tick_shapes(cx, cy, k):
    return [
        (disc(cx, cy, 30 * k), INK), (disc(cx, cy, 25 * k), GREEN),
        (capsule(cx - 12 * k, cy, cx - 3 * k, cy + 10 * k, 5 * k), WHITE),
        (capsule(cx - 3 * k, cy + 10 * k, cx + 14 * k, cy - 10 * k, 5 * k), WHITE),
    ]


def draw_item_locked():
    s = [(box(0, 0, SLOT, SLOT, 36), (20, 16, 40, 150))]
    # Top right: the hints of a locked slot sit along its bottom.
    s += lock_shapes(SLOT - 46, 58, 1.0)
    return picture(SLOT, SLOT, s, sub=2)


def frame(colour, width):
    # A rounded square ring: the outer box minus the inner one.
    outer = box(0, 0, SLOT, SLOT, 36)
    inner = box(width, width, SLOT - width, SLOT - width, max(4, 36 - width))
    return (lambda x, y: outer(x, y) and not inner(x, y)), colour


def draw_item_worn():
    s = [frame(GREEN_DARK, 14), frame(GREEN, 10)]
    s += tick_shapes(SLOT - 40, 40, 1.0)
    return picture(SLOT, SLOT, s, sub=2)


def draw_item_preview():
    s = [frame(GOLD_DARK, 14), frame(GOLD, 10)]
    return picture(SLOT, SLOT, s, sub=2)


def draw_roll_frame():
    size = 270
    outer = box(0, 0, size, size, 44)
    inner = box(18, 18, size - 18, size - 18, 30)
    s = [((lambda x, y: outer(x, y) and not inner(x, y)), ORANGE)]
    return picture(size, size, s, sub=2)


def draw_hint_plate():
    w, h = 96, 64
    s = [(box(0, 0, w, h, 26), (28, 24, 48, 220))]
    return picture(w, h, s, sub=3)


def draw_coin():
    size = 80
    c = size / 2
    s = [(disc(c, c, 38), GOLD_DARK), (disc(c, c - 2, 34), GOLD), (ring(c, c - 2, 24, 4), GOLD_DARK),
         (box(c - 4, c - 16, c + 4, c + 12, 3), GOLD_LIGHT)]
    return picture(size, size, s, sub=3)


def draw_close():
    size = 120
    c = size / 2
    s = [(disc(c, c + 3, 56), RED_DARK), (disc(c, c, 54), INK), (disc(c, c, 48), RED),
         (capsule(c - 20, c - 20, c + 20, c + 20, 8), WHITE),
         (capsule(c - 20, c + 20, c + 20, c - 20, 8), WHITE)]
    return picture(size, size, s, sub=3)


SLICED = {"TitlePlate": 50, "TabOn": 44, "TabOff": 44, "ShopBG": 50, "HintPlate": 28,
          "BuyButton": 50, "VideoButton": 50, "CoinVideoButton": 50}


def main():
    pictures = [
        ("Backdrop", draw_backdrop), ("Burst", draw_burst),
        ("TitlePlate", lambda: draw_plate(160, 128, GOLD, GOLD_DARK, GOLD_LIGHT, 48)),
        ("TabOn", lambda: draw_tab(GOLD, GOLD_DARK)),
        ("TabOff", lambda: draw_tab(VIOLET, VIOLET_DARK)),
        ("Arrows", draw_arrows), ("ShopBG", draw_card), ("ItemBG", draw_item_bg),
        ("ItemLocked", draw_item_locked), ("ItemWorn", draw_item_worn),
        ("ItemPreview", draw_item_preview), ("RollFrame", draw_roll_frame),
        ("HintPlate", draw_hint_plate),
        ("BuyButton", lambda: draw_plate(128, 128, GOLD, GOLD_DARK, GOLD_LIGHT, 48)),
        ("Coin", draw_coin),
        ("VideoButton", lambda: draw_plate(128, 128, GREEN, GREEN_DARK, (255, 255, 255, 70), 48)),
        ("VideoIcon", video_icon),
        ("CoinVideoButton", lambda: draw_plate(128, 128, BLUE, BLUE_DARK, (255, 255, 255, 70), 48)),
        ("Close", draw_close),
    ]
    # The shop's .sprite files have always ended without a line break.
    write_pictures(HERE, pictures, SLICED, newline=False)


if __name__ == "__main__":
    main()
