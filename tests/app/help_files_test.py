#!/usr/bin/env python3
"""The built help files hold every page written, whole, with working links and a title
the viewer reads right.

help_files_test.py CHMLS HELP_SOURCE_DIR PROGRAM_DIR

For each language: chmls lists every page, contents and index file of the source folder;
each page extracts byte for byte as written; every link of a page, the contents and the
index names a page of the file; and the title stored for the viewer, read in the code page
of the file's language, is the project's title.
"""
import os
import re
import subprocess
import sys
import tempfile

# (source folder, file, code page the viewer reads the title, contents and index in)
LANGUAGES = (("en", "EN_Help.chm", "cp1252"), ("zh", "CH_Help.chm", "gbk"))
LINK = re.compile(rb'(?:href|value)="([^"#:]+\.html)(?:#[^"]*)?"', re.I)


def chmls(*args):
    run = subprocess.run(list(args), capture_output=True)
    if run.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed: {run.stderr.decode(errors='replace')}")
    return run.stdout


def project_title(source_dir):
    hhp = [n for n in os.listdir(source_dir) if n.endswith(".hhp")][0]
    with open(os.path.join(source_dir, hhp), encoding="utf-8") as f:
        for line in f:
            if line.startswith("Title="):
                return line[len("Title="):].strip()
    return None


def stored_title(tool, chm, code_page):
    for line in chmls(tool, "printsystem", chm).split(b"\n"):
        if line.startswith(b"(3)"):
            raw = line.split(b":", 1)[1].rstrip(b"\0 \r")
            return raw.decode(code_page, errors="replace")
    return None


def check_language(tool, source_root, program_dir, lang, name, code_page):
    faults = []
    source_dir = os.path.join(source_root, lang)
    chm = os.path.join(program_dir, name)
    if not os.path.isfile(chm):
        return [f"{chm} was not built"]
    listed = {l.strip().lstrip("/") for l in chmls(tool, "-n", "list", chm).decode(errors="replace").splitlines()}
    written = sorted(n for n in os.listdir(source_dir) if not n.endswith(".hhp"))
    pages = [n for n in written if n.endswith(".html")]
    for n in written:
        if n not in listed:
            faults.append(f"{name} does not list {n}")
    print(f"{name}: {len(pages)} pages, {len([n for n in written if n in listed])} of {len(written)} files listed")
    with tempfile.TemporaryDirectory() as tmp:
        for n in pages:
            if n not in listed:
                continue
            out = os.path.join(tmp, n)
            chmls(tool, "extract", chm, "/" + n, out)
            with open(out, "rb") as got, open(os.path.join(source_dir, n), "rb") as want:
                if got.read() != want.read():
                    faults.append(f"{name}: {n} differs from its source")
    for n in written:
        with open(os.path.join(source_dir, n), "rb") as f:
            for target in LINK.findall(f.read()):
                if target.decode() not in listed:
                    faults.append(f"{name}: {n} links to {target.decode()}, which the file does not hold")
    title, stored = project_title(source_dir), stored_title(tool, chm, code_page)
    if title != stored:
        faults.append(f"{name}: the viewer reads the title as {stored!r}, not {title!r}")
    return faults


def main():
    tool, source_root, program_dir = sys.argv[1:4]
    faults = []
    for lang, name, code_page in LANGUAGES:
        faults += check_language(tool, source_root, program_dir, lang, name, code_page)
    for f in faults:
        print("FAIL:", f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
