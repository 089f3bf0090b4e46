"""Shared by the generators of form 50/2012: reading the tab-separated data files in tools/form50_2012/,
C++ text literals and writing the generated files. Standard library only.
"""

import os

HIER = os.path.dirname(os.path.abspath(__file__))
DATEN = os.path.join(HIER, "form50_2012")
ZIEL = os.path.join(HIER, os.pardir, "generated", "zupo_50_2012")


class DatenFehler(Exception):
    """Data that do not fit together; the message starts with the file and line."""


def lies(name, spalten=None):
    """Rows of a tab-separated data file without empty and comment lines, with their places ("file:line").
    With spalten given, every row must have exactly that many columns."""
    zeilen = []
    with open(os.path.join(DATEN, name), encoding="utf-8") as datei:
        for nummer, zeile in enumerate(datei, 1):
            zeile = zeile.rstrip("\n")
            if not zeile or zeile.startswith("#"):
                continue
            zellen = zeile.split("\t")
            if spalten is not None and len(zellen) != spalten:
                raise DatenFehler(f"{name}:{nummer}: {len(zellen)} columns, expected {spalten}")
            zeilen.append((f"{name}:{nummer}", zellen))
    return zeilen


def text(wert):
    """C++ literal of a text, "nullptr" for None; non-ASCII characters stay as they are (the compiler
    converts them), so a text must be ISO-8859-15."""
    if wert is None:
        return "nullptr"
    try:
        wert.encode("iso8859_15")
    except UnicodeEncodeError:
        raise DatenFehler(f"text {wert!r} is not ISO-8859-15") from None
    teile = []
    for zeichen in wert:
        if zeichen in "\\\"":
            teile.append("\\" + zeichen)
        elif ord(zeichen) < 0x20 or ord(zeichen) == 0x7F:
            raise DatenFehler(f"control character in text {wert!r}")
        else:
            teile.append(zeichen)
    return '"' + "".join(teile) + '"'


def schreibe_dateien(ziel, dateien):
    """Writes every (name, content) pair into the folder ziel, UTF-8 with LF line ends."""
    os.makedirs(ziel, exist_ok=True)
    for name, inhalt in dateien:
        with open(os.path.join(ziel, name), "w", encoding="utf-8", newline="\n") as datei:
            datei.write(inhalt)
