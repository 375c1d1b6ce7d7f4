#!/usr/bin/env python3
"""Compiles one language's help pages into its CHM file with chmcmd.

build_help.py CHMCMD SOURCE_DIR WORK_DIR OUTPUT.chm [CODE_PAGE]

The pages are UTF-8 and say so in their heads. The project, contents and index files are
read by the viewer in the code page of the file's language, so they are written into the
work folder in CODE_PAGE (default: unchanged). chmcmd speaks only on failure, and the
output appears whole or not at all.
"""
import os
import shutil
import subprocess
import sys

PROJECT_SUFFIXES = (".hhp", ".hhc", ".hhk")


def copy_sources(source_dir, work_dir, code_page):
    shutil.rmtree(work_dir, ignore_errors=True)
    os.makedirs(work_dir)
    projects = []
    for name in sorted(os.listdir(source_dir)):
        src, dst = os.path.join(source_dir, name), os.path.join(work_dir, name)
        if name.endswith(PROJECT_SUFFIXES) and code_page:
            with open(src, encoding="utf-8") as f:
                text = f.read()
            with open(dst, "w", encoding=code_page, newline="\r\n") as f:
                f.write(text)
        else:
            shutil.copyfile(src, dst)
        if name.endswith(".hhp"):
            projects.append(name)
    if len(projects) != 1:
        sys.exit(f"build_help: {source_dir} holds {len(projects)} .hhp projects, not one")
    return projects[0]


def compiled_name(project_path):
    with open(project_path, encoding="latin-1") as f:
        for line in f:
            key, _, value = line.partition("=")
            if key.strip().lower() == "compiled file":
                return value.strip()
    sys.exit(f"build_help: {project_path} names no compiled file")


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    chmcmd, source_dir, work_dir, output = sys.argv[1:5]
    code_page = sys.argv[5] if len(sys.argv) == 6 else None
    project = copy_sources(source_dir, work_dir, code_page)
    run = subprocess.run([chmcmd, project], cwd=work_dir, capture_output=True, text=True, errors="replace")
    built = os.path.join(work_dir, compiled_name(os.path.join(work_dir, project)))
    if run.returncode != 0 or not os.path.isfile(built) or os.path.getsize(built) == 0:
        sys.stderr.write(run.stdout + run.stderr)
        sys.exit(f"build_help: chmcmd did not build {built}")
    partial = output + ".part"
    shutil.copyfile(built, partial)
    os.replace(partial, output)


if __name__ == "__main__":
    main()
