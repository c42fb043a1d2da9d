#!/usr/bin/env python3
"""Writes the models the web's powers fly as, beside this script.

All are small (a few hundred triangles at most, one draw per file): a shot is on screen for a
moment and several may be out at once.

- Dart.obj, DartFletching.obj: the head-shot dart along +z (the shot's flight), tip in front at
  z = 0.3, a slim steel shaft and a ring collar; three fletching vanes at the tail. 0.45 long.
- Canopy.obj, CanopyLines.obj: an open parachute over its load at the origin: a scalloped dome
  of eight gores 1.6 across whose rim hangs 1.1 above the origin, and eight lines from the rim
  down to the origin.
- Bomb.obj, BombFuse.obj: a round bomb 1 across centred on the origin with a collar on top, and
  its bent fuse. The shot carries it at 0.3.

Run it again after a change and commit the .obj files with it.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "generators", "content"))
import meshes  # noqa: E402
from meshes import cross, norm, sub  # noqa: E402


class Model(meshes.Mesh):
    def flat_tri(self, p, q, r):
        """A triangle facing where cross(q - p, r - p) points."""
        n = cross(sub(q, p), sub(r, p))
        self.tri(self.vertex(p, n), self.vertex(q, n), self.vertex(r, n))

    def double_tri(self, p, q, r):
        self.flat_tri(p, q, r)
        self.flat_tri(p, r, q)

    def lathe(self, profile, segments, axis="z", flat=False):
        """A surface of revolution: `profile` is (radius, height) from one end to the other."""
        def place(r, h, a):
            c, s = math.cos(a), math.sin(a)
            if axis == "z":
                return (r * c, r * s, h)
            return (r * c, h, r * s)

        rings = []
        for k, (r, h) in enumerate(profile):
            # The profile's slope gives the normal's tilt along the axis.
            prev = profile[max(k - 1, 0)]
            nxt = profile[min(k + 1, len(profile) - 1)]
            dr, dh = nxt[0] - prev[0], nxt[1] - prev[1]
            ring = []
            for i in range(segments):
                a = 2 * math.pi * i / segments
                radial = place(1, 0, a)
                if axis == "z":
                    normal = (radial[0] * dh, radial[1] * dh, -dr)
                else:
                    normal = (radial[0] * dh, -dr, radial[2] * dh)
                ring.append(self.vertex(place(r, h, a), normal))
            rings.append(ring)
        for k in range(len(rings) - 1):
            for i in range(segments):
                j = (i + 1) % segments
                a, b, c, d = rings[k][i], rings[k][j], rings[k + 1][j], rings[k + 1][i]
                if axis == "z":
                    self.tri(a, b, c)
                    self.tri(a, c, d)
                else:
                    self.tri(a, c, b)
                    self.tri(a, d, c)

    def strut(self, p, q, width):
        """A thin three-sided rod from p to q."""
        d = norm(sub(q, p))
        side = norm(cross(d, (0, 1, 0) if abs(d[1]) < 0.9 else (1, 0, 0)))
        up = cross(side, d)
        corners = []
        for k in range(3):
            a = 2 * math.pi * k / 3
            corners.append(tuple(width * (math.cos(a) * s + math.sin(a) * u)
                                 for s, u in zip(side, up)))
        for k in range(3):
            o0, o1 = corners[k], corners[(k + 1) % 3]
            p0 = tuple(x + y for x, y in zip(p, o0))
            p1 = tuple(x + y for x, y in zip(p, o1))
            q0 = tuple(x + y for x, y in zip(q, o0))
            q1 = tuple(x + y for x, y in zip(q, o1))
            self.double_tri(p0, p1, q1)
            self.double_tri(p0, q1, q0)

    def write(self, name, comment):
        self.save(os.path.join(HERE, name), [comment, meshes.written_by(__file__)])

def dart():
    body = Model()
    # Tip to tail along -z: needle point, collar, shaft, tail nock.
    body.lathe([(0.0, 0.30), (0.012, 0.24), (0.02, 0.20), (0.032, 0.17), (0.032, 0.14),
                (0.014, 0.12), (0.012, -0.12), (0.018, -0.13), (0.018, -0.15), (0.0, -0.15)],
               8)
    body.write("Dart.obj", "The head-shot dart's steel body, tip along +z.")

    vanes = Model()
    for k in range(3):
        a = 2 * math.pi * k / 3 + math.pi / 2
        out = (math.cos(a), math.sin(a))
        root_front, root_back = -0.02, -0.14
        p0 = (0.012 * out[0], 0.012 * out[1], root_front)
        p1 = (0.012 * out[0], 0.012 * out[1], root_back)
        p2 = (0.07 * out[0], 0.07 * out[1], root_back - 0.02)
        p3 = (0.06 * out[0], 0.06 * out[1], root_front - 0.05)
        vanes.double_tri(p0, p1, p2)
        vanes.double_tri(p0, p2, p3)
    vanes.write("DartFletching.obj", "The dart's three fletching vanes.")


def parachute():
    gores, rim_radius, rim_height, crown = 8, 0.8, 1.1, 1.55
    canopy = Model()
    # A dome whose rim dips between the lines: each gore bulges out a little at its middle.
    steps = 6
    rows = []
    for s in range(steps + 1):
        t = s / steps  # 0 at the crown, 1 at the rim
        row = []
        for i in range(gores * 2):
            a = 2 * math.pi * i / (gores * 2)
            bulge = 1.0 + (0.08 if i % 2 else 0.0) * t
            r = rim_radius * math.sin(t * math.pi / 2) * bulge
            h = rim_height + (crown - rim_height) * math.cos(t * math.pi / 2)
            if i % 2 == 1:
                h -= 0.06 * t  # the scallop between two lines
            p = (r * math.cos(a), h, r * math.sin(a))
            normal = (p[0], (h - rim_height + 0.4) * 1.2, p[2])
            row.append(canopy.vertex(p, normal))
        rows.append(row)
    n = gores * 2
    for s in range(steps):
        for i in range(n):
            j = (i + 1) % n
            a, b, c, d = rows[s][i], rows[s][j], rows[s + 1][j], rows[s + 1][i]
            canopy.tri(a, b, c)
            canopy.tri(a, c, d)
            # The inside shows from below: the same faces the other way round.
    inner = len(canopy.f)
    for a, b, c in list(canopy.f[:inner]):
        pa, pb, pc = canopy.v[a - 1], canopy.v[b - 1], canopy.v[c - 1]
        normal = cross(sub(pc, pa), sub(pb, pa))
        canopy.tri(canopy.vertex(pa, normal), canopy.vertex(pc, normal), canopy.vertex(pb, normal))
    canopy.write("Canopy.obj", "The parachute's canopy, its rim 1.1 above the load at the origin.")

    lines = Model()
    for i in range(gores):
        a = 2 * math.pi * (2 * i) / (gores * 2)
        rim = (rim_radius * math.cos(a), rim_height, rim_radius * math.sin(a))
        lines.strut(rim, (0.0, 0.05, 0.0), 0.008)
    lines.write("CanopyLines.obj", "The parachute's eight lines from the rim to the load.")


def bomb():
    ball = Model()
    profile = [(0.0, -0.5)]
    for k in range(1, 8):
        a = -math.pi / 2 + math.pi * k / 8
        profile.append((0.5 * math.cos(a), 0.5 * math.sin(a)))
    # The collar on top that the fuse comes out of.
    profile += [(0.16, 0.5), (0.16, 0.6), (0.0, 0.6)]
    ball.lathe(profile, 14, axis="y")
    ball.write("Bomb.obj", "A round bomb 1 across with its collar on top.")

    fuse = Model()
    points = [(0.0, 0.58, 0.0), (0.04, 0.7, 0.0), (0.12, 0.8, 0.0), (0.22, 0.84, 0.0)]
    for p, q in zip(points, points[1:]):
        fuse.strut(p, q, 0.035)
    fuse.write("BombFuse.obj", "The bomb's bent fuse; its spark sits at the free end.")


if __name__ == "__main__":
    dart()
    parachute()
    bomb()
