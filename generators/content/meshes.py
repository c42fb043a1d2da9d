"""Mesh building and .obj writing for the model generators (standard library only).

A Mesh gathers flat-shaded triangles: every vertex carries its own position and unit normal
(and, when the mesh has a palette, a uv), and vertices are numbered from 1 as in the file.
Mesh.save writes the .obj the game loads, so every generated model has the same layout:
comment lines, then v, vt, vn and f records with positions and normals to four places.

The scripts beside the models subclass Mesh with the shapes only they need; the common ones
live here: an axis-aligned box, a torus round a chosen axis, and the vector helpers.
"""
import math
import os


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    """a scaled to unit length; a zero vector stays zero."""
    length = math.sqrt(sum(c * c for c in a)) or 1.0
    return tuple(c / length for c in a)


def circle(radius, count, phase=0.0):
    """count points round a circle about the origin, counter-clockwise from angle `phase`."""
    return [(radius * math.cos(phase + 2 * math.pi * k / count),
             radius * math.sin(phase + 2 * math.pi * k / count)) for k in range(count)]


# The six faces of an axis-aligned box: outward normal and the two axes across it, ordered so
# that the corners (-1,-1), (1,-1), (1,1), (-1,1) go counter-clockwise seen from outside.
BOX_FACES = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (0, 1, 0), (1, 0, 0))]
BOX_CORNERS = ((-1, -1), (1, -1), (1, 1), (-1, 1))


class Mesh:
    def __init__(self):
        self.v = []  # positions
        self.n = []  # unit normals
        self.t = []  # uvs, only for a mesh that takes its colours from a palette
        self.f = []  # triangles, counter-clockwise seen from outside

    def vertex(self, p, normal):
        self.v.append(tuple(p))
        self.n.append(norm(normal))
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
        for normal, u, w in BOX_FACES:
            corners = []
            for su, sw in BOX_CORNERS:
                p = tuple(c + h * (nn + su * uu + sw * ww)
                          for c, h, nn, uu, ww in zip((cx, cy, cz), (hx, hy, hz), normal, u, w))
                corners.append(self.vertex(p, normal))
            self.quad(*corners)

    def torus(self, centre, radius, tube, segments, sides, axis="z"):
        """A ring round `axis` through `centre`, its faces outward."""
        # Cyclic swaps only, so the faces keep their winding.
        swaps = {"z": lambda x, y, z: (x, y, z), "x": lambda x, y, z: (z, x, y),
                 "y": lambda x, y, z: (y, z, x)}
        self.placed_torus(centre, radius, tube, segments, sides, swaps[axis])

    def placed_torus(self, centre, radius, tube, segments, sides, place, flip=False):
        """A ring built round z and moved by `place` (which maps (x, y, z) to the ring's axes)
        to `centre`; flip winds its faces the other way round."""
        grid = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            row = []
            for j in range(sides):
                b = 2 * math.pi * j / sides
                r = radius + tube * math.cos(b)
                p = place(r * math.cos(a), r * math.sin(a), tube * math.sin(b))
                n = place(math.cos(a) * math.cos(b), math.sin(a) * math.cos(b), math.sin(b))
                row.append(self.vertex(add(centre, p), n))
            grid.append(row)
        for i in range(segments):
            for j in range(sides):
                a, b = grid[i][j], grid[(i + 1) % segments][j]
                c, d = grid[(i + 1) % segments][(j + 1) % sides], grid[i][(j + 1) % sides]
                if flip:
                    self.quad(a, d, c, b)
                else:
                    self.quad(a, b, c, d)

    def save(self, path, comments, mirror_x=False):
        """Writes the mesh to `path` under the given comment lines; returns its triangle count.

        mirror_x writes x negated and every triangle turned round, for parts modelled in the
        game's left-handed axes (the file is right-handed)."""
        sx = -1 if mirror_x else 1
        with open(path, "w", encoding="utf-8") as out:
            for line in comments:
                out.write("# " + line + "\n")
            for x, y, z in self.v:
                out.write("v %.4f %.4f %.4f\n" % (sx * x, y, z))
            for uv in self.t:
                out.write("vt %.4f %.4f\n" % uv)
            for x, y, z in self.n:
                out.write("vn %.4f %.4f %.4f\n" % (sx * x, y, z))
            record = "%d/%d/%d" if self.t else "%d//%d"
            for tri in self.f:
                ids = reversed(tri) if mirror_x else tri
                out.write("f " + " ".join(record % ((i,) * record.count("%")) for i in ids) + "\n")
        return len(self.f)


def written_by(script):
    """The comment line that names the generator a model came from."""
    return "Written by %s." % os.path.basename(script)
