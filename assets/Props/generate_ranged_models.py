#!/usr/bin/env python3
"""Writes the models of the gun, the catapult and the wind machine beside this script.

Every part that moves on its own is its own mesh (one draw); still parts are merged. Sizes are
in metres, each model in the frame of the object that carries it:

- RangedGun.obj: the turret gun. Barrel along +y, the spin axis +z (the mount turns the gun so
  +z is up and +y faces the heroine): a boxy receiver, a thick shroud, the barrel with a muzzle
  ring, a drum magazine on top and two grips at the back.
- RangedTripod.obj: the gun's stand, y up: a post and three splayed legs.
- RangedHintRing.obj: the pulsing ring round the gun that says "shoot here", in the x-y plane.
- CatapultPlank.obj: the throwing board, hinged at z = 0 and reaching to +z: three slats on
  two battens.
- CatapultBase.obj: the hinge block under the board's back end and the lever's foot.
- CatapultLever.obj: the lever arm, from its pivot up +y.
- WindHousing.obj: the machine's body, fans blowing along +x: a cabinet on feet with two
  bearings on its face.
- WindFan.obj: one fan, axis +z: a hub and four broad blades in a round cowl.

Run it again after a change and commit the .obj files with it.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "generators", "content"))
import meshes  # noqa: E402
from meshes import add, cross, mul, norm, sub  # noqa: E402


class Model(meshes.Mesh):
    def face(self, corners, normal):
        """A flat convex polygon, corners counter-clockwise seen from the normal's side."""
        ids = [self.vertex(p, normal) for p in corners]
        for i in range(1, len(ids) - 1):
            self.tri(ids[0], ids[i], ids[i + 1])

    def frame_box(self, centre, ax, ay, az):
        """A box with half-axes ax, ay, az (vectors) about centre; flat faces."""
        c = centre
        for axis, u, w in ((ax, ay, az), (ay, az, ax), (az, ax, ay)):
            for s in (1, -1):
                mid = add(c, mul(axis, s))
                uu, ww = (u, w) if s > 0 else (w, u)
                corners = [add(add(mid, mul(uu, -1)), mul(ww, -1)), add(add(mid, uu), mul(ww, -1)),
                           add(add(mid, uu), ww), add(add(mid, mul(uu, -1)), ww)]
                self.face(corners, mul(axis, s))

    def box_between(self, lo, hi):
        """An axis-aligned box from corner `lo` to corner `hi`."""
        c = mul(add(lo, hi), 0.5)
        h = mul(sub(hi, lo), 0.5)
        self.frame_box(c, (h[0], 0, 0), (0, h[1], 0), (0, 0, h[2]))

    def beam(self, a, b, width, depth=None):
        """A square beam from point a to point b."""
        depth = depth or width
        axis = sub(b, a)
        d = norm(axis)
        helper = (0, 1, 0) if abs(d[1]) < 0.9 else (1, 0, 0)
        u = norm(cross(d, helper))
        w = norm(cross(d, u))
        self.frame_box(mul(add(a, b), 0.5), mul(axis, 0.5), mul(u, width / 2), mul(w, depth / 2))

    def cylinder(self, a, b, radius, segments=16, caps=True):
        axis = sub(b, a)
        d = norm(axis)
        helper = (0, 1, 0) if abs(d[1]) < 0.9 else (1, 0, 0)
        u = norm(cross(d, helper))
        w = cross(d, u)
        ring = []
        for i in range(segments):
            t = 2 * math.pi * i / segments
            ring.append(add(mul(u, math.cos(t)), mul(w, math.sin(t))))
        for i in range(segments):
            r0, r1 = ring[i], ring[(i + 1) % segments]
            p = [add(a, mul(r0, radius)), add(a, mul(r1, radius)),
                 add(b, mul(r1, radius)), add(b, mul(r0, radius))]
            ids = [self.vertex(p[0], r0), self.vertex(p[1], r1), self.vertex(p[2], r1),
                   self.vertex(p[3], r0)]
            self.tri(ids[0], ids[1], ids[2])
            self.tri(ids[0], ids[2], ids[3])
        if caps:
            self.face([add(b, mul(r, radius)) for r in ring], d)
            self.face([add(a, mul(r, radius)) for r in reversed(ring)], mul(d, -1))

    def write(self, name, comment):
        count = self.save(os.path.join(HERE, name), [comment, meshes.written_by(__file__)])
        print(name, count, "triangles")

def gun():
    m = Model()
    m.box_between((-0.17, -0.42, -0.17), (0.17, 0.38, 0.17))           # receiver
    m.cylinder((0, 0.38, 0), (0, 0.95, 0), 0.13, 16)           # shroud
    m.cylinder((0, 0.95, 0), (0, 1.55, 0), 0.075, 12)          # barrel
    m.cylinder((0, 1.45, 0), (0, 1.6, 0), 0.12, 12)            # muzzle ring
    m.cylinder((-0.12, 0.05, 0.36), (0.12, 0.05, 0.36), 0.2, 16)  # drum magazine
    m.box_between((-0.05, -0.05, 0.17), (0.05, 0.15, 0.2))             # drum neck
    m.beam((-0.17, -0.42, 0), (-0.28, -0.62, -0.02), 0.07)     # grips
    m.beam((0.17, -0.42, 0), (0.28, -0.62, -0.02), 0.07)
    m.cylinder((0, 0, -0.28), (0, 0, -0.17), 0.12, 12)         # pivot under the receiver
    m.write("RangedGun.obj", "A turret gun, barrel along +y, turning about +z.")


def tripod():
    m = Model()
    m.cylinder((0, 0.45, 0), (0, 0.9, 0), 0.07, 10)
    for k in range(3):
        a = 2 * math.pi * k / 3 + math.pi / 2
        m.beam((0, 0.5, 0), (0.62 * math.cos(a), 0.0, 0.62 * math.sin(a)), 0.07)
    m.write("RangedTripod.obj", "The gun's tripod, y up.")


def hint_ring():
    m = Model()
    m.torus((0, 0, 0), 0.62, 0.05, 28, 6, axis="z")
    m.write("RangedHintRing.obj", "A ring in the x-y plane that marks where to shoot.")


def plank():
    m = Model()
    for i, x in enumerate((-0.95, 0.0, 0.95)):
        m.box_between((x - 0.44, 0.0, 0.0), (x + 0.44, 0.14, 3.4))     # slats
    for z in (0.35, 3.0):
        m.box_between((-1.4, -0.1, z - 0.12), (1.4, 0.0, z + 0.12))    # battens
    m.box_between((-1.4, 0.14, 3.25), (1.4, 0.34, 3.4))                # lip at the far end
    m.write("CatapultPlank.obj", "The catapult's board, hinged at z = 0, reaching to +z.")


def catapult_base():
    m = Model()
    m.box_between((-1.5, 0.0, -0.35), (1.5, 0.12, 0.05))               # sill under the hinge
    m.cylinder((-1.45, 0.14, -0.15), (1.45, 0.14, -0.15), 0.09, 12)  # hinge pin
    m.box_between((1.6, 0.0, -0.45), (2.1, 0.5, 0.15))                 # lever foot block
    m.write("CatapultBase.obj", "The catapult's hinge sill and the lever's foot.")


def lever():
    m = Model()
    m.beam((0, 0, 0), (0, 1.15, 0), 0.1)
    m.cylinder((-0.1, 0, 0), (0.1, 0, 0), 0.08, 10)
    m.write("CatapultLever.obj", "The catapult's lever arm, from its pivot up +y.")


def housing():
    m = Model()
    m.box_between((-0.55, 0.25, -1.35), (0.35, 2.15, 1.35))            # cabinet
    for z in (-1.1, 1.1):
        m.box_between((-0.5, 0.0, z - 0.15), (0.3, 0.25, z + 0.15))    # feet
    for y, z in ((1.2, -0.68), (1.2, 0.68)):
        m.cylinder((0.35, y, z), (0.6, y, z), 0.1, 8)          # rotor bearings
    m.box_between((-0.4, 2.15, -0.3), (0.2, 2.3, 0.3))                 # lamp seat
    m.write("WindHousing.obj", "The wind machine's cabinet, blowing along +x.")


def rotor():
    m = Model()
    m.torus((0, 0, 0), 0.62, 0.06, 24, 6)                     # the cowl round the blades
    m.cylinder((0, 0, -0.08), (0, 0, 0.12), 0.13, 12)
    for k in range(4):
        a = 2 * math.pi * k / 4
        d = (math.cos(a), math.sin(a), 0)
        side = (-math.sin(a), math.cos(a), 0)
        # A broad blade twisted 25 degrees out of the rotor's plane.
        tilt = math.radians(25)
        across = add(mul(side, 0.17 * math.cos(tilt)), (0, 0, 0.17 * math.sin(tilt)))
        thick = mul(norm(cross(d, across)), 0.02)
        m.frame_box(mul(d, 0.36), mul(d, 0.24), across, thick)
    m.write("WindFan.obj", "One rotor of the wind machine, axis +z.")


if __name__ == "__main__":
    gun()
    tripod()
    hint_ring()
    plank()
    catapult_base()
    lever()
    housing()
    rotor()
