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
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "generators", "content"))
import meshes  # noqa: E402


class Model(meshes.Mesh):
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
        count = self.save(os.path.join(HERE, name), [comment, meshes.written_by(__file__)])
        print("%s: %d triangles" % (name, count))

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
