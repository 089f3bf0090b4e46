#!/usr/bin/env python3
"""Checks that no source file includes a file of a higher layer.

The layers, lowest first: rules/values (0), rules/meta (1), rules/run (2), rules/checks (3),
generated/zupo_50_2012 (4), comp/zupoxal2/data (5), comp/zupoxal2/print (6), comp/zupoxal2/steps (7),
ust (8). Beside them: util (used from layer 5 up, includes only itself), the host's interface headers
platform/plugin2 (from layer 5 up) and print library platform/print2 (from layer 6 up), the host
stand-ins platform/plugin2/standin and the command-line host platform/host, which include only the
host folders. tests/, bench/, fuzz/ and tools/ may include anything.

Usage: check_layers.py [ROOT]; prints every offending include and exits 1 when there is one.
Standard library only.
"""

import os
import re
import sys

# Folder prefixes, most specific first, with their layer: a number, or the name of a side folder.
FOLDERS = [
    ("platform/plugin2/standin", "standin"),
    ("platform/plugin2", "plugin2"),
    ("platform/print2", "print2"),
    ("platform/host", "host"),
    ("ust", 8),
    ("comp/zupoxal2/steps", 7),
    ("comp/zupoxal2/print", 6),
    ("comp/zupoxal2/data", 5),
    ("generated/zupo_50_2012", 4),
    ("rules/checks", 3),
    ("rules/run", 2),
    ("rules/meta", 1),
    ("rules/values", 0),
    ("util", "util"),
]
UNCHECKED = ("tests/", "bench/", "fuzz/", "tools/")
# What each side folder may include besides itself.
SIDE_ALLOWED = {
    "util": set(),
    "plugin2": set(),
    "print2": {"plugin2"},
    "standin": {"plugin2", "print2"},
    "host": {"plugin2", "print2", "standin"},
}
# The lowest numbered layer that may include a side folder.
SIDE_FROM = {"util": 5, "plugin2": 5, "print2": 6}
SOURCE = re.compile(r"\.(h|hpp|cpp|cc|inc)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def layer_of(path):
    for prefix, layer in FOLDERS:
        if path == prefix or path.startswith(prefix + "/"):
            return layer
    return None


def allowed(source, target):
    if source == target:
        return True
    if isinstance(source, int):
        if isinstance(target, int):
            return target <= source
        return target in SIDE_FROM and source >= SIDE_FROM[target]
    return target in SIDE_ALLOWED[source]


def resolve(root, including, name):
    for base in (os.path.dirname(including), ""):
        candidate = os.path.normpath(os.path.join(base, name))
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main(arguments):
    root = os.path.abspath(arguments[0] if arguments else os.path.join(os.path.dirname(__file__), "..", ".."))
    faults = []
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root).replace(os.sep, "/")
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        for name in sorted(files):
            rel = name if rel_folder == "." else rel_folder + "/" + name
            if not SOURCE.search(name) or rel.startswith(UNCHECKED):
                continue
            source = layer_of(rel)
            if source is None:
                continue
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = resolve(root, rel, match.group(1))
                    target = layer_of(included) if included else None
                    if target is not None and not allowed(source, target):
                        faults.append(f"{rel}:{number}: includes {included} of a higher layer")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
