"""Rasterises pictures made of shapes, for the content generators.

A shape is a pair (test, colour): test(x, y) says whether the point (x, y) lies inside it, with
(0, 0) the top-left corner; colour is (r, g, b, a) in 0..255. Later shapes are painted over
earlier ones. Each pixel is supersampled sub x sub times into straight-alpha (r, g, b, a)
pixels, top row first, ready for pngfile.write_rgba:
- render(shapes, size, sub): a square picture, points in 0..1;
- render_pixels(width, height, shapes, sub): points in pixels;
- paint(canvas, x0, y0, w, h, shapes, sub): into a box of an existing picture (a sprite sheet),
  points in pixels of the box; pixels the shapes leave empty keep what was there.
The shape tests below (disc, ring, capsule, box, polygon, arc) work in either unit.
"""
import math


def segment_distance(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def _pixel(shapes, px, py, sub, scale):
    """The supersampled colour of pixel (px, py), or None where no shape covers it."""
    acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
    for sy in range(sub):
        for sx in range(sub):
            x = (px + (sx + 0.5) / sub) * scale
            y = (py + (sy + 0.5) / sub) * scale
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
        return None
    return tuple(int(round(min(1.0, acc[i] / n / a) * 255)) for i in range(3)) + (int(round(a * 255)),)


def render_pixels(width, height, shapes, sub=3):
    return [[_pixel(shapes, px, py, sub, 1.0) or (0, 0, 0, 0) for px in range(width)]
            for py in range(height)]


def render(shapes, size, sub):
    return [[_pixel(shapes, px, py, sub, 1.0 / size) or (0, 0, 0, 0) for px in range(size)]
            for py in range(size)]


def paint(canvas, x0, y0, w, h, shapes, sub=3):
    for py in range(h):
        row = canvas[y0 + py]
        for px in range(w):
            c = _pixel(shapes, px, py, sub, 1.0)
            if c is not None:
                row[x0 + px] = c


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def capsule(ax, ay, bx, by, r):
    return lambda x, y: segment_distance(x, y, ax, ay, bx, by) <= r


def box(x0, y0, x1, y1, radius=0.0):
    """An axis-aligned box, its corners rounded by radius."""
    def test(x, y):
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + 1e-9
    return test


def polygon(points):
    """Even-odd fill of the closed outline through points."""
    def test(x, y):
        inside = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return test
