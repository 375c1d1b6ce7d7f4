#!/usr/bin/env python3
"""Splits one build's ctest tests for the suite's lanes.

  suite-list.py BUILD_DIR OUT_DIR [ORDER_FILE]

Reads `ctest --show-only=json-v1` and writes to OUT_DIR:
  queue  the window tests (label gui), one name a line, the slowest known first;
         each lane takes them one at a time and ctest adds their fixture set-ups
  other  a ctest -R pattern for every other test, without the set-ups that only
         window tests need (the lane of the window test runs those)
  other_tests  those tests, one name a line
  expected  every test the suite must report on
With TK57_SUITE_LIGHT=1 the queue holds only the window tests labelled "program".
"""
import json
import os
import subprocess
import sys


def load_tests(build_dir):
    out = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"],
                         check=True, capture_output=True, text=True).stdout
    tests = []
    for t in json.loads(out)["tests"]:
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        tests.append({"name": t["name"],
                      "labels": props.get("LABELS", []),
                      "setup": props.get("FIXTURES_SETUP", []),
                      "required": props.get("FIXTURES_REQUIRED", [])})
    return tests


def split(tests, light):
    gui = [t for t in tests if "gui" in t["labels"]]
    if light:
        gui = [t for t in gui if "program" in t["labels"]]
    # Fixtures that only window tests need stay with them.
    wanted_elsewhere = set()
    for t in tests:
        if "gui" not in t["labels"] and not t["setup"]:
            wanted_elsewhere.update(t["required"])
    gui_only = set()
    for t in tests:
        if t["setup"] and not set(t["setup"]) & wanted_elsewhere:
            gui_only.add(t["name"])
    other = [t["name"] for t in tests
             if "gui" not in t["labels"] and t["name"] not in gui_only]
    return [t["name"] for t in gui], other


def order(names, order_file):
    known = []
    if order_file and os.path.exists(order_file):
        with open(order_file) as f:
            known = [l.split()[0] for l in f if l.strip() and not l.startswith("#")]
    rank = {n: i for i, n in enumerate(known)}
    return sorted(names, key=lambda n: (rank.get(n, len(rank)), n))


def main():
    build_dir, out_dir = sys.argv[1], sys.argv[2]
    order_file = sys.argv[3] if len(sys.argv) > 3 else None
    light = os.environ.get("TK57_SUITE_LIGHT") == "1"
    gui, other = split(load_tests(build_dir), light)
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "queue"), "w") as f:
        f.writelines(n + "\n" for n in order(gui, order_file))
    with open(os.path.join(out_dir, "expected"), "w") as f:
        f.writelines(n + "\n" for n in gui + other)
    with open(os.path.join(out_dir, "other_tests"), "w") as f:
        f.writelines(n + "\n" for n in other)
    with open(os.path.join(out_dir, "other"), "w") as f:
        f.write("^(" + "|".join(other) + ")$\n" if other else "")


if __name__ == "__main__":
    main()
