#!/usr/bin/env python3
"""Draws the treasure-box screen's pictures: run from anywhere, it rewrites the PNGs beside it.

The screen lays out on the 1080-wide overlay; pictures are drawn at one pixel per unit, the
size they are shown at (the coin piles are shown at their native size).

Backdrop.png        deep violet, lighter in the middle (stretched over the screen)
TitlePlate.png      a gold ribbon for the title
Board.png           the rounded board behind the grid (sliced: Board.sprite)
BoxClosed.png       a closed chest: wood, gold bands and a lock
BoxOpen.png         the same chest open, light rising from inside
CoinSmall.png       a coin pile for 100-149 coins
CoinMedium.png      a bigger pile for 150-174
CoinLarge.png       the biggest pile for 175-199
SkinGlow.png        the soft glow behind a heroine skin
SkinRays.png        the rays turning over the glow
Close.png           the round close button
KeyRow.png          the dark pill behind the three key slots
VideoButton.png     the green extra-keys button
VideoIcon.png       the film-camera badge on it
KeysHint.png        the key on it, beside its "+3"
NoThanks.png        the quiet grey "No thanks" pill

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
import pngfile  # noqa: E402
from shapes import box, capsule, disc, polygon, render_pixels, ring  # noqa: E402

INK = (40, 22, 30, 255)
WOOD = (168, 96, 44, 255)
WOOD_DARK = (116, 62, 28, 255)
WOOD_LIGHT = (204, 128, 64, 255)
GOLD = (255, 204, 64, 255)
GOLD_DARK = (204, 140, 28, 255)
GOLD_LIGHT = (255, 240, 160, 255)
WHITE = (255, 255, 255, 255)
GREEN = (64, 200, 96, 255)
GREEN_DARK = (30, 130, 60, 255)
RED = (232, 64, 72, 255)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def write(name, w, h, shapes, sub=3):
    pngfile.write_rgba(os.path.join(HERE, name), w, h, render_pixels(w, h, shapes, sub))


def field(name, w, h, colour_at):
    rows = [[colour_at(px + 0.5, py + 0.5) for px in range(w)] for py in range(h)]
    pngfile.write_rgba(os.path.join(HERE, name), w, h, rows)


def backdrop():
    def colour(x, y):
        d = min(1.0, math.hypot((x - 45) / 45, (y - 70) / 80))
        top = (92, 52, 150)
        edge = (30, 16, 62)
        return tuple(int(top[i] + (edge[i] - top[i]) * d) for i in range(3)) + (255,)
    field("Backdrop.png", 90, 160, colour)


def title_plate():
    w, h = 760, 170
    tail_l = polygon([(0, 60), (120, 60), (120, 150), (0, 150), (40, 105)])
    tail_r = polygon([(w, 60), (w - 120, 60), (w - 120, 150), (w, 150), (w - 40, 105)])
    write("TitlePlate.png", w, h, [
        (tail_l, GOLD_DARK), (tail_r, GOLD_DARK),
        (box(80, 14, w - 80, 146, 30), INK),
        (box(88, 22, w - 88, 138, 24), GOLD),
        (box(100, 30, w - 100, 70, 18), GOLD_LIGHT),
    ], sub=2)


def board():
    w = h = 128
    write("Board.png", w, h, [
        (box(0, 0, w, h, 44), (20, 10, 40, 230)),
        (box(6, 6, w - 6, h - 6, 38), (70, 40, 120, 235)),
    ])
    with open(os.path.join(HERE, "Board.sprite"), "w") as f:
        f.write('{"border": [48, 48, 48, 48]}\n')


def chest_body(ox, oy):
    """The chest's lower half, its top-left corner at (ox, oy): 210 wide, 110 high."""
    return [
        (box(ox, oy, ox + 210, oy + 110, 16), INK),
        (box(ox + 7, oy + 7, ox + 203, oy + 103, 11), WOOD),
        (box(ox + 7, oy + 78, ox + 203, oy + 103, 11), WOOD_DARK),
        (box(ox + 38, oy + 4, ox + 62, oy + 106), INK),
        (box(ox + 42, oy + 4, ox + 58, oy + 106), GOLD),
        (box(ox + 148, oy + 4, ox + 172, oy + 106), INK),
        (box(ox + 152, oy + 4, ox + 168, oy + 106), GOLD),
    ]


def closed_box():
    w, h = 230, 210
    lid = [
        (box(10, 20, 220, 110, 40), INK),
        (box(17, 27, 213, 104, 34), WOOD_LIGHT),
        (box(17, 70, 213, 104), WOOD),
        (box(48, 22, 72, 108), INK),
        (box(52, 24, 68, 106), GOLD),
        (box(158, 22, 182, 108), INK),
        (box(162, 24, 178, 106), GOLD),
    ]
    lock = [
        (box(93, 80, 137, 140, 10), INK),
        (box(98, 85, 132, 135, 7), GOLD),
        (disc(115, 104, 7), INK),
        (box(112, 104, 118, 122), INK),
    ]
    write("BoxClosed.png", w, h, chest_body(10, 92) + lid + lock, sub=2)


def open_box():
    w, h = 230, 230
    lid = [
        (polygon([(18, 20), (212, 20), (204, 100), (26, 100)]), INK),
        (polygon([(25, 27), (205, 27), (198, 93), (32, 93)]), WOOD_DARK),
        (box(50, 22, 72, 98), GOLD_DARK),
        (box(158, 22, 180, 98), GOLD_DARK),
    ]
    inside = [
        (ellipse(115, 118, 103, 26), INK),
        (ellipse(115, 118, 96, 20), (60, 30, 16, 255)),
        (ellipse(115, 116, 70, 12), (255, 230, 120, 200)),
    ]
    write("BoxOpen.png", w, h, lid + inside + chest_body(10, 112), sub=2)


def coin(cx, cy, r):
    return [
        (ellipse(cx, cy + 5, r, r * 0.45), GOLD_DARK),
        (ellipse(cx, cy + 5, r, r * 0.45), GOLD_DARK),
        (box(cx - r, cy, cx + r, cy + 5), GOLD_DARK),
        (ellipse(cx, cy, r, r * 0.45), GOLD),
        (ellipse(cx, cy, r * 0.65, r * 0.28), GOLD_LIGHT),
        (ellipse(cx, cy, r * 0.45, r * 0.18), GOLD),
    ]


def pile(name, w, h, spots):
    shapes = []
    for cx, cy in spots:
        shapes += [(ellipse(cx, cy + 3, 33, 17), INK)] + coin(cx, cy, 30)
    write(name, w, h, shapes, sub=2)


def coin_piles():
    pile("CoinSmall.png", 120, 90, [(60, 62), (60, 52), (60, 42), (60, 32)])
    pile("CoinMedium.png", 150, 100, [(45, 72), (45, 62), (105, 72), (105, 62), (105, 52),
                                      (75, 78), (75, 52), (75, 42), (75, 32)])
    pile("CoinLarge.png", 180, 120, [(40, 92), (40, 82), (40, 72), (140, 92), (140, 82),
                                     (140, 72), (140, 62), (90, 98), (65, 88), (115, 88),
                                     (90, 76), (90, 66), (90, 56), (90, 46), (90, 36)])


def glow():
    def colour(x, y):
        d = min(1.0, math.hypot(x - 110, y - 110) / 110)
        a = (1 - d) ** 1.6
        return (255, 236, 140, int(round(a * 255)))
    field("SkinGlow.png", 220, 220, colour)
    c = 110
    rays = []
    for k in range(12):
        a0 = k * math.pi / 6
        a1 = a0 + math.pi / 14
        rays.append((polygon([(c, c), (c + math.cos(a0) * 110, c + math.sin(a0) * 110),
                              (c + math.cos(a1) * 110, c + math.sin(a1) * 110)]),
                     (255, 255, 220, 90)))
    write("SkinRays.png", 220, 220, rays, sub=2)


def close_button():
    w = h = 110
    c = w / 2
    write("Close.png", w, h, [
        (disc(c, c, 52), INK),
        (disc(c, c, 46), RED),
        (disc(c, c - 6, 38), (240, 100, 104, 255)),
        (capsule(c - 17, c - 17, c + 17, c + 17, 8), WHITE),
        (capsule(c - 17, c + 17, c + 17, c - 17, 8), WHITE),
    ])


def key_row():
    write("KeyRow.png", 420, 130, [
        (box(0, 0, 420, 130, 65), (20, 10, 40, 200)),
        (box(6, 6, 414, 124, 59), (60, 34, 104, 220)),
    ], sub=2)


def video_button():
    w, h = 560, 170
    write("VideoButton.png", w, h, [
        (box(0, 8, w, h, 60), GREEN_DARK),
        (box(0, 0, w, h - 14, 60), INK),
        (box(7, 7, w - 7, h - 21, 53), GREEN),
        (box(26, 16, w - 26, 60, 24), (130, 232, 150, 255)),
    ], sub=2)
    # The camera badge: a white film camera on a dark disc.
    write("VideoIcon.png", 110, 110, [
        (disc(55, 55, 54), INK),
        (box(22, 36, 72, 76, 8), WHITE),
        (polygon([(74, 56), (92, 40), (92, 72)]), WHITE),
    ])


def keys_hint():
    w, h = 120, 90
    write("KeysHint.png", w, h, [
        (disc(32, 45, 28), INK),
        (disc(32, 45, 22), GOLD),
        (disc(32, 45, 9), INK),
        (box(50, 38, 112, 54, 6), INK),
        (box(54, 41, 110, 51, 4), GOLD),
        (box(88, 48, 98, 70, 3), INK),
        (box(90, 48, 96, 67, 2), GOLD),
        (box(102, 48, 110, 64, 3), INK),
    ])


def no_thanks():
    write("NoThanks.png", 400, 110, [
        (box(0, 0, 400, 110, 55), (255, 255, 255, 60)),
        (box(4, 4, 396, 106, 51), (255, 255, 255, 30)),
    ], sub=2)


def main():
    backdrop()
    title_plate()
    board()
    closed_box()
    open_box()
    coin_piles()
    glow()
    close_button()
    key_row()
    video_button()
    keys_hint()
    no_thanks()


if __name__ == "__main__":
    main()
