#!/usr/bin/env python3
"""Checks that no source file includes a file of a layer that its own layer does not build on.

The folders, their layers and what each layer builds on are those of tools/layers.txt. A file of a
listed folder may include files of its own layer, of the layers below it and of everything those
may include. tests/, bench/ and tools/ are not listed and may include anything; any other source
file outside the listed folders is reported, since the build would not compile it.

Usage: check_layers.py [ROOT]; prints every offending include and exits 1 when there is one.
Standard library only.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # no cache folder in the source tree
import layerlist

UNCHECKED = ("tests/", "bench/", "tools/")
SOURCE = re.compile(r"\.(h|hpp|cpp|cc|inc)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def resolve(root, including, name):
    for base in (os.path.dirname(including), ""):
        candidate = os.path.normpath(os.path.join(base, name))
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main(arguments):
    root = os.path.abspath(arguments[0] if arguments else os.path.join(os.path.dirname(__file__), "..", ".."))
    try:
        layers = layerlist.read(root)
    except (OSError, ValueError) as fault:
        print(fault)
        return 1
    faults = []
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root).replace(os.sep, "/")
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
        for name in sorted(files):
            rel = name if rel_folder == "." else rel_folder + "/" + name
            if not SOURCE.search(name) or rel.startswith(UNCHECKED):
                continue
            source = layers.layer_of(rel_folder)
            if source is None:
                faults.append(f"{rel}: lies in no folder of {layerlist.LIST}")
                continue
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = resolve(root, rel, match.group(1))
                    target = layers.layer_of(os.path.dirname(included)) if included else None
                    if target is not None and not layers.may_include(source, target):
                        faults.append(f"{rel}:{number}: includes {included} of layer {target}, "
                                      f"which layer {source} does not build on")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
