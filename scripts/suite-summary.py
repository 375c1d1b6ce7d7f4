#!/usr/bin/env python3
"""The summary of one suite run (scripts/suite.sh) from what its lanes left.

  suite-summary.py ARCH LANE_DIR SECONDS ALLOWED_SKIPS

Reads LANE_DIR: expected (every test the run must report on), results.LANE
("name passed|failed|skipped seconds lane [why]"), status.LANE (the lane's exit
status), lane.LANE.out, log.LANE, restarts.LANE and skips. Prints every result, every
new start of a lane's Wine session, every test that did not run with its cause, and one
last line "ARCH: P passed, F failed, S skipped". Exits 1 on any failure.

A test without a result did not run: a failure, never left out of the counts. A run with
no tests fails. With CI=true or TK57_SKIPS_FAIL=1 a skip is a failure too, unless the
test stands in ALLOWED_SKIPS ("name reason" a line).
"""
import glob
import os
import sys


def read_lines(path):
    try:
        with open(path, errors="replace") as f:
            return [l.rstrip("\n") for l in f if l.strip()]
    except OSError:
        return []


def lane_of(path):
    return path.rsplit(".", 1)[1]


def read_results(d):
    results = {}
    for path in sorted(glob.glob(os.path.join(d, "results.*"))):
        for line in read_lines(path):
            parts = line.split(" ", 4)
            if len(parts) < 4:
                continue
            name, status, secs, lane = parts[:4]
            why = parts[4] if len(parts) > 4 else ""
            results.setdefault(name, []).append((status, secs, lane, why))
    return results


def lane_endings(d):
    """Each lane that ended badly, with its exit status and last line of output."""
    ended = {}
    for path in glob.glob(os.path.join(d, "status.*")):
        lane = lane_of(path)
        status = (read_lines(path) or ["?"])[0]
        if status != "0":
            out = read_lines(os.path.join(d, "lane.%s.out" % lane))
            ended[lane] = (status, out[-1] if out else "(no output)")
    return ended


def skips_fail():
    return os.environ.get("CI") == "true" or os.environ.get("TK57_SKIPS_FAIL") == "1"


def allowed_skips(path):
    return {l.split()[0] for l in read_lines(path) if not l.startswith("#")}


def missing_cause(name, other_tests, ended):
    lane_names = ["other"] if name in other_tests else sorted(l for l in ended if l != "other")
    said = ["lane %s ended with exit %s: %s" % ((l,) + ended[l]) for l in lane_names if l in ended]
    return "; ".join(said) if said else "ctest gave no result for it (see the lanes' logs)"


def print_failed_logs(d):
    print("== output of the lanes with failures")
    for path in sorted(glob.glob(os.path.join(d, "log.*"))):
        text = open(path, errors="replace").read()
        if any(w in text for w in ("***Failed", "***Timeout", "***Exception", "***Not Run")):
            sys.stdout.write(text)
    for path in sorted(glob.glob(os.path.join(d, "lane.*.out"))):
        sys.stdout.write(open(path, errors="replace").read())


def main():
    arch, d, seconds, allowed_path = sys.argv[1:5]
    expected = read_lines(os.path.join(d, "expected"))
    other_tests = set(read_lines(os.path.join(d, "other_tests")))
    results = read_results(d)
    ended = lane_endings(d)
    strict, allowed = skips_fail(), allowed_skips(allowed_path)
    passed = failed = skipped = 0
    problems = []
    rows = sorted(((float(r[1]), n, r) for n, rs in results.items() for r in rs), reverse=True)
    for _, name, (status, secs, lane, why) in rows:
        print("%-40s %-8s %8s s  lane %s%s" % (name, status, secs, lane, "  " + why if why else ""))
        if status == "passed":
            passed += 1
        elif status == "skipped" and (not strict or name in allowed):
            skipped += 1
        elif status == "skipped":
            failed += 1
            problems.append("%s skipped, and a skip fails this run (it is not in %s)" % (name, allowed_path))
        else:
            failed += 1
            problems.append("%s failed: %s" % (name, why or "see its output below"))
    for line in read_lines(os.path.join(d, "skips")):
        print("skipped because: " + line)
    for path in sorted(glob.glob(os.path.join(d, "restarts.*"))):
        for line in read_lines(path):
            print(line)
    for name in expected:
        if name not in results:
            failed += 1
            problems.append("%s did not run: %s" % (name, missing_cause(name, other_tests, ended)))
    for lane, (status, last) in sorted(ended.items()):
        problems.append("lane %s ended with exit %s: %s" % (lane, status, last))
    if not expected:
        failed += 1
        problems.append("no tests: this build registered none")
    if problems:
        print_failed_logs(d)
        print("== %s suite: what failed" % arch)
        for p in problems:
            print(p)
    print("== %s suite: %s s" % (arch, seconds))
    print("%s: %d passed, %d failed, %d skipped" % (arch, passed, failed, skipped))
    return 1 if failed or ended else 0


if __name__ == "__main__":
    sys.exit(main())
