#!/usr/bin/env python3
"""Draws the HUD's key slot pictures: run from anywhere, it rewrites the PNGs beside it.

KeyFull.png   a gold key with a dark outline (a key held)
KeyEmpty.png  the same key as a dim, see-through silhouette (an empty slot)

Both are 96 x 96, drawn in their final colours. Shapes and anti-aliasing come from the settings
pictures' script.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "Settings"))
sys.path.insert(0, os.path.join(HERE, "../..", "generators", "content"))
import pngfile  # noqa: E402
from generate_settings_sprites import render, disc, box  # noqa: E402

SIZE = 96
OUTLINE = (38, 48, 86, 255)
GOLD = (255, 196, 46, 255)
SHINE = (255, 236, 150, 255)
EMPTY_EDGE = (20, 26, 48, 150)
EMPTY_FILL = (120, 130, 160, 110)


def key_shapes(edge, fill, shine=None):
    """The key lies on a slant: the bow top-left, the blade down to the right, two teeth."""
    shapes = []
    for grow, colour in ((6, edge), (0, fill)):
        shapes += [
            (disc(30, 30, 22 + grow), colour),
            (box(38 - grow, 38 - grow, 84 + grow, 50 + grow, 4 + grow / 2), colour),
            (box(60 - grow, 44 - grow, 68 + grow, 66 + grow, 2 + grow / 2), colour),
            (box(74 - grow, 44 - grow, 82 + grow, 60 + grow, 2 + grow / 2), colour),
        ]
    shapes.append((disc(30, 30, 9 + 6), edge))
    if shine:
        shapes.append((box(42, 40, 80, 43, 1.5), shine))
    return shapes


def main():
    for name, shapes in (("KeyFull", key_shapes(OUTLINE, GOLD, SHINE)),
                         ("KeyEmpty", key_shapes(EMPTY_EDGE, EMPTY_FILL))):
        rows = render(SIZE, SIZE, shapes)
        # Painting only covers, so the bow's hole is cut afterwards: pixels inside it clear.
        for py in range(SIZE):
            for px in range(SIZE):
                if (px + 0.5 - 30) ** 2 + (py + 0.5 - 30) ** 2 <= 9 * 9:
                    rows[py][px] = (0, 0, 0, 0)
        pngfile.write_rgba(os.path.join(HERE, name + ".png"), SIZE, SIZE, rows)


if __name__ == "__main__":
    main()
