#!/usr/bin/env python3
"""Packs the game's resource tree into the web page's preloaded data file.

The tree is mirrored into a staging folder with every font cut to the characters the game's texts
use (subset_fonts.py), then emscripten's file packager makes DATA and its loader LOADER_JS, mounted
at /assets. Nothing is redone when neither the tree nor the texts changed.
Usage: package_data.py ASSET_ROOT STAGE_DIR DATA LOADER_JS PACKAGER TEXT_FILE...
"""
import filecmp
import hashlib
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import subset_fonts  # noqa: E402

FONT_SUFFIXES = {".ttf", ".otf"}


def mirror(root, stage):
    """Copies changed files of root into stage and drops stale ones; True if anything changed."""
    changed = False
    wanted = set()
    for src in sorted(root.rglob("*")):
        if not src.is_file() or src.suffix.lower() in FONT_SUFFIXES:
            continue
        rel = src.relative_to(root)
        wanted.add(rel)
        dst = stage / rel
        if dst.is_file() and filecmp.cmp(src, dst, shallow=False):
            continue
        dst.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(src, dst)
        changed = True
    for old in sorted(stage.rglob("*")):
        rel = old.relative_to(stage)
        if old.is_file() and rel not in wanted and old.suffix.lower() not in FONT_SUFFIXES:
            old.unlink()
            changed = True
    return changed


def cut_fonts(root, stage, text_files):
    fonts = sorted(p for p in root.rglob("*") if p.is_file() and p.suffix.lower() in FONT_SUFFIXES)
    keep = subset_fonts.characters(text_files)
    digest = hashlib.sha256(keep.encode())
    for font in fonts:
        digest.update(font.read_bytes())
    stamp = stage.parent / (stage.name + ".fonts-digest")
    if stamp.is_file() and stamp.read_text() == digest.hexdigest():
        return False
    for font in fonts:
        out_dir = stage / font.parent.relative_to(root)
        subset_fonts.cut(font, out_dir / font.name, keep, out_dir)
    stamp.write_text(digest.hexdigest())
    return True


def main(argv):
    if len(argv) < 6:
        print(__doc__, file=sys.stderr)
        return 2
    root, stage, data, loader, packager = (Path(a) for a in argv[1:6])
    texts = argv[6:]
    stage.mkdir(parents=True, exist_ok=True)
    changed = mirror(root, stage)
    changed = cut_fonts(root, stage, texts) or changed
    if not changed and data.is_file() and loader.is_file():
        return 0
    data.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run([sys.executable, str(packager), str(data), "--preload", f"{stage}@/assets",
                    f"--js-output={loader}"],
                   check=True, cwd=data.parent)
    print(f"web data: {data.name} {data.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
