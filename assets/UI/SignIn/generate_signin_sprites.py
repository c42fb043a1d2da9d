#!/usr/bin/env python3
"""Draws the daily sign-in screen's pictures: run from anywhere, it rewrites the PNGs beside it.

The screen lays out on the 1080-wide overlay; pictures are drawn at one pixel per unit, the
size they are shown at.

Card.png            the sky-blue card behind the week (sliced: Card.sprite)
TitlePlate.png      the orange ribbon for the title
Item.png            a day's tile (sliced: Item.sprite)
ItemGray.png        the tile of a missed day
Light.png           the rays turning behind a day's reward
LightWhite.png      the pale rays of a missed day
Coins1..7.png       coin stacks, one more coin with each day
CoinsGray1..7.png   the same, greyed
Gift.png            a wrapped present: a skin day whose skin has no icon yet
GiftGray.png        the same, greyed
Now.png             today's glowing frame (sliced: Now.sprite)
Tick.png            the green tick of a claimed day
Close.png           the round close button
VideoButton.png     the green claim-by-video button
VideoIcon.png       the film-camera badge on it
Extra.png           the red "x3" badge
ClickArea.png       the quiet pill under the plain claim
Backdrop.png        white, tinted black by the screen

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
import pngfile  # noqa: E402
from shapes import box, capsule, disc, polygon, render_pixels  # noqa: E402
from ui_sprites import write_sprite  # noqa: E402

INK = (30, 34, 60, 255)
WHITE = (255, 255, 255, 255)
GOLD = (255, 204, 64, 255)
GOLD_DARK = (206, 138, 24, 255)
GOLD_LIGHT = (255, 238, 150, 255)
GREEN = (70, 204, 96, 255)
GREEN_DARK = (28, 128, 58, 255)
RED = (236, 66, 76, 255)
ORANGE = (255, 150, 40, 255)
ORANGE_DARK = (200, 92, 20, 255)


def write(name, w, h, shapes, sub=2):
    pngfile.write_rgba(os.path.join(HERE, name), w, h, render_pixels(w, h, shapes, sub))


def sliced(name, border):
    write_sprite(HERE, name, border)


def grey(colour):
    v = int(0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2])
    v = int(90 + v * 0.45)
    return (v, v, v, colour[3])


def greyed(shapes):
    return [(test, grey(colour)) for test, colour in shapes]


def card():
    w = h = 128
    write("Card.png", w, h, [
        (box(0, 0, w, h, 48), INK),
        (box(6, 6, w - 6, h - 6, 42), (96, 178, 255, 255)),
        (box(6, 6, w - 6, 40, 42), (140, 204, 255, 255)),
    ], sub=3)
    sliced("Card.sprite", 52)


def title_plate():
    w, h = 720, 160
    tail_l = polygon([(0, 56), (120, 56), (120, 144), (0, 144), (40, 100)])
    tail_r = polygon([(w, 56), (w - 120, 56), (w - 120, 144), (w, 144), (w - 40, 100)])
    write("TitlePlate.png", w, h, [
        (tail_l, ORANGE_DARK), (tail_r, ORANGE_DARK),
        (box(80, 12, w - 80, 138, 30), INK),
        (box(88, 20, w - 88, 130, 24), ORANGE),
        (box(100, 28, w - 100, 64, 16), (255, 196, 110, 255)),
    ])


def item_shapes():
    w = h = 96
    return [
        (box(0, 0, w, h, 30), INK),
        (box(5, 5, w - 5, h - 5, 25), (255, 248, 232, 255)),
        (box(5, 5, w - 5, 30, 25), (255, 226, 176, 255)),
    ]


def items():
    write("Item.png", 96, 96, item_shapes(), sub=3)
    sliced("Item.sprite", 36)
    write("ItemGray.png", 96, 96, greyed(item_shapes()), sub=3)
    sliced("ItemGray.sprite", 36)


def rays(colour):
    c = 110
    shapes = []
    for k in range(12):
        a0 = k * math.pi / 6
        a1 = a0 + math.pi / 14
        shapes.append((polygon([(c, c), (c + 108 * math.cos(a0), c + 108 * math.sin(a0)),
                                (c + 108 * math.cos(a1), c + 108 * math.sin(a1))]), colour))
    shapes.append((disc(c, c, 48), colour[:3] + (min(255, colour[3] + 40),)))
    return shapes


def lights():
    write("Light.png", 220, 220, rays((255, 214, 90, 110)))
    write("LightWhite.png", 220, 220, rays((235, 235, 235, 80)))


def coin(cx, cy):
    """One coin seen from the side-top, 60 wide."""
    return [
        (lambda x, y, cx=cx, cy=cy: ((x - cx) / 32) ** 2 + ((y - cy - 6) / 15) ** 2 <= 1, INK),
        (lambda x, y, cx=cx, cy=cy: ((x - cx) / 28) ** 2 + ((y - cy - 5) / 11) ** 2 <= 1,
         GOLD_DARK),
        (lambda x, y, cx=cx, cy=cy: ((x - cx) / 32) ** 2 + ((y - cy) / 15) ** 2 <= 1, INK),
        (lambda x, y, cx=cx, cy=cy: ((x - cx) / 28) ** 2 + ((y - cy) / 11) ** 2 <= 1, GOLD),
        (lambda x, y, cx=cx, cy=cy: ((x - cx) / 16) ** 2 + ((y - cy) / 5) ** 2 <= 1,
         GOLD_LIGHT),
    ]


def coin_stack(n):
    """n coins: one to three piles, each as tall as its share, tallest in the middle."""
    w, h = 180, 170
    piles = [0, 0, 0]
    order = [1, 0, 2]
    for i in range(n + 1):
        piles[order[i % 3]] += 1
    shapes = []
    for slot, count in ((0, piles[0]), (2, piles[2]), (1, piles[1])):
        cx = 90 + (slot - 1) * 50
        base = 150 if slot == 1 else 142
        for k in range(count):
            shapes += coin(cx, base - k * 17)
    return w, h, shapes


def coins():
    for day in range(1, 8):
        w, h, shapes = coin_stack(day)
        write("Coins%d.png" % day, w, h, shapes)
        write("CoinsGray%d.png" % day, w, h, greyed(shapes))


def gift_shapes():
    return [
        (box(28, 70, 152, 168, 12), INK),
        (box(34, 76, 146, 162, 8), RED),
        (box(20, 50, 160, 86, 12), INK),
        (box(26, 56, 154, 80, 8), (255, 100, 110, 255)),
        (box(80, 50, 100, 168), INK),
        (box(84, 54, 96, 164), GOLD),
        (lambda x, y: ((x - 66) / 24) ** 2 + ((y - 38) / 14) ** 2 <= 1, INK),
        (lambda x, y: ((x - 114) / 24) ** 2 + ((y - 38) / 14) ** 2 <= 1, INK),
        (lambda x, y: ((x - 66) / 18) ** 2 + ((y - 38) / 9) ** 2 <= 1, GOLD),
        (lambda x, y: ((x - 114) / 18) ** 2 + ((y - 38) / 9) ** 2 <= 1, GOLD),
        (disc(90, 46, 10), GOLD_DARK),
    ]


def gifts():
    write("Gift.png", 180, 180, gift_shapes())
    write("GiftGray.png", 180, 180, greyed(gift_shapes()))


def now_frame():
    w = h = 96
    write("Now.png", w, h, [
        (lambda x, y: box(0, 0, w, h, 32)(x, y) and not box(12, 12, w - 12, h - 12, 22)(x, y),
         (255, 230, 90, 255)),
        (lambda x, y: box(4, 4, w - 4, h - 4, 28)(x, y) and not box(9, 9, w - 9, h - 9, 24)(x, y),
         ORANGE),
    ], sub=3)
    sliced("Now.sprite", 38)


def round_badge(name, size, colour, strokes, width):
    """A round badge in an ink rim with white strokes ((ax, ay, bx, by) segments) across it."""
    c = size // 2
    write(name, size, size, [(disc(c, c, c - 2), INK), (disc(c, c, c - 8), colour)] +
          [(capsule(*stroke, width), WHITE) for stroke in strokes], sub=3)


def tick():
    round_badge("Tick.png", 120, GREEN, [(32, 62, 52, 84), (52, 84, 90, 38)], 12)


def close():
    round_badge("Close.png", 110, RED, [(36, 36, 74, 74), (74, 36, 36, 74)], 8)


def video_button():
    w, h = 480, 150
    write("VideoButton.png", w, h, [
        (box(0, 6, w, h, 60), INK),
        (box(6, 12, w - 6, h - 6, 54), GREEN_DARK),
        (box(6, 6, w - 6, h - 18, 54), INK),
        (box(12, 12, w - 12, h - 24, 48), GREEN),
        (box(30, 20, w - 30, 50, 14), (130, 230, 150, 255)),
    ])
    write("VideoIcon.png", 96, 72, [
        (box(0, 8, 66, 64, 12), INK),
        (box(6, 14, 60, 58, 8), WHITE),
        (polygon([(58, 36), (96, 12), (96, 60)]), INK),
        (polygon([(66, 36), (90, 22), (90, 50)]), WHITE),
    ], sub=3)


def extra():
    w, h = 130, 84
    write("Extra.png", w, h, [
        (box(0, 0, w, h, 40), INK),
        (box(6, 6, w - 6, h - 6, 34), RED),
        (box(16, 10, w - 16, 28, 10), (255, 130, 136, 255)),
    ], sub=3)


def click_area():
    w, h = 360, 90
    write("ClickArea.png", w, h, [
        (box(0, 0, w, h, 45), (30, 34, 60, 110)),
    ])


def backdrop():
    write("Backdrop.png", 8, 8, [(box(0, 0, 8, 8), WHITE)], sub=1)


if __name__ == "__main__":
    card()
    title_plate()
    items()
    lights()
    coins()
    gifts()
    now_frame()
    tick()
    close()
    video_button()
    extra()
    click_area()
    backdrop()
