#!/usr/bin/env python3
"""Writes the area props' models beside this script (.obj, one mesh per material):

- JectorTank, JectorNozzle: a sprayer, a squat tank on a foot plate with two bands and a domed
  top, and its pipe rising from the dome and bending forward (+z) into a flared nozzle with a
  valve wheel. The fire and ice sprayers share them and differ by material.
- BlackHolePedestal, BlackHoleOrb: a cage for a black hole, a column on a foot with a ring
  around its head holding a glowing orb. The origin is the orb's centre, 1.6 above the floor,
  so the hole opens where the orb sits.
- LampShade, LampChain, LampBulb: a big hanging lamp, a wide shade, the chain rising 6 units
  above it, and the bulb under the shade. The origin is the shade's middle.
- LampShard: one broken piece of the shade (a bent plate), used several times.
- CrackHalf, CrackGlow: one half of a cracked floor slab, 3 wide, 4 deep, 0.5 thick, with a
  jagged edge at its inner side, and the glowing seam strip along that edge. The other half is
  the same mesh turned half a turn about the vertical.

The engine's .obj reader mirrors x (file x = -world x); every shape here that is not symmetric
about x = 0 is written with that in mind. Run it again after a change and commit the .obj
files with it.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "generators", "content"))
import meshes  # noqa: E402


class Model(meshes.Mesh):
    def lathe(self, profile, segments, centre=(0, 0, 0), axis="y", caps=True):
        """A solid of revolution: `profile` is a list of (radius, height) from bottom to top."""
        cx, cy, cz = centre

        def place(r, h, a):
            x, z = r * math.cos(a), r * math.sin(a)
            if axis == "y":
                return (cx + x, cy + h, cz + z)
            return (cx + x, cy + z, cz + h)  # along +z

        def direction(dx, dh, a):
            x, z = dx * math.cos(a), dx * math.sin(a)
            return (x, dh, z) if axis == "y" else (x, z, dh)

        for k in range(len(profile) - 1):
            (r0, h0), (r1, h1) = profile[k], profile[k + 1]
            # Outward normal of this band: perpendicular to the profile segment.
            nr, nh = h1 - h0, r0 - r1
            ring0, ring1 = [], []
            for i in range(segments):
                a = 2 * math.pi * i / segments
                ring0.append(self.vertex(place(r0, h0, a), direction(nr, nh, a)))
                ring1.append(self.vertex(place(r1, h1, a), direction(nr, nh, a)))
            for i in range(segments):
                j = (i + 1) % segments
                self.quad(ring0[i], ring0[j], ring1[j], ring1[i])
        if not caps:
            return
        for (r, h), sign in ((profile[0], -1), (profile[-1], 1)):
            if r <= 1e-6:
                continue
            normal = direction(0, sign, 0)
            mid = self.vertex(place(0, h, 0), normal)
            ring = [self.vertex(place(r, h, 2 * math.pi * i / segments), normal)
                    for i in range(segments)]
            for i in range(segments):
                j = (i + 1) % segments
                if sign > 0:
                    self.tri(mid, ring[j], ring[i])
                else:
                    self.tri(mid, ring[i], ring[j])

    def torus(self, centre, radius, tube, segments, sides, plane="xz"):
        """A ring lying in `plane` (the lamp and sprayer rings are wound this way round)."""
        swaps = {"xz": lambda x, y, z: (x, z, y), "xy": lambda x, y, z: (x, y, z),
                 "yz": lambda x, y, z: (z, x, y)}
        self.placed_torus(centre, radius, tube, segments, sides, swaps[plane], flip=True)

    def sphere(self, centre, radius, rings, segments):
        profile = [(radius * math.sin(math.pi * k / rings), -radius * math.cos(math.pi * k / rings))
                   for k in range(rings + 1)]
        self.lathe(profile, segments, centre, caps=False)

    def prism_xz(self, outline, y0, y1):
        """The polygon `outline` of (x, z) points, counter-clockwise seen from above, from y0
        to y1; fanned from its mean point."""
        mx = sum(p[0] for p in outline) / len(outline)
        mz = sum(p[1] for p in outline) / len(outline)
        for y, normal in ((y0, (0, -1, 0)), (y1, (0, 1, 0))):
            centre = self.vertex((mx, y, mz), normal)
            ring = [self.vertex((x, y, z), normal) for x, z in outline]
            for k in range(len(ring)):
                a, b = ring[k], ring[(k + 1) % len(ring)]
                self.tri(centre, b, a) if y == y1 else self.tri(centre, a, b)
        for k in range(len(outline)):
            (x0, z0), (x1, z1) = outline[k], outline[(k + 1) % len(outline)]
            normal = (z0 - z1, 0, x1 - x0)
            self.quad(self.vertex((x0, y0, z0), normal), self.vertex((x0, y1, z0), normal),
                      self.vertex((x1, y1, z1), normal), self.vertex((x1, y0, z1), normal))

    def write(self, name, comment):
        count = self.save(os.path.join(HERE, name + ".obj"), [comment, meshes.written_by(__file__)])
        print("%s: %d triangles" % (name, count))

def jector():
    tank = Model()
    tank.box((0, 0.05, 0), (0.95, 0.1, 0.95))
    tank.lathe([(0.36, 0.1), (0.36, 1.05), (0.3, 1.2), (0.14, 1.3)], 18)
    tank.torus((0, 0.35, 0), 0.37, 0.035, 18, 6)
    tank.torus((0, 0.85, 0), 0.37, 0.035, 18, 6)
    tank.write("JectorTank", "A sprayer's tank on its foot plate, standing on y = 0.")
    nozzle = Model()
    nozzle.lathe([(0.08, 1.25), (0.08, 1.5)], 10)
    nozzle.lathe([(0.08, -0.08), (0.08, 0.62), (0.11, 0.64), (0.2, 0.92)], 12,
                 centre=(0, 1.5, 0), axis="z")
    nozzle.torus((0, 1.5, 0.3), 0.13, 0.025, 12, 5, plane="xy")
    nozzle.write("JectorNozzle", "A sprayer's pipe and flared nozzle, pointing along +z.")


def black_hole():
    pedestal = Model()
    pedestal.lathe([(0.55, -1.6), (0.55, -1.45), (0.22, -1.35), (0.16, -0.7), (0.3, -0.5)], 16)
    pedestal.torus((0, 0, 0), 0.6, 0.07, 20, 6, plane="xy")
    pedestal.torus((0, 0, 0), 0.6, 0.07, 20, 6, plane="yz")
    pedestal.write("BlackHolePedestal", "A column with a double ring around its head; origin at the ring's centre.")
    orb = Model()
    orb.sphere((0, 0, 0), 0.45, 8, 14)
    orb.write("BlackHoleOrb", "The orb held in the black-hole cage's rings.")


def lamp():
    shade = Model()
    shade.lathe([(0.2, 0.45), (0.35, 0.35), (1.0, -0.15), (1.1, -0.3), (1.05, -0.35)], 20,
                caps=False)
    shade.lathe([(0.12, 0.45), (0.12, 0.6)], 8)
    shade.write("LampShade", "A wide lamp shade, open below; origin at its middle.")
    chain = Model()
    y = 0.6
    k = 0
    while y < 6.6:
        # Links alternate between the two upright planes.
        # Links alternate between the two upright planes.
        chain.torus((0, y + 0.2, 0), 0.17, 0.04, 6, 3, plane="xy" if k % 2 == 0 else "yz")
        y += 0.38
        k += 1
    chain.write("LampChain", "The chain the lamp hangs from, rising 6 units above the shade.")
    bulb = Model()
    bulb.sphere((0, -0.15, 0), 0.28, 6, 12)
    bulb.write("LampBulb", "The bulb under the shade.")
    shard = Model()
    shard.prism_xz([(-0.35, -0.25), (0.4, -0.2), (0.3, 0.3), (-0.25, 0.2)], -0.04, 0.04)
    shard.write("LampShard", "A broken piece of the shade.")


def crack():
    # The inner edge zigzags along z; the slab spans file x from 0 to 3 (world x 0 to -3:
    # the reader mirrors x), so as loaded it is the left half with its jagged edge at x = 0.
    zig = [(0.0, -2.0), (0.18, -1.4), (-0.12, -0.8), (0.2, -0.2), (-0.1, 0.45), (0.16, 1.1),
           (-0.14, 1.6), (0.0, 2.0)]
    outline = [(3.0, -2.0), (3.0, 2.0)] + list(reversed(zig))
    # Counter-clockwise from above in file coordinates.
    half = Model()
    half.prism_xz(list(reversed(outline)), -0.5, 0.0)
    half.write("CrackHalf", "One half of a cracked floor slab, its jagged edge at x = 0.")
    glow = Model()
    for (x0, z0), (x1, z1) in zip(zig, zig[1:]):
        # A thin raised strip along each leg of the zigzag.
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        length = math.hypot(x1 - x0, z1 - z0)
        angle = math.atan2(x1 - x0, z1 - z0)
        c, s = math.cos(angle), math.sin(angle)
        w = 0.09
        pts = [(-w, -length / 2), (w, -length / 2), (w, length / 2), (-w, length / 2)]
        glow.prism_xz([(cx + px * c + pz * s, cz - px * s + pz * c) for px, pz in pts], -0.45, 0.02)
    glow.write("CrackGlow", "The glowing seam along the slab's jagged edge.")


if __name__ == "__main__":
    jector()
    black_hole()
    lamp()
    crack()
