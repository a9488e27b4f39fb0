"""Small mesh-building kit for the Vorlan model generator.

Meshes are lists of vertices (position, normal, uv) and triangles. Every
triangle is wound so that it is clockwise when seen from the side its normal
points to, which is the front face for the game's renderer (counter-clockwise
faces are culled). In numbers: (b - a) x (c - a) points along the normal.

The writer produces the engine's text mesh format (.zemt): one "@mesh" line
per mesh with the layout POSITION NORMAL UV0, then "@vertices" and "@indices"
sections. The reader here is only for the generator's own checks.
"""

import math

import numpy as np


class Mesh:
    """One named mesh: growing arrays of vertices and triangles."""

    def __init__(self):
        self.positions = []
        self.normals = []
        self.uvs = []
        self.triangles = []

    def vertex(self, position, normal, uv=(0.0, 0.0)):
        n = np.asarray(normal, dtype=float)
        length = np.linalg.norm(n)
        if length > 0.0:
            n = n / length
        self.positions.append(np.asarray(position, dtype=float))
        self.normals.append(n)
        self.uvs.append(np.asarray(uv, dtype=float))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        """Adds a triangle, turned so that it faces along its vertices' normals."""
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        face = np.cross(pb - pa, pc - pa)
        if np.linalg.norm(face) < 1e-12:
            return  # degenerate: nothing to draw
        wanted = self.normals[a] + self.normals[b] + self.normals[c]
        if np.dot(face, wanted) < 0.0:
            b, c = c, b
        self.triangles.append((a, b, c))

    def quad(self, a, b, c, d):
        """Two triangles over the quad a-b-c-d (in order around it)."""
        self.triangle(a, b, c)
        self.triangle(a, c, d)

    def append(self, other):
        base = len(self.positions)
        self.positions += other.positions
        self.normals += other.normals
        self.uvs += other.uvs
        self.triangles += [(a + base, b + base, c + base) for a, b, c in other.triangles]
        return self

    def transformed(self, fn_point, fn_normal):
        out = Mesh()
        out.positions = [np.asarray(fn_point(p), dtype=float) for p in self.positions]
        out.normals = []
        for n in self.normals:
            m = np.asarray(fn_normal(n), dtype=float)
            out.normals.append(m / max(np.linalg.norm(m), 1e-12))
        out.uvs = list(self.uvs)
        out.triangles = list(self.triangles)
        # A mirror flips the winding; re-orient every triangle against its normals.
        fixed = []
        for a, b, c in out.triangles:
            pa, pb, pc = out.positions[a], out.positions[b], out.positions[c]
            face = np.cross(pb - pa, pc - pa)
            if np.dot(face, out.normals[a] + out.normals[b] + out.normals[c]) < 0.0:
                b, c = c, b
            fixed.append((a, b, c))
        out.triangles = fixed
        return out

    def bounds(self):
        p = np.array(self.positions)
        return p.min(axis=0), p.max(axis=0)


def grid(mesh, rows, cols, fn):
    """A (rows+1) x (cols+1) vertex grid; fn(i, j) -> (position, normal, uv)."""
    index = [[mesh.vertex(*fn(i, j)) for j in range(cols + 1)] for i in range(rows + 1)]
    for i in range(rows):
        for j in range(cols):
            mesh.quad(index[i][j], index[i][j + 1], index[i + 1][j + 1], index[i + 1][j])
    return index


def lathe(profile, segments, v_scale=1.0, u_repeat=1.0, axis_offset=(0.0, 0.0)):
    """Surface of revolution about the y axis.

    profile: list of (radius, y) from one end to the other. Normals come from
    the profile's slope so that rounded shapes shade smoothly.
    """
    mesh = Mesh()
    pts = [(float(r), float(y)) for r, y in profile]
    # Length along the profile, for the v texture coordinate.
    lengths = [0.0]
    for k in range(1, len(pts)):
        lengths.append(lengths[-1] + math.hypot(pts[k][0] - pts[k - 1][0], pts[k][1] - pts[k - 1][1]))

    def profile_normal(k):
        a = pts[max(k - 1, 0)]
        b = pts[min(k + 1, len(pts) - 1)]
        dr, dy = b[0] - a[0], b[1] - a[1]
        # Outward normal of the profile curve in the (r, y) plane.
        nr, ny = dy, -dr
        length = math.hypot(nr, ny)
        if length == 0.0:
            return 1.0, 0.0
        nr, ny = nr / length, ny / length
        if nr < 0.0 or (nr == 0.0 and ny * (b[1] - a[1]) > 0):
            nr, ny = -nr, -ny
        return nr, ny

    ox, oz = axis_offset

    def fn(k, j):
        r, y = pts[k]
        theta = 2.0 * math.pi * j / segments
        c, s = math.cos(theta), math.sin(theta)
        nr, ny = profile_normal(k)
        return ((ox + r * c, y, oz + r * s), (nr * c, ny, nr * s),
                (u_repeat * j / segments, lengths[k] * v_scale))

    grid(mesh, len(pts) - 1, segments, fn)
    return mesh


def disk(radius, y, segments, facing_up, inner_radius=0.0, uv_scale=None):
    """A flat disk (or ring) in the plane y, facing +y or -y."""
    mesh = Mesh()
    normal = (0.0, 1.0 if facing_up else -1.0, 0.0)
    scale = uv_scale if uv_scale is not None else 0.5 / max(radius, 1e-6)

    def uv(x, z):
        return (0.5 + x * scale, 0.5 + z * scale)

    if inner_radius <= 0.0:
        centre = mesh.vertex((0.0, y, 0.0), normal, uv(0.0, 0.0))
        ring = []
        for j in range(segments):
            t = 2.0 * math.pi * j / segments
            x, z = radius * math.cos(t), radius * math.sin(t)
            ring.append(mesh.vertex((x, y, z), normal, uv(x, z)))
        for j in range(segments):
            mesh.triangle(centre, ring[j], ring[(j + 1) % segments])
    else:
        outer, inner = [], []
        for j in range(segments):
            t = 2.0 * math.pi * j / segments
            c, s = math.cos(t), math.sin(t)
            outer.append(mesh.vertex((radius * c, y, radius * s), normal, uv(radius * c, radius * s)))
            inner.append(mesh.vertex((inner_radius * c, y, inner_radius * s), normal,
                                     uv(inner_radius * c, inner_radius * s)))
        for j in range(segments):
            k = (j + 1) % segments
            mesh.quad(outer[j], outer[k], inner[k], inner[j])
    return mesh


def sphere(centre, radii, rings, segments):
    """UV sphere (or ellipsoid with radii (rx, ry, rz)); u around y, v from top to bottom."""
    mesh = Mesh()
    cx, cy, cz = centre
    rx, ry, rz = radii

    def fn(i, j):
        phi = math.pi * i / rings
        theta = 2.0 * math.pi * j / segments
        d = (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))
        p = (cx + rx * d[0], cy + ry * d[1], cz + rz * d[2])
        n = (d[0] / rx, d[1] / ry, d[2] / rz)
        return p, n, (j / segments, i / rings)

    # Poles: a grid with collapsed rows gives degenerate triangles, which
    # Mesh.triangle drops, so the pole caps come out as proper fans.
    grid(mesh, rings, segments, fn)
    return mesh


def capsule(a, b, radius, rings=8, segments=16):
    """A capsule between points a and b (a sphere-swept segment)."""
    a = np.asarray(a, dtype=float)
    b = np.asarray(b, dtype=float)
    axis = b - a
    length = np.linalg.norm(axis)
    axis = axis / length
    helper = np.array([1.0, 0.0, 0.0]) if abs(axis[0]) < 0.9 else np.array([0.0, 0.0, 1.0])
    side1 = np.cross(axis, helper)
    side1 /= np.linalg.norm(side1)
    side2 = np.cross(axis, side1)
    mesh = Mesh()
    half = rings
    total = 2 * half + 1

    def fn(i, j):
        theta = 2.0 * math.pi * j / segments
        if i <= half:
            phi = (math.pi / 2.0) * i / half  # top hemisphere around b
            base = b
        else:
            phi = math.pi / 2.0 + (math.pi / 2.0) * (i - half - 1) / half
            base = a
        ring = math.sin(phi)
        d = axis * math.cos(phi) + ring * (side1 * math.cos(theta) + side2 * math.sin(theta))
        return base + radius * d, d, (j / segments, i / total)

    grid(mesh, total, segments, fn)
    return mesh


def loft(sections, segments, exponent=2.5, cap_top=True, cap_bottom=True):
    """A body lofted through superellipse cross sections.

    sections: list of (y, half_x, half_z, z_offset) from bottom to top. The
    cross section is |x/a|^e + |z/b|^e = 1, a rounded rectangle for e > 2.
    """
    mesh = Mesh()
    ring_points = []
    for y, ax, az, zo in sections:
        ring = []
        for j in range(segments):
            t = 2.0 * math.pi * j / segments
            c, s = math.cos(t), math.sin(t)
            x = ax * math.copysign(abs(c) ** (2.0 / exponent), c)
            z = az * math.copysign(abs(s) ** (2.0 / exponent), s)
            ring.append(np.array([x, y, z + zo]))
        ring_points.append(ring)
    rows = len(sections)
    # Normals: gradient of the section curve in the plane, tilted by the
    # change of size between neighbouring sections.
    index = []
    for i in range(rows):
        row = []
        for j in range(segments):
            p = ring_points[i][j]
            prev_j = ring_points[i][(j - 1) % segments]
            next_j = ring_points[i][(j + 1) % segments]
            tangent = next_j - prev_j
            up = ring_points[min(i + 1, rows - 1)][j] - ring_points[max(i - 1, 0)][j]
            n = np.cross(up, tangent)
            centre = np.array([0.0, p[1], sections[i][3]])
            if np.dot(n, p - centre) < 0:
                n = -n
            row.append(mesh.vertex(p, n, (j / segments, i / max(rows - 1, 1))))
        index.append(row)
    for i in range(rows - 1):
        for j in range(segments):
            k = (j + 1) % segments
            mesh.quad(index[i][j], index[i][k], index[i + 1][k], index[i + 1][j])
    for which, cap in ((0, cap_bottom), (rows - 1, cap_top)):
        if not cap:
            continue
        y = sections[which][0]
        normal = (0.0, -1.0 if which == 0 else 1.0, 0.0)
        centre = mesh.vertex((0.0, y, sections[which][3]), normal, (0.5, 0.5))
        ring = [mesh.vertex(ring_points[which][j], normal, (0.5, 0.5)) for j in range(segments)]
        for j in range(segments):
            mesh.triangle(centre, ring[j], ring[(j + 1) % segments])
    return mesh


def flat_polygon(points, normal, uv_fn):
    """A convex flat polygon (list of 3D points in order) as a triangle fan."""
    mesh = Mesh()
    idx = [mesh.vertex(p, normal, uv_fn(p)) for p in points]
    for k in range(1, len(idx) - 1):
        mesh.triangle(idx[0], idx[k], idx[k + 1])
    return mesh


def write_zemt(path, meshes, header=None):
    """Writes an ordered list of (name, Mesh) as a text mesh file."""
    lines = []
    if header:
        for text in header:
            lines.append("@comment " + text)
    for name, mesh in meshes:
        lines.append("@mesh %s POSITION NORMAL UV0" % name)
        lines.append("@vertices")
        for p, n, uv in zip(mesh.positions, mesh.normals, mesh.uvs):
            values = list(p) + list(n) + list(uv)
            lines.append(" ".join(_fmt(v) for v in values))
        lines.append("@indices")
        for a, b, c in mesh.triangles:
            lines.append("%d %d %d" % (a, b, c))
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def _fmt(value):
    text = "%.4f" % value
    text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    return text


def read_zemt(path):
    """Reads a text mesh file back: {name: (floats per vertex, vertex array, index array)}.

    A small reader for the generator's own checks; it follows the same
    line rules as the game's loader for the files we write.
    """
    sizes = {"POSITION": 3, "NORMAL": 3}
    meshes = {}
    current = None
    state = 0
    with open(path, "r") as f:
        for number, raw in enumerate(f):
            tokens = raw.split()
            if not tokens:
                continue
            head = tokens[0]
            if head == "@mesh":
                if len(tokens) < 3:
                    raise ValueError("line %d: mesh line too short" % number)
                width = 0
                for element in tokens[2:]:
                    if element in sizes:
                        width += sizes[element]
                    elif len(element) == 3 and element.startswith("UV") and element[2] in "01234567":
                        width += 2
                    else:
                        raise ValueError("line %d: unknown element %s" % (number, element))
                current = [width, [], []]
                meshes[tokens[1]] = current
                state = 1
            elif head == "@vertices":
                state = 2
            elif head == "@indices":
                state = 3
            elif head.startswith("@"):
                state = 0
                current = None
            elif current is not None and state == 2:
                if len(tokens) != current[0]:
                    raise ValueError("line %d: bad number of tokens" % number)
                current[1].append([float(t) for t in tokens])
            elif current is not None and state == 3:
                if len(tokens) != 3:
                    raise ValueError("line %d: bad number of tokens" % number)
                current[2].append([int(t) for t in tokens])
    return {name: (w, np.array(v, dtype=float).reshape(-1, w), np.array(i, dtype=int).reshape(-1, 3))
            for name, (w, v, i) in meshes.items()}
