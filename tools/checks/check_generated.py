#!/usr/bin/env python3
"""Regenerates generated/zupo_50_2012 from tools/form50_2012 into a temporary folder with both
generators and fails on any difference to the committed files.

Usage: check_generated.py [ROOT]. Standard library only.
"""

import filecmp
import os
import subprocess
import sys
import tempfile

GENERATORS = ("gen_form50_tables.py", "gen_form50_rules.py")


def main(arguments):
    root = os.path.abspath(arguments[0] if arguments else os.path.join(os.path.dirname(__file__), "..", ".."))
    committed = os.path.join(root, "generated", "zupo_50_2012")
    with tempfile.TemporaryDirectory() as fresh:
        for generator in GENERATORS:
            run = subprocess.run([sys.executable, os.path.join(root, "tools", generator), fresh])
            if run.returncode != 0:
                print(f"{generator} failed with exit code {run.returncode}")
                return 1
        differing = [name for name in sorted(os.listdir(fresh))
                     if not os.path.isfile(os.path.join(committed, name))
                     or not filecmp.cmp(os.path.join(fresh, name), os.path.join(committed, name), shallow=False)]
    for name in differing:
        print(f"generated/zupo_50_2012/{name} differs from what the generators write: run them and commit")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
