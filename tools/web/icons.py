#!/usr/bin/env python3
"""Renders the installed web app's icons from the girl's own drawing and the game's palette.

Writes OUT_DIR/icon-192.png, icon-512.png (a rounded plate) and icon-maskable-512.png (the plate
fills the square and the picture keeps inside the middle 80 %, the circle a phone may cut).
Usage: icons.py OUT_DIR GIRL_SVG
"""
import re
import subprocess
import sys
from pathlib import Path

# The title's colour and the paper's, as the screens draw them.
TITLE = "#420000"
PAPER = "#f4ecdc"


def icon_svg(girl, maskable):
    """One 512 x 512 icon: the girl's drawing nested in a plate of the game's colours."""
    inner = re.sub(r"<\?xml[^>]*\?>", "", girl)
    inner = re.sub(r"<!--.*?-->", "", inner, flags=re.S)
    # The nested drawing keeps its own view box and is placed by the outer one.
    root = re.search(r"<svg\b[^>]*>", inner)
    tag = re.sub(r'\s(width|height|x|y)="[^"]*"', "", root.group(0))

    def place(size):
        off = (512 - size) / 2
        placed = tag.replace("<svg", f'<svg x="{off}" y="{off}" width="{size}" height="{size}"', 1)
        return inner[: root.start()] + placed + inner[root.end() :]
    if maskable:
        plate = f'<rect width="512" height="512" fill="{TITLE}"/>' \
                f'<circle cx="256" cy="256" r="190" fill="{PAPER}"/>'
        picture = place(280)
    else:
        plate = f'<rect x="16" y="16" width="480" height="480" rx="96" fill="{TITLE}"/>' \
                f'<rect x="56" y="56" width="400" height="400" rx="64" fill="{PAPER}"/>'
        picture = place(360)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
            f"{plate}{picture}</svg>")


def render(svg_text, out, size):
    source = out.with_suffix(".svg")
    source.write_text(svg_text, encoding="utf-8")
    try:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(source), "-o", str(out)],
                       check=True)
    finally:
        source.unlink()


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir, girl = Path(argv[1]), Path(argv[2]).read_text(encoding="utf-8")
    out_dir.mkdir(parents=True, exist_ok=True)
    render(icon_svg(girl, False), out_dir / "icon-192.png", 192)
    render(icon_svg(girl, False), out_dir / "icon-512.png", 512)
    render(icon_svg(girl, True), out_dir / "icon-maskable-512.png", 512)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
