#!/usr/bin/env python3
"""One PNG of every image in the manifest on a neutral grey, each labelled with its name,
so the whole set can be reviewed at once.

usage: contact_sheet.py ASSET_ROOT MANIFEST OUT.png
"""
import os
import sys
from xml.sax.saxutils import escape

from png_page import png_size, render_page

SEARCH = ["images", "screen", "sounds", "fonts", ""]
CELL, LABEL, COLS, MAXW = 220, 40, 6, 200


def resolve(root, name):
    for folder in SEARCH:
        path = os.path.join(root, folder, name)
        if os.path.isfile(path):
            return path
    return None


def main():
    root, manifest, out = sys.argv[1:4]
    names = []
    with open(manifest, encoding="utf-8") as f:
        for line in f:
            fields = line.split("#")[0].split()
            if fields and fields[0].endswith(".png"):
                names.append(fields[0])
    rows = (len(names) + COLS - 1) // COLS
    width, height = COLS * CELL, rows * (CELL + LABEL)
    parts = [f'<rect width="{width}" height="{height}" fill="#8c8c8c"/>']
    # A checkerboard behind each picture makes transparent areas visible.
    parts.append('<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
                 '<rect width="16" height="16" fill="#9a9a9a"/><rect width="8" height="8" fill="#a6a6a6"/>'
                 '<rect x="8" y="8" width="8" height="8" fill="#a6a6a6"/></pattern></defs>')
    out_dir = os.path.dirname(os.path.abspath(out))
    for i, name in enumerate(names):
        x0, y0 = (i % COLS) * CELL, (i // COLS) * (CELL + LABEL)
        path = resolve(root, name)
        label = name if path else name + " (MISSING)"
        size = ""
        if path:
            w, h = png_size(path)
            s = min(MAXW / w, MAXW / h, 2.0)
            dw, dh = w * s, h * s
            x, y = x0 + (CELL - dw) / 2, y0 + (CELL - dh) / 2
            parts.append(f'<rect x="{x}" y="{y}" width="{dw}" height="{dh}" fill="url(#chk)"/>')
            parts.append(f'<image x="{x}" y="{y}" width="{dw}" height="{dh}" '
                         f'href="{os.path.relpath(path, out_dir)}"/>')
            size = f"{w}x{h}"
        # Name and size on lines of their own: long names would run into the next cell.
        for line, text in enumerate((label, size)):
            parts.append(f'<text x="{x0 + CELL / 2}" y="{y0 + CELL + 16 + 15 * line}" '
                         f'font-family="sans-serif" font-size="13" text-anchor="middle" '
                         f'fill="#111">{escape(text)}</text>')
    render_page(out, width, height, parts)


if __name__ == "__main__":
    main()
