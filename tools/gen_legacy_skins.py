#!/usr/bin/env python3
"""Draws the skins of the quick-settings panel, its password dialog and the advanced
settings dialog (backgrounds and every button image, each at the size that the layout
files give its control) and writes the resource script that lists them.

usage: gen_legacy_skins.py LAYOUT_INC... OUT_DIR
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
ADVANCED = (660, 256)
app.LOOKS.setdefault("disabled", ("#3a3f47", "#2e3238", "#474d57", "#7c8490"))

SOURCES = [("数字", "S/PDIF"), ("高电平", "Hi.Level"), ("蓝牙", "Phone"), ("AUX1", "AUX1"), ("AUX2", "AUX2"),
           ("AUX3", "AUX3"), ("关闭", "OFF")]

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
    # Advanced settings dialog.
    add(2743, "cn", (7204, 7205, 7206, 7207), nhp + ("disabled",), "应用", 675)
    add(2743, "en", (7200, 7201, 7202, 7203), nhp + ("disabled",), "Apply", 675)
    add(2790, "cn", (7214, 7215, 7216, 7217), nhp + ("disabled",), "恢复默认", 675)
    add(2790, "en", (7210, 7211, 7212, 7213), nhp + ("disabled",), "Load Default", 675)
    add(2, "cn", (793, 795, 794), nhp, "退出", 675)
    add(2, "en", (790, 792, 791), nhp, "Quit", 675)
    for m, (cn, en) in enumerate(SOURCES):
        add(2729, "cn", (3200 + m, 3210 + m), ("normal", "hover"), cn + " ▾", 675)
        add(2729, "en", (3220 + m, 3230 + m), ("normal", "hover"), en + " ▾", 675)
    return rows


# The option button of the auxiliary display: its name beside a lamp, lit when checked.
LAMP_TEXT = {"cn": "辅助显示EQ曲线", "en": "EQ curves on aux. display"}


def lamp_button_cmd(out, w, h, lang, lit):
    top, bottom, border, fg = app.LOOKS["normal"]
    r = h // 2 - 5
    cx, cy = 6 + r, h // 2
    return ["-size", f"{w}x{h}", f"gradient:{top}-{bottom}", "-fill", "none", "-stroke", border,
            "-draw", f"roundrectangle 0,0 {w - 1},{h - 1} 3,3",
            "-fill", "#7dff6a" if lit else "#1b1e23", "-stroke", "#9aa3b0",
            "-draw", f"circle {cx},{cy} {cx + r},{cy}", "-stroke", "none",
            "-fill", fg, "-font", app.font_for(LAMP_TEXT[lang], lang), "-pointsize", "11.5",
            "-gravity", "west", "-annotate", f"+{2 * r + 14}+0", LAMP_TEXT[lang], f"BMP3:{out}"]


ADV_TEXT = {
    "cn": {"net": "网络", "ip": "IP", "port": "端口", "input": "输入选项", "noise": "噪声阈值", "source": "输入源",
           "eq": "辅助显示的EQ曲线", "limit": "输出电平限制", "thr": "阈值(dBu)", "level": "电平",
           "attack": "启动时间", "release": "释放时间",
           "desc": ["说明: 设置输出回声场点是否同时", "显示EQ频响曲线。"]},
    "en": {"net": "Network", "ip": "IP", "port": "Port", "input": "Input Option", "noise": "Noise Threshold",
           "source": "Source", "eq": "EQ Curve of auxiliary display", "limit": "Output Level Limit",
           "thr": "Threshold (dBu)", "level": "Level", "attack": "Attack Time", "release": "Release Time",
           "desc": ["Description: Set the output echo sites", "also show whether EQ response curve."]},
}
ADV_FIELDS = (2739, 2741, 2765, 2758, 2778, 2759, 2760)


def adv_background_cmd(out, lang, places):
    t = ADV_TEXT[lang]
    w, h = ADVANCED
    font = app.FONT_CN if lang == "cn" else app.FONT_EN_REGULAR
    cmd = ["-size", f"{w}x{h}", f"gradient:{app.BAR_TOP}-{app.BAR_BOTTOM}", "-fill", "none",
           "-stroke", "#5a6372"]
    groups = [((8, 6, 214, 106), t["net"]), ((8, 112, 214, 178), t["input"]), ((8, 184, 214, 250), t["eq"]),
              ((222, 6, 652, 250), t["limit"])]
    for (x0, y0, x1, y1), _ in groups:
        cmd += ["-draw", f"roundrectangle {x0},{y0 + 15} {x1},{y1} 4,4"]
    # Light fields behind the edits, which draw their text on the picture.
    cmd += ["-stroke", "#9aa3b0", "-fill", "#eef1f6"]
    for cid in ADV_FIELDS:
        x, y, fw, fh = places[(675, cid)]
        cmd += ["-draw", f"rectangle {x - 1},{y - 1} {x + fw},{y + fh}"]
    cmd += ["-stroke", "none", "-font", font, "-pointsize", "12"]
    for (x0, y0, _, _), caption in groups:
        cmd += ["-fill", app.ACCENT, "-annotate", f"+{x0 + 4}+{y0 + 12}", caption]
    cmd += ["-fill", app.TEXT, "-pointsize", "11.5"]
    labels = [(16, 30, "ip"), (16, 56, "port"), (16, 130, "noise"), (16, 154, "source"),
              (456, 138, "thr"), (551, 138, "level"), (456, 178, "attack"), (551, 178, "release")]
    for x, y, key in labels:
        cmd += ["-annotate", f"+{x}+{y + 12}", t[key]]
    cmd += ["-fill", app.TEXT_DIM, "-pointsize", "10"]
    for i, line in enumerate(t["desc"]):
        cmd += ["-annotate", f"+16+{234 + 12 * i}", line]
    return cmd + ["-type", "TrueColor", f"BMP3:{out}"]


def read_layout(paths):
    places = {}
    for path in paths:
        places.update(read_layout_file(path))
    return places


def read_layout_file(path):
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
    layout_paths, out_dir = sys.argv[1:-1], sys.argv[-1]
    os.makedirs(out_dir, exist_ok=True)
    places = read_layout(layout_paths)
    convert = shutil.which("convert", path="/usr/bin") or shutil.which("convert")
    jobs = []

    def bmp(bid, cmd_fn, *args):
        path = os.path.join(out_dir, f"legacy{bid}.bmp")
        jobs.append((bid, path, cmd_fn(path, *args)))

    bmp(875, background_cmd, PANEL, "cn", "模式", [(28, 84, "固定模式"), (28, 264, "自定义模式")])
    bmp(876, background_cmd, PANEL, "en", "Modes", [(28, 84, "Fixed modes"), (28, 264, "Custom modes")])
    # One picture serves both languages: a title picture without words.
    bmp(877, background_cmd, PANEL, "en", "TK57", [])
    bmp(939, background_cmd, PASSWORD, "en", "", [])
    bmp(788, adv_background_cmd, "en", places)
    bmp(789, adv_background_cmd, "cn", places)
    _, _, lw, lh = places[(675, 2797)]
    for bid, lang, lit in ((704, "en", False), (705, "en", True), (706, "cn", False), (707, "cn", True)):
        bmp(bid, lamp_button_cmd, lw, lh, lang, lit)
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
