#!/usr/bin/python3
"""Generates the portraits of the eight computer opponents (opponent0.png to
opponent7.png, 128 x 128), drawn from their biographies:

0 Bob, the cheerful fan in his scarf; 1 Robert, the veteran with his tales;
2 David, the young attacker; 3 Natalie, quick reflexes under a headband;
4 Viktor, the stern attacker; 5 Lisa, the star; 6 Sam, the professional;
7 John the King, said to be a robot under his crown.

Usage: gen_portraits.py [output resources folder]
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import paint as pt  # noqa: E402

S = 512          # drawing coordinates run over 0..512
GRID = 256       # the grid the shapes are evaluated on
OUT = 128        # the picture's size
UNIT = S / GRID  # drawing units per grid pixel


class Face:
    def __init__(self, bg_top, bg_bottom):
        self.img = pt.layer(GRID, GRID)
        self.xx, self.yy = pt.coords(GRID, GRID)
        self.xx, self.yy = self.xx * UNIT, self.yy * UNIT
        self.img[..., 0:3] = pt.vgradient(GRID, GRID, [(0, bg_top), (1, bg_bottom)])
        self.img[..., 3] = 1.0
        # A soft spotlight behind the head.
        d = np.hypot(self.xx - 256, self.yy - 210) / 300.0
        self.img[..., 0:3] *= (1.15 - 0.45 * np.clip(d, 0, 1))[..., None]

    def paint(self, dist, color, soft=1.0):
        pt.fill(self.img, pt.cover(dist / (soft * UNIT)), color)

    def shade(self, dist, color, radius):
        """A soft shadow or light inside a shape."""
        pt.fill(self.img, np.clip(-dist / radius, 0, 1) * 0 + pt.cover(dist / radius) * 1.0, color)

    def circle(self, cx, cy, r):
        return pt.sd_circle(self.xx, self.yy, cx, cy, r)

    def ellipse(self, cx, cy, rx, ry):
        return pt.sd_ellipse(self.xx, self.yy, cx, cy, rx, ry)

    def rrect(self, x0, y0, x1, y1, r):
        return pt.sd_round_rect(self.xx, self.yy, x0, y0, x1, y1, r)

    def seg(self, ax, ay, bx, by, r):
        return pt.sd_segment(self.xx, self.yy, ax, ay, bx, by, r)

    def arc(self, cx, cy, r, a0, a1, width):
        """A stroke along a circular arc from angle a0 to a1 (radians, y down)."""
        ang = np.arctan2(self.yy - cy, self.xx - cx)
        mid = (a0 + a1) / 2.0
        half = abs(a1 - a0) / 2.0
        diff = np.abs((ang - mid + math.pi) % (2 * math.pi) - math.pi)
        ring = np.abs(np.hypot(self.xx - cx, self.yy - cy) - r) - width
        ends = np.minimum(
            np.hypot(self.xx - (cx + r * math.cos(a0)), self.yy - (cy + r * math.sin(a0))),
            np.hypot(self.xx - (cx + r * math.cos(a1)), self.yy - (cy + r * math.sin(a1)))) - width
        return np.where(diff <= half, ring, ends)

    def poly(self, points, color):
        mask = pt.polygon_mask(GRID, GRID, [(x / UNIT, y / UNIT) for x, y in points], 4)
        pt.fill(self.img, mask, color)

    def result(self):
        out = pt.resize(self.img, OUT, OUT)
        out[..., 3] = 1.0
        return out


def outline(d, width=4.0):
    return d - width


def body(f, color, collar=None, stripe=None, number=None):
    shoulders = f.rrect(70, 400, 442, 640, 90)
    f.paint(outline(shoulders), (0.08, 0.06, 0.05, 1))
    f.paint(shoulders, color)
    f.paint(f.rrect(70, 400, 442, 640, 90) + 0 * f.xx, color)
    light = np.clip((256 - np.abs(f.xx - 256)) / 256.0, 0, 1)
    pt.fill(f.img, pt.cover(shoulders) * 0.25 * (1 - light), (0, 0, 0, 1))
    if stripe is not None:
        band = np.maximum(shoulders, np.abs(f.yy - 470) - 14)
        f.paint(band, stripe)
    if collar is not None:
        f.paint(f.ellipse(256, 405, 70, 28), collar)
    if number is not None:
        txt = pt.text_layer(number, pt.FONT_BOLD, int(70 / UNIT), (1, 1, 1, 0.9), stroke=2,
                            stroke_color=(0, 0, 0, 0.5))
        pt.paste(f.img, txt, int(330 / UNIT), int(440 / UNIT))


def neck(f, skin):
    f.paint(outline(f.rrect(215, 320, 297, 420, 30)), (0.1, 0.06, 0.04, 1))
    f.paint(f.rrect(215, 320, 297, 420, 30), skin)
    f.paint(f.rrect(215, 320, 297, 420, 30) + 0 * f.xx, skin)
    pt.fill(f.img, pt.cover(f.ellipse(256, 345, 50, 22)) * 0.3, (0, 0, 0, 1))


def head(f, skin, cx=256, cy=240, rx=112, ry=138, ears=True, jaw=1.0):
    if ears:
        for s in (-1, 1):
            e = f.ellipse(cx + s * (rx - 4), cy + 10, 24, 36)
            f.paint(outline(e, 3), (0.12, 0.07, 0.05, 1))
            f.paint(e, skin)
    d = f.ellipse(cx, cy, rx, ry)
    if jaw != 1.0:
        # A squarer jaw: blend with a rounded rectangle.
        d = np.minimum(d, f.rrect(cx - rx * jaw, cy - 20, cx + rx * jaw, cy + ry - 6, 60))
    f.paint(outline(d, 4), (0.12, 0.07, 0.05, 1))
    f.paint(d, skin)
    # Shading on the face's sides and a light on the forehead.
    side = np.clip((np.abs(f.xx - cx) - rx * 0.45) / (rx * 0.55), 0, 1)
    pt.fill(f.img, pt.cover(d) * side * 0.22, (0.35, 0.12, 0.05, 1))
    pt.fill(f.img, pt.cover(f.ellipse(cx - 25, cy - 75, 45, 28)) * 0.18, (1, 1, 1, 1))
    return d


def eyes(f, cx=256, cy=235, spacing=46, iris=(0.25, 0.45, 0.7), look=(0, 0), size=1.0, lid=0.0,
         brow_tilt=0.0, brow_color=(0.2, 0.12, 0.06), brow_width=9):
    for s in (-1, 1):
        ex = cx + s * spacing
        white = f.ellipse(ex, cy, 24 * size, 17 * size)
        f.paint(outline(white, 3), (0.1, 0.05, 0.03, 1))
        f.paint(white, (0.98, 0.97, 0.95, 1))
        ix, iy = ex + look[0], cy + look[1]
        f.paint(np.maximum(f.circle(ix, iy, 13 * size), white), iris)
        f.paint(np.maximum(f.circle(ix, iy, 6.5 * size), white), (0.05, 0.04, 0.04, 1))
        f.paint(f.circle(ix - 4, iy - 5, 3.5 * size), (1, 1, 1, 0.9))
        if lid > 0:
            lid_d = np.maximum(white, (f.yy - (cy - 17 * size + 34 * size * lid)))
            f.paint(lid_d, (0.0, 0.0, 0.0, 0.0))
            skin_lid = np.maximum(white + 0.0, f.yy - (cy - 17 * size + 30 * size * lid))
            f.paint(skin_lid, SKIN_LID)
        # Brows: tilt > 0 frowns (inner ends down).
        bx0, bx1 = ex - s * 28, ex + s * 26
        by = cy - 34 * size
        f.paint(f.seg(bx0, by + 12 * brow_tilt, bx1, by - 10 * brow_tilt, brow_width), brow_color)


SKIN_LID = (0.9, 0.7, 0.55, 1)


def nose(f, cx=256, cy=280, skin=(0.9, 0.68, 0.52)):
    d = f.ellipse(cx, cy, 16, 12)
    pt.fill(f.img, pt.cover(d) * 0.35, (0.4, 0.15, 0.08, 1))
    pt.fill(f.img, pt.cover(f.ellipse(cx - 4, cy - 5, 6, 4)) * 0.4, (1, 1, 1, 1))


def mouth_smile(f, cx=256, cy=318, w=50, open_=False, teeth=True):
    if open_:
        d = np.maximum(f.ellipse(cx, cy, w, 34), -(f.yy - (cy - 6)))
        f.paint(outline(d, 3), (0.2, 0.04, 0.03, 1))
        f.paint(d, (0.45, 0.08, 0.08, 1))
        if teeth:
            f.paint(np.maximum(d, f.yy - (cy + 9)), (1, 1, 0.97, 1))
        f.paint(np.maximum(d, f.ellipse(cx, cy + 30, w * 0.6, 16)), (0.85, 0.35, 0.35, 1))
    else:
        f.paint(f.arc(cx, cy - 30, 45, math.radians(35), math.radians(145), 4.5), (0.35, 0.08, 0.06, 1))


def mouth_flat(f, cx=256, cy=322, w=36, down=0.0):
    f.paint(f.seg(cx - w, cy + down, cx + w, cy + down * 0.2 - down, 4.5), (0.3, 0.08, 0.06, 1))


def cheeks(f, cx=256, cy=300, color=(0.95, 0.4, 0.35)):
    for s in (-1, 1):
        pt.fill(f.img, pt.cover(f.ellipse(cx + s * 70, cy, 24, 15) / 8.0) * 0.35, color + (1,))


# ------------------------------------------------------------------ the eight

def bob():
    f = Face((0.35, 0.7, 0.3), (0.1, 0.35, 0.12))
    skin = (0.96, 0.76, 0.6, 1)
    body(f, (0.15, 0.45, 0.85, 1), collar=(0.1, 0.3, 0.6, 1))
    # Striped scarf of a real fan.
    scarf = f.rrect(150, 370, 362, 430, 30)
    f.paint(outline(scarf, 3), (0.1, 0.02, 0.02, 1))
    stripes = (np.floor((f.xx + f.yy * 0.5) / 28) % 2) == 0
    col = np.where(stripes[..., None], np.array([0.9, 0.1, 0.1]), np.array([1.0, 1.0, 1.0]))
    pt.fill(f.img, pt.cover(scarf), col)
    f.paint(f.rrect(300, 400, 350, 520, 18), (0.9, 0.1, 0.1, 1))
    neck(f, skin)
    head(f, skin, ry=128, rx=116)
    # Messy ginger hair.
    hair = (0.85, 0.42, 0.12, 1)
    for k in range(9):
        a = math.radians(200 + k * 17)
        f.paint(f.circle(256 + 105 * math.cos(a), 175 + 80 * math.sin(a), 40), hair)
    f.paint(np.maximum(f.ellipse(256, 150, 112, 60), f.yy - 165), hair)
    eyes(f, cy=228, iris=(0.3, 0.55, 0.25), size=1.05, brow_tilt=-0.4, brow_color=(0.7, 0.32, 0.08))
    nose(f, cy=275)
    cheeks(f)
    mouth_smile(f, cy=312, w=52, open_=True)
    rng = np.random.default_rng(3)
    for _ in range(16):
        x, y = rng.uniform(190, 320), rng.uniform(265, 300)
        if abs(x - 256) > 22:
            pt.fill(f.img, pt.cover(f.circle(x, y, 3.2) / UNIT) * 0.5, (0.7, 0.35, 0.15, 1))
    return f.result()


def robert():
    f = Face((0.45, 0.55, 0.7), (0.15, 0.2, 0.3))
    skin = (0.92, 0.72, 0.6, 1)
    body(f, (0.45, 0.3, 0.18, 1), collar=(0.9, 0.9, 0.85, 1))
    f.paint(f.rrect(236, 380, 276, 520, 10), (0.6, 0.1, 0.15, 1))  # tie
    neck(f, skin)
    head(f, skin, rx=108, ry=132)
    # Grey hair on the sides only, a bald crown.
    grey = (0.82, 0.82, 0.84, 1)
    for s in (-1, 1):
        f.paint(f.ellipse(256 + s * 100, 205, 30, 60), grey)
    eyes(f, cy=232, iris=(0.35, 0.4, 0.45), size=0.9, lid=0.25, brow_tilt=0.1, brow_color=(0.85, 0.85, 0.88),
         brow_width=11)
    # Glasses.
    for s in (-1, 1):
        f.paint(np.abs(f.rrect(256 + s * 46 - 34, 208, 256 + s * 46 + 34, 258, 14)) - 4, (0.2, 0.15, 0.1, 1))
    f.paint(f.seg(246, 228, 266, 228, 4), (0.2, 0.15, 0.1, 1))
    nose(f, cy=282)
    # Moustache and a knowing smile.
    for s in (-1, 1):
        f.paint(f.ellipse(256 + s * 30, 306, 36, 14), grey)
    f.paint(f.arc(256, 290, 40, math.radians(55), math.radians(125), 4), (0.35, 0.1, 0.08, 1))
    # Wrinkles.
    for y in (168, 182):
        f.paint(f.arc(256, y + 80, 80, math.radians(245), math.radians(295), 2), (0.6, 0.4, 0.3, 0.7))
    return f.result()


def david():
    f = Face((0.98, 0.65, 0.25), (0.7, 0.25, 0.1))
    skin = (0.88, 0.66, 0.5, 1)
    body(f, (0.1, 0.55, 0.55, 1))
    hood = f.rrect(120, 360, 392, 440, 40)
    f.paint(hood, (0.06, 0.42, 0.42, 1))
    for s in (-1, 1):
        f.paint(f.seg(256 + s * 30, 420, 256 + s * 34, 500, 4), (0.95, 0.95, 0.95, 1))
    neck(f, skin)
    head(f, skin, rx=106, ry=130)
    # Dark spiky hair.
    hair = (0.12, 0.08, 0.06, 1)
    f.paint(np.maximum(f.ellipse(256, 160, 112, 62), f.yy - 175), hair)
    for k in range(7):
        x = 160 + k * 32
        f.poly([(x - 26, 150), (x + 26, 150), (x + 6, 80 - (k % 2) * 18)], hair)
    eyes(f, cy=236, iris=(0.35, 0.22, 0.1), size=0.95, look=(5, 0), brow_tilt=0.25, brow_color=(0.12, 0.08, 0.06))
    nose(f, cy=280)
    # A confident smirk, higher on one side.
    f.paint(f.seg(226, 322, 290, 312, 4.5), (0.35, 0.08, 0.06, 1))
    f.paint(f.arc(290, 300, 12, math.radians(20), math.radians(90), 4), (0.35, 0.08, 0.06, 1))
    return f.result()


def natalie():
    f = Face((0.5, 0.85, 0.85), (0.15, 0.45, 0.5))
    skin = (0.97, 0.8, 0.68, 1)
    hair = (0.42, 0.22, 0.1, 1)
    # The ponytail behind her head.
    f.paint(f.ellipse(370, 280, 55, 120), hair)
    body(f, (0.55, 0.25, 0.7, 1), collar=(0.95, 0.95, 0.95, 1))
    neck(f, skin)
    head(f, skin, rx=100, ry=128)
    f.paint(np.maximum(f.ellipse(256, 170, 110, 78), f.yy - 185), hair)
    f.paint(np.maximum(f.ellipse(200, 190, 60, 40), f.yy - 205), hair)
    # Headband.
    band = np.maximum(np.abs(f.yy - (150 + 0.05 * (f.xx - 256))) - 14, np.abs(f.xx - 256) - 112)
    f.paint(band, (0.95, 0.25, 0.45, 1))
    eyes(f, cy=236, iris=(0.2, 0.55, 0.35), size=1.0, look=(0, -2), brow_tilt=0.15, brow_color=(0.35, 0.18, 0.08),
         brow_width=6)
    # Eyelashes.
    for s in (-1, 1):
        f.paint(f.seg(256 + s * 46 + s * 22, 226, 256 + s * 46 + s * 32, 216, 3), (0.1, 0.05, 0.03, 1))
    nose(f, cy=280)
    cheeks(f, color=(0.98, 0.5, 0.5))
    f.paint(f.arc(256, 292, 32, math.radians(50), math.radians(130), 4.5), (0.7, 0.2, 0.25, 1))
    return f.result()


def viktor():
    f = Face((0.6, 0.15, 0.12), (0.2, 0.03, 0.03))
    skin = (0.86, 0.66, 0.52, 1)
    body(f, (0.1, 0.1, 0.12, 1), stripe=(0.8, 0.1, 0.1, 1))
    neck(f, skin)
    head(f, skin, rx=114, ry=134, jaw=0.92)
    # Buzz cut: a thin dark cap with a rough edge.
    f.paint(np.maximum(f.ellipse(256, 175, 116, 80), f.yy - 165), (0.2, 0.17, 0.15, 1))
    rng = np.random.default_rng(4)
    for _ in range(140):
        x, y = rng.uniform(180, 332), rng.uniform(292, 350)
        if f.ellipse(256, 240, 112, 134)[int(y / UNIT), int(x / UNIT)] < -4 and abs(x - 256) > 5:
            pt.fill(f.img, pt.cover(f.circle(x, y, 2.2) / UNIT) * 0.45, (0.15, 0.12, 0.1, 1))
    eyes(f, cy=238, iris=(0.4, 0.45, 0.5), size=0.85, lid=0.3, brow_tilt=0.7, brow_color=(0.12, 0.1, 0.08),
         brow_width=12)
    nose(f, cy=282)
    mouth_flat(f, cy=325, w=34, down=3)
    # A scar over the brow.
    f.paint(f.seg(300, 188, 318, 214, 2.5), (0.65, 0.4, 0.35, 1))
    return f.result()


def lisa():
    f = Face((1.0, 0.85, 0.4), (0.8, 0.45, 0.1))
    skin = (0.96, 0.78, 0.64, 1)
    hair = (0.98, 0.85, 0.45, 1)
    # Long hair behind the shoulders.
    f.paint(f.rrect(130, 160, 382, 470, 90), hair)
    body(f, (0.9, 0.15, 0.2, 1), collar=(1, 1, 1, 1), number="5")
    neck(f, skin)
    head(f, skin, rx=100, ry=126)
    f.paint(np.maximum(f.ellipse(256, 165, 110, 75), f.yy - 180), hair)
    f.paint(np.maximum(f.ellipse(300, 185, 70, 45), f.yy - 200), hair)
    for s in (-1, 1):
        f.paint(np.maximum(f.ellipse(256 + s * 100, 270, 28, 110), -(f.yy - 170)), hair)
    eyes(f, cy=236, iris=(0.25, 0.5, 0.8), size=1.0, brow_tilt=-0.1, brow_color=(0.75, 0.55, 0.25), brow_width=6)
    for s in (-1, 1):
        f.paint(f.seg(256 + s * 46 + s * 22, 226, 256 + s * 46 + s * 32, 216, 3), (0.1, 0.05, 0.03, 1))
    nose(f, cy=280)
    cheeks(f, color=(0.98, 0.5, 0.5))
    mouth_smile(f, cy=308, w=40, open_=True)
    # A star on her jersey: she is the city's star.
    pts = []
    for k in range(10):
        r = 26 if k % 2 == 0 else 11
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((180 + r * math.cos(a), 470 + r * math.sin(a)))
    f.poly(pts, (1.0, 0.85, 0.2, 1))
    return f.result()


def sam():
    f = Face((0.2, 0.3, 0.6), (0.04, 0.06, 0.18))
    skin = (0.55, 0.36, 0.24, 1)
    body(f, (0.95, 0.95, 0.97, 1), stripe=(0.15, 0.3, 0.8, 1))
    neck(f, skin)
    head(f, skin, rx=108, ry=132)
    # Backward cap.
    cap = np.maximum(f.ellipse(256, 175, 116, 80), f.yy - 170)
    f.paint(cap, (0.12, 0.25, 0.7, 1))
    f.paint(f.rrect(170, 150, 342, 176, 10), (0.08, 0.18, 0.55, 1))
    f.paint(f.ellipse(256, 112, 16, 10), (0.95, 0.95, 0.95, 1))
    # Short beard along the jaw.
    beard = np.maximum(f.ellipse(256, 260, 110, 132), -(f.ellipse(256, 250, 96, 110)))
    beard = np.maximum(beard, -(f.yy - 270))
    f.paint(beard, (0.12, 0.08, 0.06, 1))
    eyes(f, cy=238, iris=(0.3, 0.2, 0.1), size=0.9, lid=0.15, brow_tilt=0.35, brow_color=(0.1, 0.07, 0.05))
    nose(f, cy=282)
    f.paint(f.ellipse(256, 318, 40, 16), (0.12, 0.08, 0.06, 1))
    mouth_flat(f, cy=318, w=26, down=0)
    # A sweatband: a real professional.
    f.paint(f.rrect(130, 480, 200, 520, 10), (0.95, 0.85, 0.2, 1))
    return f.result()


def john():
    f = Face((0.3, 0.05, 0.35), (0.05, 0.0, 0.08))
    d = np.hypot(f.xx - 256, f.yy - 250) / 260.0
    pt.fill(f.img, np.clip(1 - d, 0, 1) ** 2 * 0.6, (0.9, 0.1, 0.1, 1))
    body(f, (0.35, 0.36, 0.4, 1), collar=(0.2, 0.2, 0.24, 1))
    # A robe of a king over the metal shoulders.
    for s in (-1, 1):
        f.paint(f.ellipse(256 + s * 150, 470, 80, 90), (0.55, 0.05, 0.12, 1))
        f.paint(np.abs(f.ellipse(256 + s * 150, 470, 80, 90)) - 3, (0.95, 0.8, 0.3, 1))
    f.paint(f.rrect(225, 330, 287, 420, 10), (0.3, 0.31, 0.35, 1))
    for y in (345, 365, 385, 405):
        f.paint(f.rrect(225, y, 287, y + 5, 2), (0.15, 0.15, 0.18, 1))
    # Metal head.
    headd = f.rrect(150, 120, 362, 345, 60)
    f.paint(outline(headd, 4), (0.05, 0.05, 0.07, 1))
    metal = pt.vgradient(GRID, GRID, [(0.2, (0.85, 0.87, 0.92)), (0.5, (0.55, 0.57, 0.62)), (0.7, (0.35, 0.36, 0.4))])
    pt.fill(f.img, pt.cover(headd), metal)
    pt.fill(f.img, pt.cover(f.rrect(175, 140, 230, 320, 30)) * 0.25, (1, 1, 1, 1))
    for x, y in ((165, 140), (347, 140), (165, 325), (347, 325)):
        f.paint(f.circle(x, y, 6), (0.25, 0.25, 0.3, 1))
    # Glowing red eyes.
    for s in (-1, 1):
        ex = 256 + s * 50
        pt.fill(f.img, pt.cover(f.ellipse(ex, 225, 55, 35) / 12.0) * 0.8, (1.0, 0.1, 0.05, 1))
        f.paint(f.rrect(ex - 32, 212, ex + 32, 240, 12), (0.1, 0.0, 0.0, 1))
        f.paint(f.rrect(ex - 26, 216, ex + 26, 236, 9), (1.0, 0.15, 0.05, 1))
        f.paint(f.rrect(ex - 16, 220, ex + 6, 226, 3), (1.0, 0.8, 0.6, 1))
    # Brows angled down in the middle: devilish.
    for s in (-1, 1):
        f.paint(f.seg(256 + s * 20, 200, 256 + s * 85, 180, 7), (0.15, 0.15, 0.18, 1))
    # Grille mouth.
    f.paint(f.rrect(200, 280, 312, 318, 8), (0.12, 0.12, 0.15, 1))
    for x in range(212, 312, 16):
        f.paint(f.rrect(x, 284, x + 8, 314, 2), (0.6, 0.62, 0.68, 1))
    # Antenna and the crown.
    f.paint(f.seg(256, 60, 256, 100, 4), (0.5, 0.5, 0.55, 1))
    f.paint(f.circle(256, 58, 8), (1.0, 0.2, 0.1, 1))
    crown = [(160, 140), (352, 140), (372, 70), (320, 105), (290, 50), (256, 95), (222, 50), (192, 105),
             (140, 70)]
    f.poly([(x + 3, y + 4) for x, y in crown], (0.1, 0.05, 0.0, 0.6))
    f.poly(crown, (1.0, 0.78, 0.15, 1))
    f.paint(f.rrect(160, 122, 352, 142, 4), (0.85, 0.6, 0.08, 1))
    for x, c in ((200, (0.9, 0.1, 0.2, 1)), (256, (0.1, 0.4, 0.95, 1)), (312, (0.1, 0.8, 0.3, 1))):
        f.paint(f.circle(x, 132, 8), c)
    return f.result()


PORTRAITS = [bob, robert, david, natalie, viktor, lisa, sam, john]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    folder = os.path.join(root, "textures")
    os.makedirs(folder, exist_ok=True)
    for index, make in enumerate(PORTRAITS):
        pt.to_image(make()).save(os.path.join(folder, "opponent%d.png" % index), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
