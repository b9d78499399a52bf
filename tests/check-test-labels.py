#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a test of the build folder (the working directory) carries none of the floor labels."""
import json
import subprocess
import sys

FLOORS = {"unit", "dovecot", "gui"}

listing = json.loads(subprocess.run([sys.argv[1], "--show-only=json-v1"], check=True,
                                    capture_output=True, text=True).stdout)
missing = []
for test in listing["tests"]:
    labels = set()
    for prop in test.get("properties", []):
        if prop["name"] == "LABELS":
            labels.update(prop["value"])
    if not labels & FLOORS:
        missing.append(test["name"])
if missing:
    print("Tests without a label unit, dovecot or gui:", " ".join(missing))
    sys.exit(1)
print(f"{len(listing['tests'])} tests, each with its floor")
