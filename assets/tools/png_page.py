"""Shared by the scripts that lay rendered PNGs out on a page: read a PNG's size, and render
a page of SVG elements to PNG."""
import os
import struct
import subprocess


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def render_page(out, width, height, parts):
    """Write `parts` as one SVG page beside `out` and render it there. rsvg only reads images
    at or below the page's own folder, so images in `parts` are referred to relative to it."""
    page = out + ".page.svg"
    with open(page, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
                + "".join(parts) + "</svg>")
    try:
        subprocess.run(["rsvg-convert", page, "-o", out], check=True)
    finally:
        os.unlink(page)
