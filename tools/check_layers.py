#!/usr/bin/env python3
"""Checks that every include of our own code points down the layer order.

The order is the code map in README.md: a table whose rows name a folder (`core/`), what it
holds, and what it may include, either folders in backticks or "the rows above". A source
file may include its own folder and the folders its row allows; any other include of a
folder in the table is reported as FILE:LINE and the check fails.

Usage: check_layers.py ROOT         check the tree at ROOT (exit 1 on a wrong include)
       check_layers.py --self-test  check the checker on a small tree it makes itself
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"')
ROW = re.compile(r'^\|\s*`([a-z0-9_]+)/`\s*\|[^|]*\|([^|]*)\|\s*$')
SOURCES = (".cpp", ".h", ".hpp", ".cc")


def read_order(readme):
    """The (folder, allowed folders) rows of the code map, in order."""
    rows = []
    with open(readme, encoding="utf-8") as f:
        for line in f:
            m = ROW.match(line.rstrip("\n"))
            if not m:
                continue
            folder, allowed = m.group(1), m.group(2)
            if "rows above" in allowed:
                names = [r[0] for r in rows]
            else:
                names = re.findall(r"`([a-z0-9_]+)/?`", allowed)
            rows.append((folder, set(names)))
    return rows


def check(root):
    """Prints each wrong include; returns the number found (-1 when there is no code map)."""
    rows = read_order(os.path.join(root, "README.md"))
    if not rows:
        print("check_layers: README.md has no code map (| `folder/` | holds | may include |)")
        return -1
    position = {folder: i for i, (folder, _) in enumerate(rows)}
    problems = 0
    for i, (folder, allowed) in enumerate(rows):
        for name in allowed:
            if name not in position or position[name] >= i:
                print(f"README.md: `{folder}/` may include `{name}/`, which is not a row above it")
                problems += 1
        for dirpath, dirnames, files in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for file in sorted(files):
                if not file.endswith(SOURCES):
                    continue
                path = os.path.join(dirpath, file)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if target == folder or target not in position or target in allowed:
                            continue
                        rel = os.path.relpath(path, root)
                        print(f"{rel}:{number}: includes {target}/, which `{folder}/` may not include "
                              f"(see the code map in README.md)")
                        problems += 1
    return problems


def self_test():
    readme = """# x
| folder | holds | may include |
|---|---|---|
| `engine/` | the engine | nothing |
| `core/` | data | `engine` |
| `ui/` | toolkit | the rows above |
"""
    with tempfile.TemporaryDirectory() as root:
        def write(rel, text):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        write("README.md", readme)
        write("engine/A.h", "#pragma once\n")
        write("core/B.h", '#include "engine/A.h"\n#include "core/C.h"\n#include <vector>\n')
        write("ui/D.cpp", '#include "core/B.h"\n#include "engine/A.h"\n#include "other/E.h"\n')
        if check(root) != 0:
            print("self-test: a tree whose includes point down was refused")
            return 1
        write("core/Up.cpp", '// a data file reaching into the toolkit\n#include "ui/D.h"\n')
        found = check(root)
        if found != 1:
            print(f"self-test: an upward include gave {found} problems, expected 1")
            return 1
        write("README.md", readme.replace("| `engine` |", "| `ui` |"))
        os.remove(os.path.join(root, "core/Up.cpp"))
        if check(root) <= 0:
            print("self-test: a code map that lets a row include a row below it was accepted")
            return 1
    print("self-test: the check passes a downward tree and refuses an upward include and a bad map")
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = check(argv[1])
    if found:
        return 1
    print("check_layers: every include points down the code map")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
