#!/usr/bin/env python3
"""Draws the skins of the quick-settings panel and its password dialog (backgrounds and
every button image, each at the size that legacy/QuickSetLayout.inc gives its control)
and writes the resource script that lists them.

usage: gen_legacy_skins.py LAYOUT_INC OUT_DIR
Needs ImageMagick's convert and the Liberation and WenQuanYi Micro Hei fonts."""

import concurrent.futures
import importlib.util
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("gen_app_skins", os.path.join(HERE, "gen_app_skins.py"))
app = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(app)

PANEL = (325, 620)
PASSWORD = (270, 161)

MODES = [("自然", "Nature"), ("摇滚", "Rock"), ("爵士", "Jazz"), ("流行", "Fashion")]

# bitmap id -> (template, control, look, text, lang). Looks are those of gen_app_skins.
def button_images():
    rows = []

    def add(ctrl, lang, ids, looks, text, tpl=874):
        for bid, look in zip(ids, looks):
            rows.append((bid, tpl, ctrl, look, text, lang))

    nhp = ("normal", "hover", "pressed")
    add(2819, "cn", (884, 885), ("normal", "hover"), "连接")
    add(2819, "cn", (886, 887), ("online", "onlinehover"), "已连接")
    add(2819, "en", (890, 891), ("normal", "hover"), "Connect")
    add(2819, "en", (892, 893), ("online", "onlinehover"), "Connected")
    add(2834, "cn", (888, 889), ("normal", "hover"), "返回")
    add(2834, "en", (894, 895), ("normal", "hover"), "Return")
    for k, (cn, en) in enumerate(MODES):
        add(2822 + k, "cn", (896 + k, 906 + k), ("normal", "checked"), cn)
        add(2822 + k, "en", (916 + k, 920 + k), ("normal", "checked"), en)
    add(2826, "en", (900, 910), ("normal", "checked"), "1")
    add(2827, "en", (901, 911), ("normal", "checked"), "2")
    add(2832, "cn", (924, 925, 926), nhp, "高级")
    add(2832, "en", (927, 928, 929), nhp, "Advanced")
    add(2833, "cn", (930, 931), ("normal", "hover"), "模式选择")
    add(2833, "en", (932, 933), ("normal", "hover"), "Mode selection")
    # The language button shows the language it switches to.
    add(2835, "cn", (878, 879, 880), nhp, "中文")
    add(2835, "en", (881, 882, 883), ("checked", "checkedhover", "pressed"), "English")
    add(2820, "en", (934, 935), ("normal", "hover"), "_")
    add(2821, "en", (936, 937), ("normal", "hover"), "×")
    add(2819, "en", (944,), ("normal",), "×", 938)
    add(1, "cn", (940, 941), ("normal", "hover"), "登录", 938)
    add(1, "en", (942, 943), ("normal", "hover"), "Log in", 938)
    return rows


def read_layout(path):
    places = {}
    pattern = re.compile(r"QS_CTRL\((\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\)")
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = pattern.match(line.strip())
            if m:
                t, cid, x, y, w, h = map(int, m.groups())
                places[(t, cid)] = (x, y, w, h)
    return places


def background_cmd(out, size, lang, title, headings):
    w, h = size
    font = app.FONT_CN  # both scripts
    cmd = ["-size", f"{w}x{h}", f"gradient:{app.BAR_TOP}-{app.BAR_BOTTOM}",
           "-fill", "none", "-stroke", app.ACCENT, "-draw", f"rectangle 0,0 {w - 1},{h - 1}",
           "-stroke", "none", "-fill", app.ACCENT, "-draw", f"rectangle 1,1 {w - 2},3",
           "-fill", app.TEXT, "-font", font, "-pointsize", "20", "-gravity", "north",
           "-annotate", "+0+48", title, "-gravity", "northwest", "-pointsize", "15"]
    for (x, y, text) in headings:
        cmd += ["-annotate", f"+{x}+{y}", text]
    return cmd + ["-type", "TrueColor", f"BMP3:{out}"]


def main():
    layout_path, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    places = read_layout(layout_path)
    convert = shutil.which("convert", path="/usr/bin") or shutil.which("convert")
    jobs = []

    def bmp(bid, cmd_fn, *args):
        path = os.path.join(out_dir, f"legacy{bid}.bmp")
        jobs.append((bid, path, cmd_fn(path, *args)))

    bmp(875, background_cmd, PANEL, "cn", "模式", [(28, 84, "固定模式"), (28, 264, "自定义模式")])
    bmp(876, background_cmd, PANEL, "en", "Modes", [(28, 84, "Fixed modes"), (28, 264, "Custom modes")])
    bmp(877, background_cmd, PANEL, "en", "TK57", [(28, 120, "Quick settings / 快速设置")])
    bmp(939, background_cmd, PASSWORD, "en", "", [(60, 36, "Password / 密码")])
    for bid, tpl, ctrl, look, text, lang in button_images():
        _, _, w, h = places[(tpl, ctrl)]
        bmp(bid, app.button_cmd, w, h, look, text, lang)

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        list(pool.map(lambda j: subprocess.run([convert] + j[2], check=True), jobs))
    with open(os.path.join(out_dir, "LegacySkins.rc"), "w", encoding="utf-8") as rc:
        rc.write("// Written by tools/gen_legacy_skins.py; do not edit.\n")
        for bid, path, _ in sorted(jobs):
            rc.write(f'{bid} BITMAP "{path}"\n')


if __name__ == "__main__":
    main()
