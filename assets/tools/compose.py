#!/usr/bin/env python3
"""Stack already rendered PNGs into one picture (the settings thumbnails show a piece as it
looks on the board: its block face with the girl or a silhouette on it).

usage: compose.py OUT.png WIDTH HEIGHT LAYER.png[@SCALE] ...

Each layer is centred and fitted to the canvas width times SCALE (default 1), keeping its
aspect ratio; the first layer is drawn first.
"""
import os
import sys

from png_page import png_size, render_page


def main():
    out, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    out_dir = os.path.dirname(os.path.abspath(out))
    parts = []
    for layer in sys.argv[4:]:
        path, _, scale = layer.partition("@")
        scale = float(scale) if scale else 1.0
        w, h = png_size(path)
        dw = width * scale
        dh = dw * h / w
        rel = os.path.relpath(os.path.abspath(path), out_dir)
        parts.append(f'<image x="{(width - dw) / 2}" y="{(height - dh) / 2}" width="{dw}" '
                     f'height="{dh}" href="{rel}"/>')
    render_page(out, width, height, parts)


if __name__ == "__main__":
    main()
