#!/usr/bin/env python3
"""docs/LAYOUT.md's folder table matches the tree: every folder it lists
exists, and every top-level folder of the sources has a row of its own.

  layout_lists_folders.py SOURCE_DIR

Top-level folders that are not sources are the hidden ones and those the
root .gitignore names (build folders, the main job's output).
"""
import fnmatch
import os
import re
import sys


def listed_folders(layout):
    """The `folder/` names in the first cell of each table row."""
    folders = []
    for line in open(layout, encoding="utf-8"):
        cells = line.strip().split("|")
        if len(cells) < 3 or set(cells[1].strip()) <= set("-: "):
            continue
        folders += [f.rstrip("/") for f in re.findall(r"`([^`]+/)`", cells[1])]
    return folders


def ignored_top_level(root):
    patterns = []
    path = os.path.join(root, ".gitignore")
    if os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            line = line.strip()
            if line.startswith("/") and line.endswith("/") and line.count("/") == 2:
                patterns.append(line.strip("/"))
    return patterns


def main():
    root = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else ".")
    layout = os.path.join(root, "docs", "LAYOUT.md")
    folders = listed_folders(layout)
    fail = False
    if not folders:
        print(f"FAIL: {layout} lists no folders")
        return 1
    for f in folders:
        if not os.path.isdir(os.path.join(root, f)):
            print(f"FAIL: docs/LAYOUT.md lists `{f}/`, which the tree does not have")
            fail = True
    ignored = ignored_top_level(root)
    for name in sorted(os.listdir(root)):
        if name.startswith(".") or not os.path.isdir(os.path.join(root, name)):
            continue
        if any(fnmatch.fnmatch(name, p) for p in ignored):
            continue
        if name not in folders:
            print(f"FAIL: the top-level folder `{name}/` has no row in docs/LAYOUT.md")
            fail = True
    if not fail:
        print("docs/LAYOUT.md matches the tree")
    return 1 if fail else 0


if __name__ == "__main__":
    sys.exit(main())
