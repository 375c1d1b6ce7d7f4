#!/usr/bin/env python3
"""Draws the main view's skins (background, top-bar buttons, drop lists, level slider,
window buttons, icons) and writes the resource script that lists them, together with
the view's form template, whose control places come from app/ViewLayout.inc.

usage: gen_app_skins.py LAYOUT_INC OUT_DIR
Needs ImageMagick's convert and the Liberation and WenQuanYi Micro Hei fonts."""

import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys

FONT_EN = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
FONT_EN_REGULAR = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
FONT_CN = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# Panel colours of the instrument front.
BAR_TOP, BAR_BOTTOM = "#30353e", "#1c1f24"
STRIP_BAND = "#15171b"
PAGE_AREA = "#e3e4ee"  # the dialog brush
ACCENT = "#ea7800"
TEXT = "#e8ecf2"
TEXT_DIM = "#9aa3b0"

# Button looks: (gradient top, gradient bottom, border, text colour).
LOOKS = {
    "normal": ("#434a56", "#2c3139", "#5a6372", TEXT),
    "hover": ("#525b69", "#373d47", ACCENT, "#ffffff"),
    "pressed": ("#23272e", "#2f343d", ACCENT, "#ffffff"),
    "checked": ("#f08a1c", "#b95c00", "#ffb060", "#ffffff"),
    "checkedhover": ("#ff9a30", "#c86a08", "#ffd090", "#ffffff"),
    "online": ("#2f8f4a", "#1d5e30", "#6fd08a", "#ffffff"),
    "onlinehover": ("#3aa858", "#237038", ACCENT, "#ffffff"),
}

# Top-bar buttons: control id -> (Chinese text, English text, checked Chinese, checked English).
BUTTON_TEXT = {
    1413: ("连接设备", "Connect", "已连接", "Connected"),
    8801: ("文件 ▾", "File ▾", None, None),
    8802: ("系统 ▾", "System ▾", None, None),
    4703: ("调用预设", "Load Preset", None, None),
    4704: ("保存预设", "Save Preset", None, None),
    1415: ("加密", "Lock", "已加密", "Locked"),
    4701: ("左右联调", "L/R Link", None, None),
    4702: ("重映射", "Remap", None, None),
    2823: ("混音", "Mixer", None, None),
    2822: ("云分享", "Cloud", None, None),
    4700: ("", "", None, None),
    2561: ("输出", "Output", None, None),
    2562: ("输入", "Input", None, None),
    2563: ("混音", "Mix", None, None),
}

# Bitmap id -> (control id, language, look, checked text?).
def button_bitmaps():
    rows = []

    def add(ctrl, lang, ids_looks):
        for bid, look in ids_looks:
            rows.append((bid, ctrl, lang, look))

    add(1415, "cn", [(1125, "normal"), (1126, "hover"), (1127, "checked"), (1128, "checkedhover")])
    add(1415, "en", [(1129, "normal"), (1130, "hover"), (1131, "checked"), (1275, "checkedhover")])
    add(4703, "cn", [(1232, "normal"), (1233, "hover"), (1234, "pressed")])
    add(4703, "en", [(1214, "normal"), (1217, "hover"), (1216, "pressed")])
    add(4704, "cn", [(1235, "normal"), (1236, "hover"), (1237, "pressed")])
    add(4704, "en", [(1218, "normal"), (1215, "hover"), (1219, "pressed")])
    add(2823, "cn", [(1011, "normal"), (1010, "hover"), (1012, "checked"), (1016, "checkedhover")])
    add(2823, "en", [(1013, "normal"), (1014, "hover"), (1015, "checked"), (1017, "checkedhover")])
    add(4702, "cn", [(1166, "normal"), (1167, "hover"), (1168, "pressed")])
    add(4702, "en", [(1169, "normal"), (1170, "hover"), (1171, "pressed")])
    add(4700, "cn", [(1146, "normal"), (1150, "hover"), (1160, "checked"), (1161, "checkedhover")])
    add(4700, "en", [(1157, "normal"), (1158, "hover"), (1162, "checked"), (1163, "checkedhover")])
    add(4701, "cn", [(1138, "normal"), (1139, "hover"), (1238, "checked")])
    add(4701, "en", [(1142, "normal"), (1143, "hover"), (1220, "checked")])
    # The menu buttons rest on their first (checked) face.
    add(8801, "cn", [(8701, "normal"), (8710, "hover")])
    add(8801, "en", [(8720, "normal"), (8730, "hover")])
    add(8802, "cn", [(8702, "normal"), (8711, "hover")])
    add(8802, "en", [(8721, "normal"), (8731, "hover")])
    add(2822, "cn", [(1359, "normal"), (1360, "hover")])
    add(2822, "en", [(1357, "normal"), (1358, "hover")])
    add(1413, "cn", [(8741, "online"), (8750, "onlinehover"), (8751, "normal"), (8740, "hover")])
    add(1413, "en", [(8743, "online"), (8752, "onlinehover"), (8753, "normal"), (8742, "hover")])
    add(2561, "cn", [(4310, "normal"), (4311, "hover"), (4312, "checked")])
    add(2561, "en", [(4300, "normal"), (4301, "hover"), (4302, "checked")])
    add(2562, "cn", [(4313, "normal"), (4314, "hover"), (4315, "checked")])
    add(2562, "en", [(4303, "normal"), (4304, "hover"), (4305, "checked")])
    add(2563, "cn", [(4316, "normal"), (4317, "hover"), (4318, "checked")])
    add(2563, "en", [(4306, "normal"), (4307, "hover"), (4308, "checked")])
    return rows


def read_layout(path):
    places = {}
    pat = re.compile(r"^VIEW_CTRL\((\d+),\s*(-?\d+),\s*(-?\d+),\s*(\d+),\s*(\d+),\s*([01])\)")
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = pat.match(line.strip())
            if m:
                vals = [int(v) for v in m.groups()]
                places[vals[0]] = tuple(vals[1:])
    return places


def font_for(text, lang):
    return FONT_CN if lang == "cn" or re.search(r"[^\x00-\x7f▾]", text) else FONT_EN


def button_cmd(out, w, h, look, text, lang):
    top, bottom, border, fg = LOOKS[look]
    cmd = ["-size", f"{w}x{h}", f"gradient:{top}-{bottom}",
           "-fill", "none", "-stroke", border, "-strokewidth", "1",
           "-draw", f"roundrectangle 0,0 {w - 1},{h - 1} 3,3"]
    if look in ("pressed", "checked", "checkedhover", "online", "onlinehover"):
        cmd += ["-stroke", "none", "-fill", "#ffffff30", "-draw", f"rectangle 2,1 {w - 3},1"]
    if text:
        # The arrow of a menu button is drawn, so that it is the same in both languages.
        label = text.replace(" ▾", "")
        arrow = text.endswith("▾")
        dx = -5 if arrow else 0
        cmd += ["-stroke", "none", "-fill", fg, "-font", font_for(label, lang),
                "-pointsize", "12" if lang == "cn" else "11.5",
                "-gravity", "center", "-annotate", f"+{dx}+0", label, "-gravity", "northwest"]
        if arrow:
            x = w - 14
            y = h // 2 - 2
            cmd += ["-fill", fg, "-draw", f"polygon {x},{y} {x + 7},{y} {x + 3},{y + 4}"]
    return cmd + [f"BMP3:{out}"]


def drop_cmd(out, w, h, hover):
    """A light field (the list's caption is drawn dark on it) with the arrow at the right."""
    border = ACCENT if hover else "#5a6372"
    top, bottom = ("#f4f6fa", "#d6dbe4") if hover else ("#e6e9ef", "#c4cad4")
    x = w - 15
    y = h // 2 - 2
    return ["-size", f"{w}x{h}", f"gradient:{top}-{bottom}", "-fill", "none", "-stroke", border,
            "-draw", f"rectangle 0,0 {w - 1},{h - 1}",
            "-stroke", "#9aa3b0", "-draw", f"line {w - 21},3 {w - 21},{h - 4}",
            "-stroke", "none", "-fill", ACCENT if hover else "#2c3139",
            "-draw", f"polygon {x},{y} {x + 8},{y} {x + 4},{y + 5}", f"BMP3:{out}"]


def units_px(w, h, per_unit=1.25):
    """Pixel size of a control of w x h dialog units of per_unit pixels each, as the dialog
    manager makes it (MulDiv: halves away from zero). 1.25: "Arial" 7 at 96 dpi."""
    return int(w * per_unit + 0.5), int(h * per_unit + 0.5)


def slider_channel_cmd(out, w, h, active):
    mid = h // 2
    return ["-size", f"{w}x{h}", f"gradient:{BAR_TOP}-{BAR_BOTTOM}",
            "-fill", "#0e1013", "-stroke", ACCENT if active else "#4a525e",
            "-draw", f"roundrectangle 4,{mid - 2} {w - 5},{mid + 2} 2,2",
            f"BMP3:{out}"]


def thumb_cmd(out, w, h, active):
    top, bottom = ("#ffb060", "#c86400") if active else ("#d8dde5", "#8a93a0")
    return ["-size", f"{w}x{h}", f"gradient:{top}-{bottom}",
            "-fill", "none", "-stroke", "#202328", "-draw", f"rectangle 0,0 {w - 1},{h - 1}",
            "-stroke", "#202328", "-draw", f"line {w // 2},4 {w // 2},{h - 5}", f"BMP3:{out}"]


def window_button_cmd(out, w, h, kind, hover):
    bg = ("#c42b1c" if kind == "close" else "#4a5260") if hover else "#2b3038"
    cmd = ["-size", f"{w}x{h}", f"xc:{bg}", "-fill", "none", "-stroke", TEXT, "-strokewidth", "1.6"]
    if kind == "close":
        cmd += ["-draw", f"line 7,6 {w - 8},{h - 7}", "-draw", f"line {w - 8},6 7,{h - 7}"]
    else:
        cmd += ["-draw", f"line 6,{h - 7} {w - 7},{h - 7}"]
    return cmd + [f"BMP3:{out}"]


def preset_name_cmd(out, w, h, checked):
    return ["-size", f"{w}x{h}", "xc:#1b1e23", "-fill", "none",
            "-stroke", ACCENT if checked else "#3a404a", "-draw", f"rectangle 0,0 {w - 1},{h - 1}",
            f"BMP3:{out}"]


# The output of a picture's command, its format from its name. The page backgrounds are
# PNG: a bitmap resource's pages stay in the program's memory beside the decoded copy. A
# PNG is written from the bitmap it replaces (removed by remove_steps), so that its pixels
# are those of that bitmap: the two writers round the colours apart.
def picture_out(out):
    if not out.endswith(".png"):
        return [f"BMP3:{out}"]
    step = out + ".bmp"
    return ["-write", f"BMP3:{step}", "+delete", step] + png_out("PNG24", out)


# A PNG of the skins, kind PNG24 or PNG32. Without the gamma and chromaticity chunks that
# the writer adds by default: a decoder that honours them shifts colours by a step here and
# there, and the pictures hold exactly the colours to be shown.
def png_out(kind, out):
    return ["-define", "png:exclude-chunk=gAMA,cHRM", f"{kind}:{out}"]


def remove_steps(jobs):
    for _, kind, path, _ in jobs:
        if kind == "PNG" and os.path.exists(path + ".bmp"):
            os.remove(path + ".bmp")


def background_cmd(out, lang, places):
    cn = lang == "cn"
    x0 = 2  # the picture is painted at view x 2
    cmd = ["-size", "1280x730", f"xc:{PAGE_AREA}",
           "(", "-size", "1280x58", f"gradient:{BAR_TOP}-{BAR_BOTTOM}", ")",
           "-geometry", "+0+0", "-composite",
           "-fill", STRIP_BAND, "-draw", "rectangle 0,58 1279,161",
           "-fill", ACCENT, "-draw", "rectangle 0,57 1279,57",
           "-fill", "#3a404a", "-draw", "rectangle 0,161 1279,161"]
    # Logo and product line.
    cmd += ["-fill", ACCENT, "-font", FONT_EN, "-pointsize", "30", "-annotate", "+14+34", "TK57",
            "-fill", TEXT_DIM, "-font", FONT_CN if cn else FONT_EN_REGULAR, "-pointsize", "11",
            "-annotate", "+15+50", "KTV 数字音频处理器" if cn else "KTV Digital Audio Processor"]
    # Recessed panel behind the second row, with its labels.
    row2 = [places[i] for i in (4705, 4706, 2932, 2817, 2931, 2821)]
    left = min(p[0] for p in row2) - 58 - x0
    right = max(p[0] + p[2] for p in row2) + 8 - x0
    cmd += ["-fill", "#16181c", "-stroke", "#3a404a",
            "-draw", f"roundrectangle {left},27 {right},54 4,4", "-stroke", "none"]
    labels = {4705: ("输入源", "Source"), 4706: ("模式", "Mode"), 2932: ("电平", "Level"),
              2821: ("布局", "Layout")}
    # Each label ends 8 pixels before its control.
    for ctrl, (tcn, ten) in labels.items():
        x, y, _, h, _ = places[ctrl]
        cmd += ["-gravity", "northeast", "-fill", TEXT_DIM, "-font", FONT_CN if cn else FONT_EN,
                "-pointsize", "12" if cn else "11.5",
                "-annotate", f"+{1280 - (x - x0 - 8)}+{y + 4}", tcn if cn else ten, "-gravity", "northwest"]
    # Slots of the twelve output strips.
    for i in range(12):
        x = 107 * i + (5, 5, 4, 3, 3, 2, 1, 0, -1, -2, -2, -3)[i] - x0
        cmd += ["-fill", "#1e2127", "-stroke", "#2f343d",
                "-draw", f"roundrectangle {x - 1},61 {x + 103},158 3,3", "-stroke", "none"]
    return cmd + ["-type", "TrueColor"] + picture_out(out)


def picture_cmd(out, w, h):
    return ["-size", f"{w}x{h}", f"gradient:{BAR_TOP}-{BAR_BOTTOM}",
            "-fill", ACCENT, "-font", FONT_EN, "-pointsize", "28", "-gravity", "center",
            "-annotate", "+0-8", "TK57", "-fill", TEXT_DIM, "-pointsize", "10", "-font", FONT_EN_REGULAR,
            "-annotate", "+0+20", "KTV DSP", f"BMP3:{out}"]


# The machine-preset slot picker: its backgrounds carry the mode's title; the slot and
# close buttons are plain faces (the picker writes the slot labels over them).
# The picker's template (229 x 123 units of its "System" 10 font) comes out at 401 x 231
# pixels; the slots (upper row at y 122, lower at 172, columns at x 54, 157, 261) take
# the size of their faces.
PICKER_SIZE = (401, 231)
SLOT_SIZE = (96, 44)
CLOSE_SIZE = (18, 17)
PICKER_TITLES = {1269: ("en", "Load Machine Preset"), 1270: ("en", "Save As Machine Preset"),
                 1271: ("cn", "加载机器预置场景"), 1272: ("cn", "另存为机器预置场景")}


def picker_bitmaps():
    """(bitmap id, kind, look) of the picker's buttons in both languages."""
    rows = []
    for lang, close, slots, hovers in (("en", (1223, 1224, 1225), range(1226, 1232), (1262, 1263, 1264, 1265, 1266, 1267)),
                                       ("cn", (1246, 1247, 1248), range(1240, 1246), (1255, 1256, 1257, 1258, 1259, 1261))):
        rows += [(close[0], "close", "normal"), (close[1], "close", "hover"), (close[2], "close", "pressed")]
        rows += [(bid, "slot", "normal") for bid in slots]
        rows += [(bid, "slot", "hover") for bid in hovers]
    return rows


def picker_background_cmd(out, lang, title):
    w, h = PICKER_SIZE
    return ["-size", f"{w}x{h}", f"gradient:{BAR_TOP}-{BAR_BOTTOM}",
            "-fill", "none", "-stroke", ACCENT, "-draw", f"rectangle 0,0 {w - 1},{h - 1}",
            "-stroke", "none", "-fill", ACCENT, "-draw", f"rectangle 1,1 {w - 2},3",
            "-fill", TEXT, "-font", FONT_CN if lang == "cn" else FONT_EN, "-pointsize", "20",
            "-gravity", "north", "-annotate", "+0+44", title, "-gravity", "northwest",
            "-fill", "#16181c", "-stroke", "#3a404a",
            "-draw", "roundrectangle 44,112 367,224 6,6",
            "-type", "TrueColor", f"BMP3:{out}"]


def picker_close_cmd(out, look):
    w, h = CLOSE_SIZE
    bg = {"normal": "#2b3038", "hover": "#c42b1c", "pressed": "#8a1e14"}[look]
    return ["-size", f"{w}x{h}", f"xc:{bg}", "-fill", "none", "-stroke", TEXT, "-strokewidth", "1.5",
            "-draw", f"line 6,5 {w - 7},{h - 6}", "-draw", f"line {w - 7},5 6,{h - 6}", f"BMP3:{out}"]


def picker_slot_cmd(out, look):
    return button_cmd(out, SLOT_SIZE[0], SLOT_SIZE[1], look, "", "en")


def locked_notice_cmd(out, w, h, lang):
    """The page shown while the data are locked: a padlock and the notice."""
    cn = lang == "cn"
    cx, cy = w // 2, h // 2 - 40
    text = "数据已加密" if cn else "The data are locked"
    sub = "请按“已加密”按钮输入密码解锁" if cn else "Press Locked and enter the password to unlock"
    return ["-size", f"{w}x{h}", f"xc:{PAGE_AREA}",
            "-fill", "none", "-stroke", "#2c3139", "-strokewidth", "10",
            "-draw", f"arc {cx - 34},{cy - 90} {cx + 34},{cy - 22} 180,360",
            "-draw", f"line {cx - 34},{cy - 56} {cx - 34},{cy - 30}",
            "-draw", f"line {cx + 34},{cy - 56} {cx + 34},{cy - 30}",
            "-stroke", "none", "-fill", ACCENT,
            "-draw", f"roundrectangle {cx - 56},{cy - 34} {cx + 56},{cy + 40} 8,8",
            "-fill", "#2c3139", "-draw", f"circle {cx},{cy} {cx},{cy + 10}",
            "-draw", f"rectangle {cx - 4},{cy} {cx + 4},{cy + 24}",
            "-fill", "#2c3139", "-font", FONT_CN if cn else FONT_EN, "-pointsize", "28",
            "-gravity", "center", "-annotate", "+0+90", text,
            "-fill", "#5a6372", "-font", FONT_CN if cn else FONT_EN_REGULAR, "-pointsize", "15",
            "-annotate", "+0+130", sub, "-type", "Palette", f"BMP3:{out}"]


# The mix parameter dialog's backgrounds (template 1189, 196 x 91 units of Arial 8): the
# row labels, each centred on the height of its edit (rows at 9, 29, 49, 69 units, 13
# high). One unit of that font is 1.5 pixels each way at the program's 96 dots per inch.
MIX_PARAM_UNIT = 1.5
MIX_PARAM_UNITS = (196, 91)
MIX_PARAM_EDIT_ROWS, MIX_PARAM_EDIT_HEIGHT = (9, 29, 49, 69), 13
MIX_PARAM_SIZE = tuple(math.ceil(u * MIX_PARAM_UNIT) for u in MIX_PARAM_UNITS)
MIX_PARAM_ROWS = {"cn": ("混音启动阈值", "主音量衰减", "混音释放时间", "系统噪声阈值"),
                  "en": ("Boot threshold", "Attenuation", "Release time", "Noise threshold")}
# The labels' size, and how far their baseline lies below the middle of their ink.
MIX_PARAM_POINTS, MIX_PARAM_BASELINE_BELOW_MIDDLE = 13, 5


def mix_param_cmd(out, lang):
    w, h = MIX_PARAM_SIZE
    cmd = ["-size", f"{w}x{h}", f"xc:{PAGE_AREA}", "-fill", "#2c3139",
           "-font", FONT_CN if lang == "cn" else FONT_EN_REGULAR, "-pointsize", str(MIX_PARAM_POINTS)]
    for top, label in zip(MIX_PARAM_EDIT_ROWS, MIX_PARAM_ROWS[lang]):
        middle = (top + MIX_PARAM_EDIT_HEIGHT / 2) * MIX_PARAM_UNIT
        cmd += ["-annotate", f"+14+{math.floor(middle) + MIX_PARAM_BASELINE_BELOW_MIDDLE}", label]
    return cmd + ["-type", "TrueColor", f"BMP3:{out}"]


def icon_cmd(out):
    frames = []
    for s in (16, 32, 48):
        frames += ["(", "-size", f"{s}x{s}", "xc:#1c1f24", "-fill", ACCENT, "-font", FONT_EN,
                   "-pointsize", str(int(s * 0.55)), "-gravity", "center", "-annotate", "+0+0", "T", ")"]
    return frames + [f"ICO:{out}"]


def run(convert, cmd):
    subprocess.run([convert] + cmd, check=True)


def main():
    layout_path, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    places = read_layout(layout_path)
    convert = shutil.which("convert", path="/usr/bin") or shutil.which("convert")
    jobs = []  # (resource id, kind, file, command)

    def bmp(bid, cmd_fn, *args):
        path = os.path.join(out_dir, f"bmp{bid}.bmp")
        jobs.append((bid, "BITMAP", path, cmd_fn(path, *args)))

    def png(bid, cmd_fn, *args):
        path = os.path.join(out_dir, f"png{bid}.png")
        jobs.append((bid, "PNG", path, cmd_fn(path, *args)))

    for bid, ctrl, lang, look in button_bitmaps():
        x, y, w, h, _ = places[ctrl]
        cn, en, ccn, cen = BUTTON_TEXT[ctrl]
        checked = look in ("checked", "checkedhover", "online", "onlinehover")
        text = (ccn if lang == "cn" else cen) if checked and ccn else (cn if lang == "cn" else en)
        bmp(bid, button_cmd, w, h, look, text, lang)
    dx, dy, dw, dh, _ = places[4705]
    bmp(1273, drop_cmd, dw, dh, False)
    bmp(1274, drop_cmd, dw, dh, True)
    sx, sy, sw, sh, _ = places[2932]
    bmp(1308, slider_channel_cmd, sw, sh, False)
    bmp(1309, slider_channel_cmd, sw, sh, True)
    bmp(358, thumb_cmd, 10, sh - 4, False)
    bmp(280, thumb_cmd, 10, sh - 4, True)
    mx, my, mw, mh, _ = places[2772]
    bmp(4946, window_button_cmd, mw, mh, "min", False)
    bmp(4947, window_button_cmd, mw, mh, "min", True)
    bmp(4948, window_button_cmd, mw, mh, "close", False)
    bmp(4949, window_button_cmd, mw, mh, "close", True)
    px, py, pw, ph, _ = places[2770]
    bmp(718, preset_name_cmd, pw, ph, False)
    bmp(716, preset_name_cmd, pw, ph, True)
    png(284, background_cmd, "en", places)
    png(285, background_cmd, "cn", places)
    bmp(275, picture_cmd, 100, 92)
    for bid, (lang, title) in PICKER_TITLES.items():
        bmp(bid, picker_background_cmd, lang, title)
    for bid, kind, look in picker_bitmaps():
        if kind == "close":
            bmp(bid, picker_close_cmd, look)
        else:
            bmp(bid, picker_slot_cmd, look)
    tx, ty, tw, th, _ = places[1368]
    bmp(1135, locked_notice_cmd, tw, th, "cn")
    bmp(1136, locked_notice_cmd, tw, th, "en")
    bmp(1190, mix_param_cmd, "cn")
    bmp(1191, mix_param_cmd, "en")
    for iid in (128, 273):
        path = os.path.join(out_dir, f"icon{iid}.ico")
        jobs.append((iid, "ICON", path, icon_cmd(path)))

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        list(pool.map(lambda j: run(convert, j[3]), jobs))
    remove_steps(jobs)

    with open(os.path.join(out_dir, "AppSkins.rc"), "w", encoding="utf-8") as rc:
        rc.write("// Written by tools/gen_app_skins.py; do not edit.\n")
        for rid, kind, path, _ in sorted(jobs, key=lambda j: (j[1], j[0])):
            rc.write(f'{rid} {kind} "{path}"\n')
        write_form(rc, places)


# The form's push buttons of the owner-drawn kind.
OWNER_DRAWN = (8801, 8802, 8803, 8804, 1413, 2069, 2068, 2067, 2066)


# Dialog units of the form's font (Arial 8 at 96 dpi): one unit is about 1.5 x 1.625 px.
# The view moves every control to its exact pixel place after creation.
def write_form(rc, places):
    kinds = {
        2817: 'EDITTEXT {id}, {x}, {y}, {w}, {h}, ES_CENTER | ES_AUTOHSCROLL | NOT WS_BORDER',
        1002: 'EDITTEXT {id}, {x}, {y}, {w}, {h}, ES_CENTER | ES_READONLY | NOT WS_VISIBLE',
        2931: 'CONTROL "", {id}, "msctls_updown32", UDS_ARROWKEYS, {x}, {y}, {w}, {h}',
        1414: 'CONTROL "", {id}, "msctls_progress32", NOT WS_VISIBLE, {x}, {y}, {w}, {h}',
        1368: 'CONTROL "", {id}, "SysTabControl32", WS_CLIPSIBLINGS, {x}, {y}, {w}, {h}',
        2776: 'LTEXT "", {id}, {x}, {y}, {w}, {h}, SS_NOTIFY | NOT WS_VISIBLE',
        2932: 'CONTROL "", {id}, "Static", SS_NOTIFY, {x}, {y}, {w}, {h}',
    }
    captions = {8803: "System", 8804: "Report"}
    rc.write("\n101 DIALOGEX 0, 0, 853, 449\n")
    rc.write("STYLE DS_SETFONT | DS_CONTROL | WS_CHILD | WS_CLIPCHILDREN\nFONT 8, \"Arial\"\nBEGIN\n")
    for cid, (x, y, w, h, shown) in places.items():
        dlu = dict(id=cid, x=round(x / 1.5), y=round(y / 1.625), w=max(1, round(w / 1.5)), h=max(1, round(h / 1.625)))
        if cid in kinds:
            line = kinds[cid].format(**dlu)
        else:
            vis = "" if shown else ", NOT WS_VISIBLE"
            # The owner-drawn push buttons need the style from the template; the bitmap
            # buttons paint themselves.
            style = ", BS_OWNERDRAW" + vis.replace(",", " |") if cid in OWNER_DRAWN else vis
            line = 'PUSHBUTTON "{cap}", {id}, {x}, {y}, {w}, {h}{style}'.format(
                cap=captions.get(cid, ""), style=style, **dlu)
        rc.write(f"    {line}\n")
    rc.write("END\n")


if __name__ == "__main__":
    main()
