#!/usr/bin/env python3
"""Draws the pictures of the fail screen: run from anywhere, it rewrites the PNGs beside it.

FailBG.png          the backdrop: deep violet in the middle, near black at the edges (drawn
                    small, stretched over the screen; the screen fades it in to 0.95)
FailLogo.png        the plate behind "FAILED": a crimson ribbon with folded tails and a light rim
EmojiTearyEyes.png  a crying face: yellow, sad brows, big wet eyes with glints, a wobbly frown
Tears.png           two teardrops that run down from under the eyes (the face's extra effect)
VideoButton.png     the skip button: green with a darker lip, a white video-camera icon at the
                    left (the caption "SKIP" sits right of it)
TryAgainButton.png  the retry button: a slate-blue pill with a light rim and a white
                    round-arrow icon at the left (the caption sits right of it)

Edges are anti-aliased by supersampling. Only the standard library is used.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../..", "generators", "content"))
import pngfile  # noqa: E402
from shapes import box, capsule, disc, polygon, render_pixels, ring  # noqa: E402

INK = (40, 24, 36, 255)
WHITE = (255, 255, 255, 255)
CRIMSON = (214, 46, 66, 255)
CRIMSON_DARK = (150, 22, 44, 255)
ROSE = (255, 150, 160, 255)
YELLOW = (255, 206, 60, 255)
YELLOW_DARK = (236, 160, 30, 255)
TEAR = (90, 190, 255, 255)
TEAR_LIGHT = (200, 240, 255, 255)
GREEN = (70, 200, 90, 255)
GREEN_DARK = (34, 140, 60, 255)
GREEN_LIGHT = (150, 240, 150, 255)
SLATE = (84, 104, 160, 255)
SLATE_DARK = (52, 66, 112, 255)
SLATE_LIGHT = (160, 180, 230, 255)


def arc(cx, cy, r, width, start, end):
    """A band of the circle of radius r between angles start and end (radians, y down)."""
    def test(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > width / 2:
            return False
        a = math.atan2(y - cy, x - cx)
        return start <= a <= end
    return test


def teardrop(cx, cy, r):
    """A drop with its round end at (cx, cy) and its point 1.9 r above."""
    body = disc(cx, cy, r)
    tip = polygon([(cx - r * 0.92, cy - r * 0.35), (cx, cy - r * 1.9), (cx + r * 0.92, cy - r * 0.35)])
    return lambda x, y: body(x, y) or tip(x, y)


def draw_backdrop():
    w, h = 180, 320
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            dx = (x + 0.5) / w - 0.5
            dy = (y + 0.5) / h - 0.42
            d = min(1.0, math.hypot(dx * 1.2, dy * 0.9) / 0.62)
            t = d * d
            # Violet in the middle, a cold near-black at the rim.
            r = round(62 * (1 - t) + 12 * t)
            g = round(30 * (1 - t) + 10 * t)
            b = round(92 * (1 - t) + 24 * t)
            row.append((r, g, b, 255))
        rows.append(row)
    return w, h, rows


def draw_logo():
    w, h = 760, 240
    mid = h / 2
    # Tails behind the band, folded down at each end with a notch cut in them.
    left_tail = polygon([(4, 70), (150, 70), (150, 200), (4, 200), (60, 135)])
    right_tail = polygon([(w - 4, 70), (w - 150, 70), (w - 150, 200), (w - 4, 200), (w - 60, 135)])
    left_fold = polygon([(110, 178), (150, 200), (150, 178)])
    right_fold = polygon([(w - 110, 178), (w - 150, 200), (w - 150, 178)])
    band_rim = box(96, 22, w - 96, h - 50, 34)
    band = box(108, 34, w - 108, h - 62, 24)
    shine = box(130, 44, w - 130, 84, 18)
    shapes = [
        (left_tail, CRIMSON_DARK), (right_tail, CRIMSON_DARK),
        (left_fold, INK), (right_fold, INK),
        (band_rim, ROSE), (band, CRIMSON),
        (shine, (255, 120, 130, 110)),
        (box(108, mid + 30, w - 108, h - 62, 24), (170, 30, 50, 120)),
    ]
    return w, h, render_pixels(w, h, shapes, sub=2)


def draw_emoji():
    w = h = 300
    c = w / 2
    shapes = [
        (disc(c, c, 140), YELLOW_DARK),
        (disc(c, c - 6, 132), YELLOW),
        # Brows slanting up towards the middle: the sad look.
        (capsule(70, 96, 124, 78, 9), INK),
        (capsule(230, 96, 176, 78, 9), INK),
    ]
    for ex in (104, 196):
        ey = 138
        shapes += [
            (disc(ex, ey, 34), INK),
            (disc(ex, ey + 14, 26), TEAR),  # the wet lower half of the eye
            (disc(ex, ey - 4, 30), INK),
            (disc(ex - 11, ey - 14, 11), WHITE),
            (disc(ex + 12, ey + 6, 5), WHITE),
            (box(ex - 32, ey + 24, ex + 32, ey + 34, 5), TEAR),  # the brimming line
        ]
    # A wobbly frown.
    shapes += [(arc(c, 262, 62, 14, -2.35, -0.79), INK)]
    return w, h, render_pixels(w, h, shapes, sub=3)


def draw_tears():
    w, h = 220, 120
    shapes = []
    for tx in (64, 156):
        shapes += [(teardrop(tx, 70, 22), TEAR), (disc(tx - 7, 66, 7), TEAR_LIGHT)]
    return w, h, render_pixels(w, h, shapes, sub=3)


def draw_video_button():
    w, h = 460, 140
    shapes = [
        (box(0, 6, w, h, 46), GREEN_DARK),
        (box(0, 0, w, h - 14, 46), GREEN),
        (box(40, 10, w - 40, 34, 12), GREEN_LIGHT[:3] + (150,)),
    ]
    # The video camera: a rounded body and a lens wedge, white with a green play mark.
    ox, oy = 48, 30
    shapes += [
        (box(ox, oy + 8, ox + 78, oy + 70, 14), WHITE),
        (polygon([(ox + 74, oy + 39), (ox + 110, oy + 14), (ox + 110, oy + 64)]), WHITE),
        (polygon([(ox + 28, oy + 22), (ox + 28, oy + 56), (ox + 56, oy + 39)]), GREEN_DARK),
    ]
    return w, h, render_pixels(w, h, shapes, sub=2)


def draw_try_again_button():
    w, h = 340, 96
    shapes = [
        (box(0, 0, w, h, 48), SLATE_LIGHT),
        (box(5, 5, w - 5, h - 5, 43), SLATE_DARK),
        (box(5, 5, w - 5, h - 12, 43), SLATE),
    ]
    # A round arrow: three quarters of a ring and an arrow head at its open end.
    cx, cy, r = 58, h / 2, 22
    shapes += [
        (arc(cx, cy, r, 9, -math.pi + 0.5, math.pi), WHITE),
        (polygon([(cx - r - 14, cy - 12), (cx - r + 14, cy - 12), (cx - r, cy + 6)]), WHITE),
    ]
    return w, h, render_pixels(w, h, shapes, sub=2)


def main():
    for name, draw in [("FailBG", draw_backdrop), ("FailLogo", draw_logo),
                       ("EmojiTearyEyes", draw_emoji), ("Tears", draw_tears),
                       ("VideoButton", draw_video_button),
                       ("TryAgainButton", draw_try_again_button)]:
        w, h, rows = draw()
        pngfile.write_rgba(os.path.join(HERE, name + ".png"), w, h, rows)


if __name__ == "__main__":
    main()
