#!/usr/bin/python3
"""Runs every data generator into a resources folder.

Usage: regenerate.py [output resources folder] [--quick]
  --quick  skips the slow full-screen pictures and the portraits and renders a
           short music piece: for checking that the generators still run.
Without an output folder it remakes the repository's own resources/ and the
desktop icons in packaging/icons/ (gen_icons.py), which draw on its models.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = sys.executable or "/usr/bin/python3"


def run(script, *args):
    subprocess.run([PYTHON, os.path.join(HERE, script)] + list(args), check=True)


def main():
    args = sys.argv[1:]
    quick = "--quick" in args
    args = [a for a in args if not a.startswith("--")]
    root = args[0] if args else os.path.join(HERE, "..", "resources")
    run("gen_models.py", root)
    run("gen_fonts.py", root)
    if quick:
        run("gen_textures.py", root, "--only", "balltexture,mousepointer,ball32,icon16,icon32,icon48")
        run("gen_sounds.py", root, "--quick-music")
    else:
        run("gen_textures.py", root)
        run("gen_portraits.py", root)
        run("gen_sounds.py", root)
    if not args:
        run("gen_icons.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
