#!/usr/bin/python3
"""Draws the table as the match camera sees it, from the generated models and
textures, so that the data can be looked at without the game.

Usage: preview.py RESOURCES_FOLDER OUTPUT.png [width height]
"""

import math
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import meshkit as mk  # noqa: E402
import raster as rs  # noqa: E402

L, W = 117.4, 66.4
RODS = [(6.0, [0.0], 15.0), (21.0, [-12.0, 12.0], 17.0), (51.0, [-22.0, -11.0, 0.0, 11.0, 22.0], 27.0),
        (81.0, [-14.0, 0.0, 14.0], 19.0)]
RED, BLUE, GREY, GOLD = (1, 0, 0), (0, 0, 1), (0.6, 0.6, 0.6), (0.8, 0.7, 0.3)


def load_texture(folder, name):
    path = os.path.join(folder, "textures", name)
    if not os.path.exists(path):
        return None
    return np.asarray(Image.open(path).convert("RGB"), dtype=float) / 255.0


def items_of(folder, model, world, materials):
    meshes = mk.read_zemt(os.path.join(folder, "models", model))
    out = []
    for name, (_, verts, tris) in sorted(meshes.items()):
        m = materials.get(name, {})
        out.append(rs.Item(verts, tris, world, **m))
    return out


def scene(folder, angles=None, shifts=None, ball=(40.0, 1.8, 20.0)):
    wood = load_texture(folder, "wood.png")
    field = load_texture(folder, "playfield.png")
    balltex = load_texture(folder, "balltexture.png")
    items = []
    items += items_of(folder, "playfield.zemt", None, {
        "playfield": {"texture": field, "color": (0.2, 0.5, 0.2)},
        "innerwalls": {"texture": wood, "color": (0.6, 0.4, 0.2)},
        "top": {"texture": wood, "color": (0.6, 0.4, 0.2)}})
    items += items_of(folder, "rim.zemt", None, {"default": {"color": (0.8, 0.8, 0.8)}})
    spec = {"spec_power": 12.0, "spec_intensity": 1.0}
    steel = {"color": GREY, "ambience": 0.0, "spec_power": 2.0, "spec_intensity": 0.45}
    for team in (0, 1):
        colour = RED if team == 0 else BLUE
        for r, (x, offsets, half) in enumerate(RODS):
            angle = (angles or {}).get((team, r), 0.0)
            shift = (shifts or {}).get((team, r), 0.0)
            if team == 0:
                rod_world = rs.rotation_y(angle) @ rs.rotation_x(math.pi / 2) @ rs.translation(x - L / 2, 6.8, shift)
            else:
                rod_world = rs.rotation_y(angle) @ rs.rotation_x(-math.pi / 2) @ rs.translation(L / 2 - x, 6.8, -shift)
            shaft = dict(steel, color=GOLD if (team == 0 and r == 2) else GREY)
            items += items_of(folder, "rod.zemt", rod_world, {
                "rodcyltop": shaft, "rodcylinder": shaft,
                "cyltop": {"texture": wood}, "cylinder": {"texture": wood}, "cylbottom": {"texture": wood}})
            e = half - 1.5
            for z in (shift + e, shift - e):
                if team == 0:
                    tw = rs.rotation_y(angle) @ rs.rotation_x(math.pi / 2) @ rs.translation(x - L / 2, 6.8, z)
                else:
                    tw = rs.rotation_y(angle) @ rs.rotation_x(-math.pi / 2) @ rs.translation(L / 2 - x, 6.8, -z)
                items += items_of(folder, "terminal.zemt", tw, {n: dict(spec, color=colour)
                                                                for n in ("cyltop", "cylinder", "cylbottom")})
            for off in offsets:
                z = off + shift
                if team == 0:
                    pw = rs.rotation_y(-math.pi / 2) @ rs.rotation_z(angle) @ rs.translation(x - L / 2, 6.8, z)
                else:
                    pw = rs.rotation_y(math.pi / 2) @ rs.rotation_z(-angle) @ rs.translation(L / 2 - x, 6.8, -z)
                items += items_of(folder, "puppet.zemt", pw, {"default": dict(spec, color=colour)})
            bx = x - L / 2 if team == 0 else L / 2 - x
            zb = W / 2 + 1.8 - 0.8
            for a, z in ((-math.pi / 2, zb), (math.pi / 2, -zb)):
                bw = rs.rotation_x(a) @ rs.translation(bx, 6.8, z)
                items += items_of(folder, "bearing.zemt", bw, {"cyltop": steel, "cylinder": steel})
    bw = rs.rotation_x(0.7) @ rs.rotation_z(0.4) @ rs.translation(ball[0] - L / 2, ball[1], ball[2] - W / 2)
    items += items_of(folder, "ball.zemt", bw, {"sphere": {"texture": balltex, "color": (1, 1, 1),
                                                           "spec_power": 16.0, "spec_intensity": 1.0}})
    return items


def game_camera(width, height):
    pitch = 1.28
    eye = np.array([0.0, 114.0, -32.0])
    forward = np.array([0.0, -math.sin(pitch), math.cos(pitch)])
    up = np.array([0.0, math.cos(pitch), math.sin(pitch)])
    view = rs.look_at(eye, eye + forward, up)
    proj = rs.perspective(math.pi / 4, 4.0 / 3.0, 20.0, 220.0)
    return view, proj, eye


def main():
    folder, out = sys.argv[1], sys.argv[2]
    width = int(sys.argv[3]) if len(sys.argv) > 3 else 1024
    height = int(sys.argv[4]) if len(sys.argv) > 4 else 768
    view, proj, eye = game_camera(width, height)
    angles = {(0, 2): 0.5, (1, 1): -1.2, (0, 3): -0.3}
    shifts = {(0, 0): 10.0, (1, 2): -5.0}
    img = rs.render(scene(folder, angles, shifts), width, height, view, proj, (0.0, 51.0, 0.0), eye,
                    background=(0.05, 0.05, 0.06, 1.0), supersample=2)
    Image.fromarray((np.clip(img, 0, 1) * 255).astype(np.uint8), "RGBA").save(out)


if __name__ == "__main__":
    main()
