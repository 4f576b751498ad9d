#!/usr/bin/env python3
"""Checks every #include of the tree, and what each library links, against the
floors (docs/architecture.md).

    layering.py ROOT [--published FOLDERS]
    layering.py --links LINKS

The first reads each C++ source and header below ROOT and prints, as FILE:LINE,
every include of a project file that the including folder may not use; a
folder of sources with no row in the table below is a fault too. FOLDERS lists
the tree's folders that the build publishes as include paths, one a line, from
ROOT (ROOT itself is always one): an include by a bare name (<hgefont.h>) is
the file of that name in the first of them that holds one. The second
reads the build's list of libraries (one line each: the target, its folder and
every project library it links, directly or not, as target:folder) and prints
every link outside the same table. Each exits 1 when it printed a fault.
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
    # Data only: the name of the asset tree's list of its files.
    "platform/win/assetlist.h": "geometry",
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
    # The scripted run: over the game frame and the room link, under the
    # game, which never uses it; only the program's choice of room does.
    "platform/scripted": BASE + ["platform/hge", "platform/room", "platform/gameframe"],
    "protocol": ["platform/win", "platform/log"],
    "templates": BASE,
    "tool": BASE,
    "rules": RULES,
    "widgets": CLIENT_BASE,
    "match": CLIENT_BASE + ["widgets"],
    "view": CLIENT_BASE + ["widgets", "match"],
    "controller": CLIENT_BASE + ["widgets", "match", "view"],
    "server": RULES + ["platform/room"],
    "program": CLIENT_BASE + ["platform/scripted", "widgets", "match", "view", "controller", "server"],
    "assets": ["widgets/tilefacequads.h", "platform/win/viewsize.h", "platform/win/assetlist.h"],
    "geometry": [],
    "tests": ["*"],
    "bench": ["*"],
}

# Libraries that stand on another floor than their folder's, for the links.
LINK_PLACED = {
    "varn_weavecard_data": "rules",  # the meld record's data side
    "guichan": "platform/hge",  # the widget library, under the engine's back end
    "guichan_hge": "platform/hge",
}
# The MFC stand-in's windows, dialogs and UI loop: the libraries below the
# game frame link only its core.
WINDOW_FREE = {"varn_mfc_core", "varn_roomlink", "varn_protocol", "varn_templates", "varn_tool",
               "varn_weavecard_data", "varn_rules", "varn_server"}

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


def project_path(root, includer, kind, name, published=()):
    """The included file as a path from ROOT, or None for a file from outside
    the project (the system's, guichan's, SDL's): the file beside the includer
    (for quotes), from ROOT, or in a folder the build publishes (`published`,
    besides ROOT), as the compiler looks; else a path that names a folder of
    the table."""
    name = os.path.normpath(name).replace(os.sep, "/")
    candidates = [name]
    if kind == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(includer), name)).replace(os.sep, "/")
        candidates = [beside, name]
    searched = candidates + [os.path.normpath(os.path.join(folder, name)).replace(os.sep, "/") for folder in published]
    for path in searched:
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


def check(root, published=()):
    faults = []
    published = [folder for folder in published if os.path.normpath(folder) != "."]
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
                target = project_path(root, path, m.group(1), m.group(2), published)
                if target is not None and not allowed(path, target):
                    faults.append("%s:%d: %s may not include %s (it uses only: %s)" %
                                  (path, number, row, target, ", ".join(MAY_INCLUDE[row]) or "itself"))
    for row in sorted(unknown):
        faults.append("%s/: a folder of sources with no row in the table of %s" % (row, os.path.basename(__file__)))
    return faults


def link_row(target, folder):
    if target in LINK_PLACED:
        return LINK_PLACED[target]
    return home_of(folder + "/x") if folder else ""


def check_links(lines):
    """The faults of the build's list of libraries, one per link outside the
    table, as "target: ..."."""
    faults = []
    for line in lines:
        fields = line.split()
        if len(fields) < 2:
            continue
        target, folder = fields[0], fields[1]
        row = link_row(target, folder)
        if row not in MAY_INCLUDE:
            faults.append("%s: a library in %s/, a folder with no row in the table of %s" %
                          (target, folder, os.path.basename(__file__)))
            continue
        entries = MAY_INCLUDE[row]
        for dependency in fields[2:]:
            name, _, home = dependency.partition(":")
            dep_row = link_row(name, home)
            if not home and name not in LINK_PLACED:
                continue  # the build's own settings (flags), no library of a folder
            if "*" in entries:
                continue
            if dep_row != row and dep_row not in entries:
                faults.append("%s: %s may not link %s (%s)" % (target, row, name, dep_row))
            elif name == "varn_mfc" and target in WINDOW_FREE:
                faults.append("%s: links %s, the MFC stand-in's windows and UI loop; it stays on the core" %
                              (target, name))
    return faults


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--links":
        with open(sys.argv[2], encoding="utf-8") as text:
            faults = check_links(text.read().splitlines())
        what = "link(s)"
    elif len(sys.argv) == 2 or (len(sys.argv) == 4 and sys.argv[2] == "--published"):
        published = []
        if len(sys.argv) == 4:
            with open(sys.argv[3], encoding="utf-8") as text:
                published = [line.strip() for line in text if line.strip()]
        faults = check(sys.argv[1], published)
        what = "include(s)"
    else:
        print("\n".join(__doc__.strip().splitlines()[3:5]), file=sys.stderr)
        return 2
    for fault in faults:
        print(fault)
    if faults:
        print("%d %s outside the floors (docs/architecture.md)" % (len(faults), what))
        return 1
    print("every %s keeps to the floors" % what.replace("(s)", ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
