#!/usr/bin/env python3
"""Writes the enemies' weapon models beside this script: Gun.obj, Bat.obj and Bullet.obj.

All three are one mesh each (one draw) and a few hundred triangles, sized for a phone held at
arm's length: larger than life, so a player sees at a glance who shoots and who swings.

- The gun: a chunky blaster, barrel along +z, grip down (-y), the grip's top at the origin
  (where the hand holds it). About 0.5 units long.
- The bat: a baseball bat along +y, the knob at the origin, 0.95 units long.
- The bullet: a round-nosed slug along +y, nose up, centred on the origin, 0.36 units long.

Run it again after a change and commit the .obj files with it.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


class Model:
    def __init__(self):
        self.v = []
        self.n = []
        self.f = []

    def vertex(self, p, normal):
        self.v.append(tuple(p))
        length = math.sqrt(sum(c * c for c in normal)) or 1.0
        self.n.append(tuple(c / length for c in normal))
        return len(self.v)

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

    def lathe(self, profile, sides, axis="y", origin=(0, 0, 0)):
        """Turns `profile` ((height, radius) pairs, bottom to top) around an axis."""
        rings = []
        for k, (h, r) in enumerate(profile):
            # The profile's slope gives the normal's tilt along the axis.
            h0, r0 = profile[max(k - 1, 0)]
            h1, r1 = profile[min(k + 1, len(profile) - 1)]
            dh, dr = h1 - h0, r1 - r0
            ring = []
            for j in range(sides):
                a = 2 * math.pi * j / sides
                c, s = math.cos(a), math.sin(a)
                radial = (dh * c, -dr, dh * s)
                p = (r * c, h, r * s)
                ring.append(self.vertex(self.place(p, axis, origin), self.place(radial, axis)))
            rings.append(ring)
        for k in range(len(rings) - 1):
            for j in range(sides):
                a, b = rings[k][j], rings[k][(j + 1) % sides]
                c, d = rings[k + 1][(j + 1) % sides], rings[k + 1][j]
                self.quad(a, d, c, b)

    @staticmethod
    def place(p, axis, origin=(0, 0, 0)):
        x, y, z = p
        if axis == "z":  # the profile's height runs along +z
            x, y, z = x, -z, y
        return (x + origin[0], y + origin[1], z + origin[2])

    def write(self, name, comment):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
            out.write("# " + comment + "\n# Written by generate_weapon_models.py.\n")
            for p in self.v:
                out.write("v %.4f %.4f %.4f\n" % p)
            for n in self.n:
                out.write("vn %.4f %.4f %.4f\n" % n)
            for tri in self.f:
                out.write("f " + " ".join("%d//%d" % (i, i) for i in tri) + "\n")
        print("%s: %d triangles" % (name, len(self.f)))


def rounded(length, radius, steps, base=0.0):
    """A profile: a flat bottom, a straight side and a round nose."""
    side = length - radius
    profile = [(base, 0.0), (base, radius * 0.9), (base + 0.02 * length, radius)]
    profile.append((base + side, radius))
    for i in range(1, steps + 1):
        a = math.pi / 2 * i / steps
        profile.append((base + side + radius * math.sin(a), radius * math.cos(a) + 1e-4))
    return profile


def gun():
    m = Model()
    m.box((0, 0.07, 0.12), (0.1, 0.12, 0.34))             # the body
    m.box((0, 0.145, 0.1), (0.06, 0.03, 0.2))             # the sight rail
    m.box((0, -0.09, -0.005), (0.075, 0.2, 0.09))          # the grip
    m.box((0, -0.035, 0.085), (0.02, 0.07, 0.05))          # the trigger guard
    m.lathe([(0.29, 0.0), (0.29, 0.035), (0.5, 0.035), (0.5, 0.05), (0.54, 0.05),
             (0.54, 0.02), (0.52, 0.0)], 12, axis="z", origin=(0, 0.08, 0))  # barrel and muzzle
    m.write("Gun.obj", "A blaster, barrel along +z, grip down, held at the origin.")


def bat():
    m = Model()
    profile = [(0.0, 0.0), (0.0, 0.045), (0.03, 0.045), (0.04, 0.026), (0.3, 0.03),
               (0.55, 0.05), (0.8, 0.068), (0.9, 0.068), (0.94, 0.05), (0.95, 0.0)]
    m.lathe(profile, 14)
    m.write("Bat.obj", "A baseball bat along +y, knob at the origin.")


def bullet():
    m = Model()
    m.lathe(rounded(0.36, 0.09, 4, base=-0.18), 12)
    m.write("Bullet.obj", "A round-nosed slug along +y, nose up, centred on the origin.")


if __name__ == "__main__":
    gun()
    bat()
    bullet()
