#!/usr/bin/env python3
"""Draws the cloud share window's skins (window and page backgrounds with their labels,
the buttons and the drop-down faces) and writes the resource script that lists them.
Labels are placed beside the controls of presets/win/CloudLayout.inc.

usage: gen_cloud_skins.py LAYOUT_INC OUT_DIR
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

PAGE_W, PAGE_H = 903, 585
BAR_H = 30
PAGE_BACK = "#e3e4ee"
INK = "#2c3139"
INK_DIM = "#6a7280"

# Upload page labels: control id -> (Chinese, English), drawn right-aligned before it.
UPLOAD_LABELS = {
    2818: ("音效名称:", "Sound name:"),
    2824: ("适用车型:", "Vehicle:"),
    2819: ("适用机型:", "Model:"),
    2938: ("风格:", "Style:"),
    2820: ("是否免费:", "Free:"),
    2940: ("价格(元):", "Price (yuan):"),
    2937: ("音效文件:", "Sound file:"),
    2941: ("介绍:", "Introduction:"),
    2942: ("封面图片:", "Cover picture:"),
}

# Buttons: bitmap id -> (control id, template, language, look, Chinese text, English text).
BUTTONS = [
    (1334, 2935, 1354, "cn", "normal", "登 录"), (1333, 2935, 1354, "cn", "hover", "登 录"),
    (1347, 2935, 1354, "en", "normal", "Log in"), (1346, 2935, 1354, "en", "hover", "Log in"),
    (1331, 2943, 1356, "cn", "normal", "取消"), (1330, 2943, 1356, "cn", "hover", "取消"),
    (1345, 2943, 1356, "en", "normal", "Cancel"), (1344, 2943, 1356, "en", "hover", "Cancel"),
    (1337, 2944, 1356, "cn", "normal", "确定"), (1336, 2944, 1356, "cn", "hover", "确定"),
    (1350, 2944, 1356, "en", "normal", "OK"), (1349, 2944, 1356, "en", "hover", "OK"),
    (1329, 2821, 1356, "cn", "normal", "浏览..."), (1328, 2821, 1356, "cn", "hover", "浏览..."),
    (1343, 2821, 1356, "en", "normal", "Browse..."), (1342, 2821, 1356, "en", "hover", "Browse..."),
    (1327, 2823, 1356, "cn", "normal", "选择..."), (1326, 2823, 1356, "cn", "hover", "选择..."),
    (1341, 2823, 1356, "en", "normal", "Choose..."), (1340, 2823, 1356, "en", "hover", "Choose..."),
]


def read_layout(path):
    places = {}
    pat = re.compile(r"^CLOUD_CTRL\((\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\)")
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = pat.match(line.strip())
            if m:
                t, i, x, y, w, h = (int(v) for v in m.groups())
                places[(t, i)] = (x, y, w, h)
    return places


def font(lang, bold=False):
    if lang == "cn":
        return app.FONT_CN
    return app.FONT_EN if bold else app.FONT_EN_REGULAR


def window_cmd(out):
    return ["-size", f"{PAGE_W}x{PAGE_H + BAR_H}", f"xc:{PAGE_BACK}",
            "(", "-size", f"{PAGE_W}x{BAR_H}", f"gradient:{app.BAR_TOP}-{app.BAR_BOTTOM}", ")",
            "-geometry", "+0+0", "-composite",
            "-fill", app.ACCENT, "-draw", f"rectangle 0,{BAR_H - 1} {PAGE_W - 1},{BAR_H - 1}",
            "-fill", app.ACCENT, "-font", app.FONT_EN, "-pointsize", "15", "-annotate", "+12+21", "TK57",
            "-fill", app.TEXT, "-font", app.FONT_EN_REGULAR, "-pointsize", "13", "-annotate", "+62+20", "Cloud",
            "-type", "TrueColor", f"BMP3:{out}"]


def close_cmd(out):
    return ["-size", "18x18", "xc:#2b3038", "-fill", "none", "-stroke", app.TEXT, "-strokewidth", "1.6",
            "-draw", "line 5,5 12,12", "-draw", "line 12,5 5,12", f"BMP3:{out}"]


def label(cmd, text, lang, x, y, size=13, colour=INK, right=False, bold=False):
    """Adds a text whose baseline starts at x (or, right-aligned, ends at x)."""
    if right:
        cmd += ["-gravity", "northeast", "-fill", colour, "-font", font(lang, bold), "-pointsize", str(size),
                "-annotate", f"+{PAGE_W - x}+{y}", text, "-gravity", "northwest"]
    else:
        cmd += ["-fill", colour, "-font", font(lang, bold), "-pointsize", str(size),
                "-annotate", f"+{x}+{y}", text]


def upload_cmd(out, lang, places):
    cn = lang == "cn"
    cmd = ["-size", f"{PAGE_W}x{PAGE_H}", f"xc:{PAGE_BACK}"]
    label(cmd, "添加音效" if cn else "Add a Sound", lang, 30, 24, 20, app.ACCENT, bold=True)
    label(cmd, "(所有项均为必填项)" if cn else "(every field is required)", lang, 170 if cn else 180, 32, 12,
          INK_DIM)
    cmd += ["-fill", "#c4cad4", "-draw", "rectangle 30,64 872,64"]
    for ctrl, (tcn, ten) in UPLOAD_LABELS.items():
        x, y, w, h = places[(1356, ctrl)]
        top = y + 6 if h > 40 else y + (h - 16) // 2  # tall fields: beside their first line
        label(cmd, tcn if cn else ten, lang, x - 10, top, 13, right=True)
    # The picture area's frame and the hint beside it.
    x, y, w, h = places[(1356, 2942)]
    cmd += ["-fill", "#f4f6fa", "-stroke", "#9aa3b0", "-draw", f"rectangle {x - 1},{y - 1} {x + w},{y + h}",
            "-stroke", "none"]
    bx, by, bw, bh = places[(1356, 2823)]
    label(cmd, "图片宽高比例为 1:1" if cn else "Width : height = 1 : 1", lang, bx, by + bh + 12, 12, INK_DIM)
    return cmd + ["-type", "TrueColor", f"BMP3:{out}"]


def login_cmd(out, lang, places):
    cn = lang == "cn"
    ux, uy, uw, uh = places[(1354, 2818)]
    px, py, pw, ph = places[(1354, 2934)]
    cmd = ["-size", f"{PAGE_W}x{PAGE_H}", f"xc:{PAGE_BACK}",
           "-fill", "#d6dbe4", "-stroke", "#9aa3b0", "-draw", f"roundrectangle {ux - 80},{uy - 110} "
           f"{ux + uw + 40},{py + ph + 90} 8,8", "-stroke", "none",
           "-gravity", "north", "-fill", app.ACCENT, "-font", font(lang, True), "-pointsize", "24",
           "-annotate", f"+{(ux + uw // 2) - PAGE_W // 2 - 20}+{uy - 85}", "用户登录" if cn else "User Login",
           "-gravity", "northwest"]
    # A person before the user name, a padlock before the password.
    cx, cy = ux - 24, uy + uh // 2
    cmd += ["-fill", INK, "-draw", f"circle {cx},{cy - 6} {cx + 5},{cy - 6}",
            "-draw", f"ellipse {cx},{cy + 11} 10,7 180,360"]
    lx, ly = px - 24, py + ph // 2
    cmd += ["-fill", "none", "-stroke", INK, "-strokewidth", "2.5",
            "-draw", f"arc {lx - 6},{ly - 14} {lx + 6},{ly - 2} 180,360", "-stroke", "none",
            "-fill", INK, "-draw", f"rectangle {lx - 9},{ly - 7} {lx + 9},{ly + 9}"]
    return cmd + ["-type", "TrueColor", f"BMP3:{out}"]


def main():
    layout_path, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    places = read_layout(layout_path)
    convert = shutil.which("convert", path="/usr/bin") or shutil.which("convert")
    jobs = []

    def bmp(bid, cmd_fn, *args):
        path = os.path.join(out_dir, f"cloud{bid}.bmp")
        jobs.append((bid, path, cmd_fn(path, *args)))

    bmp(1332, window_cmd)
    bmp(1339, close_cmd)
    bmp(1335, login_cmd, "cn", places)
    bmp(1348, login_cmd, "en", places)
    bmp(1338, upload_cmd, "cn", places)
    bmp(1351, upload_cmd, "en", places)
    for bid, ctrl, tmpl, lang, look, text in BUTTONS:
        x, y, w, h = places[(tmpl, ctrl)]
        bmp(bid, app.button_cmd, w, h, look, text, lang)
    bmp(1353, app.drop_cmd, 106, 30, False)
    bmp(1352, app.drop_cmd, 230, 30, False)

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        list(pool.map(lambda j: subprocess.run([convert] + j[2], check=True), jobs))
    with open(os.path.join(out_dir, "CloudSkins.rc"), "w", encoding="utf-8") as rc:
        rc.write("// Written by tools/gen_cloud_skins.py; do not edit.\n")
        for rid, path, _ in sorted(jobs):
            rc.write(f'{rid} BITMAP "{path}"\n')


if __name__ == "__main__":
    main()
