#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its texts use, for the web page's download.

The game's texts are fixed: every character in the given text files (the screens' sources and the
list of screen texts) plus printable ASCII (numbers, names typed in code) is kept, and the glyphs
the fonts build them from. Usage: subset_fonts.py OUT_DIR FONT... -- TEXT_FILE...
"""
import subprocess
import sys
from pathlib import Path


def characters(text_files):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    # Full-width forms the counters and brackets may use.
    chars.update("０１２３４５６７８９／（）【】「」、。・ー…")
    for name in text_files:
        text = Path(name).read_text(encoding="utf-8", errors="ignore")
        chars.update(ch for ch in text if ord(ch) >= 0x80 and ch.isprintable())
    return "".join(sorted(chars))


def cut(font, out, keep, work_dir):
    """Writes the subset of `font` that draws the characters in `keep` to `out`."""
    text_file = Path(work_dir) / "kept-characters.txt"
    text_file.write_text(keep, encoding="utf-8")
    subprocess.run(
        ["pyftsubset", str(font), f"--text-file={text_file}", f"--output-file={out}",
         "--layout-features=*", "--notdef-outline", "--name-IDs=*", "--name-languages=*"],
        check=True, stderr=subprocess.DEVNULL)
    text_file.unlink()


def main(argv):
    if "--" not in argv or len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    out_dir, fonts, texts = Path(argv[1]), argv[2:split], argv[split + 1 :]
    out_dir.mkdir(parents=True, exist_ok=True)
    keep = characters(texts)
    for font in fonts:
        out = out_dir / Path(font).name
        cut(font, out, keep, out_dir)
        print(f"{Path(font).name}: {Path(font).stat().st_size} -> {out.stat().st_size} bytes, "
              f"{len(keep)} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
