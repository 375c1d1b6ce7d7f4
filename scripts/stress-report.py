#!/usr/bin/env python3
"""The report of a stress run (scripts/stress.sh) from what its runs left.

  stress-report.py STRESS_DIR

Reads STRESS_DIR/settings and, for each STRESS_DIR/run.N, its seconds, status and ctest's
output: run.N/lanes/log.* for a whole suite, run.N/out for tests chosen by hand. Prints
each run's time and counts, then every test that failed in any run, how often ("2/5"),
and its failures: the GoogleTest cases that failed and each failure's lines, with the
runs they came from. Exits 1 when any run failed.
"""
import glob
import os
import re
import sys

RESULT = re.compile(r"^\s*\d+/\d+ +Test +#\d+: +(\S+) *\.*\s*(.*?)\s+([0-9.]+) sec\s*$")
SECTION_END = re.compile(r"^\s*(Start +\d+: |\d+/\d+ +Test +#\d+: |\d+% tests passed|The following tests)")
GTEST_FAILURE = re.compile(r"^(.*):(\d+): Failure$|^unknown file: Failure$")
GTEST_FAILED_CASE = re.compile(r"^\[  FAILED  \] (\S+\.\S+)")
# GoogleTest's own status lines ("[ RUN      ]", "[       OK ]"...): a message of a test
# that starts with "[" is not one of them.
GTEST_STATUS = re.compile(r"^\[[ =A-Z-]{10}\]")
MAX_MESSAGE_LINES = 8


def read_lines(path):
    try:
        with open(path, errors="replace") as f:
            return [l.rstrip("\r\n") for l in f]
    except OSError:
        return []


def first_line(path, default="?"):
    lines = [l for l in read_lines(path) if l.strip()]
    return lines[0].strip() if lines else default


def outcome(word):
    if word == "Passed":
        return "passed"
    if word.startswith("***Skipped"):
        return "skipped"
    return "failed"


def failures_in(block):
    """The GoogleTest failures of one test's output: (case, message) pairs. A failure's
    message is its location line and the lines after it up to the next GoogleTest line;
    its case is the one whose [  FAILED  ] line follows it."""
    found, pending = [], []
    i = 0
    while i < len(block):
        line = block[i]
        if GTEST_FAILURE.match(line):
            message = [line]
            i += 1
            while i < len(block) and not GTEST_STATUS.match(block[i]) and not GTEST_FAILURE.match(block[i]):
                if block[i].strip() and len(message) < MAX_MESSAGE_LINES:
                    message.append(block[i])
                i += 1
            pending.append("\n".join(message))
            continue
        case = GTEST_FAILED_CASE.match(line)
        if case and pending:
            found += [(case.group(1), m) for m in pending]
            pending = []
        i += 1
    found += [("", m) for m in pending]
    return found


def tail_of(block, word):
    """What a failure without GoogleTest lines said: ctest's word and the output's end."""
    lines = [l for l in block if l.strip()][-MAX_MESSAGE_LINES:]
    return "\n".join(["(ctest: %s)" % word] + lines)


def parse_log(lines, results):
    """Adds each test result of one ctest output to results: name -> list of
    (status, seconds, word, failures)."""
    i = 0
    while i < len(lines):
        m = RESULT.match(lines[i])
        i += 1
        if not m:
            continue
        name, word, secs = m.group(1), m.group(2), m.group(3)
        block = []
        while i < len(lines) and not SECTION_END.match(lines[i]):
            block.append(lines[i])
            i += 1
        status = outcome(word)
        failures = []
        if status == "failed":
            failures = failures_in(block) or [("", tail_of(block, word))]
        results.setdefault(name, []).append((status, float(secs), word, failures))


def suite_problems(out_lines):
    """A whole suite's lines after "what failed" that no test result carries (a test that
    did not run, a lane that ended early)."""
    problems, inside = [], False
    for line in out_lines:
        if re.match(r"^== \S+ suite: what failed", line):
            inside = True
        elif line.startswith("== "):
            inside = False
        elif inside and (" did not run: " in line or line.startswith("lane ")):
            problems.append(line)
    return problems


def read_run(d):
    results = {}
    lanes = os.path.join(d, "lanes")
    out_lines = read_lines(os.path.join(d, "out"))
    if os.path.isdir(lanes):
        for path in sorted(glob.glob(os.path.join(lanes, "log.*"))):
            parse_log(read_lines(path), results)
        problems = suite_problems(out_lines)
    else:
        parse_log(out_lines, results)
        problems = []
    return {
        "seconds": first_line(os.path.join(d, "seconds")),
        "status": first_line(os.path.join(d, "status")),
        "results": results,
        "problems": problems,
        "last": next((l for l in reversed(out_lines) if l.strip()), "(no output)"),
    }


def run_number(path):
    return int(path.rsplit(".", 1)[1])


def main():
    d = sys.argv[1]
    run_dirs = sorted(glob.glob(os.path.join(d, "run.*")), key=run_number)
    if not run_dirs:
        print("stress: no runs in %s" % d)
        return 1
    runs = [(run_number(p), read_run(p)) for p in run_dirs]
    total = len(runs)
    print("== stress report (%s)" % ", ".join(l for l in read_lines(os.path.join(d, "settings")) if l))
    failed_runs = 0
    for n, run in runs:
        counts = {"passed": 0, "failed": 0, "skipped": 0}
        for rs in run["results"].values():
            for status, _, _, _ in rs:
                counts[status] += 1
        bad = run["status"] != "0" or counts["failed"] or run["problems"]
        failed_runs += 1 if bad else 0
        print("run %d: %s s, exit %s, %d passed, %d failed, %d skipped%s" %
              (n, run["seconds"], run["status"], counts["passed"], counts["failed"], counts["skipped"],
               "" if run["results"] else "  (no test results: %s)" % run["last"]))
        for p in run["problems"]:
            print("  " + p)

    # name -> runs it failed in; (name, case, message) -> runs it appeared in
    failed_in, messages, first, ran_in = {}, {}, {}, {}
    for n, run in runs:
        for name, rs in run["results"].items():
            ran_in.setdefault(name, set()).add(n)
            for status, secs, word, failures in rs:
                if status != "failed":
                    continue
                failed_in.setdefault(name, set()).add(n)
                for case, message in failures:
                    # The same failure with other figures (times, process ids) counts once;
                    # its first wording is shown.
                    key = (name, case, re.sub(r"\d+", "#", message))
                    first.setdefault(key, message)
                    messages.setdefault(key, set()).add(n)
    if failed_in:
        print("== tests that failed")
        for name in sorted(failed_in, key=lambda k: (-len(failed_in[k]), k)):
            print("%s failed %d/%d (runs %s; it ran in %d)" %
                  (name, len(failed_in[name]), total, ", ".join(map(str, sorted(failed_in[name]))),
                   len(ran_in.get(name, ()))))
            mine = [(k, v) for k, v in messages.items() if k[0] == name]
            for key, seen in sorted(mine, key=lambda kv: (-len(kv[1]), kv[0][1], kv[0][2])):
                case = key[1]
                print("  %d/%d %s(runs %s)" % (len(seen), total, case + " " if case else "",
                                              ", ".join(map(str, sorted(seen)))))
                for line in first[key].split("\n"):
                    print("      " + line)
    else:
        print("== no test failed in any run")
    print("stress: %d of %d runs failed" % (failed_runs, total))
    return 1 if failed_runs else 0


if __name__ == "__main__":
    sys.exit(main())
