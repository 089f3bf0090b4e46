"""Reads tools/layers.txt, the list of source folders, their layers and targets (its header gives the
format), for the source-tree checks. Standard library only.
"""

import os

LIST = os.path.join("tools", "layers.txt")
ANY = "*"


class LayerList:
    def __init__(self, folders, below):
        self.folders = folders  # folder -> (layer, target), in list order
        self.below = below  # layer -> the set of layers it may include besides itself, or ANY

    def layer_of(self, folder):
        entry = self.folders.get(folder)
        return entry[0] if entry else None

    def may_include(self, layer, other):
        below = self.below[layer]
        return layer == other or below == ANY or other in below


def read(root):
    """The list of the tree at root; raises ValueError for a malformed line."""
    path = os.path.join(root, LIST)
    folders = {}
    below = {}
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            fields = []
            for field in line.split():
                if field.startswith("#"):
                    break
                fields.append(field)
            if not fields:
                continue
            where = f"{LIST}:{number}"
            if fields[0] == "layer":
                if len(fields) < 2 or fields[1] in below:
                    raise ValueError(f"{where}: a layer needs a name of its own")
                closure = set()
                for lower in fields[2:]:
                    if lower != ANY and lower not in below:
                        raise ValueError(f"{where}: layer {fields[1]} builds on {lower}, which no earlier line names")
                    if lower == ANY or below[lower] == ANY:
                        closure = ANY
                        break
                    closure |= {lower} | below[lower]
                below[fields[1]] = closure
            elif fields[0] == "pack":
                continue
            else:
                if len(fields) != 3 or fields[1] not in below or fields[0] in folders:
                    raise ValueError(f"{where}: expected FOLDER LAYER TARGET with a layer named before")
                folders[fields[0]] = (fields[1], fields[2])
    return LayerList(folders, below)
