#!/usr/bin/env python3
"""Checks that the source folders stand on floors: every #include and every
target_link_libraries entry of a folder reaches only its own folder or a lower floor, and the
screens (one floor) reach none of each other. Prints the floors and the folders each one
uses; exits 1 naming each include or link that runs upward, sideways between screens, or
into a folder no floor holds, and each line of a screen that reaches for the run's play
context `g` or for `Stage::current()` instead of using what it is handed. tests/, bench/ and
tools/ are not counted."""

import argparse
import pathlib
import re
import sys

# From the bottom. Folders on one floor may not use each other.
FLOORS = [
    ("engine layer and puzzle core", ["platform", "core"]),
    ("text utilities", ["util"]),
    ("model", ["levels"]),
    ("play rules without a screen", ["play"]),
    ("UI kit", ["ui"]),
    ("screens", ["game", "select", "title", "settings", "help", "creator", "review", "stats", "transfer"]),
    ("shell", ["shell"]),
]

# What a screen is handed when it is made, and so never reaches for (comments and texts aside).
REACHED_FOR = [
    (re.compile(r"(?<![\w.:>])g\b"), "the run's play context g"),
    (re.compile(r"\bStage\s*::\s*current\b"), "Stage::current()"),
]
TEXT = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')
BLOCK_COMMENT = re.compile(r"/\*.*?\*/")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
ADD_LIBRARY = re.compile(r"add_(?:library|executable)\(\s*([\w-]+)")
LINK = re.compile(r"target_link_libraries\(\s*([\w-]+)([^)]*)\)", re.S)


def floor_of():
    return {folder: i for i, (_, folders) in enumerate(FLOORS) for folder in folders}


def top_folder(root, path):
    return path.relative_to(root).parts[0]


def targets_by_folder(root, floors):
    owner = {}
    for cmake in root.rglob("CMakeLists.txt"):
        folder = top_folder(root, cmake)
        if folder not in floors:
            continue
        for name in ADD_LIBRARY.findall(cmake.read_text()):
            owner[name] = folder
    return owner


def uses(root, floors, owner):
    """(folder, used folder, where) for every include and link of the floors' folders."""
    found = []
    for folder in floors:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                for n, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                    m = INCLUDE.match(line)
                    if m and (root / m.group(1)).is_dir():
                        found.append((folder, m.group(1), f"{path.relative_to(root)}:{n}"))
            elif path.name == "CMakeLists.txt":
                for target, libs in LINK.findall(path.read_text()):
                    for lib in libs.split():
                        if lib in owner:
                            found.append((folder, owner[lib],
                                          f"{path.relative_to(root)}: {target} links {lib}"))
    return found


def code_lines(text):
    """(line number, the line's code without comments or texts) of a C++ source."""
    in_comment = False
    for n, line in enumerate(text.splitlines(), 1):
        if in_comment:
            if "*/" not in line:
                continue
            line = line[line.index("*/") + 2:]
            in_comment = False
        line = BLOCK_COMMENT.sub(" ", TEXT.sub('""', line))
        line = line.split("//", 1)[0]
        if "/*" in line:
            line = line[:line.index("/*")]
            in_comment = True
        yield n, line


def reaching_screens(root):
    """Where a screen's file names what it should be handed instead."""
    faults = []
    screens = next(folders for name, folders in FLOORS if name == "screens")
    for folder in screens:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for n, line in code_lines(path.read_text(errors="replace")):
                for pattern, what in REACHED_FOR:
                    if pattern.search(line):
                        faults.append(f"{path.relative_to(root)}:{n}: {folder}/ names {what}; "
                                      "a screen uses the context it is handed")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", nargs="?", default=pathlib.Path(__file__).resolve().parents[2])
    root = pathlib.Path(parser.parse_args().root)
    floors = floor_of()
    owner = targets_by_folder(root, floors)
    faults = []
    graph = {}
    for folder, used, where in uses(root, floors, owner):
        if used == folder:
            continue
        if used not in floors:
            faults.append(f"{where}: {folder}/ uses {used}/, which stands on no floor")
        elif floors[used] >= floors[folder]:
            way = "sideways" if floors[used] == floors[folder] else "upward"
            faults.append(f"{where}: {folder}/ uses {used}/ {way}")
        graph.setdefault(folder, set()).add(used)
    faults += reaching_screens(root)
    for i, (name, folders) in reversed(list(enumerate(FLOORS))):
        for folder in folders:
            below = ", ".join(sorted(graph.get(folder, ()))) or "nothing"
            print(f"{i + 1}. {name}: {folder}/ uses {below}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
