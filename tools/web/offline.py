#!/usr/bin/env python3
"""Writes the web page's service worker for the build in PAGE_DIR.

Every file of the folder (but the worker itself and hidden files) is listed with its SHA-256,
and the build's name is a hash of that list: a build with other content gets another cache, and
the worker's own bytes change with it, which is how the browser sees the update. The worker is
only rewritten when its content changes.
Usage: offline.py PAGE_DIR TEMPLATE
"""
import hashlib
import json
import sys
from pathlib import Path

WORKER = "sw.js"


def listing(page_dir):
    files = []
    for path in sorted(page_dir.rglob("*")):
        rel = path.relative_to(page_dir).as_posix()
        if not path.is_file() or rel == WORKER or any(p.startswith(".") for p in rel.split("/")):
            continue
        files.append([rel, hashlib.sha256(path.read_bytes()).hexdigest()])
    return files


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir, template = Path(argv[1]), Path(argv[2])
    files = listing(page_dir)
    build = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
    text = (template.read_text(encoding="utf-8")
            .replace("@BUILD@", build)
            .replace("@FILES@", json.dumps(files, indent=0)))
    out = page_dir / WORKER
    if not out.is_file() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")
        total = sum((page_dir / f).stat().st_size for f, _ in files)
        print(f"web page: build {build}, {len(files)} files, {total} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
