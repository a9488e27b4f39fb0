#!/usr/bin/python3
"""Generates the game's pictures: the GUI sheet, the table's textures, the
mouse pointer, the small puppet and ball pictures, the loading and winner
pictures and the window icons.

Usage: gen_textures.py [output resources folder] [--only NAME,...]
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import meshkit as mk  # noqa: E402
import paint as pt  # noqa: E402
import raster as rs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Interface colours of the game's skin (for pictures that must match it).
PANEL = np.array([0x6c, 0x64, 0x4c]) / 255.0
ACCENT = np.array([0xba, 0xd2, 0x32]) / 255.0
HIGHLIGHT = np.array([0xfb, 0xab, 0x18]) / 255.0


# ------------------------------------------------------------------ ball

def icosahedron():
    p = (1 + 5 ** 0.5) / 2
    v = []
    for a in (-1, 1):
        for b in (-p, p):
            v += [(0, a, b), (a, b, 0), (b, 0, a)]
    v = np.array(v, dtype=float)
    return v / np.linalg.norm(v, axis=1, keepdims=True)


def ball_texture(w=512, h=256):
    """A white ball with black pentagons and stitched seams, mapped like the
    ball model's sphere (u around the vertical axis, v from top to bottom)."""
    uu, vv = pt.coords(w, h)
    theta = 2 * math.pi * uu / w
    phi = math.pi * vv / h
    d = np.stack([np.sin(phi) * np.cos(theta), np.cos(phi), np.sin(phi) * np.sin(theta)], axis=-1)
    pent = icosahedron()
    # Hexagon centres: the icosahedron's face centres.
    faces = []
    for i in range(12):
        for j in range(i + 1, 12):
            for k in range(j + 1, 12):
                if (np.dot(pent[i], pent[j]) > 0.4 and np.dot(pent[i], pent[k]) > 0.4
                        and np.dot(pent[j], pent[k]) > 0.4):
                    c = pent[i] + pent[j] + pent[k]
                    faces.append(c / np.linalg.norm(c))
    centres = np.vstack([pent, np.array(faces)])
    dots = d @ centres.T
    order = np.sort(dots, axis=-1)
    nearest = np.argmax(dots, axis=-1)
    # Angular gap between the nearest and second nearest panel centre: small on seams.
    gap = np.arccos(np.clip(order[..., -2], -1, 1)) - np.arccos(np.clip(order[..., -1], -1, 1))
    pix = math.pi / h  # one texel in radians (at the equator)
    seam = np.clip(1.0 - gap / (1.6 * pix), 0.0, 1.0)
    is_pent = nearest < 12
    white = np.array([0.96, 0.95, 0.9])
    black = np.array([0.08, 0.08, 0.1])
    col = np.where(is_pent[..., None], black, white)
    # Soft shading towards the seams makes the panels look padded.
    pad = np.clip(gap / (12 * pix), 0, 1) ** 0.5
    col = col * (0.88 + 0.12 * pad[..., None])
    col = col * (1 - 0.55 * seam[..., None]) + np.array([0.3, 0.3, 0.32]) * 0.55 * seam[..., None] * 0.3
    out = np.ones((h, w, 4))
    out[..., 0:3] = col
    return out


# ------------------------------------------------------------------ felt and wood

FIELD_X, FIELD_Z = 60.5, 35.0


def playfield_texture(w=1024, h=512):
    uu, vv = pt.coords(w, h)
    X = -FIELD_X + uu / w * 2 * FIELD_X
    Z = FIELD_Z - vv / h * 2 * FIELD_Z
    base = np.array([0.13, 0.42, 0.16])
    # Mown stripes across the table, felt mottling and fibre.
    stripe = np.where((np.floor((X + FIELD_X) / (2 * FIELD_X / 12)) % 2) == 0, 1.04, 0.96)
    mottle = pt.periodic_noise(h, w, 6, 11, octaves=3)
    fibre = pt.periodic_noise(h, w, 160, 12, octaves=2)
    col = base[None, None, :] * (stripe * (1 + 0.05 * mottle + 0.06 * fibre))[..., None]
    # Markings.
    lw = 0.28  # half line width, table units
    lines = np.zeros((h, w))
    px = 2 * FIELD_X / w

    def line_cover(dist):
        return np.clip(0.5 - (dist - lw) / px, 0, 1)

    def box(x0, x1, z0, z1):
        inside_x = (X >= x0 - lw) & (X <= x1 + lw)
        inside_z = (Z >= z0 - lw) & (Z <= z1 + lw)
        d = np.full(X.shape, 1e9)
        for xv in (x0, x1):
            d = np.minimum(d, np.where(inside_z, np.abs(X - xv), 1e9))
        for zv in (z0, z1):
            d = np.minimum(d, np.where(inside_x, np.abs(Z - zv), 1e9))
        return line_cover(d)

    edge_x, edge_z = 58.0, 32.5
    lines = np.maximum(lines, box(-edge_x, edge_x, -edge_z, edge_z))
    lines = np.maximum(lines, line_cover(np.where(np.abs(Z) <= edge_z, np.abs(X), 1e9)))
    lines = np.maximum(lines, line_cover(np.abs(np.hypot(X, Z) - 9.0)))
    lines = np.maximum(lines, np.clip(0.5 - (np.hypot(X, Z) - 0.7) / px, 0, 1))
    for s in (-1, 1):
        gx = s * edge_x
        lines = np.maximum(lines, box(min(gx, gx - s * 6.5), max(gx, gx - s * 6.5), -16, 16))
        lines = np.maximum(lines, box(min(gx, gx - s * 17), max(gx, gx - s * 17), -24, 24))
        spot = gx - s * 11.5
        lines = np.maximum(lines, np.clip(0.5 - (np.hypot(X - spot, Z) - 0.55) / px, 0, 1))
        arc = np.abs(np.hypot(X - spot, Z) - 9.0)
        outside = (s * (X - (gx - s * 17))) < 0
        lines = np.maximum(lines, np.where(outside, line_cover(arc), 0))
        # Quarter circles at the corners.
        for sz in (-1, 1):
            corner = np.abs(np.hypot(X - gx, Z - sz * edge_z) - 2.0)
            inner = (s * (X - gx) < 0) & (sz * (Z - sz * edge_z) < 0)
            lines = np.maximum(lines, np.where(inner, line_cover(corner), 0))
    chalk = np.array([0.93, 0.95, 0.9]) * (1 + 0.04 * fibre)[..., None]
    col = col * (1 - 0.92 * lines[..., None]) + chalk * 0.92 * lines[..., None]
    # The walls shade the felt near them.
    wall = np.minimum(FIELD_X - np.abs(X), FIELD_Z - np.abs(Z))
    col *= (1 - 0.3 * np.exp(-wall / 2.5))[..., None]
    out = np.ones((h, w, 4))
    out[..., 0:3] = np.clip(col, 0, 1)
    return out


def wood_texture(w=512, h=512, planks=4):
    """Tileable planks of wood, grain along u."""
    uu, vv = pt.coords(w, h)
    out = np.zeros((h, w, 3))
    plank = np.floor(vv / (h / planks)).astype(int)
    warp = pt.periodic_noise(h, w, 3, 21, octaves=3)
    streak_rng = np.random.default_rng(22)
    streaks = np.real(np.fft.ifft2(np.fft.fft2(streak_rng.standard_normal((h, w))) *
                                   np.exp(-((np.fft.fftfreq(w)[None, :] * w / 3.0) ** 2 +
                                            (np.fft.fftfreq(h)[:, None] * h / 90.0) ** 2))))
    streaks /= np.abs(streaks).max()
    light = np.array([0.66, 0.42, 0.21])
    dark = np.array([0.42, 0.23, 0.1])
    tones = [1.0, 0.9, 1.06, 0.94, 1.02, 0.92]
    for k in range(planks):
        m = plank == k
        local_v = vv - k * h / planks
        # Growth rings: bands along u, bent by the warp.
        rings = np.sin(2 * math.pi * (local_v / (h / planks) * (3 + k % 2) + 1.3 * warp + 0.25 * k))
        rings = 0.5 + 0.5 * np.sign(rings) * np.abs(rings) ** 0.6
        grain = np.clip(0.55 * rings + 0.45 * (0.5 + 0.5 * streaks), 0, 1)
        col = pt.lerp(dark, light, grain) * tones[k % len(tones)]
        out[m] = col[m]
    # Seams between the planks.
    seam_dist = np.abs(((vv / (h / planks)) + 0.5) % 1.0 - 0.5) * (h / planks)
    out *= (1 - 0.5 * np.clip(1.2 - seam_dist, 0, 1))[..., None]
    rgba = np.ones((h, w, 4))
    rgba[..., 0:3] = np.clip(out, 0, 1)
    return rgba


# ------------------------------------------------------------------ rendered pieces

def render_model(name, world, material, size, eye, at, light, ortho=None, supersample=3, extra=()):
    meshes = mk.read_zemt(os.path.join(MODEL_FOLDER, name))
    items = [rs.Item(v, t, world, **material.get(n, material.get("*", {}))) for n, (_, v, t) in
             sorted(meshes.items())]
    items += list(extra)
    view = rs.look_at(eye, at, (0, 1, 0))
    if ortho:
        proj = rs.orthographic(ortho[0], ortho[1], 1.0, 400.0)
    else:
        proj = rs.perspective(math.pi / 6, size[0] / size[1], 1.0, 400.0)
    return rs.render(items, size[0], size[1], view, proj, light, eye, supersample=supersample)


def ball_picture(size, textures):
    world = rs.rotation_y(0.5) @ rs.rotation_x(-0.4)
    mat = {"sphere": {"texture": textures["balltexture"][..., 0:3], "ambience": 0.35,
                      "spec_power": 16.0, "spec_intensity": 0.7}}
    return render_model("ball.zemt", world, mat, (size, size), (0, 0, -30), (0, 0, 0), (-20, 30, -30),
                        ortho=(3.8, 3.8))


def puppet_picture(size, color, textures):
    """A figure on a short piece of rod, seen from the front and a little to the side."""
    puppet = mk.read_zemt(os.path.join(MODEL_FOLDER, "puppet.zemt"))["default"]
    rod = mk.Mesh().append(mk.lathe([(0.6, -5.0), (0.6, 5.0)], 20))
    rod.append(mk.disk(0.6, 5.0, 20, True)).append(mk.disk(0.6, -5.0, 20, False))
    rod_v = np.hstack([np.array(rod.positions), np.array(rod.normals), np.array(rod.uvs)])
    turn = rs.rotation_y(-0.5)
    items = [rs.Item(puppet[1], puppet[2], turn, color=color, ambience=0.35, spec_power=14, spec_intensity=0.8),
             rs.Item(rod_v, np.array(rod.triangles), rs.rotation_z(math.pi / 2) @ turn, color=(0.7, 0.7, 0.72),
                     ambience=0.3, spec_power=30, spec_intensity=0.9)]
    eye = np.array([0.0, 1.0, -40.0])
    view = rs.look_at(eye, (0, -0.2, 0), (0, 1, 0))
    proj = rs.orthographic(14.6, 14.6, 1.0, 100.0)
    return rs.render(items, size, size, view, proj, (-25, 30, -35), eye, supersample=3)


# ------------------------------------------------------------------ GUI sheet

def gui_bar(sheet):
    """Button bar across x 62..438, y 0..39: caps at both ends, plain middle."""
    x0, x1, y0, y1 = 62, 439, 0, 40
    w, h = x1 - x0, y1 - y0
    xx, yy = pt.coords(w, h)
    body = pt.sd_round_rect(xx, yy, 0.5, 0.5, w - 4.5, h - 4.5, 9.0)
    cov = pt.cover(body)
    shadow = pt.layer(w, h)
    pt.fill(shadow, pt.cover(pt.sd_round_rect(xx, yy, 3.0, 3.0, w - 1.0, h - 1.0, 9.0)), (0, 0, 0, 0.45))
    shadow = pt.blur(shadow, 1.2)
    bar = pt.layer(w, h)
    pt.paste(bar, shadow, 0, 0)
    grad = pt.vgradient(h, w, [(0.0, (0.42, 0.4, 0.33)), (0.12, (0.3, 0.28, 0.23)), (0.5, (0.17, 0.16, 0.13)),
                               (0.9, (0.1, 0.1, 0.08)), (1.0, (0.1, 0.1, 0.08))])
    pt.fill(bar, cov, grad)
    # Rim: bright on top, dark at the bottom; a thin accent line inside the top.
    ring = pt.cover(np.abs(body + 0.6) - 0.6)
    rim = pt.vgradient(h, w, [(0.0, (0.85, 0.82, 0.7)), (0.45, (0.45, 0.43, 0.35)), (1.0, (0.05, 0.05, 0.04))])
    pt.fill(bar, ring, rim)
    inner = pt.cover(np.abs(body + 2.2) - 0.5) * (yy < 8) * cov
    pt.fill(bar, inner * 0.55, np.append(ACCENT, 1.0))
    gloss = pt.cover(pt.sd_round_rect(xx, yy, 3, 2, w - 7.5, 15, 7.0)) * cov
    pt.fill(bar, gloss * pt.vgradient(h, w, [(0, (0.2, 0, 0)), (0.4, (0.0, 0, 0)), (1, (0, 0, 0))])[..., 0],
            (1, 1, 1, 1))
    sheet[y0:y1, x0:x1] = 0
    pt.paste(sheet, bar, x0, y0)


def gui_frame(sheet):
    """Frame corners and edges around a panel, sampled from one drawn frame."""
    m, inner = 10, 60
    size = inner + 2 * m
    xx, yy = pt.coords(size, size)
    outer = pt.sd_round_rect(xx, yy, m - 5, m - 5, m + inner + 5, m + inner + 5, 3.5)
    inside = pt.sd_round_rect(xx, yy, m, m, m + inner, m + inner, 0.01)
    ring = np.clip(pt.cover(outer) - pt.cover(inside), 0, 1)
    frame = pt.layer(size, size)
    sh = pt.layer(size, size)
    pt.fill(sh, pt.cover(pt.sd_round_rect(xx, yy, m - 3, m - 3, m + inner + 8, m + inner + 8, 3.5)),
            (0, 0, 0, 0.5))
    sh = pt.blur(sh, 1.0)
    sh[..., 3] *= 1 - pt.cover(outer)
    # Light from the top left: faces of the ring that look up or left are bright.
    cx = m + inner / 2.0
    nx = np.clip((xx - cx) / (inner / 2.0), -1, 1)
    ny = np.clip((yy - cx) / (inner / 2.0), -1, 1)
    light = np.where(np.abs(nx) > np.abs(ny), -nx, -ny)
    bright = np.array([0.93, 0.88, 0.7])
    dark = np.array([0.42, 0.38, 0.27])
    col = pt.lerp(dark, bright, 0.5 + 0.5 * light)
    # A groove along the middle of the ring.
    depth_in = -outer  # 0 at the outer edge, 5 at the inner edge
    groove = np.exp(-((depth_in - 2.5) ** 2) / 0.5)
    col = col * (1 - 0.35 * groove[..., None])
    pt.fill(frame, ring, col)
    edge = pt.cover(np.abs(outer + 0.5) - 0.5) * 0.9 + pt.cover(np.abs(inside - 0.5) - 0.5) * 0.6
    pt.fill(frame, np.clip(edge, 0, 1) * ring, (0.12, 0.1, 0.06, 1))
    pt.over(sh, frame)
    frame = sh
    frame[..., 3] *= 1 - pt.cover(inside)  # the panel itself shows through

    def piece(sx, sy, w, h, vx, vy):
        # (vx, vy): the frame position of the piece's top-left pixel, relative
        # to the panel's top-left corner.
        sheet[sy:sy + h, sx:sx + w] = frame[m + vy:m + vy + h, m + vx:m + vx + w]

    mid = inner // 2
    piece(445, 3, 10, 10, -5, -5)
    piece(455, 3, 2, 10, mid, -5)
    piece(460, 3, 12, 10, inner - 4, -5)
    piece(445, 13, 10, 2, -5, mid)
    piece(460, 13, 12, 2, inner - 4, mid)
    piece(445, 21, 10, 12, -5, inner - 3)
    piece(455, 21, 2, 12, mid, inner - 3)
    piece(460, 21, 12, 12, inner - 4, inner - 3)


def gui_arrows(sheet):
    for sx, pointing_left in ((5, True), (15, False)):
        if pointing_left:
            pts = [(1.0, 8.0), (7.0, 1.5), (7.0, 14.5)]
        else:
            pts = [(7.0, 8.0), (1.0, 1.5), (1.0, 14.5)]
        mask = pt.polygon_mask(8, 16, pts, 8)
        sheet[1:17, sx:sx + 8] = 0
        sheet[1:17, sx:sx + 8, 0:3] = 1.0
        sheet[1:17, sx:sx + 8, 3] = mask


def person_icon(w, h, body_color, dark_color, figure):
    """A rounded team-coloured tag with a white figure: a head and shoulders
    (figure 'player'), or a little foosball man on his rod (figure 'puppet')."""
    s = 8
    xx, yy = pt.coords(w * s, h * s)
    xx, yy = xx / s, yy / s
    out = pt.layer(w * s, h * s)
    tag = pt.sd_round_rect(xx, yy, 0.5, 0.5, w - 0.5, h - 0.5, 4.0)
    grad = pt.vgradient(h * s, w * s, [(0, np.minimum(np.asarray(body_color) * 1.35, 1)), (1, dark_color)])
    pt.fill(out, pt.cover(tag * s), grad)
    pt.fill(out, pt.cover((np.abs(tag + 0.5) - 0.5) * s), (1, 1, 1, 0.55))
    cx = w / 2.0
    if figure == "player":
        head = pt.sd_circle(xx, yy, cx, 6.2, 3.3)
        shoulders = pt.sd_round_rect(xx, yy, cx - 7.0, 10.6, cx + 7.0, h + 4, 5.0)
        shape = np.minimum(head, shoulders)
        shape = np.maximum(shape, tag + 0.9)
    else:
        head = pt.sd_circle(xx, yy, cx, 4.6, 2.3)
        body = pt.sd_round_rect(xx, yy, cx - 2.6, 7.0, cx + 2.6, 13.0, 1.2)
        legs = pt.sd_round_rect(xx, yy, cx - 1.6, 12.0, cx + 1.6, 16.2, 0.8)
        foot = pt.sd_circle(xx, yy, cx, 15.3, 1.8)
        rod = pt.sd_round_rect(xx, yy, 1.5, 8.6, w - 1.5, 10.0, 0.6)
        shape = np.minimum.reduce([head, body, legs, foot, rod])
        shape = np.maximum(shape, tag + 0.9)
    pt.fill(out, pt.cover(shape * s), (1, 1, 1, 0.95))
    return pt.resize(out, w, h)


def with_shadow(icon, w, h, dx, dy):
    out = pt.layer(w, h)
    base = pt.layer(w, h)
    pt.paste(base, icon, dx, dy)
    sh = pt.shadow_of(base, 2, 2, 0.8, 0.5)
    pt.over(out, sh)
    pt.over(out, base)
    return out


def gui_icons(sheet):
    blue = np.array([0.12, 0.3, 0.85])
    red = np.array([0.85, 0.12, 0.1])
    opponent = person_icon(27, 19, blue, (0.02, 0.08, 0.3), "puppet")
    player = person_icon(27, 19, red, (0.3, 0.02, 0.02), "player")
    # HUD badges (33 x 22) hold the list icons (27 x 19) at (3, 0) with a shadow.
    sheet[18:40, 1:34] = with_shadow(opponent, 33, 22, 3, 0)
    sheet[41:63, 1:34] = with_shadow(player, 33, 22, 3, 0)

    # Locked: a padlock (14 x 18).
    s = 8
    w, h = 14, 18
    xx, yy = pt.coords(w * s, h * s)
    xx, yy = xx / s, yy / s
    lock = pt.layer(w * s, h * s)
    shackle = np.abs(pt.sd_round_rect(xx, yy, 3.2, 1.2, 10.8, 12.0, 3.6)) - 1.0
    shackle = np.maximum(shackle, yy - 9.0)
    pt.fill(lock, pt.cover((shackle + 0.5) * s), (0.15, 0.15, 0.15, 1))
    pt.fill(lock, pt.cover(shackle * s), pt.vgradient(h * s, w * s, [(0, (0.9, 0.9, 0.92)), (0.6, (0.55, 0.56, 0.6))]))
    body = pt.sd_round_rect(xx, yy, 1.0, 7.5, 13.0, 17.4, 1.6)
    pt.fill(lock, pt.cover((body - 0.6) * s), (0.12, 0.08, 0.02, 1))
    pt.fill(lock, pt.cover(body * s), pt.vgradient(h * s, w * s, [(0.4, (1.0, 0.82, 0.3)), (1.0, (0.72, 0.45, 0.05))]))
    hole = np.minimum(pt.sd_circle(xx, yy, 7.0, 11.4, 1.4), pt.sd_round_rect(xx, yy, 6.4, 11.5, 7.6, 15.0, 0.4))
    pt.fill(lock, pt.cover(hole * s), (0.25, 0.15, 0.02, 1))
    sheet[1:19, 38:52] = pt.resize(lock, w, h)

    # Available: a green tick (19 x 18).
    w, h = 19, 18
    xx, yy = pt.coords(w * s, h * s)
    xx, yy = xx / s, yy / s
    tick = pt.layer(w * s, h * s)
    stroke = np.minimum(pt.sd_segment(xx, yy, 3.0, 9.5, 7.5, 14.0, 1.9),
                        pt.sd_segment(xx, yy, 7.5, 14.0, 16.0, 3.5, 1.9))
    pt.fill(tick, pt.cover((stroke - 0.9) * s), (0.02, 0.15, 0.02, 0.9))
    pt.fill(tick, pt.cover(stroke * s), pt.vgradient(h * s, w * s, [(0, (0.62, 0.95, 0.3)), (1, (0.15, 0.6, 0.1))]))
    sheet[21:39, 38:57] = pt.resize(tick, w, h)


def gui_decoration(sheet, textures):
    """The plate at the top right of the menu screens: the game's name with a ball."""
    w, h = 333, 95
    xx, yy = pt.coords(w, h)
    plate = pt.layer(w, h)
    shape = pt.sd_round_rect(xx, yy, 4.5, 3.5, w - 6.5, h - 8.5, 12.0)
    sh = pt.layer(w, h)
    pt.fill(sh, pt.cover(pt.sd_round_rect(xx, yy, 7.5, 7.5, w - 2.5, h - 3.5, 12.0)), (0, 0, 0, 0.55))
    pt.over(plate, pt.blur(sh, 2.0))
    pt.fill(plate, pt.cover(shape), pt.vgradient(h, w, [(0, (0.3, 0.29, 0.23)), (0.5, (0.14, 0.13, 0.11)),
                                                         (1, (0.07, 0.07, 0.06))]))
    pt.fill(plate, pt.cover(np.abs(shape + 1.2) - 1.0), np.append(ACCENT, 1.0))
    pt.fill(plate, pt.cover(np.abs(shape + 0.3) - 0.3), (0.05, 0.05, 0.04, 1))
    # Felt lines behind the lettering: a centre circle, as on the table.
    ring = pt.cover(np.abs(pt.sd_circle(xx, yy, 235, 43, 30)) - 1.0) * pt.cover(shape + 3)
    pt.fill(plate, ring * 0.16, (1, 1, 1, 1))
    line = pt.cover(np.abs(xx - 235) - 1.0) * pt.cover(shape + 3)
    pt.fill(plate, line * 0.16, (1, 1, 1, 1))
    ball = ball_picture(66, textures)
    pt.paste_shadow(plate, ball, 14, 9, 3, 4, 2.0, 0.6)
    pt.paste(plate, ball, 14, 9)
    title = pt.text_layer("VORLAN", pt.FONT_BOLD_OBLIQUE, 44, None, stroke=2, stroke_color=(0.05, 0.04, 0.02, 1),
                          gradient=[(0.0, (1.0, 0.95, 0.7)), (0.45, tuple(HIGHLIGHT)), (1.0, (0.75, 0.35, 0.02))])
    pt.paste_shadow(plate, title, 92, 6, 3, 3, 1.5, 0.7)
    pt.paste(plate, title, 92, 6)
    sub = pt.text_layer("TABLE FOOTBALL", pt.FONT_BOLD, 13, (0.85, 0.92, 0.5, 1))
    pt.paste(plate, sub, 96 + (title.shape[1] - sub.shape[1]) // 2, 62)
    sheet[0:h, 490:490 + w] = 0
    pt.paste(sheet, plate, 490, 0)


def gui_goal(sheet, textures):
    """The picture shown with goal announcements (315 x 105)."""
    w, h = 315, 105
    pic = pt.layer(w, h)
    xx, yy = pt.coords(w, h)
    # Speed streaks behind the ball.
    for k, (y, length, thick) in enumerate([(30, 120, 2.5), (44, 160, 3.5), (58, 140, 3.0), (72, 100, 2.0)]):
        seg = pt.sd_segment(xx, yy, 250 - length, y, 250, y, thick)
        fade = np.clip((xx - (250 - length)) / length, 0, 1)
        pt.fill(pic, pt.cover(seg) * fade * 0.55, (1.0, 0.9, 0.5, 1))
    title = pt.text_layer("GOAL!", pt.FONT_BOLD_OBLIQUE, 68, None, stroke=4, stroke_color=(0.12, 0.05, 0.0, 1),
                          gradient=[(0.0, (1.0, 1.0, 0.85)), (0.35, (1.0, 0.85, 0.2)), (0.7, tuple(HIGHLIGHT)),
                                    (1.0, (0.8, 0.3, 0.0))])
    tx = 8
    ty = (h - title.shape[0]) // 2
    pt.paste_shadow(pic, title, tx, ty, 0, 0, 6.0, 0.9, color=(1.0, 0.6, 0.1))
    pt.paste_shadow(pic, title, tx, ty, 4, 4, 2.0, 0.8)
    pt.paste(pic, title, tx, ty)
    ball = ball_picture(70, textures)
    bx = min(w - 74, tx + title.shape[1] + 2)
    pt.paste_shadow(pic, ball, bx, 16, 4, 4, 2.0, 0.6)
    pt.paste(pic, ball, bx, 16)
    sheet[80:80 + h, 0:w] = 0
    pt.paste(sheet, pic, 0, 80)


def menu_background(w=1024, h=660):
    """Behind the menus: warm tan, mid-light, so that dark green, dark red and
    white text all read on it; table markings drawn faintly into it."""
    xx, yy = pt.coords(w, h)
    base = pt.vgradient(h, w, [(0.0, (0.6, 0.54, 0.43)), (0.5, (0.55, 0.49, 0.38)), (1.0, (0.47, 0.41, 0.31))])
    cloth = pt.periodic_noise(h, w, 40, 31, octaves=3)
    grain = pt.periodic_noise(h, w, 300, 32, octaves=1)
    col = base * (1 + 0.035 * cloth + 0.03 * grain)[..., None]
    # Soft light falling from the top left.
    beam = np.exp(-(((xx - 0.3 * w) * 0.8 + (yy + 100) * 0.6 - 300) / 420.0) ** 2)
    col = col * (1 + 0.07 * beam)[..., None]
    # Faint table markings: a centre circle and lines, as if embossed.
    lines = np.zeros((h, w))
    cx, cy = 0.72 * w, 0.55 * h
    lines = np.maximum(lines, pt.cover(np.abs(pt.sd_circle(xx, yy, cx, cy, 150)) - 2.5))
    lines = np.maximum(lines, pt.cover(np.abs(xx - cx) - 2.5))
    lines = np.maximum(lines, pt.cover(np.abs(pt.sd_circle(xx, yy, cx, cy, 10)) - 10))
    box = np.abs(pt.sd_round_rect(xx, yy, cx + 330, cy - 190, cx + 900, cy + 190, 0.01)) - 2.5
    lines = np.maximum(lines, pt.cover(box))
    col = col * (1 + 0.06 * lines)[..., None]
    shade_lines = np.roll(np.roll(lines, 2, axis=0), 2, axis=1)
    col = col * (1 - 0.04 * shade_lines * (1 - lines))[..., None]
    # Vignette.
    d = np.hypot((xx - w / 2) / (w / 2), (yy - h / 2) / (h / 2))
    col = col * (1 - 0.18 * np.clip(d - 0.55, 0, 1) ** 1.5)[..., None]
    out = np.ones((h, w, 4))
    out[..., 0:3] = np.clip(col, 0, 1)
    return out


def gui_sheet(textures):
    sheet = pt.layer(1024, 1024)
    sheet[0:4, 0:4] = (1, 1, 1, 1)  # the white texel and its neighbours
    gui_arrows(sheet)
    gui_icons(sheet)
    gui_bar(sheet)
    gui_frame(sheet)
    gui_decoration(sheet, textures)
    gui_goal(sheet, textures)
    sheet[350:1010, 0:1024] = menu_background()
    return sheet


# ------------------------------------------------------------------ pointer, icons

def mouse_pointer():
    w = h = 32
    tip = (8.0, 8.0)
    pts = [(8.0, 8.0), (8.0, 27.0), (12.6, 22.6), (16.0, 30.0), (19.6, 28.4), (16.2, 21.2), (22.6, 21.2)]
    fill_mask = pt.polygon_mask(w, h, pts, 8)
    # The outline grows the shape by about a pixel, except at the tip itself.
    outline = pt.from_image(pt.to_image(np.dstack([np.ones((h, w, 3)), fill_mask])))
    grown = pt.blur(outline, 0.8)[..., 3]
    grown = np.clip(grown * 3.0, 0, 1)
    grown[: int(tip[1]), :] = 0
    grown[:, : int(tip[0])] = 0
    out = pt.layer(w, h)
    sh = pt.layer(w, h)
    sh[..., 3] = grown
    out = pt.shadow_of(sh, 2, 2, 1.2, 0.5)
    out[: int(tip[1]), :, 3] = 0
    out[:, : int(tip[0]), 3] = 0
    pt.fill(out, grown, (0.05, 0.05, 0.05, 1))
    xx, yy = pt.coords(w, h)
    shade = pt.lerp((1.0, 1.0, 1.0), (0.98, 0.8, 0.35), np.clip((yy - 8) / 22.0, 0, 1))
    pt.fill(out, fill_mask, shade)
    return out


def window_icon(size, textures):
    ball = ball_picture(size, textures)
    xx, yy = pt.coords(size, size)
    out = pt.layer(size, size)
    r = size * 0.5 - 0.5
    pt.fill(out, pt.cover(pt.sd_round_rect(xx, yy, 0.5, 0.5, size - 0.5, size - 0.5, size * 0.2)),
            pt.vgradient(size, size, [(0, (0.2, 0.55, 0.22)), (1, (0.06, 0.25, 0.08))]))
    del r
    small = pt.resize(ball, int(size * 0.8), int(size * 0.8))
    off = (size - small.shape[0]) // 2
    pt.paste_shadow(out, small, off, off, 1, 1, max(0.5, size / 40.0), 0.6)
    pt.paste(out, small, off, off)
    return out


# ------------------------------------------------------------------ full-screen pictures

def loading_picture(textures):
    """The table from low over a corner, dimmed, with the game's name."""
    import preview
    w, h = 512, 384
    eye = np.array([-95.0, 48.0, -70.0])
    view = rs.look_at(eye, (-5.0, 0.0, 0.0), (0, 1, 0))
    proj = rs.perspective(math.pi / 4.2, 4.0 / 3.0, 5.0, 400.0)
    root = os.path.dirname(MODEL_FOLDER)
    angles = {(0, 2): 0.35, (1, 2): -0.6, (0, 1): -0.9, (1, 3): 0.4}
    shifts = {(0, 2): 3.0, (1, 2): -4.0, (0, 0): 6.0}
    img = rs.render(preview.scene(root, angles, shifts, ball=(50.0, 1.8, 30.0)), w, h, view, proj,
                    (-20.0, 60.0, -30.0), eye, background=(0.03, 0.03, 0.04, 1.0), supersample=2)
    big = pt.resize(img, 1024, 768)
    xx, yy = pt.coords(1024, 768)
    # Darken toward the bottom and the edges, where the loading text stands.
    d = np.hypot((xx - 512) / 512, (yy - 300) / 420)
    dim = 0.85 - 0.55 * np.clip(d - 0.3, 0, 1) - 0.45 * pt.smoothstep(400, 620, yy)
    big[..., 0:3] *= np.clip(dim, 0.12, 1)[..., None]
    band = pt.smoothstep(520, 560, yy) * (1 - pt.smoothstep(600, 640, yy))
    big[..., 0:3] *= (1 - 0.5 * band)[..., None]
    title = pt.text_layer("VORLAN", pt.FONT_BOLD_OBLIQUE, 110, None, stroke=5, stroke_color=(0.05, 0.03, 0.0, 1),
                          gradient=[(0.0, (1.0, 0.97, 0.8)), (0.4, tuple(HIGHLIGHT)), (1.0, (0.7, 0.3, 0.0))])
    tx = (1024 - title.shape[1]) // 2
    pt.paste_shadow(big, title, tx, 60, 0, 0, 14, 0.9, color=(0, 0, 0))
    pt.paste_shadow(big, title, tx, 60, 6, 6, 3, 0.8)
    pt.paste(big, title, tx, 60)
    sub = pt.text_layer("TABLE FOOTBALL", pt.FONT_BOLD, 28, (0.9, 0.95, 0.6, 1))
    pt.paste_shadow(big, sub, (1024 - sub.shape[1]) // 2, 60 + title.shape[0] + 6, 2, 2, 2, 0.9)
    pt.paste(big, sub, (1024 - sub.shape[1]) // 2, 60 + title.shape[0] + 6)
    out = pt.layer(1024, 1024, (0, 0, 0, 1))
    out[0:768] = big
    out[..., 3] = 1.0
    return out


def trophy_mesh():
    profile = [(4.0, -9.0), (4.0, -8.0), (3.4, -7.6), (1.0, -7.0), (0.8, -4.0), (1.2, -2.6), (0.7, -2.0),
               (1.0, -1.0), (3.0, 0.0), (4.6, 2.0), (5.3, 4.5), (5.5, 7.0), (5.6, 8.0), (5.9, 8.2)]
    cup = mk.lathe(profile, 48)
    inside = mk.lathe([(5.5, 8.0), (5.2, 6.0), (4.2, 2.5), (1.0, 0.5)], 48)
    inside = inside.transformed(lambda p: p, lambda n: -n)
    cup.append(inside)
    for side in (-1.0, 1.0):
        for k in range(12):
            a0 = -1.3 + 2.6 * k / 12
            a1 = -1.3 + 2.6 * (k + 1) / 12
            c0 = (side * (5.4 + 2.2 * math.cos(a0)), 4.5 + 2.6 * math.sin(a0), 0)
            c1 = (side * (5.4 + 2.2 * math.cos(a1)), 4.5 + 2.6 * math.sin(a1), 0)
            cup.append(mk.capsule(c0, c1, 0.45, 3, 10))
    base = mk.lathe([(4.6, -11.5), (4.6, -9.0), (4.0, -9.0)], 4)
    return cup, base


def winner_picture(textures):
    """A golden cup under a spotlight, confetti falling."""
    w, h = 1024, 768
    xx, yy = pt.coords(w, h)
    bg = np.zeros((h, w, 4))
    bg[..., 3] = 1
    d = np.hypot((xx - 512) / 600, (yy - 420) / 480)
    glow = np.clip(1.1 - d, 0, 1) ** 1.6
    bg[..., 0:3] = pt.lerp((0.03, 0.05, 0.12), (0.35, 0.22, 0.05), glow)
    # Rays from behind the cup.
    ang = np.arctan2(yy - 380, xx - 512)
    rays = (0.5 + 0.5 * np.cos(ang * 18)) ** 6 * np.clip(1.2 - d, 0, 1)
    bg[..., 0:3] += (rays * 0.18)[..., None] * np.array([1.0, 0.8, 0.4])
    # The cup.
    cup, base = trophy_mesh()
    cv = np.hstack([np.array(cup.positions), np.array(cup.normals), np.array(cup.uvs)])
    bv = np.hstack([np.array(base.positions), np.array(base.normals), np.array(base.uvs)])
    eye = np.array([0.0, 6.0, -40.0])
    view = rs.look_at(eye, (0.0, -0.5, 0.0), (0, 1, 0))
    proj = rs.perspective(math.pi / 5.5, 1.0, 5.0, 100.0)
    items = [rs.Item(cv, np.array(cup.triangles), rs.rotation_y(0.3), color=(1.0, 0.78, 0.25), ambience=0.35,
                     spec_power=24, spec_intensity=0.9),
             rs.Item(bv, np.array(base.triangles), rs.rotation_y(0.785), color=(0.12, 0.08, 0.05), ambience=0.4,
                     spec_power=8, spec_intensity=0.3)]
    cup_img = rs.render(items, 256, 256, view, proj, (-30, 40, -40), eye, supersample=3)
    cup_img = pt.resize(cup_img, 520, 520)
    pt.paste_shadow(bg, cup_img, 252, 150, 0, 0, 24, 0.9, color=(1.0, 0.75, 0.2))
    pt.paste(bg, cup_img, 252, 150)
    # Confetti.
    rng = np.random.default_rng(77)
    colors = [(0.95, 0.2, 0.2), (0.2, 0.45, 0.95), (0.98, 0.8, 0.15), (0.3, 0.85, 0.35), (1, 1, 1)]
    for _ in range(260):
        cx, cy = rng.uniform(0, w), rng.uniform(70, h - 70)
        a = rng.uniform(0, math.pi)
        L = rng.uniform(4, 9)
        seg = pt.sd_segment(xx[int(max(cy - 12, 0)):int(cy + 12), int(max(cx - 12, 0)):int(cx + 12)],
                            yy[int(max(cy - 12, 0)):int(cy + 12), int(max(cx - 12, 0)):int(cx + 12)],
                            cx - L * math.cos(a), cy - L * math.sin(a), cx + L * math.cos(a), cy + L * math.sin(a),
                            rng.uniform(1.2, 2.2))
        region = bg[int(max(cy - 12, 0)):int(cy + 12), int(max(cx - 12, 0)):int(cx + 12)]
        pt.fill(region, pt.cover(seg) * rng.uniform(0.6, 1.0), colors[rng.integers(len(colors))])
    # Dark bands where the congratulation and the button stand.
    top = 1 - pt.smoothstep(20, 90, yy)
    bottom = pt.smoothstep(660, 720, yy)
    bg[..., 0:3] *= (1 - 0.75 * np.maximum(top, bottom))[..., None]
    out = pt.layer(1024, 1024, (0, 0, 0, 1))
    out[0:768] = bg
    out[..., 3] = 1.0
    return out


# ------------------------------------------------------------------ main

MODEL_FOLDER = None

# name -> (file, size) of every picture this generator writes
OUTPUTS = ["balltexture", "playfield", "wood", "gui", "mousepointer", "ball32", "orangepuppetsmall",
           "loadingpic", "winner", "icon48", "icon32", "icon16"]


def main():
    global MODEL_FOLDER
    args = sys.argv[1:]
    only = None
    if "--only" in args:
        k = args.index("--only")
        only = set(args[k + 1].split(","))
        del args[k:k + 2]
    root = args[0] if args else os.path.join(HERE, "..", "resources")
    folder = os.path.join(root, "textures")
    os.makedirs(folder, exist_ok=True)
    MODEL_FOLDER = os.path.join(root, "models")

    def wanted(name):
        return only is None or name in only

    def save(name, arr):
        pt.to_image(arr).save(os.path.join(folder, name + ".png"), optimize=True)

    textures = {"balltexture": ball_texture()}
    if wanted("balltexture"):
        save("balltexture", textures["balltexture"])
    if wanted("playfield"):
        save("playfield", playfield_texture())
    if wanted("wood"):
        save("wood", wood_texture())
    if wanted("gui"):
        save("gui", gui_sheet(textures))
    if wanted("mousepointer"):
        save("mousepointer", mouse_pointer())
    if wanted("ball32"):
        save("ball32", pt.resize(ball_picture(96, textures), 32, 32))
    if wanted("orangepuppetsmall"):
        save("orangepuppetsmall", puppet_picture(128, (1.0, 0.45, 0.05), textures))
    for size in (48, 32, 16):
        if wanted("icon%d" % size):
            save("icon%d" % size, window_icon(size, textures))
    if wanted("loadingpic"):
        save("loadingpic", loading_picture(textures))
    if wanted("winner"):
        save("winner", winner_picture(textures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
