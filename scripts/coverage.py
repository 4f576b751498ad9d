#!/usr/bin/env python3
"""Prints line and branch coverage per folder of the project's own code.

    coverage.py BUILD_DIR SOURCE_DIR

Reads every .gcda file below BUILD_DIR through gcov's JSON output (gcov runs
in the build folder, one call per object folder) and sums, per top-level
folder of SOURCE_DIR (platform pieces one by one), the lines and branches
that ran. A header compiled into many objects counts once: a line ran if it
ran in any of them, a branch was taken if it was taken in any. Tests,
benchmarks, the widget library and the generated sources are left out.
"""

import json
import os
import subprocess
import sys
from collections import defaultdict

LEFT_OUT = ("tests/", "bench/", "build/", "downloads/")


def folder_of(path):
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0] if len(parts) > 1 else "."


def gcov_records(build_dir):
    """Yields gcov's JSON record of every data file, a folder at a time."""
    by_dir = defaultdict(list)
    for root, _, files in os.walk(build_dir):
        for name in files:
            if name.endswith(".gcda"):
                by_dir[root].append(name)
    for root, names in sorted(by_dir.items()):
        out = subprocess.run(["gcov", "--json-format", "--stdout", "--branch-probabilities"] + sorted(names),
                             cwd=root, capture_output=True, text=True, check=False).stdout
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("{"):
                yield json.loads(line)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build_dir, source_dir = (os.path.realpath(p) for p in sys.argv[1:])
    lines = defaultdict(dict)     # file -> line -> ran
    branches = defaultdict(dict)  # file -> (line, index) -> taken
    for record in gcov_records(build_dir):
        cwd = record.get("current_working_directory", build_dir)
        for entry in record["files"]:
            path = os.path.realpath(os.path.join(cwd, entry["file"]))
            if not path.startswith(source_dir + os.sep):
                continue
            rel = os.path.relpath(path, source_dir)
            if rel.startswith(LEFT_OUT):
                continue
            for item in entry["lines"]:
                n = item["line_number"]
                lines[rel][n] = lines[rel].get(n, False) or item["count"] > 0
                for i, branch in enumerate(item.get("branches", [])):
                    if branch.get("throw"):
                        continue
                    key = (n, i)
                    branches[rel][key] = branches[rel].get(key, False) or branch["count"] > 0

    totals = defaultdict(lambda: [0, 0, 0, 0])  # folder -> lines ran, lines, branches taken, branches
    for rel, marks in lines.items():
        t = totals[folder_of(rel)]
        t[0] += sum(marks.values())
        t[1] += len(marks)
    for rel, marks in branches.items():
        t = totals[folder_of(rel)]
        t[2] += sum(marks.values())
        t[3] += len(marks)
    if not totals:
        sys.exit("coverage: no coverage data below " + build_dir + " (run the tests of the coverage build first)")

    def pct(a, b):
        return f"{100.0 * a / b:5.1f} %" if b else "    -  "

    print(f"{'folder':<22} {'lines':>15} {'':>7}  {'branches':>15} {'':>7}")
    whole = [0, 0, 0, 0]
    for folder in sorted(totals):
        t = totals[folder]
        whole = [a + b for a, b in zip(whole, t)]
        print(f"{folder:<22} {t[0]:>7} / {t[1]:<6} {pct(t[0], t[1])}  {t[2]:>7} / {t[3]:<6} {pct(t[2], t[3])}")
    print(f"{'all':<22} {whole[0]:>7} / {whole[1]:<6} {pct(whole[0], whole[1])}  "
          f"{whole[2]:>7} / {whole[3]:<6} {pct(whole[2], whole[3])}")


if __name__ == "__main__":
    main()
