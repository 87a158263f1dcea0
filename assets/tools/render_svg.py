#!/usr/bin/env python3
"""Render one SVG to PNG with rsvg-convert.

usage: render_svg.py OUT.png SOURCE.svg [--css FILE.css ...] [--width W] [--height H] [--quantize]

Several stylesheets are concatenated in order, so variants combine (line drawing + blink)
without a hand-merged sheet per combination. --quantize runs pngquant for large textures.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("source")
    ap.add_argument("--css", action="append", default=[])
    ap.add_argument("--width", type=int)
    ap.add_argument("--height", type=int)
    ap.add_argument("--quantize", action="store_true")
    a = ap.parse_args()

    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    tmp_png = a.out + ".tmp.png"
    cmd = ["rsvg-convert", a.source, "-o", tmp_png]
    if a.width:
        cmd += ["-w", str(a.width)]
    if a.height:
        cmd += ["-h", str(a.height)]
    css_file = None
    if a.css:
        css_file = tempfile.NamedTemporaryFile("w", suffix=".css", delete=False)
        for path in a.css:
            with open(path, encoding="utf-8") as f:
                css_file.write(f.read() + "\n")
        css_file.close()
        cmd += ["-s", css_file.name]
    try:
        subprocess.run(cmd, check=True)
        if a.quantize:
            subprocess.run(["pngquant", "--force", "--skip-if-larger", "--quality=80-95",
                            "--speed", "3", "--output", tmp_png, tmp_png], check=False)
        os.replace(tmp_png, a.out)
    finally:
        if css_file:
            os.unlink(css_file.name)
        if os.path.exists(tmp_png):
            os.unlink(tmp_png)


if __name__ == "__main__":
    sys.exit(main())
