#!/usr/bin/env python3
"""Runs a skin generator through a cache kept across build folders.

usage: gencache.py --root BUILD_DIR OUT_DIR -- COMMAND...

The generators draw the same pictures for the same scripts and layouts, but every fresh
clone ran them again (a minute and more of CPU). The generator writes into a private
folder in place of OUT_DIR; its files are copied to OUT_DIR and kept in the cache under
a key made of everything they come from: the command, the files it names, every file
of tools/, and the versions of Python and ImageMagick. The resource scripts name their
pictures by absolute path, so the folders are stored as place-holders and put back for
the folder that asks. TK57_GEN_CACHE=off runs the generator alone.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOLS = os.path.join(SOURCE, "tools")
TEXT_SUFFIXES = (".rc", ".h", ".inc")
KEEP_PER_GENERATOR = 3
CACHE_FORMAT = b"gencache 1"


def parse(argv):
    if len(argv) < 5 or argv[0] != "--root" or "--" not in argv:
        sys.exit(__doc__)
    split = argv.index("--")
    return os.path.abspath(argv[1]), os.path.abspath(argv[2]), argv[split + 1:]


def neutral(data, places):
    """The bytes with each folder of places turned into its place-holder."""
    for path, mark in places:
        data = data.replace(path.encode(), mark)
    return data


def tool_versions():
    try:
        convert = subprocess.run(["convert", "-version"], capture_output=True, check=False).stdout
    except OSError:
        convert = b"no convert"
    return sys.version.encode() + convert.split(b"\n", 1)[0]


def cache_key(command, out_dir, places):
    h = hashlib.sha256(CACHE_FORMAT)
    h.update(tool_versions())
    for arg in command:
        h.update(b"\0arg\0" + neutral(arg.replace(out_dir, "@OUT@").encode(), places))
        if os.path.isfile(arg):
            with open(arg, "rb") as f:
                h.update(b"\0file\0" + neutral(f.read(), places))
    for folder, _, files in sorted(os.walk(TOOLS)):
        for name in sorted(files):
            if name.endswith(".pyc"):
                continue
            path = os.path.join(folder, name)
            h.update(b"\0tool\0" + os.path.relpath(path, TOOLS).encode())
            with open(path, "rb") as f:
                h.update(f.read())
    return h.hexdigest()


def copy_tree(src, dst, swaps):
    """Copies every file of src into dst, with the folder names of text files swapped.
    When a picture changed, the resource scripts get a new time too: the builds depend
    on the scripts, which name the pictures by path only, and would keep the old ones."""
    scripts, picture_changed = [], False
    for folder, _, files in os.walk(src):
        target = os.path.join(dst, os.path.relpath(folder, src))
        os.makedirs(target, exist_ok=True)
        for name in files:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            if name.endswith(TEXT_SUFFIXES):
                for old, new in swaps:
                    data = data.replace(old, new)
            changed = write_if_changed(os.path.join(target, name), data)
            if name.endswith(".rc"):
                scripts.append(os.path.join(target, name))
            elif not name.endswith(TEXT_SUFFIXES):
                picture_changed = picture_changed or changed
    if picture_changed:
        for path in scripts:
            os.utime(path)


def write_if_changed(path, data):
    """An unchanged picture keeps its time, so what is made from it is not made again.
    True when the file was written."""
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    with open(path, "wb") as f:
        f.write(data)
    return True


def prune(cache_dir, generator):
    """Keeps the newest few entries of one generator."""
    entries = [e for e in os.listdir(cache_dir) if e.startswith(generator + "-")]
    entries.sort(key=lambda e: os.path.getmtime(os.path.join(cache_dir, e)), reverse=True)
    for old in entries[KEEP_PER_GENERATOR:]:
        shutil.rmtree(os.path.join(cache_dir, old), ignore_errors=True)


def run_into(command, out_dir, private):
    subprocess.run([private if arg == out_dir else arg for arg in command], check=True)


def main():
    root, out_dir, command = parse(sys.argv[1:])
    if out_dir not in command:
        sys.exit("gencache: the command does not name " + out_dir)
    setting = os.environ.get("TK57_GEN_CACHE", "")
    if setting == "off":
        subprocess.run(command, check=True)
        return
    cache_dir = setting or os.path.join(os.environ.get("TK57_CACHE", os.path.expanduser("~/.cache/tk57")), "skins")
    try:
        os.makedirs(cache_dir, exist_ok=True)
    except OSError:  # no room for a cache here: draw without it
        subprocess.run(command, check=True)
        return
    places = [(root, b"@ROOT@"), (SOURCE, b"@SRC@")]
    generator = os.path.splitext(os.path.basename(command[1] if len(command) > 1 else command[0]))[0]
    entry = os.path.join(cache_dir, generator + "-" + cache_key(command, out_dir, places))
    back = [(mark, path.encode()) for path, mark in places]
    if not os.path.isdir(entry):
        with tempfile.TemporaryDirectory(dir=cache_dir, prefix=".new-") as work:
            private = os.path.join(work, "out")
            os.makedirs(private)
            run_into(command, out_dir, private)
            stored = os.path.join(work, "entry")
            copy_tree(private, stored, [(private.encode(), b"@OUT@")] + [(p.encode(), m) for p, m in places])
            try:
                os.rename(stored, entry)
            except OSError:
                pass  # another build stored the same entry meanwhile
        prune(cache_dir, generator)
    os.utime(entry)
    copy_tree(entry, out_dir, [(b"@OUT@", out_dir.encode())] + back)


if __name__ == "__main__":
    main()
