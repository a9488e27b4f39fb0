#!/usr/bin/python3
"""Draws a menu screen and a match HUD the way the game lays them out, from
the generated pictures and fonts, so that they can be judged together.

Usage: mockup.py RESOURCES_FOLDER OUTPUT_PREFIX
Writes OUTPUT_PREFIX-menu.png and OUTPUT_PREFIX-hud.png (1024 x 768).
"""

import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_fonts as gf  # noqa: E402

PANEL = 0xff6c644c
ROW = 0xffafa08d
TEXT = 0xffffffff
HIGHLIGHT = 0xfffbab18
ACCENT = 0xffbad232
DARK_GREEN = 0xff084000
DARK_RED = 0xff400800
ALT_ROW = 0xff9d8b73


def argb(c):
    return np.array([(c >> 16) & 255, (c >> 8) & 255, c & 255, (c >> 24) & 255], dtype=float) / 255.0


class Screen:
    def __init__(self, folder):
        self.folder = folder
        self.img = np.zeros((768, 1024, 3))
        self.cache = {}

    def tex(self, name):
        if name not in self.cache:
            path = os.path.join(self.folder, "textures", name)
            if os.path.exists(path):
                self.cache[name] = np.asarray(Image.open(path).convert("RGBA"), dtype=float) / 255.0
            else:
                self.cache[name] = np.zeros((128, 128, 4))
        return self.cache[name]

    def draw(self, name, sl, st, w, h, x, y, color=TEXT, dw=None, dh=None):
        src = self.tex(name)[st:st + h, sl:sl + w]
        if dw is not None:
            src = np.asarray(Image.fromarray((src * 255).astype(np.uint8), "RGBA").resize((dw, dh), Image.BILINEAR),
                             dtype=float) / 255.0
        c = argb(color)
        h2, w2 = src.shape[0:2]
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w2, 1024), min(y + h2, 768)
        if x0 >= x1 or y0 >= y1:
            return
        s = src[y0 - y:y1 - y, x0 - x:x1 - x]
        a = s[..., 3:4] * c[3]
        region = self.img[y0:y1, x0:x1]
        region[:] = region * (1 - a) + s[..., 0:3] * c[0:3] * a

    def fill(self, x, y, w, h, color):
        self.draw("gui.png", 1, 1, 2, 2, x, y, color, w, h)

    def frame(self, x, y, w, h):
        self.draw("gui.png", 445, 3, 10, 10, x - 5, y - 5)
        self.draw("gui.png", 460, 3, 12, 10, x + w - 4, y - 5)
        self.draw("gui.png", 445, 21, 10, 12, x - 5, y + h - 3)
        self.draw("gui.png", 460, 21, 12, 12, x + w - 4, y + h - 3)
        self.draw("gui.png", 455, 3, 2, 10, x + 5, y - 5, TEXT, w - 9, 10)
        self.draw("gui.png", 460, 13, 12, 2, x + w - 4, y + 5, TEXT, 12, h - 8)
        self.draw("gui.png", 455, 21, 2, 12, x + 5, y + h - 3, TEXT, w - 9, 12)
        self.draw("gui.png", 445, 13, 10, 2, x - 5, y + 5, TEXT, 10, h - 8)

    def bar(self, x, y, w):
        self.draw("gui.png", 62, 0, 10, 40, x - 2, y - 2)
        self.draw("gui.png", 72, 0, 2, 40, x + 8, y - 2, TEXT, w - 16, 40)
        self.draw("gui.png", 427, 0, 12, 40, x + w - 8, y - 2)

    def text(self, big, x, y, s, color=TEXT, highlight=HIGHLIGHT):
        table = gf.BIG if big else gf.SMALL
        name = "vlfontbig.png" if big else "vlfontsmall.png"
        spacing, space = (3, 24) if big else (1, 8)
        cur = color
        for ch in s:
            if ch == "[":
                cur = highlight
                continue
            if ch == "]":
                cur = color
                continue
            k = gf.CHARS.find(ch)
            if k < 0 or k >= len(table):
                x += space + spacing
                continue
            l, t, w, h, yo = table[k]
            self.draw(name, l, t, w, h, x, y + yo, cur)
            x += w + spacing

    def width(self, big, s):
        table = gf.BIG if big else gf.SMALL
        spacing, space = (3, 24) if big else (1, 8)
        total = 0
        for i, ch in enumerate(s):
            k = gf.CHARS.find(ch)
            total += table[k][2] if 0 <= k < len(table) else space
            if i < len(s) - 1:
                total += spacing
        return total

    def button(self, x, y, w, caption, state="normal", icon=None):
        self.bar(x, y, w)
        cx = (w - self.width(False, caption)) // 2
        if icon:
            self.draw("gui.png", icon[0], icon[1], icon[2], icon[3], x + 6, y + 8)
            s = icon[2] + 6
            cx = s + (w - s - self.width(False, caption)) // 2
        color = {"normal": TEXT, "hover": HIGHLIGHT, "disabled": PANEL}[state]
        self.text(False, x + cx, y + 11, caption, color)

    def save(self, path):
        Image.fromarray((np.clip(self.img, 0, 1) * 255).astype(np.uint8), "RGB").save(path)


def menu(folder, path):
    s = Screen(folder)
    s.fill(0, 0, 1024, 44, PANEL)
    s.fill(0, 44, 1024, 10, ACCENT)
    s.draw("gui.png", 0, 350, 1024, 660, 0, 54)
    s.fill(0, 714, 1024, 10, ACCENT)
    s.fill(0, 724, 1024, 44, PANEL)
    # A list of opponents.
    x, y, w = 40, 180, 270
    s.fill(x, y, w, 22, PANEL)
    s.text(False, x + 6, y + 6, "OPPONENTS")
    s.fill(x, y + 22, w, 5, ACCENT)
    names = ["BOB", "ROBERT", "DAVID", "NATALIE", "VIKTOR", "LISA", "SAM", "JOHN THE KING"]
    for i, n in enumerate(names):
        ry = y + 27 + 22 * i
        s.fill(x, ry, w, 22, HIGHLIGHT if i == 3 else (ROW if i % 2 == 0 else ALT_ROW))
        s.draw("gui.png", 4, 18, 27, 19, x + 4, y + 28 + 22 * i)
        s.text(False, x + 38, y + 34 + 22 * i, n, TEXT if i != 1 else HIGHLIGHT)
        badge = (38, 21, 19, 18) if i < 4 else (38, 1, 14, 18)
        s.draw("gui.png", badge[0], badge[1], badge[2], badge[3], x + w - 22, y + 29 + 22 * i)
    s.frame(x, y, w, 27 + 22 * 8)
    for label, yy, value in (("PROFILE:", 80, "MARTA"), ("LEVEL:", 110, "4"),
                             ("BEST ACHIEVEMENT:", 140, "5-2 against DAVID")):
        s.text(False, 330 - s.width(False, label), yy, label, DARK_GREEN)
        s.text(False, 370, yy, value)
    s.text(False, 370, 200, "SELECTED OPPONENT:", DARK_GREEN)
    s.text(False, 550, 200, "NATALIE")
    bio = ("Natalie is a girl with very good reflexes! The reason that she is a better foosball player "
           "than David is that her defense is [excellent].")
    words, line, ly = bio.split(" "), "", 240
    for wd in words:
        cand = (line + " " + wd).strip()
        if s.width(False, cand.replace("[", "").replace("]", "")) > 390:
            s.text(False, 370, ly, line)
            line, ly = wd, ly + 20
        else:
            line = cand
    s.text(False, 370, ly, line)
    s.draw("opponent3.png", 0, 0, 128, 128, 786, 200)
    s.frame(786, 200, 128, 128)
    s.text(False, 370, 470, "Profile name cannot be empty.", DARK_RED)
    s.button(370, 560, 180, "PLAY!", "normal", (38, 21, 19, 18))
    s.button(570, 560, 180, "NOT AVAILABLE YET", "disabled", (38, 1, 14, 18))
    s.button(770, 560, 124, "SETTINGS", "hover")
    # Selector with its arrows.
    s.fill(370, 620, 180, 32, PANEL)
    s.frame(370, 620, 180, 32)
    s.draw("gui.png", 5, 1, 8, 16, 375, 627, HIGHLIGHT)
    s.draw("gui.png", 15, 1, 8, 16, 370 + 180 - 13, 627, TEXT)
    s.text(False, 430, 631, "MEDIUM")
    s.text(True, 6, 6, "PLAYER MENU")
    s.draw("gui.png", 490, 0, 333, 95, 694, 2)
    s.draw("orangepuppetsmall.png", 0, 0, 128, 128, 0, 640)
    # The message box.
    msg = "ARE YOU SURE YOU WANT TO QUIT? ([Y]/[N])"
    w = s.width(False, msg)
    s.fill(512 - (w + 60) // 2, 370 + 300, w + 60, 22, PANEL)
    s.frame(512 - (w + 60) // 2, 370 + 300, w + 60, 22)
    s.text(False, 512 - w // 2, 376 + 300, msg)
    s.draw("mousepointer.png", 0, 0, 32, 32, 600 - 8, 575 - 8)
    s.save(path)


def hud(folder, table_picture, path):
    s = Screen(folder)
    if os.path.exists(table_picture):
        s.img[:] = np.asarray(Image.open(table_picture).convert("RGB").resize((1024, 768)), dtype=float) / 255.0

    def panel(x, y, w, h):
        s.fill(x, y, w, h, PANEL)
        s.frame(x, y, w, h)

    panel(469, 7, 90, 52)
    s.text(True, 476, 17, "3", HIGHLIGHT)
    s.fill(506, 31, 16, 5, HIGHLIGHT)
    s.text(True, 528, 17, "2", HIGHLIGHT)
    panel(160, 7, 250, 22)
    s.draw("gui.png", 1, 41, 33, 22, 162, 7)
    s.text(False, 200, 13, "MARTA")
    panel(614, 7, 250, 22)
    s.draw("gui.png", 1, 18, 33, 22, 616, 7)
    s.text(False, 654, 13, "JOHN THE KING")
    s.draw("opponent7.png", 0, 0, 128, 128, 891, 7)
    s.frame(891, 7, 128, 128)
    panel(5, 7, 128, 22)
    s.text(False, 10, 13, "ROD:")
    s.text(False, 80, 13, "AUTO", HIGHLIGHT)
    panel(5, 42, 128, 22)
    s.text(False, 10, 48, "ASSIST:")
    s.text(False, 80, 48, "ON", HIGHLIGHT)
    panel(5, 741, 98, 22)
    s.text(False, 10, 747, "FPS:")
    s.text(False, 52, 747, "60", HIGHLIGHT)
    panel(140, 741, 475, 22)
    s.text(False, 145, 747, "CONTROL:[MOUSE],[C],[V],[SPACE],[1],[2],[3],[4],[X],[D] PAUSE:[P] QUIT:[ESC]")
    s.fill(140, 706, 98, 22, PANEL)
    s.frame(140, 706, 98, 22)
    s.text(False, 145, 712, "BALL SPIN:")
    s.fill(250, 706, 100, 22, PANEL)
    s.frame(250, 706, 100, 22)
    s.fill(250 + 49, 710, 2, 16, TEXT)
    s.fill(250 + 51, 710, 30, 16, HIGHLIGHT)
    s.draw("gui.png", 0, 80, 315, 105, 355, 285)
    text = "MARTA SCORES"
    tw = s.width(True, text) // 2
    s.text(True, 514 - tw, 402, text, 0xff000000)
    s.text(True, 512 - tw, 400, text)
    s.save(path)


def main():
    folder, prefix = sys.argv[1], sys.argv[2]
    menu(folder, prefix + "-menu.png")
    hud(folder, prefix + "-table.png", prefix + "-hud.png")


if __name__ == "__main__":
    main()
