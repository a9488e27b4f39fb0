#!/usr/bin/python3
"""Generates the table's models (resources/models/*.zemt).

Display frame: origin at the table's centre, X along the table, Y up, Z
across. The play surface is Y = 0, the wall faces are at X = +-60.5 and
Z = +-35.0, the goal mouths span Z -12..+12 in the end walls.

Usage: gen_models.py [output resources folder]
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import meshkit as mk  # noqa: E402

# Table geometry (table units; the ball's radius is 1.8).
BALL_RADIUS = 1.8
WALL_X = 60.5          # end-wall faces
WALL_Z = 35.0          # side-wall faces
MOUTH_Z = 12.0         # goal mouth half width
MOUTH_TOP = 7.0        # goal mouth height
WALL_TOP = 11.0        # top of the cabinet
OUTER_X = 88.0         # cabinet ends (the goal boxes are inside)
OUTER_Z = 39.0         # cabinet sides
BOX_BACK = 84.0        # back wall of a goal box
BOX_LIP = 63.5         # the floor behind the mouth ends here and drops away
BOX_BOTTOM = -60.0     # a ball falling into the box goes out of sight
CABINET_BOTTOM = -30.0
ROD_AXIS = 6.8
ROD_RADIUS = 0.6
MAX_SHIFT = 18.2       # the goalkeeper's rod shifts furthest
SHAFT_END = -(OUTER_Z + MAX_SHIFT + 3.0)   # far end clears the far wall at full shift
HANDLE_START = OUTER_Z + MAX_SHIFT + 1.0   # handle stays outside the near wall
HANDLE_END = HANDLE_START + 14.0
TERMINAL_HALF = 1.5
TERMINAL_RADIUS = 1.35
BEARING_RADIUS = 1.75
FOOT_CENTRE = (0.0, -5.0, 0.0)
FOOT_RADIUS = 1.5
WOOD_SCALE = 1.0 / 24.0   # wood texture repeats every 24 units

SEGMENTS = 16   # round parts on the rods; thin enough that more would not show


# ---------------------------------------------------------------- ball

def make_ball():
    return [("sphere", mk.sphere((0.0, 0.0, 0.0), (BALL_RADIUS,) * 3, 16, 32))]


# ---------------------------------------------------------------- puppet

def make_puppet():
    """A foosball figure hanging from the rod at the origin, facing -z.

    The rod runs along x through the chest. The foot is a sphere of radius
    1.5 at (0, -5, 0), which is where the physics kicks the ball from.

    Twenty-two figures are drawn twice a frame (shadow map and scene), each a
    few dozen pixels tall, so the parts are tessellated coarsely: about a
    thousand triangles in all.
    """
    body = mk.Mesh()
    # Foot: the striking sphere, exactly as the physics has it. An even ring
    # count and a multiple of four segments put vertices on the equator at
    # the front, back and sides, so that the foot reaches its full radius.
    body.append(mk.sphere(FOOT_CENTRE, (FOOT_RADIUS,) * 3, 6, 12))
    # Legs: two shins that meet in the foot.
    for side in (-1.0, 1.0):
        body.append(mk.capsule((side * 0.45, -4.7, 0.0), (side * 0.7, -1.7, 0.0), 0.62, 2, 6))
    # Shorts over the hips. The shorts' top and the torso's bottom lie inside
    # each other, so neither gets a cap.
    shorts = [
        (-2.55, 1.35, 0.95, 0.0),
        (-1.9, 1.45, 1.1, 0.0),
        (-1.1, 1.35, 1.12, 0.0),
    ]
    body.append(mk.loft(shorts, 12, exponent=2.4, cap_top=False))
    # Torso: rounded sections from the waist to the shoulders, the chest forward.
    torso = [
        (-1.3, 1.25, 1.05, 0.0),
        (-0.3, 1.22, 1.1, -0.05),
        (0.8, 1.32, 1.22, -0.12),
        (1.8, 1.55, 1.3, -0.15),
        (2.6, 1.62, 1.22, -0.1),
        (3.15, 1.45, 1.05, -0.05),
        (3.5, 0.95, 0.75, 0.0),
        (3.65, 0.55, 0.5, 0.0),
    ]
    body.append(mk.loft(torso, 12, exponent=2.6, cap_bottom=False))
    # Arms held to the body, hands in front of the hips.
    for side in (-1.0, 1.0):
        body.append(mk.sphere((side * 1.5, 2.75, 0.0), (0.5, 0.55, 0.62), 4, 8))
        body.append(mk.capsule((side * 1.58, 2.6, 0.0), (side * 1.6, 0.1, -0.35), 0.4, 2, 6))
        body.append(mk.sphere((side * 1.58, -0.25, -0.45), (0.4, 0.45, 0.45), 4, 6))
    # Neck and head.
    body.append(mk.capsule((0.0, 3.4, 0.0), (0.0, 4.1, 0.0), 0.6, 1, 8))
    head_centre = np.array([0.0, 4.95, 0.0])
    body.append(mk.sphere(tuple(head_centre), (1.3, 1.45, 1.35), 8, 14))
    # Hair: a slightly larger cap over the top and the back of the head.
    hair_centre = head_centre + np.array([0.0, 0.12, 0.12])
    hair = mk.sphere(tuple(hair_centre), (1.38, 1.43, 1.38), 8, 14)
    keep = mk.Mesh()
    keep.positions, keep.normals, keep.uvs = hair.positions, hair.normals, hair.uvs
    for a, b, c in hair.triangles:
        d = (hair.positions[a] + hair.positions[b] + hair.positions[c]) / 3.0 - hair_centre
        if d[1] > 0.45 or (d[2] > 0.2 and d[1] > -0.9):
            keep.triangles.append((a, b, c))
    body.append(keep)
    # Nose and ears, so that the figure has a face.
    body.append(mk.sphere((0.0, 4.8, -1.33), (0.24, 0.32, 0.24), 3, 6))
    for side in (-1.0, 1.0):
        body.append(mk.sphere((side * 1.28, 4.9, 0.05), (0.16, 0.34, 0.26), 3, 6))
    return [("default", body)]


# ---------------------------------------------------------------- rod, terminal, bearing

def make_rod():
    """The rod along +y, centred on the rod's middle; the handle is at +y."""
    shaft = mk.lathe([(ROD_RADIUS, SHAFT_END), (ROD_RADIUS, HANDLE_START + 1.0)], SEGMENTS,
                     v_scale=0.02)
    shaft_end = mk.disk(ROD_RADIUS, SHAFT_END, SEGMENTS, facing_up=False)
    # A turned wooden grip: a collar, the grip with finger swell, a round end.
    profile = [(1.05, HANDLE_START), (1.15, HANDLE_START + 0.4), (1.15, HANDLE_START + 1.2),
               (0.95, HANDLE_START + 1.6), (1.2, HANDLE_START + 2.4), (1.45, HANDLE_START + 4.0),
               (1.6, HANDLE_START + 6.5), (1.65, HANDLE_START + 9.0), (1.6, HANDLE_START + 11.5),
               (1.5, HANDLE_START + 12.6)]
    end_y = HANDLE_END
    for k in range(1, 6):
        a = (math.pi / 2.0) * k / 6.0
        profile.append((1.5 * math.cos(a), HANDLE_START + 12.6 + (end_y - HANDLE_START - 12.6) * math.sin(a)))
    handle = mk.lathe(profile, SEGMENTS, v_scale=WOOD_SCALE)
    handle_top = mk.disk(profile[-1][0], profile[-1][1], SEGMENTS, facing_up=True, uv_scale=WOOD_SCALE)
    handle_bottom = mk.disk(1.05, HANDLE_START, SEGMENTS, facing_up=False, inner_radius=ROD_RADIUS,
                            uv_scale=WOOD_SCALE)
    return [("rodcyltop", shaft_end), ("rodcylinder", shaft),
            ("cyltop", handle_top), ("cylinder", handle), ("cylbottom", handle_bottom)]


def make_terminal():
    """A rod's end piece: a bumper with faces at y = +-1.5 and rounded edges."""
    r, h, bevel = TERMINAL_RADIUS, TERMINAL_HALF, 0.3
    profile = [(r - bevel, -h)]
    for k in range(1, 4):
        a = (math.pi / 2.0) * k / 4.0
        profile.append((r - bevel + bevel * math.sin(a), -h + bevel - bevel * math.cos(a)))
    profile += [(r, -h + bevel), (r, h - bevel)]
    for k in range(1, 4):
        a = (math.pi / 2.0) * k / 4.0
        profile.append((r - bevel + bevel * math.cos(a), h - bevel + bevel * math.sin(a)))
    profile.append((r - bevel, h))
    side = mk.lathe(profile, SEGMENTS)
    top = mk.disk(r - bevel, h, SEGMENTS, facing_up=True)
    bottom = mk.disk(r - bevel, -h, SEGMENTS, facing_up=False)
    return [("cyltop", top), ("cylbottom", bottom), ("cylinder", side)]


def make_bearing():
    """A bearing bush: from the wall face (y = -0.8) to 1.0 inside it (y = +0.2)."""
    y0, y1 = -0.8, 0.2
    profile = [(BEARING_RADIUS, y0), (BEARING_RADIUS, y1 - 0.25), (BEARING_RADIUS - 0.12, y1 - 0.05),
               (BEARING_RADIUS - 0.3, y1)]
    side = mk.lathe(profile, SEGMENTS)
    top = mk.disk(BEARING_RADIUS - 0.3, y1, SEGMENTS, facing_up=True, inner_radius=ROD_RADIUS + 0.05)
    # The hole's lining, so that the ring does not look paper thin.
    lining = mk.lathe([(ROD_RADIUS + 0.05, y1), (ROD_RADIUS + 0.05, y1 - 0.3)], SEGMENTS)
    lining = lining.transformed(lambda p: p, lambda n: -n)
    return [("cyltop", top.append(lining)), ("cylinder", side)]


# ---------------------------------------------------------------- playfield

def wood_uv_plane(axis_u, axis_v):
    def fn(p):
        return (p[axis_u] * WOOD_SCALE, p[axis_v] * WOOD_SCALE)
    return fn


def rect(mesh, corners, normal, uv_fn, divisions=(1, 1)):
    """A flat rectangle a-b-c-d split into a grid (for smoother lighting)."""
    a, b, c, d = [np.asarray(p, dtype=float) for p in corners]
    rows, cols = divisions

    def fn(i, j):
        s, t = j / cols, i / rows
        p = a + (b - a) * s + (d - a) * t
        return p, normal, uv_fn(p)

    mk.grid(mesh, rows, cols, fn)


def make_playfield():
    field = mk.Mesh()

    def field_uv(p):
        return ((p[0] + WALL_X) / (2.0 * WALL_X), (WALL_Z - p[2]) / (2.0 * WALL_Z))

    rect(field, [(-WALL_X, 0, -WALL_Z), (WALL_X, 0, -WALL_Z), (WALL_X, 0, WALL_Z), (-WALL_X, 0, WALL_Z)],
         (0, 1, 0), field_uv, (8, 12))

    walls = mk.Mesh()
    uv_xy = wood_uv_plane(0, 1)
    uv_zy = wood_uv_plane(2, 1)
    # Side walls, facing the field.
    for sz in (-1.0, 1.0):
        z = sz * WALL_Z
        rect(walls, [(-WALL_X, 0, z), (WALL_X, 0, z), (WALL_X, WALL_TOP, z), (-WALL_X, WALL_TOP, z)],
             (0, 0, -sz), uv_xy, (2, 16))
    for sx in (-1.0, 1.0):
        x = sx * WALL_X
        n = (-sx, 0, 0)
        # End wall beside the mouth and above it.
        rect(walls, [(x, 0, -WALL_Z), (x, 0, -MOUTH_Z), (x, WALL_TOP, -MOUTH_Z), (x, WALL_TOP, -WALL_Z)],
             n, uv_zy, (2, 4))
        rect(walls, [(x, 0, MOUTH_Z), (x, 0, WALL_Z), (x, WALL_TOP, WALL_Z), (x, WALL_TOP, MOUTH_Z)],
             n, uv_zy, (2, 4))
        rect(walls, [(x, MOUTH_TOP, -MOUTH_Z), (x, MOUTH_TOP, MOUTH_Z), (x, WALL_TOP, MOUTH_Z),
                     (x, WALL_TOP, -MOUTH_Z)], n, uv_zy, (1, 4))
        # The goal box behind the mouth: lip, a slope into the pit, pit walls,
        # back wall and ceiling, all facing inwards.
        lip = sx * BOX_LIP
        back = sx * BOX_BACK
        rect(walls, [(x, 0, -MOUTH_Z), (lip, 0, -MOUTH_Z), (lip, 0, MOUTH_Z), (x, 0, MOUTH_Z)],
             (0, 1, 0), uv_xy, (1, 2))
        slope_end = sx * (BOX_LIP + 6.0)
        slope_normal = np.array([-sx * 1.0, 0.5, 0.0])
        rect(walls, [(lip, 0, -MOUTH_Z), (slope_end, -12.0, -MOUTH_Z), (slope_end, -12.0, MOUTH_Z),
                     (lip, 0, MOUTH_Z)], slope_normal, uv_xy, (1, 2))
        rect(walls, [(slope_end, -12.0, -MOUTH_Z), (back, BOX_BOTTOM, -MOUTH_Z), (back, BOX_BOTTOM, MOUTH_Z),
                     (slope_end, -12.0, MOUTH_Z)], (-sx * 1.0, 0.35, 0), uv_xy, (1, 2))
        for sz in (-1.0, 1.0):
            z = sz * MOUTH_Z
            rect(walls, [(x, BOX_BOTTOM, z), (back, BOX_BOTTOM, z), (back, MOUTH_TOP, z), (x, MOUTH_TOP, z)],
                 (0, 0, -sz), uv_xy, (2, 2))
        rect(walls, [(back, BOX_BOTTOM, -MOUTH_Z), (back, BOX_BOTTOM, MOUTH_Z), (back, MOUTH_TOP, MOUTH_Z),
                     (back, MOUTH_TOP, -MOUTH_Z)], (-sx, 0, 0), uv_zy, (2, 2))
        rect(walls, [(x, MOUTH_TOP, -MOUTH_Z), (back, MOUTH_TOP, -MOUTH_Z), (back, MOUTH_TOP, MOUTH_Z),
                     (x, MOUTH_TOP, MOUTH_Z)], (0, -1, 0), uv_xy, (1, 2))

    top = mk.Mesh()
    uv_top = wood_uv_plane(0, 2)
    bevel = 0.6
    t = WALL_TOP
    # The top frame around the field, with a chamfer on its inner edge.
    inner_x, inner_z = WALL_X + bevel, WALL_Z + bevel
    for sz in (-1.0, 1.0):
        rect(top, [(-OUTER_X, t, sz * inner_z), (OUTER_X, t, sz * inner_z), (OUTER_X, t, sz * OUTER_Z),
                   (-OUTER_X, t, sz * OUTER_Z)], (0, 1, 0), uv_top, (1, 16))
        rect(top, [(-WALL_X, t - bevel, sz * WALL_Z), (WALL_X, t - bevel, sz * WALL_Z),
                   (inner_x, t, sz * inner_z), (-inner_x, t, sz * inner_z)], (0, 1, -sz), uv_top, (1, 16))
    for sx in (-1.0, 1.0):
        rect(top, [(sx * inner_x, t, -inner_z), (sx * OUTER_X, t, -inner_z), (sx * OUTER_X, t, inner_z),
                   (sx * inner_x, t, inner_z)], (0, 1, 0), uv_top, (4, 4))
        rect(top, [(sx * WALL_X, t - bevel, -WALL_Z), (sx * inner_x, t, -inner_z), (sx * inner_x, t, inner_z),
                   (sx * WALL_X, t - bevel, WALL_Z)], (-sx, 1, 0), uv_top, (4, 1))
    # The corners of the chamfer.
    for sx in (-1.0, 1.0):
        for sz in (-1.0, 1.0):
            corner = mk.flat_polygon([(sx * WALL_X, t - bevel, sz * WALL_Z), (sx * inner_x, t, sz * WALL_Z),
                                      (sx * inner_x, t, sz * inner_z), (sx * WALL_X, t, sz * inner_z)],
                                     (-sx, 2.0, -sz), uv_top)
            top.append(corner)
    # The cabinet's outer sides and bottom.
    b = CABINET_BOTTOM
    for sz in (-1.0, 1.0):
        z = sz * OUTER_Z
        rect(top, [(-OUTER_X, b, z), (OUTER_X, b, z), (OUTER_X, t, z), (-OUTER_X, t, z)], (0, 0, sz), uv_xy, (2, 8))
    for sx in (-1.0, 1.0):
        x = sx * OUTER_X
        rect(top, [(x, b, -OUTER_Z), (x, b, OUTER_Z), (x, t, OUTER_Z), (x, t, -OUTER_Z)], (sx, 0, 0), uv_zy, (2, 4))
    rect(top, [(-OUTER_X, b, -OUTER_Z), (OUTER_X, b, -OUTER_Z), (OUTER_X, b, OUTER_Z), (-OUTER_X, b, OUTER_Z)],
         (0, -1, 0), uv_top, (1, 1))
    return [("playfield", field), ("innerwalls", walls), ("top", top)]


# ---------------------------------------------------------------- rim

RIM_HEIGHT = 1.4
RIM_LIFT = 0.03
BEVEL_POINTS = ((0.0, 0.0), (0.0, 18.0), (21.0, 4.0))  # (from end wall, from side wall)
RAMP_WIDTH = 4.0


def make_rim():
    """Raised corner bevels and side ramps, as the ball's rim heights have them."""
    rim = mk.Mesh()
    normal_len = math.hypot(14.0, 21.0)
    bevel_normal = (14.0 / normal_len, 21.0 / normal_len)
    bevel_distance = bevel_normal[0] * 21.0 + bevel_normal[1] * 4.0

    def bevel_height(px, pz):
        d = bevel_normal[0] * px + bevel_normal[1] * pz
        return RIM_HEIGHT * (bevel_distance - d) / bevel_distance

    def uv(p):
        return ((p[0] + WALL_X) / (2.0 * WALL_X), (WALL_Z - p[2]) / (2.0 * WALL_Z))

    for sx in (-1.0, 1.0):
        for sz in (-1.0, 1.0):
            pts = []
            for px, pz in BEVEL_POINTS:
                pts.append(np.array([sx * (WALL_X - px), bevel_height(px, pz) + RIM_LIFT, sz * (WALL_Z - pz)]))
            n = np.cross(pts[1] - pts[0], pts[2] - pts[0])
            if n[1] < 0:
                n = -n
            rim.append(mk.flat_polygon(pts, n, uv))
    for sz in (-1.0, 1.0):
        far = WALL_X - BEVEL_POINTS[2][0]
        pts = [np.array([-WALL_X, RIM_HEIGHT + RIM_LIFT, sz * WALL_Z]),
               np.array([WALL_X, RIM_HEIGHT + RIM_LIFT, sz * WALL_Z]),
               np.array([far, RIM_LIFT, sz * (WALL_Z - RAMP_WIDTH)]),
               np.array([-far, RIM_LIFT, sz * (WALL_Z - RAMP_WIDTH)])]
        n = np.array([0.0, RAMP_WIDTH, -sz * RIM_HEIGHT])
        rim.append(mk.flat_polygon(pts, n, uv))
    return [("default", rim)]


MODELS = {
    "ball.zemt": make_ball,
    "puppet.zemt": make_puppet,
    "rod.zemt": make_rod,
    "terminal.zemt": make_terminal,
    "bearing.zemt": make_bearing,
    "playfield.zemt": make_playfield,
    "rim.zemt": make_rim,
}


def check_models(folder):
    """Reads the written files back and checks what the game relies on."""
    problems = []
    for name in MODELS:
        meshes = mk.read_zemt(os.path.join(folder, name))
        for mesh_name, (width, verts, tris) in meshes.items():
            if width != 8:
                problems.append("%s/%s: layout of %d floats" % (name, mesh_name, width))
            if len(verts) == 0 or len(tris) == 0:
                problems.append("%s/%s: empty" % (name, mesh_name))
                continue
            if tris.min() < 0 or tris.max() >= len(verts):
                problems.append("%s/%s: index out of range" % (name, mesh_name))
            p = verts[:, 0:3]
            n = verts[:, 3:6]
            face = np.cross(p[tris[:, 1]] - p[tris[:, 0]], p[tris[:, 2]] - p[tris[:, 0]])
            wanted = n[tris[:, 0]] + n[tris[:, 1]] + n[tris[:, 2]]
            if np.any(np.einsum("ij,ij->i", face, wanted) < -1e-9):
                problems.append("%s/%s: a triangle faces away from its normals" % (name, mesh_name))
    ball = mk.read_zemt(os.path.join(folder, "ball.zemt"))["sphere"][1]
    radius = np.linalg.norm(ball[:, 0:3], axis=1)
    if abs(radius.min() - BALL_RADIUS) > 1e-3 or abs(radius.max() - BALL_RADIUS) > 1e-3:
        problems.append("ball radius is not 1.8")
    puppet = mk.read_zemt(os.path.join(folder, "puppet.zemt"))["default"][1][:, 0:3]
    if abs(puppet[:, 1].min() + 6.5) > 1e-3:
        problems.append("puppet foot bottom is not 6.5 below the axis")
    if np.abs(puppet[:, 0]).max() > 2.0 or np.abs(puppet[:, 2]).max() > 3.2 or puppet[:, 1].max() > 6.5:
        problems.append("puppet is out of its box")
    low = puppet[puppet[:, 1] < -5.0]
    if np.linalg.norm(low - np.array(FOOT_CENTRE), axis=1).max() > FOOT_RADIUS + 1e-3:
        problems.append("puppet's foot reaches beyond its sphere")
    rod = mk.read_zemt(os.path.join(folder, "rod.zemt"))
    shaft = rod["rodcylinder"][1]
    if shaft[:, 1].min() > -(OUTER_Z + MAX_SHIFT) or rod["cylbottom"][1][:, 1].min() < OUTER_Z + MAX_SHIFT:
        problems.append("rod does not clear the walls at full shift")
    terminal = mk.read_zemt(os.path.join(folder, "terminal.zemt"))
    ys = np.concatenate([m[1][:, 1] for m in terminal.values()])
    if abs(ys.min() + 1.5) > 1e-3 or abs(ys.max() - 1.5) > 1e-3:
        problems.append("terminal faces are not at y = +-1.5")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    folder = os.path.join(root, "models")
    os.makedirs(folder, exist_ok=True)
    for name, make in MODELS.items():
        mk.write_zemt(os.path.join(folder, name), make())
    problems = check_models(folder)
    for p in problems:
        print("gen_models: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
