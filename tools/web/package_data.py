#!/usr/bin/env python3
"""Packs the game's resource tree into the web page's two data files.

The tree is mirrored into a staging folder with every font cut to the characters the game's texts
use (subset_fonts.py, TEXT_FILE...). The files the title needs (TITLE_LIST) go into DATA, which
emscripten's file packager makes with its loader LOADER_JS, loaded before the program starts: its
fonts cut to the title's texts alone (TITLE_TEXT_FILE...), its pictures in WebP under their own
names (title_sources). All others, and the title's fonts again in their full cut, go into LATER,
which the page fetches once the title is drawn (tools/web/page/later_files.js reads it: a 32-bit
little-endian length, that many bytes of JSON [[path, size], ...], then the files' bytes in that
order; a file there replaces the one of DATA of the same name). Both are mounted at /assets.
Nothing is redone when neither the tree, the texts nor this script changed.
Usage: package_data.py ASSET_ROOT STAGE_DIR TITLE_LIST DATA LOADER_JS LATER PACKAGER TEXT_FILE...
       -- TITLE_TEXT_FILE...
"""
import filecmp
import hashlib
import json
import shutil
import struct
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


def cut_fonts(root, stage, title_fonts, text_files, title_text_files):
    """Cuts every font to the game's texts into stage, and again to the title's texts into
    title_fonts (the title's first download: the full cut replaces it when the later files come)."""
    fonts = sorted(p for p in root.rglob("*") if p.is_file() and p.suffix.lower() in FONT_SUFFIXES)
    keep = subset_fonts.characters(text_files)
    keep_title = subset_fonts.characters(title_text_files)
    digest = hashlib.sha256((keep + "\0" + keep_title).encode())
    for font in fonts:
        digest.update(font.read_bytes())
    stamp = stage.parent / (stage.name + ".fonts-digest")
    if stamp.is_file() and stamp.read_text() == digest.hexdigest():
        return False
    for font in fonts:
        for out_root, chars in ((stage, keep), (title_fonts, keep_title)):
            out_dir = out_root / font.parent.relative_to(root)
            out_dir.mkdir(parents=True, exist_ok=True)
            subset_fonts.cut(font, out_dir / font.name, chars, out_dir)
    stamp.write_text(digest.hexdigest())
    return True


def title_files(listing, stage):
    names = [line.strip() for line in listing.read_text(encoding="utf-8").splitlines()]
    names = [n for n in names if n and not n.startswith("#")]
    missing = [n for n in names if not (stage / n).is_file()]
    if missing:
        raise SystemExit(f"{listing}: not in the resource tree: {', '.join(missing)}")
    return names


def title_sources(stage, names, title_fonts, out_dir):
    """The files to pack for the title, in the order of names: its fonts cut to its own texts,
    and its pictures in WebP, which the browser decodes itself (platform/render/
    picture_file_web.cpp), where that is smaller: lossy, at a quality whose error stays within a
    few levels, the alpha of those that have one lossless (their edges show over the paper)."""
    sources = []
    for n in names:
        src = stage / n
        if src.suffix.lower() in FONT_SUFFIXES:
            sources.append(title_fonts / n)
            continue
        if src.suffix.lower() != ".png":
            sources.append(src)
            continue
        out = out_dir / n
        out.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["cwebp", "-quiet", "-m", "6", "-q", "90", "-alpha_q", "100", str(src), "-o",
                        str(out)], check=True)
        sources.append(out if out.stat().st_size < src.stat().st_size else src)
    return sources


def write_later(stage, names, later):
    """The files of later screens in one file with its index in front (see above)."""
    index = [[n, (stage / n).stat().st_size] for n in names]
    head = json.dumps(index, separators=(",", ":")).encode()
    tmp = later.with_suffix(".tmp")
    with open(tmp, "wb") as out:
        out.write(struct.pack("<I", len(head)))
        out.write(head)
        for n in names:
            out.write((stage / n).read_bytes())
    tmp.replace(later)


def main(argv):
    if len(argv) < 8:
        print(__doc__, file=sys.stderr)
        return 2
    root, stage, listing, data, loader, later, packager = (Path(a) for a in argv[1:8])
    if "--" not in argv[8:]:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--", 8)
    texts, title_texts = argv[8:split], argv[split + 1:]
    title_fonts = stage.parent / (stage.name + "-title-fonts")
    stage.mkdir(parents=True, exist_ok=True)
    changed = mirror(root, stage)
    changed = cut_fonts(root, stage, title_fonts, texts, title_texts) or changed
    stamp = stage.parent / (stage.name + ".title-list")
    script = hashlib.sha256(Path(__file__).read_bytes()).hexdigest()
    listed = listing.read_text(encoding="utf-8") + script
    if not changed and stamp.is_file() and stamp.read_text() == listed and all(
            p.is_file() for p in (data, loader, later)):
        return 0
    title = title_files(listing, stage)
    rest = sorted(str(p.relative_to(stage)) for p in stage.rglob("*") if p.is_file())
    # The title's fonts come again, whole, with the later files.
    rest = [n for n in rest if n not in title or Path(n).suffix.lower() in FONT_SUFFIXES]
    data.parent.mkdir(parents=True, exist_ok=True)
    sources = title_sources(stage, title, title_fonts, stage.parent / (stage.name + "-browser"))
    packed = subprocess.run(
        [sys.executable, str(packager), str(data), f"--js-output={loader}"]
        + [a for n, src in zip(title, sources) for a in ("--preload", f"{src}@/assets/{n}")],
        cwd=data.parent, stderr=subprocess.PIPE, text=True)
    # The packager reminds every caller but emcc to link with -sFORCE_FILESYSTEM; the program is
    # linked with it (tools/web/CMakeLists.txt), so that note is left out and anything else shown.
    for line in packed.stderr.splitlines():
        if "FORCE_FILESYSTEM" not in line:
            print(line, file=sys.stderr)
    if packed.returncode != 0:
        return packed.returncode
    write_later(stage, rest, later)
    stamp.write_text(listed)
    print(f"web data: {data.name} {data.stat().st_size} bytes for the title, "
          f"{later.name} {later.stat().st_size} bytes after it")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
