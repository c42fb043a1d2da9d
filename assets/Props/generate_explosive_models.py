#!/usr/bin/env python3
"""Writes the explosive and breakable props' models and their palette beside this script.

Every model is one mesh drawn with one material, "Props/Materials/Explosives", whose texture is
a small palette (Textures/ExplosivePalette.png): each face takes its colour from one cell, so a
red barrel with a yellow-and-black hazard band is still one draw. Models are in metres, +y up.

- ExplosiveBarrel: a red oil drum (0.8 across, 1.1 tall, origin at its middle) with ribs, a
  hazard band of yellow and black stripes and a white warning diamond front and back.
  Its six fragments (BarrelStave0..3, BarrelLid, BarrelBottom), each centred on itself.
- Crate: a wooden crate (0.9 a side, origin at its middle) with a dark frame and a cross brace.
  Its six fragments: CratePlank0..5, the sides, each centred on itself.
- Tank: a big orange tank lying on two cradles (3 long, 1.6 across, origin at its middle on the
  ground line +0.9) with a hazard band. TankBomb: one bomb of the ring around it (black ball
  with a red band and a fuse), part of the tank's mesh. Its fragments: TankShell0..3 and
  TankEnd0..1.
- ExclamationPoint: the red "!" that pulses over an enemy carrying a bomb.

Run it again after a change and commit the outputs with it.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "generators", "content"))
import meshes  # noqa: E402
import pngfile  # noqa: E402

# Palette cells, left to right; a face's uv is the middle of its cell.
PALETTE = [
    ("red", (214, 38, 30)),
    ("yellow", (255, 206, 20)),
    ("black", (28, 28, 32)),
    ("rim", (150, 22, 18)),
    ("wood", (214, 160, 92)),
    ("wooddark", (132, 84, 42)),
    ("orange", (255, 132, 24)),
    ("white", (245, 245, 240)),
]
CELL = 16
CELLS = {name: i for i, (name, _) in enumerate(PALETTE)}


def uv_of(colour):
    i = CELLS[colour]
    return ((i + 0.5) / len(PALETTE), 0.5)


class Model(meshes.Mesh):
    def vertex(self, p, normal, colour):
        """A vertex whose uv picks `colour` from the palette."""
        self.t.append(uv_of(colour))
        return super().vertex(p, normal)

    def box(self, centre, size, colour, rot_y=0.0):
        cx, cy, cz = centre
        hx, hy, hz = (s / 2 for s in size)
        cs, sn = math.cos(rot_y), math.sin(rot_y)

        def turn(x, y, z):
            return (x * cs + z * sn, y, -x * sn + z * cs)

        for normal, u, w in meshes.BOX_FACES:
            corners = []
            for su, sw in meshes.BOX_CORNERS:
                local = tuple(h * (nn + su * uu + sw * ww)
                              for h, nn, uu, ww in zip((hx, hy, hz), normal, u, w))
                x, y, z = turn(*local)
                corners.append(self.vertex((cx + x, cy + y, cz + z), turn(*normal), colour))
            self.quad(*corners)

    def band(self, radius, y0, y1, segments, colour_of, a0=0.0, a1=2 * math.pi, axis="y",
             centre=(0, 0, 0), outward=True):
        """The side of a cylinder (or an arc of it) from y0 to y1; colour_of(i) per segment."""
        for i in range(segments):
            ta = a0 + (a1 - a0) * i / segments
            tb = a0 + (a1 - a0) * (i + 1) / segments
            colour = colour_of(i)
            quad = []
            for a, y in ((ta, y0), (tb, y0), (tb, y1), (ta, y1)):
                p, n = self._around(radius, a, y, axis, centre)
                quad.append(self.vertex(p, n if outward else tuple(-c for c in n), colour))
            # Going round the x axis turns the other way from going round y or z.
            if outward != (axis == "x"):
                self.quad(quad[0], quad[3], quad[2], quad[1])
            else:
                self.quad(*quad)

    def disc(self, radius, y, segments, colour, up=True, axis="y", centre=(0, 0, 0)):
        normal_sign = 1 if up else -1
        mid_p, _ = self._around(0.0, 0.0, y, axis, centre)
        n = self._axis_vector(axis, normal_sign)
        mid = self.vertex(mid_p, n, colour)
        ring = [self.vertex(self._around(radius, 2 * math.pi * i / segments, y, axis, centre)[0],
                            n, colour) for i in range(segments)]
        for i in range(segments):
            a, b = ring[i], ring[(i + 1) % segments]
            if up != (axis == "x"):
                self.tri(mid, b, a)
            else:
                self.tri(mid, a, b)

    def sphere(self, centre, radius, rings, segments, colour_of):
        cx, cy, cz = centre
        for r in range(rings):
            p0 = math.pi * r / rings - math.pi / 2
            p1 = math.pi * (r + 1) / rings - math.pi / 2
            colour = colour_of(r)
            for s in range(segments):
                t0 = 2 * math.pi * s / segments
                t1 = 2 * math.pi * (s + 1) / segments
                quad = []
                for p, t in ((p0, t0), (p0, t1), (p1, t1), (p1, t0)):
                    n = (math.cos(p) * math.cos(t), math.sin(p), math.cos(p) * math.sin(t))
                    quad.append(self.vertex((cx + n[0] * radius, cy + n[1] * radius,
                                             cz + n[2] * radius), n, colour))
                self.quad(quad[0], quad[3], quad[2], quad[1])

    @staticmethod
    def _axis_vector(axis, sign):
        return {"y": (0, sign, 0), "x": (sign, 0, 0), "z": (0, 0, sign)}[axis]

    @staticmethod
    def _around(radius, a, h, axis, centre):
        cx, cy, cz = centre
        c, s = math.cos(a) * radius, math.sin(a) * radius
        if axis == "y":
            return (cx + c, cy + h, cz + s), (math.cos(a), 0, math.sin(a))
        if axis == "x":  # lying along x
            return (cx + h, cy + c, cz + s), (0, math.cos(a), math.sin(a))
        return (cx + c, cy + s, cz + h), (math.cos(a), math.sin(a), 0)

    def shifted(self, offset):
        """The same model moved by -offset (to centre a fragment on itself)."""
        m = Model()
        m.n, m.t, m.f = self.n, self.t, self.f
        m.v = [tuple(a - b for a, b in zip(p, offset)) for p in self.v]
        return m

    def centre(self):
        lo = [min(p[i] for p in self.v) for i in range(3)]
        hi = [max(p[i] for p in self.v) for i in range(3)]
        return tuple((a + b) / 2 for a, b in zip(lo, hi)), tuple(b - a for a, b in zip(lo, hi))

    def write(self, name):
        return self.save(os.path.join(HERE, name + ".obj"),
                         ["Written by generate_explosive_models.py"])

SIZES = {}  # fragment name -> (centre, size), printed for the templates


def fragment(model, name):
    centre, size = model.centre()
    SIZES[name] = (centre, size)
    return model.shifted(centre).write(name)


# ---- barrel -------------------------------------------------------------------------------
BARREL_R, BARREL_H, SEG = 0.4, 1.1, 20


def barrel_side(m, a0=0.0, a1=2 * math.pi, segments=SEG):
    h = BARREL_H / 2
    red = lambda i: "red"  # noqa: E731
    stripes = lambda i: "yellow" if i % 2 == 0 else "black"  # noqa: E731
    m.band(BARREL_R, -h, -h + 0.06, segments, lambda i: "rim", a0, a1)
    m.band(BARREL_R, -h + 0.06, -0.12, segments, red, a0, a1)
    m.band(BARREL_R * 1.03, -0.12, 0.12, segments, stripes, a0, a1)
    m.band(BARREL_R, 0.12, h - 0.06, segments, red, a0, a1)
    m.band(BARREL_R, h - 0.06, h, segments, lambda i: "rim", a0, a1)
    # the inside, so a broken stave is not hollow from behind
    m.band(BARREL_R * 0.96, -h, h, segments, lambda i: "rim", a0, a1, outward=False)


def warning_diamond(m, z_sign):
    # A white diamond with a black core on the upper red, front (-z) and back.
    z = z_sign * (BARREL_R + 0.01)
    for size, colour, dz in ((0.15, "white", 0.0), (0.07, "black", 0.004)):
        y0 = 0.3
        pts = [(0, y0 + size), (size, y0), (0, y0 - size), (-size, y0)]
        n = (0, 0, z_sign)
        vs = [m.vertex((x, y, z + z_sign * dz), n, colour) for x, y in pts]
        if z_sign > 0:
            m.quad(vs[0], vs[1], vs[2], vs[3])
        else:
            m.quad(vs[3], vs[2], vs[1], vs[0])


def barrel():
    m = Model()
    barrel_side(m)
    m.disc(BARREL_R, BARREL_H / 2, SEG, "rim", up=True)
    m.disc(BARREL_R * 0.25, BARREL_H / 2 + 0.005, 8, "black", up=True)
    m.disc(BARREL_R, -BARREL_H / 2, SEG, "rim", up=False)
    warning_diamond(m, 1)
    warning_diamond(m, -1)
    print("ExplosiveBarrel", m.write("ExplosiveBarrel"), "triangles")
    for k in range(4):
        s = Model()
        barrel_side(s, k * math.pi / 2, (k + 1) * math.pi / 2, SEG // 4)
        print("BarrelStave%d" % k, fragment(s, "BarrelStave%d" % k))
    lid = Model()
    lid.disc(BARREL_R, BARREL_H / 2, SEG, "rim", up=True)
    lid.disc(BARREL_R, BARREL_H / 2 - 0.03, SEG, "rim", up=False)
    print("BarrelLid", fragment(lid, "BarrelLid"))
    bottom = Model()
    bottom.disc(BARREL_R, -BARREL_H / 2 + 0.03, SEG, "rim", up=True)
    bottom.disc(BARREL_R, -BARREL_H / 2, SEG, "rim", up=False)
    print("BarrelBottom", fragment(bottom, "BarrelBottom"))


# ---- crate --------------------------------------------------------------------------------
CRATE = 0.9


def crate_side(m, axis, sign):
    """One side of the crate: a plank panel with a dark frame and a diagonal brace."""
    h = CRATE / 2
    t = 0.06

    def place(u, v, w):  # u, v across the side, w out of it
        if axis == "x":
            return (sign * w, v, u)
        if axis == "z":
            return (u, v, sign * w)
        return (u, sign * w, v)

    def put_box(cu, cv, su, sv, sw, cw, colour, rot=0.0):
        c = place(cu, cv, cw)
        if axis == "x":
            size = (sw, sv, su)
        elif axis == "z":
            size = (su, sv, sw)
        else:
            size = (su, sw, sv)
        if rot and axis != "y":
            # the brace: a diagonal of short boxes from one corner to the other
            steps = 6
            span = (CRATE - 2 * t) * 0.92
            for i in range(steps):
                f = (i + 0.5) / steps - 0.5
                c2 = place(f * span, f * span * rot, cw)
                piece = span / steps * 1.5
                m.box(c2, (piece, 0.09, sw) if axis == "z" else (sw, 0.09, piece), colour)
            return
        m.box(c, size, colour)

    put_box(0, 0, CRATE - 2 * t, CRATE - 2 * t, 0.04, h - 0.03, "wood")
    for cu, cv, su, sv in ((0, h - t / 2, CRATE, t), (0, -h + t / 2, CRATE, t),
                           (h - t / 2, 0, t, CRATE - 2 * t), (-h + t / 2, 0, t, CRATE - 2 * t)):
        put_box(cu, cv, su, sv, t, h - t / 2, "wooddark")
    if axis != "y":
        put_box(0, 0, CRATE - 2 * t, 0.09, 0.03, h + 0.01, "wooddark", rot=1 if sign > 0 else -1)


def crate():
    m = Model()
    sides = [("x", 1), ("x", -1), ("z", 1), ("z", -1), ("y", 1), ("y", -1)]
    for axis, sign in sides:
        crate_side(m, axis, sign)
    print("Crate", m.write("Crate"), "triangles")
    for k, (axis, sign) in enumerate(sides):
        s = Model()
        crate_side(s, axis, sign)
        print("CratePlank%d" % k, fragment(s, "CratePlank%d" % k))


# ---- tank ---------------------------------------------------------------------------------
TANK_R, TANK_L, TSEG = 0.8, 3.0, 24
# The ring of bombs on the ground round the tank, in the order the chain sets them off; the
# template puts one ExplosionBehaviour at each (the bombs are part of the tank's one mesh).
TANK_BOMBS = [(-1.9, -0.6, 0.0), (-0.9, -0.6, -1.15), (0.9, -0.6, -1.15), (1.9, -0.6, 0.0),
              (0.9, -0.6, 1.15), (-0.9, -0.6, 1.15)]


def tank_shell(m, a0=0.0, a1=2 * math.pi, segments=TSEG):
    h = TANK_L / 2
    steel = lambda i: "orange"  # noqa: E731
    stripes = lambda i: "yellow" if i % 2 == 0 else "black"  # noqa: E731
    m.band(TANK_R, -h, -0.25, segments, steel, a0, a1, axis="x")
    m.band(TANK_R * 1.02, -0.25, 0.25, segments, stripes, a0, a1, axis="x")
    m.band(TANK_R, 0.25, h, segments, steel, a0, a1, axis="x")
    m.band(TANK_R * 0.96, -h, h, segments, lambda i: "black", a0, a1, axis="x", outward=False)


def tank_end(m, sign):
    h = TANK_L / 2
    m.disc(TANK_R, sign * h, TSEG, "red", up=sign > 0, axis="x")
    m.disc(TANK_R, sign * (h - 0.04), TSEG, "black", up=sign < 0, axis="x")


def tank():
    m = Model()
    tank_shell(m)
    tank_end(m, 1)
    tank_end(m, -1)
    # the cradles it lies on, down to the ground 0.9 below its axis
    for x in (-0.9, 0.9):
        m.box((x, -0.75, 0), (0.2, 0.3, 1.4), "black")
    # the warning plate on the front
    m.box((0, 0.35, -TANK_R * 0.93), (0.7, 0.34, 0.04), "yellow")
    m.box((0, 0.35, -TANK_R * 0.95), (0.12, 0.22, 0.02), "black")
    for at in TANK_BOMBS:
        tank_bomb(m, at)
    print("Tank", m.write("Tank"), "triangles")
    for k in range(4):
        s = Model()
        tank_shell(s, k * math.pi / 2, (k + 1) * math.pi / 2, TSEG // 4)
        print("TankShell%d" % k, fragment(s, "TankShell%d" % k))
    for k, sign in enumerate((1, -1)):
        s = Model()
        tank_end(s, sign)
        print("TankEnd%d" % k, fragment(s, "TankEnd%d" % k))


def tank_bomb(m, at):
    """A black bomb with a red band and a yellow fuse, resting at `at`."""
    x, y, z = at
    m.sphere(at, 0.3, 6, 10, lambda r: "red" if r == 3 else "black")
    m.box((x, y + 0.33, z), (0.1, 0.1, 0.1), "orange")
    m.box((x + 0.03, y + 0.42, z), (0.035, 0.12, 0.035), "yellow")


def exclamation_point():
    """The red "!" over a bomb carrier's head: a bar tapering down and a dot, 0.5 tall."""
    m = Model()
    m.box((0, 0.12, 0), (0.11, 0.3, 0.06), "red")
    m.box((0, -0.04, 0), (0.07, 0.04, 0.06), "red")
    m.box((0, -0.16, 0), (0.1, 0.1, 0.06), "red")
    print("ExclamationPoint", m.write("ExclamationPoint"), "triangles")


def palette():
    width = CELL * len(PALETTE)
    row = []
    for _, colour in PALETTE:
        row += [colour + (255,)] * CELL
    os.makedirs(os.path.join(HERE, "Textures"), exist_ok=True)
    pngfile.write_rgba(os.path.join(HERE, "Textures", "ExplosivePalette.png"), width, CELL,
                       [row] * CELL)


if __name__ == "__main__":
    palette()
    barrel()
    crate()
    tank()
    exclamation_point()
    for name, (centre, size) in SIZES.items():
        print("%-14s centre %s size %s" % (name, tuple(round(c, 3) for c in centre),
                                           tuple(round(s, 3) for s in size)))
