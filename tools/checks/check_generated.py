#!/usr/bin/env python3
"""Regenerates generated/zupo_50_2012 and the print template resources/2012_50.xml from
tools/form50_2012 into temporary folders with their generators and fails on any difference to the
committed files.

Usage: check_generated.py [ROOT]. Standard library only.
"""

import filecmp
import os
import subprocess
import sys
import tempfile

# Generator, and the committed folder it writes into.
GENERATORS = (("gen_form50_tables.py", "generated/zupo_50_2012"), ("gen_form50_rules.py", "generated/zupo_50_2012"),
              ("gen_druckvorlage.py", "resources"))


def main(arguments):
    root = os.path.abspath(arguments[0] if arguments else os.path.join(os.path.dirname(__file__), "..", ".."))
    differing = []
    for folder in sorted({folder for _, folder in GENERATORS}):
        with tempfile.TemporaryDirectory() as fresh:
            for generator, target in GENERATORS:
                if target != folder:
                    continue
                run = subprocess.run([sys.executable, os.path.join(root, "tools", generator), fresh])
                if run.returncode != 0:
                    print(f"{generator} failed with exit code {run.returncode}")
                    return 1
            committed = os.path.join(root, folder)
            differing += [f"{folder}/{name}" for name in sorted(os.listdir(fresh))
                          if not os.path.isfile(os.path.join(committed, name))
                          or not filecmp.cmp(os.path.join(fresh, name), os.path.join(committed, name), shallow=False)]
    for name in differing:
        print(f"{name} differs from what its generator writes: run it and commit")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
