#!/usr/bin/env python3
"""Writes the floating pick-ups' models beside this script: FloatingKey.obj and FloatingCoin.obj.

Both stand upright in the x-y plane, centred on the origin, so that they turn about the vertical
in the level and show their face to the heroine twice a turn. They are small on purpose (a few
hundred triangles, one draw each): a level holds several beside its fights.

- The key: a round bow (a torus), a square shaft and two teeth, 0.9 units tall.
- The coin: a thick disc, 0.5 units across, with a stepped face and a five-pointed star raised
  on both sides.

Run it again after a change and commit the .obj files with it.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


class Model:
    def __init__(self):
        self.v = []  # positions
        self.n = []  # normals
        self.f = []  # triangles as ((vi, ni), ...)

    def vertex(self, p, normal):
        self.v.append(p)
        length = math.sqrt(sum(c * c for c in normal)) or 1.0
        self.n.append(tuple(c / length for c in normal))
        return len(self.v)  # 1-based

    def tri(self, a, b, c):
        self.f.append((a, b, c))

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)

    def box(self, centre, size):
        """An axis-aligned box with flat faces."""
        cx, cy, cz = centre
        hx, hy, hz = (s / 2 for s in size)
        faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
                 ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
                 ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (0, 1, 0), (1, 0, 0))]
        for normal, u, w in faces:
            corners = []
            for su, sw in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = tuple(c + h * (nn + su * uu + sw * ww)
                          for c, h, nn, uu, ww in zip((cx, cy, cz), (hx, hy, hz), normal, u, w))
                corners.append(self.vertex(p, normal))
            self.quad(*corners)

    def torus(self, centre, radius, tube, segments, sides):
        """A ring in the x-y plane around `centre`."""
        cx, cy, cz = centre
        grid = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            row = []
            for j in range(sides):
                b = 2 * math.pi * j / sides
                normal = (math.cos(a) * math.cos(b), math.sin(a) * math.cos(b), math.sin(b))
                r = radius + tube * math.cos(b)
                p = (cx + r * math.cos(a), cy + r * math.sin(a), cz + tube * math.sin(b))
                row.append(self.vertex(p, normal))
            grid.append(row)
        for i in range(segments):
            for j in range(sides):
                a, b = grid[i][j], grid[(i + 1) % segments][j]
                c, d = grid[(i + 1) % segments][(j + 1) % sides], grid[i][(j + 1) % sides]
                self.quad(a, b, c, d)

    def prism(self, outline, z0, z1):
        """The polygon `outline` (x, y points around its first point's fan) from z0 to z1."""
        for z, normal in ((z0, (0, 0, -1)), (z1, (0, 0, 1))):
            centre = self.vertex((sum(p[0] for p in outline) / len(outline),
                                  sum(p[1] for p in outline) / len(outline), z), normal)
            ring = [self.vertex((x, y, z), normal) for x, y in outline]
            for k in range(len(ring)):
                self.tri(centre, ring[k], ring[(k + 1) % len(ring)])
        for k in range(len(outline)):
            (x0, y0), (x1, y1) = outline[k], outline[(k + 1) % len(outline)]
            normal = (y1 - y0, x0 - x1, 0)
            self.quad(self.vertex((x0, y0, z0), normal), self.vertex((x1, y1, z0), normal),
                      self.vertex((x1, y1, z1), normal), self.vertex((x0, y0, z1), normal))

    def write(self, name, comment):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
            out.write("# " + comment + "\n# Written by generate_pickup_models.py.\n")
            for p in self.v:
                out.write("v %.4f %.4f %.4f\n" % p)
            for n in self.n:
                out.write("vn %.4f %.4f %.4f\n" % n)
            for tri in self.f:
                out.write("f " + " ".join("%d//%d" % (i, i) for i in tri) + "\n")
        print("%s: %d triangles" % (name, len(self.f)))


def circle(radius, count, phase=0.0):
    return [(radius * math.cos(phase + 2 * math.pi * k / count),
             radius * math.sin(phase + 2 * math.pi * k / count)) for k in range(count)]


def star(outer, inner, points=5):
    out = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + math.pi * k / points
        out.append((r * math.cos(a), r * math.sin(a)))
    return out


def key():
    m = Model()
    # Bow at the top, shaft down to the bit: 0.9 units from the bow's top to the shaft's end.
    m.torus((0, 0.25, 0), 0.15, 0.055, 20, 8)
    m.box((0, -0.12, 0), (0.085, 0.5, 0.085))
    m.box((0.075, -0.29, 0), (0.1, 0.07, 0.07))
    m.box((0.065, -0.17, 0), (0.08, 0.06, 0.07))
    m.write("FloatingKey.obj", "A key standing in the x-y plane, bow up.")


def coin():
    m = Model()
    m.prism(circle(0.25, 28), -0.04, 0.04)
    # A stepped face: a smaller disc stands proud of the coin, and the star of that.
    m.prism(circle(0.2, 24), -0.055, 0.055)
    m.prism(star(0.15, 0.065), -0.07, 0.07)
    m.write("FloatingCoin.obj", "A coin standing in the x-y plane, a star on both faces.")


if __name__ == "__main__":
    key()
    coin()
