#!/usr/bin/python3
"""Generates the desktop icons of the installed game: the window icon's
picture (the match ball on the table's green, tools/gen_textures.py) at the
sizes of the desktop's icon theme, in the theme's own layout
(hicolor/NxN/apps/<id>.png), which cmake --install copies to share/icons/.

Usage: gen_icons.py [output icons folder]   (default: packaging/icons)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_textures  # noqa: E402
import paint as pt  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The game's id on the desktop: the desktop entry, the metainfo and the icon
# share it (CMakeLists.txt: VORLAN_APP_ID).
APP_ID = "io.github.vorlan.Vorlan"
SIZES = (32, 48, 64, 128, 256)


def main():
    args = sys.argv[1:]
    root = args[0] if args else os.path.join(HERE, "..", "packaging", "icons")
    # The ball is drawn from the committed model and its texture, as in the
    # window icon.
    gen_textures.MODEL_FOLDER = os.path.join(HERE, "..", "resources", "models")
    textures = {"balltexture": gen_textures.ball_texture()}
    for size in SIZES:
        folder = os.path.join(root, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        pt.to_image(gen_textures.window_icon(size, textures)).save(os.path.join(folder, APP_ID + ".png"),
                                                                   optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
