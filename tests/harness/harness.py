#!/usr/bin/python3
"""The Python side of the script tests (end-to-end, install, package): one
subcommand per job, called from tests/harness/lib.sh as `harness COMMAND ...`.

Starting the game and waiting for its frames
  exec PROGRAM [ARGS...]
      runs PROGRAM with SIGINT back at its default (a shell starts background
      jobs with it ignored; a player's terminal gives it to the game)
  frames WINDOW COUNT PID
      waits until the window has presented COUNT frames one after another (see
      wait_frames in lib.sh); exits 0 at once when the window or PID is gone
  point WIDTH HEIGHT X Y
      prints the pixel of a WIDTHxHEIGHT screen that shows (X, Y) of the game's
      1024x768 picture

Reading the picture from screen shots
  covers SHOT WIDTH HEIGHT [LEFT TOP]
      the game's frame covers the shot (or its WIDTHxHEIGHT part at LEFT, TOP):
      no magenta paint left, only black outside the picture's rectangle, the
      picture spread over the rectangle; else prints why and exits 1
  picture SCREEN LEFT TOP WIDTH HEIGHT OUT
      the picture shown in that part of the screen shot, at 1024x768, in OUT
  measure SHOT
      prints "reds centreY panelAt(475,56) pausedBox quitBox" of a match picture
  same-paused-match SHOT SHOT
      both match pictures show the same paused match (rod, score, pause box)
  pixel SHOT X Y COLOUR
      exits 0 when the pixel is within 3 steps of COLOUR (a skin colour's name
      or RRGGBB), else 1
  count SHOT LEFT TOP RIGHT BOTTOM COLOUR
      prints how many pixels of the box are within 3 steps of COLOUR
  bright SHOT LEFT TOP RIGHT BOTTOM LEVEL
      prints how many pixels of the box are above LEVEL in every channel
  screen SHOT
      prints which screen is shown once its fade has ended: "main", "player",
      "new_profile", "help1" to "help4", "creators", "best", "winner" or
      "unknown"
  wait NAME SECONDS PID
      takes screen shots of the X display (screen.ppm) until the screen NAME
      shows (with NAME "not:X", until X no longer shows), and exits 0; exits 1
      after SECONDS, or as soon as PID has ended, printing the screen last seen
  rows SHOT
      prints, for each of the ten rows of the best achievements table, "-" when
      it is empty, else a short fingerprint of the row's picture
  alike PRINT PRINT
      exits 0 when two row fingerprints show the same picture, else 1
  fps SHOT
      prints the frame rate the match HUD shows, or "none"
  probe [--timing] [--once] CONDITION... [then CONDITION...]
      grabs the X display until every named condition holds (60 s at most),
      group after group; --once looks a single time. See CONDITIONS.
  caret
      prints the left edge of the name field's caret, or -1

The game-state file (gamestate.dat)
  state FILE
      prints one line per profile ("profile NAME LEVEL RESULT") and per
      achievement ("achievement NAME LEVEL RESULT")
  write FILE SPEC...
      writes a game-state file (FILE "-": prints its bytes in hex). SPEC is
        settings:SOUND:VOLUME:MUSIC:MUSIC_VOLUME   (default 1:15:1:15)
        profile:NAME:BEST_LEVEL:BEST_RESULT[:FIELD=VALUE...]
        achievement:NAME:LEVEL:RESULT
        long-name:LETTER:LENGTH:BEST_LEVEL:BEST_RESULT
            a profile named LENGTH times LETTER (longer than a command line holds)
        numbered:PREFIX:COUNT:BEST_LEVEL:BEST_RESULT
            COUNT profiles named PREFIX0, PREFIX1, ...
      a profile's FIELDs (see PROFILE_FIELDS) default to a new profile's
      settings but with shadows off

Files
  image-sizes FILE...
      prints "FILE WIDTHxHEIGHT MODE" for each picture

Colours are the skin's (SKIN): menus count a pixel when it is within a few
steps of the colour in each channel, so only finished fades match.
"""

import os
import signal
import struct
import subprocess
import sys
import time

# The game draws a 1024x768 picture, scaled into the largest centred 4:3
# rectangle of its window or screen; black bars fill the rest.
PICTURE_WIDTH, PICTURE_HEIGHT = 1024, 768

# The menus' colours (game/widgets/VLSkin.cpp) and the messages' own.
SKIN = {
    "panel": (0x6C, 0x64, 0x4C),
    "text": (0xFF, 0xFF, 0xFF),
    "highlight": (0xFB, 0xAB, 0x18),
    "accent": (0xBA, 0xD2, 0x32),
    "alt_row": (0x9D, 0x8B, 0x73),
    "dark_green": (0x08, 0x40, 0x00),
    "dark_red": (0x40, 0x08, 0x00),
}
PANEL, TEXT, HIGHLIGHT, ACCENT = SKIN["panel"], SKIN["text"], SKIN["highlight"], SKIN["accent"]
ALT_ROW, DARK_GREEN, DARK_RED = SKIN["alt_row"], SKIN["dark_green"], SKIN["dark_red"]


def picture_box(width, height, left=0, top=0):
    """(left, top, width, height) of the picture's rectangle in a width x
    height area whose corner is at (left, top)."""
    frame_width, frame_height = width, height
    if width * PICTURE_HEIGHT > height * PICTURE_WIDTH:
        frame_width = height * PICTURE_WIDTH // PICTURE_HEIGHT
    else:
        frame_height = width * PICTURE_HEIGHT // PICTURE_WIDTH
    return left + (width - frame_width) // 2, top + (height - frame_height) // 2, frame_width, frame_height


def colour(name):
    """A skin colour by name, or an RRGGBB value."""
    return SKIN[name] if name in SKIN else tuple(bytes.fromhex(name))


def near(pixel, wanted, tolerance=3):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel[:3], wanted))


def load(path):
    from PIL import Image
    return Image.open(path).convert("RGB")


def grab():
    """The X display as it is now."""
    from PIL import ImageGrab
    return ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB")


# --- Starting the game and waiting for its frames -------------------------------

def exec_program(argv):
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    os.execv(argv[0], argv)


def frames(window, count, pid):
    """Paints a pixel in the window's corner in the opposite colour and waits
    for the game's next frame to cover it, count times."""
    import ctypes
    from ctypes import c_char_p, c_int, c_uint, c_ulong, c_void_p

    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = c_void_p
    x11.XOpenDisplay.argtypes = [c_char_p]
    x11.XGetImage.restype = c_void_p
    x11.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
    x11.XGetPixel.restype = c_ulong
    x11.XGetPixel.argtypes = [c_void_p, c_int, c_int]
    x11.XDestroyImage.argtypes = [c_void_p]
    x11.XCreateGC.restype = c_void_p
    x11.XCreateGC.argtypes = [c_void_p, c_ulong, c_ulong, c_void_p]
    x11.XSetForeground.argtypes = [c_void_p, c_void_p, c_ulong]
    x11.XFillRectangle.argtypes = [c_void_p, c_ulong, c_void_p, c_int, c_int, c_uint, c_uint]
    x11.XSync.argtypes = [c_void_p, c_int]
    # A window gone (the game ended) is told by the process check, not by
    # Xlib's default handler ending this script.
    error_handler = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)
    ignore_errors = error_handler(lambda display, event: 0)
    x11.XSetErrorHandler(ignore_errors)

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    gc = x11.XCreateGC(display, window, 0, None)
    # The game draws into a window of its own inside the one named: the
    # pixel is painted over it too (IncludeInferiors).
    x11.XSetSubwindowMode.argtypes = [c_void_p, c_void_p, c_int]
    x11.XSetSubwindowMode(display, gc, 1)

    def corner():
        image = x11.XGetImage(display, window, 0, 0, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        value = x11.XGetPixel(image, 0, 0)
        x11.XDestroyImage(image)
        return value

    deadline = time.time() + 60
    for frame in range(count):
        value = corner()
        if value is None:
            return 0  # the window is gone
        paint = value ^ 0xFFFFFF
        x11.XSetForeground(display, gc, paint)
        x11.XFillRectangle(display, window, gc, 0, 0, 1, 1)
        x11.XSync(display, 0)
        while True:
            shown = corner()
            if shown is None:
                return 0  # the window is gone
            if shown != paint:
                break
            try:
                os.kill(pid, 0)
            except OSError:
                return 0  # the game ended
            if time.time() > deadline:
                sys.exit("%d of %d frames within 60 s" % (frame, count))
            time.sleep(0.01)
    return 0


def point(width, height, x, y):
    left, top, frame_width, frame_height = picture_box(width, height)
    return "%d %d" % (left + int((x + 0.5) * frame_width / PICTURE_WIDTH),
                      top + int((y + 0.5) * frame_height / PICTURE_HEIGHT))


# --- Reading the picture -------------------------------------------------------

def frame_covers(image, width, height):
    """What is wrong with a shot of the game's frame on a width x height
    area, or None."""
    if image.size != (width, height):
        return "screen is %dx%d" % image.size
    magenta = dict((c, n) for n, c in image.getcolors(width * height)).get((255, 0, 255), 0)
    if magenta:
        return "%d pixels still show the paint" % magenta
    left, top, frame_width, frame_height = picture_box(width, height)
    bars = [(0, 0, left, height), (left + frame_width, 0, width, height),
            (0, 0, width, top), (0, top + frame_height, width, height)]
    for box in bars:
        if box[2] > box[0] and box[3] > box[1]:
            colours = image.crop(box).getcolors(width * height)
            if colours != [(colours[0][0], (0, 0, 0))]:
                return "outside the %dx%d picture at (%d, %d) not only black shows" % (
                    frame_width, frame_height, left, top)
    # The game's screens draw over the whole picture, so what is not black
    # spans (nearly) all of the rectangle: the picture is scaled into it, not
    # drawn at its own size in a corner.
    drawn = image.crop((left, top, left + frame_width, top + frame_height)).getbbox()
    if drawn is None or drawn[2] - drawn[0] < frame_width * 0.9 or drawn[3] - drawn[1] < frame_height * 0.9:
        return "the picture does not fill its %dx%d rectangle: drawn %s" % (frame_width, frame_height, drawn)
    return None


def covers(path, width, height, left=None, top=None):
    image = load(path)
    if left is not None:
        image = image.crop((left, top, left + width, top + height))
    why = frame_covers(image, width, height)
    if why:
        print(why)
        return 1
    return 0


def cut_picture(screen_path, left, top, width, height, out, resample="bilinear"):
    """The picture shown in that part of a screen shot, at 1024x768."""
    from PIL import Image
    x, y, frame_width, frame_height = picture_box(width, height, left, top)
    picture = load(screen_path).crop((x, y, x + frame_width, y + frame_height))
    if picture.size != (PICTURE_WIDTH, PICTURE_HEIGHT):
        method = Image.BILINEAR if resample == "bilinear" else Image.NEAREST
        picture = picture.resize((PICTURE_WIDTH, PICTURE_HEIGHT), method)
    if out is None:
        return picture
    picture.save(out)
    return 0


def whole_picture(image):
    """The game's picture out of a shot of a whole screen of any size."""
    from PIL import Image
    if image.size == (PICTURE_WIDTH, PICTURE_HEIGHT):
        return image
    left, top, frame_width, frame_height = picture_box(*image.size)
    return image.crop((left, top, left + frame_width, top + frame_height)).resize(
        (PICTURE_WIDTH, PICTURE_HEIGHT), Image.NEAREST)


# A match on screen. At the kick-off the human's midfield rod is the
# controlled one; its puppets stand in the columns 400 to 500 between the
# rows 150 and 680. The score panel stands under the score at (475, 56), the
# pause box's inner row at (470, 374), the wider quit box's at (400, 374).
def measure(path):
    pixels = load(path).load()
    count = 0
    rows = 0
    for y in range(150, 680):
        for x in range(400, 500):
            r, g, b = pixels[x, y]
            if r > 120 and g < 80 and b < 80:
                count += 1
                rows += y
    return [count, rows // max(count, 1), int(near(pixels[475, 56], PANEL)), int(near(pixels[470, 374], PANEL)),
            int(near(pixels[400, 374], PANEL))]


def same_paused_match(first, second):
    """Whether two match pictures show the same paused match: the controlled
    rod's puppets (red pixels and their mean row), the score panel, the pause
    box, and the score's digits."""
    reds_a, row_a, panel_a, paused_a, quit_a = measure(first)
    reds_b, row_b, panel_b, paused_b, quit_b = measure(second)
    if abs(reds_a - reds_b) > reds_a // 10 or abs(row_a - row_b) > 3:
        return "the rod moved"
    if (panel_a, paused_a, quit_a) != (1, 1, 0) or (panel_b, paused_b, quit_b) != (1, 1, 0):
        return "not the paused match with its score panel"
    # The score's digits, both sides, compared pixel by pixel (scaling blurs
    # them a little).
    box = (469, 7, 559, 59)
    pa = load(first).convert("L").crop(box)
    pb = load(second).convert("L").crop(box)
    diff = sum(abs(x - y) for x, y in zip(pa.getdata(), pb.getdata())) / (box[2] - box[0]) / (box[3] - box[1])
    if diff > 12:
        return "the score changed (mean difference %.1f)" % diff
    return None


def count_near(image, box, wanted, tolerance=3):
    left, top, right, bottom = box
    pixels = image.load()
    return sum(1 for y in range(top, bottom) for x in range(left, right) if near(pixels[x, y], wanted, tolerance))


def leftmost(image, box, wanted):
    left, top, right, bottom = box
    pixels = image.load()
    for x in range(left, right):
        for y in range(top, bottom):
            if near(pixels[x, y], wanted):
                return x
    return None


def filled(image, box, wanted):
    left, top, right, bottom = box
    return count_near(image, box, wanted) == (right - left) * (bottom - top)


def winner_shown(image):
    """The picture "winner.png" covers the screen, one pixel for one."""
    try:
        original = load("resources/textures/winner.png").load()
    except OSError:
        return False
    shot = image.load()
    # The band between the congratulation and the button, where only the
    # mouse pointer may stand over the picture.
    same = total = 0
    for y in range(80, 700, 7):
        for x in range(0, 1024, 7):
            total += 1
            if near(shot[x, y], original[x, y], 6):
                same += 1
    return same >= 0.97 * total


def screen(image):
    """Which menu screen a 1024x768 picture shows once its fade has ended."""
    # The menus' lists: the header's accent strip lies under the header.
    if filled(image, (275, 245, 485, 248), ACCENT) and filled(image, (360, 226, 480, 230), PANEL):
        return "main"
    if filled(image, (115, 223, 325, 226), ACCENT) and filled(image, (220, 203, 325, 206), PANEL):
        return "player"
    # The new profile's label "PROFILE NAME." in dark green at (359, 304),
    # under the menus' top bar.
    if near(image.getpixel((500, 20)), PANEL) and count_near(image, (359, 304, 480, 318), DARK_GREEN) >= 20:
        return "new_profile"
    # The achievements table: heading bar, strip, body.
    if filled(image, (700, 161, 730, 178), PANEL) and filled(image, (285, 181, 475, 184), ACCENT):
        return "best"
    # The help: a highlighted heading at (30, 95); the page tells itself by
    # where the line at y 135 first shows a highlighted word (none on page 3).
    if count_near(image, (30, 95, 200, 111), HIGHLIGHT) > 40 and count_near(image, (437, 630, 587, 662), TEXT) > 40:
        first = leftmost(image, (30, 135, 1000, 151), HIGHLIGHT)
        if first is None:
            return "help3"
        if first < 36:
            return "help4"
        if first < 100:
            return "help1"
        return "help2"
    # The credits: the version line and the highlighted name below it.
    if count_near(image, (20, 120, 120, 132), TEXT) > 30 and count_near(image, (20, 160, 70, 175), HIGHLIGHT) > 20:
        return "creators"
    if winner_shown(image):
        return "winner"
    return "unknown"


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
            shown = screen(whole_picture(load("screen.ppm")))
            if shown == name or (name.startswith("not:") and shown != name[4:]):
                return 0
        if time.monotonic() > end:
            print(shown)
            return 1
        time.sleep(0.2)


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
    """The same picture drawn at another row may be filtered a little
    differently: each value within a few steps."""
    if first == "-" or second == "-" or len(first) != len(second):
        return first == second
    values = [(int(first[i:i + 2], 16), int(second[i:i + 2], 16)) for i in range(0, len(first), 2)]
    return all(abs(a - b) <= 16 for a, b in values)


# The digits "0" to "9" of the small font: their rectangles (left, top, width,
# height) in vlfontsmall.png. Text advances by a glyph's width and one pixel.
SMALL_DIGITS = [(8, 36, 8, 11), (0, 36, 8, 11), (120, 25, 8, 11), (111, 25, 9, 11), (103, 25, 8, 11),
                (94, 25, 9, 11), (86, 25, 8, 11), (78, 25, 8, 11), (70, 25, 8, 11), (62, 25, 8, 11)]


def fps(image):
    """The HUD's frame rate: small digits in the highlight colour over the
    panel, drawn one texel to a pixel from (52, 747). Each place is read as
    the digit whose glyph (its texels more than half opaque) matches the
    pixels nearer the highlight than the panel, all but a few."""
    from PIL import Image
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


# --- Conditions on the whole 1024x768 screen, for probe ----------------------------
# Colours compared exactly: only a finished fade matches. A condition returns
# True when it holds; anything else (False, or a string saying why) when not.

def count_exact(im, left, top, right, bottom, wanted):
    px = im.load()
    return sum(1 for y in range(top, bottom) for x in range(left, right) if px[x, y] == wanted)


def lit(im):
    # The share of a coarse grid over the upper left 900 x 650 that is not black.
    points = [(x, y) for x in range(20, 900, 40) for y in range(60, 650, 40)]
    return sum(1 for p in points if max(im.getpixel(p)) > 8) / len(points)


def loading_text(im):
    # The top-left corner of "LOADING GAME..." in pure white (the loading
    # picture holds no pure white), or None while it is not shown unfaded.
    from PIL import ImageChops
    white = [band.point(lambda v: 255 if v == 255 else 0) for band in im.split()]
    box = ImageChops.multiply(ImageChops.multiply(white[0], white[1]), white[2]).getbbox()
    return box[:2] if box else None


def loading(im):
    # Every frame of the loading screen shows the whole picture on the
    # 1024x768 screen, the first one too: its text stands at (460, 570).
    if framed(im):
        return False
    corner = loading_text(im)
    if corner is not None and corner != (460, 570):
        im.save("failed_probe.png")
        sys.exit("the loading text stands at %s, not at (460, 570)" % (corner,))
    return corner is not None and lit(im) >= 0.5


def framed(im):
    # The menus' top bar and accent strip, right of any title.
    return im.getpixel((500, 20)) == PANEL and im.getpixel((500, 48)) == ACCENT


def one_opponent_open(im):
    # The player menu: the first opponent open, the seven others locked. A
    # row's badge is at the list's right end; rows of the same parity share
    # their background, so their badges compare directly.
    def badge(row):
        top = 200 + 29 + 22 * row
        return [im.getpixel((x, y)) for y in range(top, top + 18) for x in range(308, 328)]
    if badge(0) == badge(2):
        return "the first opponent's badge is the locked one"
    for row in (4, 6):
        if badge(row) != badge(2):
            return "row %d differs from row 2" % row
    for row in (3, 5, 7):
        if badge(row) != badge(1):
            return "row %d differs from row 1" % row
    return True


def taken_name_message(im):
    # "A profile with this name already exists." in dark red, wider than the
    # empty-name message.
    px = im.load()
    red = [x for y in range(480, 496) for x in range(0, 1024) if px[x, y] == DARK_RED]
    if not red or max(red) - min(red) < 250:
        return "message width %s" % ((max(red) - min(red)) if red else None)
    return True


CONDITIONS = {
    # The loading picture, its text in place (as it fades out the text is no
    # longer pure white and is not looked for).
    "loading": loading,
    "framed": framed,
    # The profile list's header, 270..490 x 222..244.
    "main_menu": lambda im: framed(im) and im.getpixel((450, 226)) == PANEL and im.getpixel((300, 204)) != PANEL,
    # No names in the list's first row.
    "no_profiles": lambda im: count_exact(im, 300, 249, 490, 271, TEXT) == 0,
    "one_profile": lambda im: count_exact(im, 300, 249, 490, 271, TEXT) >= 10
    and count_exact(im, 300, 271, 490, 293, TEXT) == 0,
    # "PROFILE NAME." at (359, 304) in dark green.
    "new_profile": lambda im: framed(im) and count_exact(im, 359, 304, 480, 318, DARK_GREEN) >= 20,
    "empty_message": lambda im: count_exact(im, 380, 480, 650, 496, DARK_RED) >= 20,
    "taken_name_message": taken_name_message,
    # A selected row is filled in the highlight colour above its text.
    "profile_selected": lambda im: im.getpixel((480, 251)) == HIGHLIGHT,
    "opponent_selected": lambda im: im.getpixel((300, 229)) == HIGHLIGHT,
    "no_message": lambda im: count_exact(im, 200, 480, 820, 496, DARK_RED) == 0,
    # The opponents' list header, 110..330 x 200..222.
    "player_menu": lambda im: framed(im) and im.getpixel((300, 204)) == PANEL and im.getpixel((450, 226)) != PANEL,
    "one_opponent_open": one_opponent_open,
    # The question in white at y 350, nothing of the main menu's list.
    "delete_question": lambda im: framed(im) and count_exact(im, 200, 350, 820, 364, TEXT) >= 100
    and im.getpixel((450, 226)) != PANEL,
    "unframed": lambda im: not framed(im),
    # A message box over the table: the panel colour at the box's centre line.
    "quit_question": lambda im: not framed(im) and im.getpixel((512, 372)) == PANEL
    and count_exact(im, 300, 376, 720, 388, TEXT) >= 50,
    "settings": lambda im: framed(im) and im.getpixel((300, 204)) != PANEL and im.getpixel((450, 226)) != PANEL
    and count_exact(im, 320, 610, 520, 642, TEXT) >= 20,
}


def probe(args):
    timing = once = False
    while args and args[0].startswith("--"):
        flag = args.pop(0)
        if flag == "--timing":
            timing = True
        elif flag == "--once":
            once = True
        else:
            sys.exit("unknown flag " + flag)
    groups = [[]]
    for name in args:
        if name == "then":
            groups.append([])
        elif name in CONDITIONS:
            groups[-1].append(name)
        else:
            sys.exit("unknown condition " + name)
    deadline = time.time() + 60
    if timing:
        open("probe.ready", "w").close()
    while groups:
        try:
            im = grab()
        except Exception:
            im = None
        if im is not None and all(CONDITIONS[n](im) is True for n in groups[0]):
            groups.pop(0)
            continue
        if once or time.time() > deadline:
            state = {n: (CONDITIONS[n](im) if im is not None else None) for n in groups[0]}
            if im is not None:
                im.save("failed_probe.png")
            sys.exit(("not shown: %s" if once else "not shown within 60 s: %s") % state)
        time.sleep(0.02)
    if timing:
        print("%.3f" % (time.time() - float(open("started.txt").read())))
    return 0


def caret():
    """The left edge of the name field's caret (a highlight-coloured block at
    the end of the text), or -1 when none is drawn."""
    from PIL import ImageGrab
    im = ImageGrab.grab(xdisplay=os.environ["DISPLAY"], bbox=(485, 309, 665, 310)).convert("RGB")
    xs = [x for x in range(im.size[0]) if im.getpixel((x, 0)) == HIGHLIGHT]
    return 485 + xs[0] if xs else -1


# --- The game-state file -------------------------------------------------------
# Little-endian: a bool is one byte, an int four, a string its length (four
# bytes) and its bytes. The settings, the profiles, the achievements.

SETTINGS_FORMAT = "<?i?i"  # sound, its volume, music, its volume
# A profile after its name, field by field, with the value a written profile
# gets unless the spec says otherwise: a new profile's settings, shadows off.
PROFILE_FIELDS = [
    ("sound", "?", 1), ("volume", "i", 15), ("music", "?", 1), ("music_volume", "i", 15),
    ("shadows", "?", 0), ("boundaries", "?", 0), ("click_speed", "i", 8), ("rod", "i", 1),
    ("assisted", "?", 1), ("sens_x", "i", 8), ("sens_y", "i", 8), ("rim", "?", 1),
    ("best_level", "i", -1), ("best_result", "i", 0), ("rotation", "i", 0),
]
PROFILE_FORMAT = "<" + "".join(kind for _, kind, _ in PROFILE_FIELDS)


def read_state(path):
    data = open(path, "rb").read()
    at = struct.calcsize(SETTINGS_FORMAT)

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
        fields = take(PROFILE_FORMAT[1:])
        lines.append("profile %s %d %d" % (name, fields[12], fields[13]))
    (achievements,) = take("i")
    for _ in range(max(achievements, 0)):
        name = text()
        level, result = take("ii")
        lines.append("achievement %s %d %d" % (name, level, result))
    return lines


def profile_values(level, result, changes=()):
    """A profile's fields in file order: a new profile's, with the best level
    and result given and the FIELD=VALUE changes made."""
    values = dict((field, default) for field, _, default in PROFILE_FIELDS)
    values.update(best_level=int(level), best_result=int(result))
    for change in changes:
        field, value = change.split("=")
        if field not in values:
            sys.exit("unknown profile field " + field)
        values[field] = int(value)
    return [values[field] for field, _, _ in PROFILE_FIELDS]


def state_bytes(specs):
    settings = (1, 15, 1, 15)
    profiles = []
    achievements = []
    for spec in specs:
        kind, rest = spec.split(":", 1)
        if kind == "settings":
            settings = tuple(int(v) for v in rest.split(":"))
        elif kind == "profile":
            name, level, result, *changes = rest.split(":")
            profiles.append((name.encode(), profile_values(level, result, changes)))
        elif kind == "long-name":
            letter, length, level, result = rest.split(":")
            profiles.append((letter.encode() * int(length), profile_values(level, result)))
        elif kind == "numbered":
            prefix, count, level, result = rest.split(":")
            values = profile_values(level, result)
            profiles += [(("%s%d" % (prefix, i)).encode(), values) for i in range(int(count))]
        elif kind == "achievement":
            name, level, result = rest.split(":")
            achievements.append((name.encode(), int(level), int(result)))
        else:
            sys.exit("unknown spec " + spec)
    sound, volume, music, music_volume = settings
    parts = [struct.pack(SETTINGS_FORMAT, bool(sound), volume, bool(music), music_volume),
             struct.pack("<i", len(profiles))]
    for name, values in profiles:
        parts.append(struct.pack("<I", len(name)) + name)
        parts.append(struct.pack(PROFILE_FORMAT, *[bool(v) if kind == "?" else v
                                                   for v, (_, kind, _) in zip(values, PROFILE_FIELDS)]))
    parts.append(struct.pack("<i", len(achievements)))
    for name, level, result in achievements:
        parts.append(struct.pack("<I", len(name)) + name + struct.pack("<ii", level, result))
    return b"".join(parts)


# --- The command line -----------------------------------------------------------

def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    command, args = argv[1], argv[2:]
    if command == "exec":
        exec_program(args)
    elif command == "frames":
        return frames(int(args[0]), int(args[1]), int(args[2]))
    elif command == "point":
        print(point(*(int(v) for v in args[:4])))
    elif command == "covers":
        return covers(args[0], *(int(v) for v in args[1:5]))
    elif command == "picture":
        return cut_picture(args[0], *(int(v) for v in args[1:5]), args[5])
    elif command == "measure":
        print(*measure(args[0]))
    elif command == "same-paused-match":
        why = same_paused_match(args[0], args[1])
        if why:
            sys.exit(why)
    elif command == "pixel":
        return 0 if near(load(args[0]).getpixel((int(args[1]), int(args[2]))), colour(args[3])) else 1
    elif command == "count":
        print(count_near(load(args[0]), tuple(int(v) for v in args[1:5]), colour(args[5])))
    elif command == "bright":
        left, top, right, bottom, level = (int(v) for v in args[1:6])
        pixels = load(args[0]).load()
        print(sum(1 for y in range(top, bottom) for x in range(left, right) if min(pixels[x, y]) > level))
    elif command == "screen":
        print(screen(whole_picture(load(args[0]))))
    elif command == "wait":
        return wait(args[0], float(args[1]), int(args[2]))
    elif command == "rows":
        print("\n".join(rows(load(args[0]))))
    elif command == "alike":
        return 0 if alike(args[0], args[1]) else 1
    elif command == "fps":
        print(fps(load(args[0])))
    elif command == "probe":
        return probe(list(args))
    elif command == "caret":
        print(caret())
    elif command == "state":
        print("\n".join(read_state(args[0])))
    elif command == "write":
        data = state_bytes(args[1:])
        if args[0] == "-":
            print(data.hex())
        else:
            open(args[0], "wb").write(data)
    elif command == "image-sizes":
        from PIL import Image
        for path in args:
            image = Image.open(path)
            print(path, "%dx%d" % image.size, image.mode)
    else:
        sys.exit("unknown command " + command)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
