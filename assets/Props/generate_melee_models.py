#!/usr/bin/env python3
"""Writes the striking props' models beside this script (one .obj per moving or still part).

Every part is a few hundred triangles and one draw; still parts of a prop share one mesh. Sizes
are metres in the game's axes: y up, x to the right of the heroine looking along +z.

- The knife: a bracket (two posts and a crossbar, 3.6 m up) and a wide blade with a slanted
  edge that hangs from its pivot along -z.
- The hammer: a base block with its pivot, and the hammer itself, its handle along +x and a
  wide head 3 m out (the head's width along z).
- The fist: a housing box, a zigzag spring folded along -x (the prop stretches it by a negative
  x scale, mirrored in y and z too, so its faces are wound the other way round) and a red glove.
- The saw: a floor track with end stops (the rail's origin is 0.9 m above it) and a toothed
  disc in the x-z plane, turning about y.
- The spikes: a board 3 m long with a grid of spikes pointing +x (the right wall is the same
  board turned round) and a switch post with a push button.
- A small round lamp for the props' indicators.

Run it again after a change and commit the .obj files with it.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "generators", "content"))
import meshes  # noqa: E402
from meshes import circle, cross, dot, sub  # noqa: E402


class Model(meshes.Mesh):
    def __init__(self, inside_out=False):
        super().__init__()
        # Wound the other way round, for a part drawn under a mirroring scale.
        self.inside_out = inside_out

    def face(self, points, normal):
        """A flat convex polygon facing `normal`, fanned from its first point."""
        ids = [self.vertex(p, normal) for p in points]
        for k in range(1, len(points) - 1):
            a, b, c = points[0], points[k], points[k + 1]
            outward = dot(cross(sub(b, a), sub(c, a)), normal) >= 0
            if outward == self.inside_out:
                self.f.append((ids[0], ids[k + 1], ids[k]))
            else:
                self.f.append((ids[0], ids[k], ids[k + 1]))

    def smooth_tri(self, pa, pb, pc, na, nb, nc, outward):
        ids = (self.vertex(pa, na), self.vertex(pb, nb), self.vertex(pc, nc))
        facing = dot(cross(sub(pb, pa), sub(pc, pa)), outward) >= 0
        if facing == self.inside_out:
            self.f.append((ids[0], ids[2], ids[1]))
        else:
            self.f.append(ids)

    def box_between(self, lo, hi):
        """An axis-aligned box from corner `lo` to corner `hi`."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        self.face([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0))
        self.face([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0))
        self.face([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], (0, 1, 0))
        self.face([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0))
        self.face([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1))
        self.face([(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)], (0, 0, -1))

    def centred_box(self, centre, size):
        self.box_between(tuple(c - s / 2 for c, s in zip(centre, size)),
                 tuple(c + s / 2 for c, s in zip(centre, size)))

    def prism_y(self, outline, y0, y1, centre=(0, 0)):
        """The convex polygon `outline` of (x, z) points, from height y0 to y1."""
        cx, cz = centre
        self.face([(cx + x, y1, cz + z) for x, z in outline], (0, 1, 0))
        self.face([(cx + x, y0, cz + z) for x, z in reversed(outline)], (0, -1, 0))
        for k in range(len(outline)):
            (xa, za), (xb, zb) = outline[k], outline[(k + 1) % len(outline)]
            mx, mz = (xa + xb) / 2, (za + zb) / 2
            self.face([(cx + xa, y0, cz + za), (cx + xb, y0, cz + zb),
                       (cx + xb, y1, cz + zb), (cx + xa, y1, cz + za)], (mx, 0, mz))

    def sphere(self, centre, radius, rings=6, segments=10, stretch=(1, 1, 1)):
        cx, cy, cz = centre
        grid = []
        for i in range(rings + 1):
            a = math.pi * i / rings
            row = []
            for j in range(segments):
                b = 2 * math.pi * j / segments
                d = (math.sin(a) * math.cos(b), math.cos(a), math.sin(a) * math.sin(b))
                row.append(d)
            grid.append(row)

        def at(d):
            return (cx + d[0] * radius * stretch[0], cy + d[1] * radius * stretch[1],
                    cz + d[2] * radius * stretch[2])

        for i in range(rings):
            for j in range(segments):
                d00, d01 = grid[i][j], grid[i][(j + 1) % segments]
                d10, d11 = grid[i + 1][j], grid[i + 1][(j + 1) % segments]
                mid = tuple((a + b + c + e) / 4 for a, b, c, e in zip(d00, d01, d10, d11))
                if i > 0:
                    self.smooth_tri(at(d00), at(d10), at(d01), d00, d10, d01, mid)
                if i < rings - 1:
                    self.smooth_tri(at(d01), at(d10), at(d11), d01, d10, d11, mid)

    def pyramid(self, base_centre, half, tip):
        """A four-sided spike from a square base in the y-z plane at x = base_centre.x."""
        bx, by, bz = base_centre
        corners = [(bx, by - half, bz - half), (bx, by + half, bz - half),
                   (bx, by + half, bz + half), (bx, by - half, bz + half)]
        for k in range(4):
            a, b = corners[k], corners[(k + 1) % 4]
            n = cross(sub(b, a), sub(tip, a))
            mid = tuple((p + q + r) / 3 - c for p, q, r, c in zip(a, b, tip, base_centre))
            if dot(n, mid) < 0:
                n = tuple(-c for c in n)
            self.face([a, b, tip], n)

    def write(self, name, comment):
        # The parts are modelled in the game's left-handed axes; the file is right-handed.
        count = self.save(os.path.join(HERE, name), [comment, meshes.written_by(__file__)],
                          mirror_x=True)
        print("%s: %d triangles" % (name, count))

def lamp():
    m = Model()
    m.sphere((0, 0, 0), 0.17, 6, 10)
    m.write("PropLamp.obj", "A small round indicator lamp.")


def knife():
    m = Model()
    # Posts at both sides of the path, the crossbar on top with the pivot block under it.
    for x in (-1.9, 1.9):
        m.box_between((x - 0.12, 0.0, 0.48), (x + 0.12, 3.75, 0.72))
        m.box_between((x - 0.3, 0.0, 0.3), (x + 0.3, 0.12, 0.9))
    m.box_between((-2.05, 3.55, 0.45), (2.05, 3.8, 0.75))
    m.box_between((-0.4, 3.3, 0.42), (0.4, 3.56, 0.78))
    m.write("KnifeBracket.obj", "The knife's bracket: two posts and a crossbar, pivot at (0, 3.4, 0.6).")

    m = Model()
    # The blade hangs from its pivot (the origin) along -z: a thick back with its hub, and a
    # flat whose cutting edge slants across the far end, longer at the left.
    m.box_between((-0.25, -0.12, -0.35), (0.25, 0.12, 0.12))
    m.box_between((-1.3, -0.08, -0.7), (1.3, 0.08, -0.35))
    m.prism_y([(-1.3, -0.7), (1.3, -0.7), (1.3, -2.3), (-1.3, -2.95)], -0.04, 0.04)
    m.write("KnifeBlade.obj", "A wide cleaver blade hanging along -z from its pivot.")


def hammer():
    m = Model()
    m.box_between((-0.7, 0.0, -0.6), (0.7, 0.25, 0.6))
    m.box_between((-0.45, 0.25, -0.35), (-0.25, 0.7, 0.35))
    m.box_between((0.25, 0.25, -0.35), (0.45, 0.7, 0.35))
    m.write("HammerBase.obj", "The hammer's base block with its pivot cheeks; pivot 0.45 m up.")

    m = Model()
    # Handle along +x from the pivot, a collar, and a wide head whose width runs along z.
    m.box_between((-0.15, -0.11, -0.11), (2.6, 0.11, 0.11))
    m.box_between((2.45, -0.2, -0.2), (2.6, 0.2, 0.2))
    m.box_between((2.6, -0.45, -1.0), (3.4, 0.45, 1.0))
    m.box_between((2.5, -0.36, -1.08), (3.5, 0.36, 1.08))
    m.write("Hammer.obj", "A heavy hammer: handle along +x, a wide head 3 m out.")


def fist():
    m = Model()
    m.box_between((-0.25, -0.45, -0.45), (1.35, 0.45, 0.45))
    m.box_between((-0.35, -0.55, -0.55), (-0.15, 0.55, 0.55))
    m.box_between((-0.4, -1.1, -0.35), (0.2, -0.45, 0.35))
    m.write("FistHousing.obj", "The fist's housing, open along +x, on a short stand.")

    m = Model(inside_out=True)
    # A zigzag of flat bars in the x-y plane from the origin along -x; the prop's scale
    # (about -4.46, -2.53, -2.53) turns it into a 3.7 m spring 0.5 m high.
    zigs = 9
    length = 0.84
    amp = 0.1
    pts = [(-length * k / zigs, amp * (1 if k % 2 else -1) if 0 < k < zigs else 0.0)
           for k in range(zigs + 1)]
    t = 0.018
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        dx, dy = xb - xa, yb - ya
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln * t, dx / ln * t
        quad = [(xa - nx, ya - ny), (xb - nx, yb - ny), (xb + nx, yb + ny), (xa + nx, ya + ny)]
        z0, z1 = -0.05, 0.05
        m.face([(x, y, z1) for x, y in quad], (0, 0, 1))
        m.face([(x, y, z0) for x, y in reversed(quad)], (0, 0, -1))
        for k in range(4):
            (x0, y0), (x1, y1) = quad[k], quad[(k + 1) % 4]
            mx = (x0 + x1) / 2 - (xa + xb) / 2
            my = (y0 + y1) / 2 - (ya + yb) / 2
            m.face([(x0, y0, z0), (x1, y1, z0), (x1, y1, z1), (x0, y0, z1)], (mx, my, 0))
    m.write("FistSpring.obj", "A zigzag spring folded along -x, wound inside out for its mirroring scale.")

    m = Model()
    # The glove faces +x: a round fist, a thumb on top and a cuff behind.
    m.sphere((0.05, 0, 0), 0.42, 7, 12, (1.0, 0.9, 1.0))
    m.sphere((0.05, 0.3, -0.18), 0.17, 4, 8, (1.4, 0.8, 0.8))
    m.box_between((-0.55, -0.27, -0.27), (-0.25, 0.27, 0.27))
    m.write("FistGlove.obj", "A boxing glove facing +x, its cuff behind.")


def toolpost():
    m = Model()
    # The track lies on the floor 0.9 m below the rail's origin, along z; end stops stand up.
    m.box_between((-0.22, -0.9, -4.25), (0.22, -0.82, 4.25))
    m.box_between((-0.08, -0.82, -4.25), (0.08, -0.78, 4.25))
    for z in (-4.25, 4.25):
        m.box_between((-0.35, -0.9, z - 0.2), (0.35, -0.1, z + 0.2))
    m.write("ToolPostRail.obj", "The saw's floor track with its end stops, 0.9 m below its origin.")

    m = Model()
    # A disc of radius 0.8 in the x-z plane with 24 teeth and a hub.
    teeth = 24
    outline = []
    for k in range(teeth):
        a0 = 2 * math.pi * k / teeth
        a1 = 2 * math.pi * (k + 0.55) / teeth
        outline.append((0.7 * math.cos(a0), 0.7 * math.sin(a0)))
        outline.append((0.82 * math.cos(a1), 0.82 * math.sin(a1)))
    h = 0.03
    # The toothed rim is not convex: fan it from the centre, a triangle per edge.
    for k in range(len(outline)):
        (xa, za), (xb, zb) = outline[k], outline[(k + 1) % len(outline)]
        m.face([(0, h, 0), (xa, h, za), (xb, h, zb)], (0, 1, 0))
        m.face([(0, -h, 0), (xb, -h, zb), (xa, -h, za)], (0, -1, 0))
        m.face([(xa, -h, za), (xb, -h, zb), (xb, h, zb), (xa, h, za)],
               ((xa + xb) / 2, 0, (za + zb) / 2))
    m.prism_y(circle(0.22, 12), -0.08, 0.08)
    m.write("SawBlade.obj", "A toothed saw disc of radius 0.8 in the x-z plane.")


def spine():
    m = Model()
    # The board stands in the y-z plane, 3 m long and 2.2 m high; spikes point +x and their
    # tips end 5 cm short of the board's origin, so two boards meet tip to tip at x = 0.
    m.box_between((-0.8, 0.0, -1.5), (-0.58, 2.2, 1.5))
    m.box_between((-0.85, 2.2, -1.55), (-0.53, 2.32, 1.55))
    for row in range(4):
        for col in range(6):
            y = 0.35 + row * 0.5
            z = -1.25 + col * 0.5
            m.pyramid((-0.58, y, z), 0.11, (-0.06, y, z))
    m.write("SpineWall.obj", "A spiked board; spikes point +x and end at x = -0.06.")

    m = Model()
    m.box_between((-0.12, 0.0, -0.12), (0.12, 1.3, 0.12))
    m.box_between((-0.35, 0.0, -0.35), (0.35, 0.1, 0.35))
    m.box_between((-0.3, 1.3, -0.3), (0.3, 1.5, 0.3))
    m.write("SpineSwitch.obj", "The spikes' switch: a post with a block for the button lamp.")


if __name__ == "__main__":
    lamp()
    knife()
    hammer()
    fist()
    toolpost()
    spine()
