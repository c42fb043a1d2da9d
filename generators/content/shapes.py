"""Rasterises pictures made of shapes, for the content generators.

A shape is a pair (test, colour): test(x, y) says whether the point (x, y), both in 0..1 with
(0, 0) the top-left corner, lies inside it; colour is (r, g, b, a) in 0..255. Later shapes are
painted over earlier ones. render() supersamples each pixel sub x sub times and returns rows of
straight-alpha (r, g, b, a) pixels, top row first, ready for pngfile.write_rgba.
"""
import math


def segment_distance(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def render(shapes, size, sub):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(sub):
                for sx in range(sub):
                    x = (px + (sx + 0.5) / sub) / size
                    y = (py + (sy + 0.5) / sub) / size
                    c = [0.0, 0.0, 0.0, 0.0]
                    for test, colour in shapes:
                        if test(x, y):
                            a = colour[3] / 255.0
                            c = [colour[0] / 255.0 * a + c[0] * (1 - a),
                                 colour[1] / 255.0 * a + c[1] * (1 - a),
                                 colour[2] / 255.0 * a + c[2] * (1 - a),
                                 a + c[3] * (1 - a)]
                    for i in range(4):
                        acc[i] += c[i]
            n = sub * sub
            a = acc[3] / n
            if a <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(min(1.0, acc[i] / n / a) * 255)) for i in range(3)) +
                           (int(round(a * 255)),))
        rows.append(row)
    return rows
