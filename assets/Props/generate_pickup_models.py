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
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "generators", "content"))
import meshes  # noqa: E402
from meshes import circle  # noqa: E402


class Model(meshes.Mesh):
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
        count = self.save(os.path.join(HERE, name), [comment, meshes.written_by(__file__)])
        print("%s: %d triangles" % (name, count))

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
    m.torus((0, 0.25, 0), 0.15, 0.055, 20, 8)  # in the x-y plane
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
