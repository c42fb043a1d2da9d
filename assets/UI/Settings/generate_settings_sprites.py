#!/usr/bin/env python3
"""Draws the settings screen's pictures: run from anywhere, it rewrites the PNGs beside it.

ToggleOn.png / ToggleOff.png   the switch of a row: green with the knob right / grey, knob left
SoundOn.png / SoundOff.png     a speaker with sound waves / with a cross
VibrateOn.png / VibrateOff.png a phone with buzz marks / struck through
Lock.png                       a padlock (the privacy button)
Close.png                      a round close button with a cross

The pictures are drawn in their final colours (they are not tinted). Edges are anti-aliased by
4x4 supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
import pngfile  # noqa: E402
from shapes import box, capsule, disc, polygon, render_pixels, segment_distance  # noqa: E402

INK = (38, 48, 86, 255)        # the card's dark blue
GREEN = (76, 200, 110, 255)
GREY = (176, 184, 198, 255)
RED = (232, 72, 72, 255)
WHITE = (255, 255, 255, 255)


def render(width, height, shapes):
    """The settings pictures are sampled 4 x 4 a pixel: their outlines are thin."""
    return render_pixels(width, height, shapes, sub=4)


def arc(cx, cy, r, width, half_angle):
    """A ring piece opening to the right, within +-half_angle of the x axis."""
    def test(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2 or x <= cx:
            return False
        return abs(math.atan2(y - cy, x - cx)) <= half_angle
    return test


def toggle(on):
    w, h = 240, 120
    r = h / 2
    knob_x = w - r if on else r
    return w, h, [
        (capsule(r, r, w - r, r, r - 2), GREEN if on else GREY),
        (disc(knob_x, r, r - 12), WHITE),
    ]


def speaker(muted):
    s = 160
    shapes = [
        (box(22, 58, 58, 102, 6), INK),
        (polygon([(50, 60), (92, 26), (92, 134), (50, 100)]), INK),
    ]
    if muted:
        shapes += [(capsule(108, 56, 148, 104, 7), RED), (capsule(108, 104, 148, 56, 7), RED)]
    else:
        shapes += [(arc(92, 80, 26, 12, 0.85), INK), (arc(92, 80, 50, 12, 0.85), INK)]
    return s, s, shapes


def phone(on):
    s = 160
    shapes = [
        (box(52, 20, 108, 140, 12), INK),
        (box(60, 34, 100, 118, 4), WHITE),
        (disc(80, 129, 5), WHITE),
    ]
    if on:
        for side in (-1, 1):
            x = 80 + side * 46
            shapes += [(capsule(x, 52, x + side * 8, 68, 5), INK),
                       (capsule(x + side * 8, 68, x, 84, 5), INK),
                       (capsule(x, 84, x + side * 8, 100, 5), INK)]
    else:
        shapes += [(capsule(26, 134, 134, 26, 10), WHITE), (capsule(30, 130, 130, 30, 6), RED)]
    return s, s, shapes


def lock():
    s = 128
    return s, s, [
        (lambda x, y: abs(math.hypot(x - 64, y - 56) - 26) <= 8 and y <= 60, INK),
        (capsule(38, 56, 38, 66, 8), INK),
        (capsule(90, 56, 90, 66, 8), INK),
        (box(24, 60, 104, 116, 12), INK),
        (disc(64, 84, 9), WHITE),
        (box(60, 84, 68, 102, 2), WHITE),
    ]


def close():
    s = 128
    return s, s, [
        (disc(64, 64, 60), RED),
        (capsule(42, 42, 86, 86, 8), WHITE),
        (capsule(42, 86, 86, 42, 8), WHITE),
    ]


def main():
    pictures = {
        "ToggleOn": toggle(True),
        "ToggleOff": toggle(False),
        "SoundOn": speaker(False),
        "SoundOff": speaker(True),
        "VibrateOn": phone(True),
        "VibrateOff": phone(False),
        "Lock": lock(),
        "Close": close(),
    }
    for name, (w, h, shapes) in pictures.items():
        pngfile.write_rgba(os.path.join(HERE, name + ".png"), w, h, render(w, h, shapes))


if __name__ == "__main__":
    main()
