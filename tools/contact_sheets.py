#!/usr/bin/python3
"""Writes pictures for looking at the data: a contact sheet of every texture,
a sample of both fonts, a menu screen and a match HUD laid out as the game
draws them and, with --table, the table as the match camera sees it.

Usage: contact_sheets.py RESOURCES_FOLDER OUTPUT_FOLDER [--table]
"""

import os
import sys

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_fonts  # noqa: E402
import mockup  # noqa: E402


def checker(w, h, cell=8):
    yy, xx = np.mgrid[0:h, 0:w]
    c = np.where(((xx // cell) + (yy // cell)) % 2 == 0, 200, 160).astype(np.uint8)
    return Image.fromarray(np.dstack([c, c, c, np.full_like(c, 255)]), "RGBA")


def texture_sheet(folder, path):
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png"))
    thumb, label = 256, 16
    cols = 5
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * (thumb + 8), rows * (thumb + label + 8)), (40, 40, 40, 255))
    draw = ImageDraw.Draw(sheet)
    for k, name in enumerate(names):
        img = Image.open(os.path.join(folder, name)).convert("RGBA")
        scale = min(thumb / img.width, thumb / img.height)
        if scale > 1:
            scale = int(scale)
        w, h = max(1, int(img.width * scale)), max(1, int(img.height * scale))
        small = img.resize((w, h), Image.NEAREST if scale >= 1 else Image.LANCZOS)
        x = (k % cols) * (thumb + 8) + 4
        y = (k // cols) * (thumb + label + 8) + 4
        tile = checker(w, h)
        tile.alpha_composite(small)
        sheet.paste(tile, (x, y))
        draw.text((x, y + thumb + 2), "%s %dx%d" % (name, img.width, img.height), fill=(230, 230, 230, 255))
    sheet.save(path)


def main():
    args = sys.argv[1:]
    table = "--table" in args
    args = [a for a in args if not a.startswith("--")]
    root, out = args[0], args[1]
    os.makedirs(out, exist_ok=True)
    textures = os.path.join(root, "textures")
    texture_sheet(textures, os.path.join(out, "textures.png"))
    gen_fonts.draw_sample(textures, os.path.join(out, "fonts.png"))
    prefix = os.path.join(out, "screen")
    if table:
        import preview
        view, proj, eye = preview.game_camera(1024, 768)
        del view, proj, eye
        sys.argv = ["preview", root, prefix + "-table.png", "1024", "768"]
        preview.main()
    mockup.menu(root, prefix + "-menu.png")
    mockup.hud(root, prefix + "-table.png", prefix + "-hud.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
