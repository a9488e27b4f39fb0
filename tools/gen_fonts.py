#!/usr/bin/python3
"""Generates the two bitmap font pictures (vlfontsmall.png, vlfontbig.png).

Each glyph is drawn into the rectangle that the game's glyph tables give it:
white RGB with the shape in alpha, standing on the baseline that the table's
vertical offsets imply (capitals fill the rectangle's height; small letters
hang from the x-height). Where two rectangles of a table share pixels, those
pixels are left empty so that neither glyph shows a piece of the other; the
one exception is the apostrophe, which the table draws with the comma's own
rectangle.

The letter shapes are rasterised from DejaVu Sans Condensed Bold (the
fonts-dejavu-core package; its licence is shipped as
resources/FONT-LICENSE.txt).

Usage: gen_fonts.py [output resources folder] [--sample SAMPLE.png]
"""

import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"
OVERSAMPLE = 8

CHARS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.:-,!/)(?'"

# (left, top, width, height, yOffset) per character, in character-map order.
SMALL = [
    (8, 36, 8, 11, 0), (0, 36, 8, 11, 0), (120, 25, 8, 11, 0), (111, 25, 9, 11, 0), (103, 25, 8, 11, 0),
    (94, 25, 9, 11, 0), (86, 25, 8, 11, 0), (78, 25, 8, 11, 0), (70, 25, 8, 11, 0), (62, 25, 8, 11, 0),
    (52, 25, 10, 11, 0), (43, 25, 9, 11, 0), (34, 25, 9, 11, 0), (25, 25, 9, 11, 0), (17, 25, 8, 11, 0),
    (9, 25, 8, 11, 0), (0, 25, 9, 11, 0), (113, 14, 8, 11, 0), (110, 14, 3, 11, 0), (104, 14, 6, 11, 0),
    (95, 14, 9, 11, 0), (88, 14, 7, 11, 0), (76, 14, 12, 11, 0), (67, 14, 9, 11, 0), (58, 14, 9, 11, 0),
    (50, 14, 8, 11, 0), (5, 0, 9, 13, 0), (41, 14, 9, 11, 0), (32, 14, 9, 11, 0), (24, 14, 8, 11, 0),
    (119, 0, 9, 11, 0), (14, 14, 10, 11, 0), (0, 14, 14, 11, 0), (109, 0, 10, 11, 0), (99, 0, 10, 11, 0),
    (91, 0, 8, 11, 0),
    (109, 36, 7, 8, 3), (84, 0, 7, 11, 0), (101, 36, 8, 8, 3), (77, 0, 7, 11, 0), (93, 36, 7, 8, 3),
    (72, 0, 5, 11, 0), (14, 0, 9, 12, 2), (65, 0, 7, 11, 0), (62, 0, 3, 11, 0), (0, 0, 5, 15, 0),
    (54, 0, 8, 11, 0), (51, 0, 3, 11, 0), (81, 36, 12, 8, 3), (74, 36, 7, 8, 3), (66, 36, 8, 8, 3),
    (44, 0, 7, 11, 3), (36, 0, 7, 11, 3), (121, 14, 5, 9, 2), (58, 36, 7, 8, 3), (31, 0, 5, 11, 0),
    (51, 36, 7, 8, 3), (42, 36, 8, 8, 3), (30, 36, 12, 8, 3), (22, 36, 7, 8, 3), (23, 0, 8, 11, 3),
    (16, 36, 6, 8, 3),
    (116, 40, 6, 4, 8), (121, 40, 6, 9, 2), (0, 50, 9, 2, 4), (8, 50, 4, 5, 8), (11, 50, 4, 13, 0),
    (18, 51, 10, 14, 0), (27, 51, 5, 14, 0), (31, 51, 5, 14, 0), (38, 49, 8, 11, 1), (8, 50, 4, 5, 0),
]

BIG = [
    (125, 137, 25, 32, 0), (100, 137, 25, 32, 0), (76, 137, 24, 32, 0), (51, 137, 25, 32, 0),
    (26, 137, 25, 32, 0), (0, 137, 26, 32, 0), (225, 105, 25, 32, 0), (202, 105, 23, 32, 0),
    (177, 105, 25, 32, 0), (153, 105, 24, 32, 0),
    (124, 105, 27, 32, 0), (98, 105, 26, 32, 0), (71, 105, 27, 32, 0), (45, 105, 26, 32, 0),
    (22, 105, 23, 32, 0), (0, 105, 22, 32, 0), (223, 73, 26, 32, 0), (198, 73, 25, 32, 0),
    (241, 0, 7, 32, 0), (182, 73, 16, 32, 0), (156, 73, 26, 32, 0), (136, 73, 20, 32, 0),
    (102, 73, 34, 32, 0), (78, 73, 24, 32, 0), (51, 73, 27, 32, 0), (26, 73, 25, 32, 0),
    (13, 0, 27, 38, 0), (0, 73, 26, 32, 0), (221, 41, 26, 32, 0), (198, 41, 23, 32, 0),
    (173, 41, 25, 32, 0), (145, 41, 28, 32, 0), (104, 41, 41, 32, 0), (75, 41, 29, 32, 0),
    (47, 41, 28, 32, 0), (22, 41, 25, 32, 0),
] + SMALL[36:62]

FONTS = [
    # file, picture size, table, cap height in pixels, margin kept free at the right
    ("vlfontsmall.png", 128, SMALL, 11, 1),
    ("vlfontbig.png", 256, BIG, 32, 2),
]


def glyph_mask(font, ch, scale_y, box_w, box_h, baseline, cap_px, margin):
    """Alpha of one glyph, box_w x box_h, ink standing on the given baseline row."""
    size = font.size
    ascent, _ = font.getmetrics()
    canvas_w, canvas_h = size * 3, size * 3
    img = Image.new("L", (canvas_w, canvas_h), 0)
    origin_y = size
    ImageDraw.Draw(img).text((size // 2, origin_y), ch, font=font, fill=255, anchor="ls")
    a = np.asarray(img, dtype=float) / 255.0
    ys, xs = np.nonzero(a > 0.02)
    if len(xs) == 0:
        return np.zeros((box_h, box_w))
    x0, x1, y0, y1 = xs.min(), xs.max() + 1, ys.min(), ys.max() + 1
    ink = a[y0:y1, x0:x1]
    # Vertical scale: the font's cap height becomes cap_px pixels.
    top_rel = (y0 - origin_y) * scale_y + baseline   # ink top in box rows (float)
    height = (y1 - y0) * scale_y
    if height > box_h:
        height = float(box_h)
        top_rel = 0.0
    top_rel = min(max(top_rel, 0.0), box_h - height)
    # Horizontal: keep the shape's proportions, narrowed to fit the box.
    avail = box_w - (margin if box_w > 4 else 0)
    width = (x1 - x0) * scale_y
    if width > avail:
        width = float(avail)
    elif width < avail:
        # The tables give generous cells; widen the shape a little into them.
        width = min(float(avail), width * 1.12)
    left = (box_w - width) / 2.0
    if box_w > 4 and margin:
        left = max(0.0, (avail - width) / 2.0)
    left = round(left * 2.0) / 2.0 if width < 2 else float(np.floor(left + 0.25))
    # Resample by area: draw at OVERSAMPLE x the box and average down.
    big_w, big_h = box_w * OVERSAMPLE, box_h * OVERSAMPLE
    tw = max(1, int(round(width * OVERSAMPLE)))
    th = max(1, int(round(height * OVERSAMPLE)))
    scaled = Image.fromarray((ink * 255).astype(np.uint8)).resize((tw, th), Image.LANCZOS)
    canvas = np.zeros((big_h, big_w))
    ox = int(round(left * OVERSAMPLE))
    oy = int(round(top_rel * OVERSAMPLE))
    region = np.asarray(scaled, dtype=float)[: big_h - oy, : big_w - ox] / 255.0
    canvas[oy:oy + region.shape[0], ox:ox + region.shape[1]] = region
    out = canvas.reshape(box_h, OVERSAMPLE, box_w, OVERSAMPLE).mean(axis=(1, 3))
    # A touch of contrast so that small text stays crisp.
    out = np.clip((out - 0.08) / 0.84, 0.0, 1.0) ** 0.85
    return out


def others_mask(table, size, index, is_big):
    """Pixels of glyph `index`'s rectangle that other glyphs' rectangles also cover
    and that this glyph does not own."""
    l, t, w, h, _ = table[index]
    me = (l, t, w, h)
    mask = np.zeros((h, w), dtype=bool)
    for k, rect in enumerate(table):
        other = rect[0:4]
        if other == me:
            continue
        if is_big and index < 36 and k >= 36:
            continue  # the big picture's capitals and digits own their pixels
        if (CHARS[index], CHARS[k]) in OWNS:
            continue
        ol, ot, ow, oh = other
        x0, x1 = max(l, ol), min(l + w, ol + ow)
        y0, y1 = max(t, ot), min(t + h, ot + oh)
        if x0 < x1 and y0 < y1:
            mask[y0 - t:y1 - t, x0 - l:x1 - l] = True
    return mask


# (owner, other): the owner keeps the pixels that both rectangles cover. The
# capital W's top row is also the bottom row of the j's rectangle; the j's
# descender is as deep as the other small letters' without it.
OWNS = {("W", "j")}


def free_box(forbidden):
    """The larger of: the run of clean columns, or the run of clean rows."""
    h, w = forbidden.shape
    best = None
    cols = np.nonzero(~forbidden.any(axis=0))[0]
    if len(cols):
        runs = np.split(cols, np.nonzero(np.diff(cols) > 1)[0] + 1)
        run = max(runs, key=len)
        best = (run[0], run[-1] + 1, 0, h)
    rows = np.nonzero(~forbidden.any(axis=1))[0]
    if len(rows):
        runs = np.split(rows, np.nonzero(np.diff(rows) > 1)[0] + 1)
        run = max(runs, key=len)
        cand = (0, w, run[0], run[-1] + 1)
        if best is None or (cand[1] - cand[0]) * (cand[3] - cand[2]) > (best[1] - best[0]) * (best[3] - best[2]):
            best = cand
    return best


def make_font(table, size, cap_px, margin):
    ref = ImageFont.truetype(FONT_FILE, 200)
    hb = ref.getbbox("H", anchor="ls")
    cap_units = hb[3] - hb[1]  # height of a capital at size 200
    font = ref
    is_big = size == 256
    alpha = np.zeros((size, size))
    drawn = set()
    for index, (l, t, w, h, y_off) in enumerate(table):
        ch = CHARS[index]
        rect = (l, t, w, h)
        if rect in drawn:
            continue  # the apostrophe reuses the comma's picture
        drawn.add(rect)
        forbidden = others_mask(table, size, index, is_big)
        small_letter = is_big and index >= 36
        if small_letter and forbidden.any():
            continue  # the big table's small letters that fall on capitals stay empty
        box = free_box(forbidden)
        if box is None:
            continue
        c0, c1, r0, r1 = box
        glyph_cap = 11 if small_letter else cap_px
        baseline = glyph_cap - y_off - r0
        g_scale = glyph_cap / float(cap_units)
        m = glyph_mask(font, ch, g_scale, c1 - c0, r1 - r0, baseline, glyph_cap, 1 if small_letter else margin)
        block = alpha[t + r0:t + r1, l + c0:l + c1]
        np.maximum(block, m, out=block)
    rgba = np.zeros((size, size, 4), dtype=np.uint8)
    rgba[..., 0:3] = 255
    rgba[..., 3] = np.round(alpha * 255).astype(np.uint8)
    return rgba


def draw_sample(folder, path):
    """Draws sample lines with both fonts the way the game lays text out."""
    small = np.asarray(Image.open(os.path.join(folder, "vlfontsmall.png")), dtype=float) / 255.0
    big = np.asarray(Image.open(os.path.join(folder, "vlfontbig.png")), dtype=float) / 255.0
    lines = [
        (big, BIG, 3, 24, "MAIN MENU  PLAYER SETTINGS", (1, 1, 1)),
        (big, BIG, 3, 24, "BOB SCORES 5 0123456789", (0.98, 0.67, 0.09)),
        (big, BIG, 3, 24, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", (1, 1, 1)),
        (small, SMALL, 1, 8, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", (1, 1, 1)),
        (small, SMALL, 1, 8, "abcdefghijklmnopqrstuvwxyz .:-,!/)(?'", (1, 1, 1)),
        (small, SMALL, 1, 8, "Bob is certainly not the best player in the city, but he is very", (1, 1, 1)),
        (small, SMALL, 1, 8, "enthusiastic about foosball. Natalie's reflexes (quick!) - 5:3?", (1, 1, 1)),
        (small, SMALL, 1, 8, "CONTROL: MOUSE, C, V, SPACE, 1, 2, 3, 4, X, D  PAUSE: P  QUIT: ESC", (0.98, 0.67, 0.09)),
        (small, SMALL, 1, 8, "PROFILE: LEVEL: BEST ACHIEVEMENT: 5-2 against JOHN THE KING", (0.03, 0.25, 0.0)),
    ]
    width, y = 760, 10
    heights = [44 if t is BIG else 22 for _, t, _, _, _, _ in lines]
    out = np.zeros((sum(heights) + 20, width, 3))
    out[:] = (0.42, 0.39, 0.30)
    out[: 3 * 44 + 10] = (0.16, 0.15, 0.12)
    for (pic, table, spacing, space, text, colour), lh in zip(lines, heights):
        x = 10
        for ch in text:
            k = CHARS.find(ch)
            if k < 0 or k >= len(table):
                x += space + spacing
                continue
            l, t, w, h, yo = table[k]
            a = pic[t:t + h, l:l + w, 3:4]
            region = out[y + yo:y + yo + h, x:x + w]
            a = a[: region.shape[0], : region.shape[1]]
            region[:] = region * (1 - a) + np.asarray(colour) * a
            x += w + spacing
        y += lh
    img = Image.fromarray((out * 255).astype(np.uint8), "RGB")
    img = img.resize((img.width * 2, img.height * 2), Image.NEAREST)
    img.save(path)


def main():
    args = sys.argv[1:]
    sample = None
    if "--sample" in args:
        k = args.index("--sample")
        sample = args[k + 1]
        del args[k:k + 2]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "resources")
    folder = os.path.join(root, "textures")
    os.makedirs(folder, exist_ok=True)
    for name, size, table, cap_px, margin in FONTS:
        Image.fromarray(make_font(table, size, cap_px, margin), "RGBA").save(os.path.join(folder, name))
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "dejavu-licence.txt")) as src:
        licence = src.read()
    with open(os.path.join(root, "FONT-LICENSE.txt"), "w") as dst:
        dst.write("The letter shapes of the bitmap fonts (textures/vlfontsmall.png and\n"
                  "textures/vlfontbig.png) and the lettering in the pictures were rasterised\n"
                  "from the DejaVu fonts (Debian package fonts-dejavu-core), under the licence\n"
                  "below.\n\n")
        dst.write(licence)
    if sample:
        draw_sample(folder, sample)
    return 0


if __name__ == "__main__":
    sys.exit(main())
