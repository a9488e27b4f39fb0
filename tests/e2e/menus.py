#!/usr/bin/python3
"""Reads the game's menu screens from a screen shot, for the end-to-end scripts.

  menus.py screen SHOT
      prints which screen is shown once its fade has ended (on a screen of
      another size than 1024x768, in the picture scaled into it): "main", "player",
      "new_profile", "help1" to "help4", "creators", "best", "winner" or
      "unknown"
  menus.py wait NAME SECONDS PID
      takes screen shots of the X display (screen.ppm) until the screen NAME
      shows (with NAME "not:X", until the screen X no longer shows), and exits
      0; exits 1 after SECONDS, or as soon as the process PID has ended,
      printing the screen last seen
  menus.py rows SHOT.png
      prints, for each of the ten rows of the best achievements table, "-"
      when it is empty, else a short fingerprint of the row's picture
  menus.py alike PRINT PRINT
      exits 0 when two row fingerprints show the same picture (each value
      within a few steps: the same picture drawn at another row may be
      filtered a little differently), else 1
  menus.py state FILE
      prints the game-state file: one line per profile ("profile NAME LEVEL
      RESULT") and per achievement ("achievement NAME LEVEL RESULT")
  menus.py fps SHOT
      prints the frame rate the match HUD shows (the number after "FPS:" at
      (52, 747)), or "none" when no number stands there
  menus.py write FILE SPEC...
      writes a game-state file with default settings (shadows off), each SPEC
      being "profile:NAME:BESTLEVEL:BESTRESULT" or "achievement:NAME:LEVEL:RESULT"

Colours are the menus' own: a pixel counts when it is within a few steps of
the colour in each channel, so only finished fades match.
"""

import os
import struct
import subprocess
import sys
import time

from PIL import Image

PANEL = (0x6C, 0x64, 0x4C)
TEXT = (0xFF, 0xFF, 0xFF)
HIGHLIGHT = (0xFB, 0xAB, 0x18)
ACCENT = (0xBA, 0xD2, 0x32)
ALT_ROW = (0x9D, 0x8B, 0x73)
DARK_GREEN = (0x08, 0x40, 0x00)


def near(pixel, colour, tolerance=3):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel[:3], colour))


def count(image, box, colour):
    left, top, right, bottom = box
    pixels = image.load()
    return sum(1 for y in range(top, bottom) for x in range(left, right) if near(pixels[x, y], colour))


def leftmost(image, box, colour):
    left, top, right, bottom = box
    pixels = image.load()
    for x in range(left, right):
        for y in range(top, bottom):
            if near(pixels[x, y], colour):
                return x
    return None


def filled(image, box, colour):
    left, top, right, bottom = box
    return count(image, box, colour) == (right - left) * (bottom - top)


def winner_shown(image):
    """The picture "winner.png" covers the screen, one pixel for one."""
    try:
        picture = Image.open("resources/textures/winner.png").convert("RGB")
    except OSError:
        return False
    shot = image.load()
    original = picture.load()
    # The band between the congratulation and the button, where only the
    # mouse pointer may stand over the picture.
    same = total = 0
    for y in range(80, 700, 7):
        for x in range(0, 1024, 7):
            total += 1
            if near(shot[x, y], original[x, y], 6):
                same += 1
    return same >= 0.97 * total


def picture(image):
    """The game's 1024x768 picture out of a shot of a screen of any size: the
    picture is scaled into the screen's largest centred 4:3 rectangle."""
    width, height = image.size
    if (width, height) == (1024, 768):
        return image
    frame_width, frame_height = width, height
    if width * 768 > height * 1024:
        frame_width = height * 1024 // 768
    else:
        frame_height = width * 768 // 1024
    left, top = (width - frame_width) // 2, (height - frame_height) // 2
    box = (left, top, left + frame_width, top + frame_height)
    return image.crop(box).resize((1024, 768), Image.NEAREST)


def screen(image):
    # The menus' lists: the header's accent strip lies under the header.
    if filled(image, (275, 245, 485, 248), ACCENT) and filled(image, (360, 226, 480, 230), PANEL):
        return "main"
    if filled(image, (115, 223, 325, 226), ACCENT) and filled(image, (220, 203, 325, 206), PANEL):
        return "player"
    # The new profile's label "PROFILE NAME." in dark green at (359, 304),
    # under the menus' top bar.
    if near(image.getpixel((500, 20)), PANEL) and count(image, (359, 304, 480, 318), DARK_GREEN) >= 20:
        return "new_profile"
    # The achievements table: heading bar, strip, body.
    if filled(image, (700, 161, 730, 178), PANEL) and filled(image, (285, 181, 475, 184), ACCENT):
        return "best"
    # The help: a highlighted heading at (30, 95); the page tells itself by
    # where the line at y 135 first shows a highlighted word (none on page 3).
    if count(image, (30, 95, 200, 111), HIGHLIGHT) > 40 and count(image, (437, 630, 587, 662), TEXT) > 40:
        first = leftmost(image, (30, 135, 1000, 151), HIGHLIGHT)
        if first is None:
            return "help3"
        if first < 36:
            return "help4"
        if first < 100:
            return "help1"
        return "help2"
    # The credits: the version line and the highlighted name below it.
    if count(image, (20, 120, 120, 132), TEXT) > 30 and count(image, (20, 160, 70, 175), HIGHLIGHT) > 20:
        return "creators"
    if winner_shown(image):
        return "winner"
    return "unknown"


def rows(image):
    out = []
    for i in range(10):
        top = 185 + 34 * i
        # Clear of the table's frame, whose right edge shades down the rows.
        box = (740, top + 2, 764, top + 30)
        if filled(image, box, ALT_ROW):
            out.append("-")
            continue
        crop = image.crop(box).resize((4, 4))
        out.append("".join("%02x%02x%02x" % p[:3] for p in crop.getdata()))
    return out


def alike(first, second):
    if first == "-" or second == "-" or len(first) != len(second):
        return first == second
    values = [(int(first[i:i + 2], 16), int(second[i:i + 2], 16)) for i in range(0, len(first), 2)]
    return all(abs(a - b) <= 16 for a, b in values)


def read_state(path):
    data = open(path, "rb").read()
    at = 10

    def take(fmt):
        nonlocal at
        values = struct.unpack_from("<" + fmt, data, at)
        at += struct.calcsize("<" + fmt)
        return values

    def text():
        (n,) = take("I")
        (raw,) = take("%ds" % n)
        return raw.decode("latin-1")

    lines = []
    (profiles,) = take("i")
    for _ in range(max(profiles, 0)):
        name = text()
        fields = take("?i?i??ii?ii?iii")
        lines.append("profile %s %d %d" % (name, fields[12], fields[13]))
    (achievements,) = take("i")
    for _ in range(max(achievements, 0)):
        name = text()
        level, result = take("ii")
        lines.append("achievement %s %d %d" % (name, level, result))
    return lines


def write_state(path, specs):
    out = struct.pack("<?i?i", True, 15, True, 15)
    profiles = []
    achievements = []
    for spec in specs:
        kind, name, a, b = spec.split(":")
        (profiles if kind == "profile" else achievements).append((name.encode(), int(a), int(b)))
    out += struct.pack("<i", len(profiles))
    for name, level, result in profiles:
        out += struct.pack("<I", len(name)) + name
        # sound, volume, music, volume, shadows, rotation boundaries, click
        # rotation speed, rod selection, assisted mode, sensitivities, rim
        out += struct.pack("<?i?i??ii?ii?", True, 15, True, 15, False, False, 8, 1, True, 8, 8, True)
        out += struct.pack("<iii", level, result, 0)
    out += struct.pack("<i", len(achievements))
    for name, level, result in achievements:
        out += struct.pack("<I", len(name)) + name + struct.pack("<ii", level, result)
    open(path, "wb").write(out)


def wait(name, seconds, pid):
    # One process for the whole wait: on a busy machine starting Python and
    # PIL again for every shot costs seconds.
    end = time.monotonic() + seconds
    shown = "nothing"
    while True:
        try:
            os.kill(pid, 0)
        except OSError:
            print("the game ended")
            return 1
        if subprocess.run(["import", "-window", "root", "screen.ppm"], stderr=subprocess.DEVNULL).returncode == 0:
            shown = screen(picture(Image.open("screen.ppm").convert("RGB")))
            if shown == name or (name.startswith("not:") and shown != name[4:]):
                return 0
        if time.monotonic() > end:
            print(shown)
            return 1
        time.sleep(0.2)


# The digits "0" to "9" of the small font: their rectangles (left, top, width,
# height) in vlfontsmall.png. Text advances by a glyph's width and one pixel.
SMALL_DIGITS = [(8, 36, 8, 11), (0, 36, 8, 11), (120, 25, 8, 11), (111, 25, 9, 11), (103, 25, 8, 11),
                (94, 25, 9, 11), (86, 25, 8, 11), (78, 25, 8, 11), (70, 25, 8, 11), (62, 25, 8, 11)]


def fps(image):
    """The HUD's frame rate: small digits in the highlight colour over the
    panel, drawn one texel to a pixel from (52, 747). Each place is read as
    the digit whose glyph (its texels more than half opaque) matches the
    pixels nearer the highlight than the panel, all but a few."""
    font = Image.open("resources/textures/vlfontsmall.png").convert("RGBA").load()
    pixels = image.load()

    def inked(x, y):
        pixel = pixels[x, y]
        return sum(abs(a - b) for a, b in zip(pixel, HIGHLIGHT)) < sum(abs(a - b) for a, b in zip(pixel, PANEL))

    x, top, number = 52, 747, ""
    while x < 100:
        best, best_misses = None, None
        for digit, (left, glyph_top, width, height) in enumerate(SMALL_DIGITS):
            misses = sum(1 for dx in range(width) for dy in range(height)
                         if (font[left + dx, glyph_top + dy][3] > 127) != inked(x + dx, top + dy))
            if best_misses is None or misses < best_misses:
                best, best_misses = digit, misses
        if best_misses > 6:
            break
        number += str(best)
        x += SMALL_DIGITS[best][2] + 1
    return number or "none"


def main(argv):
    command, target = argv[1], argv[2]
    if command == "wait":
        sys.exit(wait(target, float(argv[3]), int(argv[4])))
    if command == "alike":
        sys.exit(0 if alike(target, argv[3]) else 1)
    if command == "screen":
        print(screen(picture(Image.open(target).convert("RGB"))))
    elif command == "rows":
        print("\n".join(rows(Image.open(target).convert("RGB"))))
    elif command == "fps":
        print(fps(Image.open(target).convert("RGB")))
    elif command == "state":
        print("\n".join(read_state(target)))
    elif command == "write":
        write_state(target, argv[3:])
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv)
