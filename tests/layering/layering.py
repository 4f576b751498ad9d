#!/usr/bin/env python3
"""Checks every #include of the tree against the floors (docs/architecture.md).

    layering.py ROOT

Reads each C++ source and header below ROOT and prints, as FILE:LINE, every
include of a project file that the including folder may not use. Exits 1 when
there is one, or when a folder of sources has no row in the table below.
"""

import os
import re
import sys

# The platform's bottom, which everything above may use.
BASE = ["platform/win", "platform/log", "platform/mfc"]
# The game's own bottom: the shared vocabulary, the array, the tools.
GAME_BASE = BASE + ["protocol", "templates", "tool"]
# The rules, with the meld record's data side that they keep in their records.
RULES = GAME_BASE + ["rules", "widgets/weavecard.h"]
# Everything the client's game code may stand on.
CLIENT_BASE = RULES + ["platform/hge", "platform/room", "platform/gameframe"]

# Pieces of a folder that stand on a lower floor than the folder itself, with
# the row they are checked against.
PLACED = {
    # The meld widget's record and setters, without its drawing.
    "widgets/weavecard.h": "rules",
    "widgets/weavecard.cpp": "rules",
    # Data only: where the tile widgets put the faces; the asset generator
    # draws the tile bodies to fit them.
    "widgets/tilefacequads.h": "geometry",
    # Data only: the view's logical size, which the full-screen pictures fill.
    "platform/win/viewsize.h": "geometry",
}

# Who may include whom: a row per folder, by top-level folder (platform
# pieces one by one) or single file. A folder always uses itself. "*" is
# anything.
MAY_INCLUDE = {
    "platform/win": [],
    "platform/log": [],
    "platform/mfc": ["platform/win", "platform/log"],
    "platform/hge": ["platform/win", "platform/log"],
    "platform/room": BASE,
    "platform/gameframe": BASE + ["platform/hge", "platform/room"],
    "protocol": ["platform/win"],
    "templates": BASE,
    "tool": BASE,
    "rules": RULES,
    "widgets": CLIENT_BASE,
    "match": CLIENT_BASE + ["widgets"],
    "view": CLIENT_BASE + ["widgets", "match"],
    "controller": CLIENT_BASE + ["widgets", "match", "view"],
    "server": RULES + ["platform/room"],
    "assets": ["widgets/tilefacequads.h", "platform/win/viewsize.h"],
    "geometry": [],
    "tests": ["*"],
    "bench": ["*"],
}

SOURCE = re.compile(r"\.(h|hh|hpp|c|cc|cpp|cxx|inl)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SKIPPED_DIRS = {".git", "downloads"}


def home_of(path):
    """The folder a file or an included path lies in: its platform piece or
    its top-level folder."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0]


def row_of(path):
    """The row a file is checked against and its floor: its placement, or
    its folder."""
    return PLACED.get(path, home_of(path))


def allowed(includer, target):
    row = row_of(includer)
    entries = MAY_INCLUDE[row]
    if "*" in entries or target in entries:
        return True
    if row_of(target) == row or row_of(target) in entries:
        return True
    # A piece that stands lower than its folder serves whoever may use the
    # folder, and the folder's own files.
    return target in PLACED and (home_of(target) == home_of(includer) or home_of(target) in entries)


def project_path(root, includer, kind, name):
    """The included file as a path from ROOT, or None for a file from outside
    the project (the system's, guichan's, SDL's)."""
    name = os.path.normpath(name).replace(os.sep, "/")
    candidates = [name]
    if kind == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(includer), name)).replace(os.sep, "/")
        candidates = [beside, name]
        for path in candidates:
            if os.path.isfile(os.path.join(root, path)):
                return path
    for path in candidates[::-1]:
        if home_of(path) in MAY_INCLUDE:
            return path
    return None


def sources(root):
    for directory, dirs, files in os.walk(root):
        rel = os.path.relpath(directory, root)
        dirs[:] = sorted(
            d for d in dirs
            if not d.startswith(".") and not d.startswith("build") and
            os.path.normpath(os.path.join(rel, d)) not in SKIPPED_DIRS and
            not os.path.islink(os.path.join(directory, d)))
        for f in sorted(files):
            if SOURCE.search(f):
                yield os.path.normpath(os.path.join(rel, f)).replace(os.sep, "/")


def check(root):
    faults = []
    unknown = set()
    for path in sources(root):
        row = row_of(path)
        if row not in MAY_INCLUDE:
            unknown.add(row)
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = project_path(root, path, m.group(1), m.group(2))
                if target is not None and not allowed(path, target):
                    faults.append("%s:%d: %s may not include %s (it uses only: %s)" %
                                  (path, number, row, target, ", ".join(MAY_INCLUDE[row]) or "itself"))
    for row in sorted(unknown):
        faults.append("%s/: a folder of sources with no row in the table of %s" % (row, os.path.basename(__file__)))
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    if faults:
        print("%d include(s) outside the floors (docs/architecture.md)" % len(faults))
        return 1
    print("every include keeps to the floors")
    return 0


if __name__ == "__main__":
    sys.exit(main())
