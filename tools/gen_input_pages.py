#!/usr/bin/env python3
"""Draws the input page, its mode bar and the level and delay page: the dialog templates
(from the pixel places below, written in dialog units that the pages scale back to these
pixels), the pop-up menu of mix sources, the backgrounds with their headings, and every
button face, slider part and speaker picture the pages name.

usage: gen_input_pages.py OUT_DIR [DRAWN_RC...]  (writes InputPagesGen.rc and the pictures)
The pictures the other pages share with these (same id, same type) are drawn once, by the
generators of the resource scripts named after OUT_DIR; they are left out here.
Needs ImageMagick's convert and the Liberation and WenQuanYi Micro Hei fonts."""

import concurrent.futures
import importlib.util
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("gen_app_skins", os.path.join(HERE, "gen_app_skins.py"))
app = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(app)

W, H = 1248, 652
PAGE_BACK = "#e3e4ee"
ON_FACE_W, ON_FACE_H = 34, 15  # the output strip's on/off button, 26 x 10 dialog units
PANEL = "#d2d5e0"
DARK = "#1c1f24"
INK = "#2c3139"
# Pixels per dialog unit of each template (the pages scale their controls by these).
SCALE = {382: (1248 / 1024, 652 / 431), 653: (860 / 601, 175 / 112), 522: (1248 / 855, 652 / 382)}

# ---- places (pixels) -------------------------------------------------------------------

def input_places():
    p = {}
    for k in range(31):
        cx = 64 + 66 * (k % 15 if k < 15 else k - 15)
        vis = k < 15
        p[3500 + k] = ("label", cx, 276, 34, 16, vis, str(k + 1))
        p[3550 + k] = ("edit", cx, 296, 34, 16, vis)
        p[3600 + k] = ("edit", cx, 316, 34, 16, vis)
        p[3650 + k] = ("edit", cx, 336, 34, 16, vis)
        for base in (3700, 3750, 3800):
            p[base + k] = ("spin", 1236, 0, 8, 8, False)
        # Band 0's slider has no left margin; the others keep 15 pixels before the thumb.
        p[3850 + k] = ("slider", cx + 5 if k == 0 else cx - 10, 356, 41, 84, vis)
        p[3900 + k] = ("owner", cx + 7, 442, 18, 14, vis, "BY")
    p[3952] = ("slider", 10, 14, 1075, 236, True)
    p[3881] = ("disabled", 8, 296, 48, 16, False)
    for i in range(6):
        p[3960 + i] = ("button", 1096, 36 + 32 * i, 140, 28, True)
    p[3967] = ("button", 1096, 256, 140, 26, True)
    p[3980] = ("button", 1096, 308, 68, 26, True)
    p[3981] = ("button", 1168, 308, 68, 26, True)
    p[3950] = ("button", 1096, 348, 140, 28, True)
    p[3951] = ("button", 1096, 380, 140, 28, True)
    p[3940] = ("button", 1096, 412, 140, 28, True)
    p[3953] = ("disabled", 1096, 520, 140, 40, True)
    for j in range(3):
        p[3956 + j] = ("button", 16, 494 + 40 * j, 190, 32, True)
    return p


MODE_BAR = {2705: (604, 48), 2704: (86, 38), 2715: (716, 48), 2706: (270, 48), 2707: (380, 48),
            2708: (490, 48), 2710: (270, 48), 2711: (490, 48), 2712: (575, 144), 2713: (270, 48),
            2714: (575, 144)}
MODE_VISIBLE = (2705, 2704, 2715, 2706, 2707, 2708)

DELAY_FIELDS = [6000, 6001, 61451, 6003, 6004, 61457, 6006, 6007, 61472, 61463, 61473, 61465, 61469, 61470,
                61474]
# Delay field k: (x, y) of its edit.
FIELD_XY = [(80, 300), (80, 346), (80, 392), (452, 300), (452, 346), (452, 392), (266, 300), (266, 420),
            (80, 470), (80, 516), (452, 470), (452, 516), (80, 600), (452, 600), (266, 600)]
ICON_FIELD = {c: f for c, f in zip(range(1, 25), [0, 1, 2, 1, 1, 1, 3, 4, 5, 4, 4, 4, 8, 9, 9, 10, 11, 11,
                                                   6, 7, 7, 12, 13, 14])}
ICON_ID = {1: 6040, 2: 6041, 3: 6042, 4: 6043, 5: 6044, 6: 6045, 7: 6046, 8: 6047, 9: 6048, 10: 6049,
           11: 6050, 12: 6051, 13: 6055, 14: 6056, 15: 6057, 16: 6058, 17: 6059, 18: 6060, 19: 6052,
           20: 6053, 21: 6054, 22: 6061, 23: 6062, 24: 6063}


def level_places():
    p = {}
    # The master slider takes the size of the gain strip's track (357), 146 pixels wide: the
    # master panel is made wide enough for it.
    p[2570] = ("slider", 262, 30, 60, 160, True)
    p[2568] = ("edit", 292, 196, 88, 20, True)
    p[2569] = ("spin", 1240, 0, 8, 8, False)
    p[2755] = ("button", 292, 222, 88, 30, True)
    for k in range(6):
        x = 440 + 134 * k
        p[3020 + k] = ("slider", x - 1, 30, 80, 160, True)
        p[3000 + k] = ("edit", x + 10, 196, 90, 20, True)
        p[3010 + k] = ("spin", 1240, 0, 8, 8, False)
        p[4460 + k] = ("button", x + 10, 222, 90, 30, True)
    p[3016] = ("spin", 1240, 0, 8, 8, False)
    for n in range(8):
        x = 656 + 74 * n
        p[2696 + n] = ("disabled", x, 284, 68, 20, True)
        p[2791 + n] = ("disabled", x, 308, 68, 150, False)
        p[3050 + n] = ("slider", x - 10, 308, 60, 150, True)
        p[4800 + n] = ("lamp", x + 56, 308, 8, 150, True)
        p[3030 + n] = ("edit", x + 2, 462, 64, 20, True)
        p[3040 + n] = ("spin", 1240, 0, 8, 8, False)
        p[3060 + n] = ("button", x + 2 + (64 - ON_FACE_W) // 2, 488, ON_FACE_W, ON_FACE_H, True)
        p[3070 + n] = ("button", x + 2, 520, 64, 24, True)
    for k, fid in enumerate(DELAY_FIELDS):
        x, y = FIELD_XY[k]
        p[fid] = ("edit", x, y, 110, 22, False)
        p[6020 + k] = ("spin", 1240, 0, 8, 8, False)
    for code, iid in ICON_ID.items():
        x, y = FIELD_XY[ICON_FIELD[code]]
        left = x < 266 and ICON_FIELD[code] not in (12,)
        ix = x - 40 if left else x + 116
        if ICON_FIELD[code] in (6, 7, 14):
            ix = x + 116
        p[iid] = ("png", ix, y - 6, 34, 34, False)
    links = {6800: (22, 300, 14, 114), 6801: (22, 300, 14, 68), 6802: (22, 300, 14, 114), 6803: (22, 346, 14, 68),
             6804: (600, 300, 14, 114), 6805: (600, 300, 14, 68), 6806: (600, 300, 14, 114), 6807: (600, 346, 14, 68),
             6808: (22, 470, 14, 68), 6809: (600, 470, 14, 68), 6810: (250, 330, 14, 110), 6811: (200, 630, 240, 12)}
    for lid, (x, y, w, h) in links.items():
        p[lid] = ("png", x, y, w, h, False)
    for u in range(3):
        p[2683 + u] = ("button", 430 + 64 * u, 268, 60, 24, True)
    p[2771] = ("picture", 260, 268, 120, 24, False)
    return p


# ---- the templates -------------------------------------------------------------------

def dlu(tid, x, y, w, h):
    fx, fy = SCALE[tid]
    return round(x / fx), round(y / fy), max(1, round(w / fx)), max(1, round(h / fy))


def control_line(tid, cid, spec):
    kind, x, y, w, h, vis = spec[:6]
    dx, dy, dw, dh = dlu(tid, x, y, w, h)
    hidden = "" if vis else " | NOT WS_VISIBLE"
    if kind == "label":
        return f'CTEXT "{spec[6]}", {cid}, {dx}, {dy}, {dw}, {dh}, SS_NOTIFY{hidden}'
    if kind == "edit":
        return f'EDITTEXT {cid}, {dx}, {dy}, {dw}, {dh}, ES_CENTER | ES_AUTOHSCROLL{hidden}'
    if kind == "spin":
        return f'CONTROL "", {cid}, "msctls_updown32", NOT WS_VISIBLE, {dx}, {dy}, {dw}, {dh}'
    if kind in ("slider", "lamp", "picture"):
        return f'CONTROL "", {cid}, "Static", SS_NOTIFY{hidden}, {dx}, {dy}, {dw}, {dh}'
    if kind == "owner":
        return f'PUSHBUTTON "{spec[6]}", {cid}, {dx}, {dy}, {dw}, {dh}, BS_OWNERDRAW{hidden}'
    if kind == "disabled":  # a picture drawn by a disabled bitmap button
        return f'PUSHBUTTON "", {cid}, {dx}, {dy}, {dw}, {dh}, WS_DISABLED{hidden}'
    return f'PUSHBUTTON "", {cid}, {dx}, {dy}, {dw}, {dh}{"" if vis else ", NOT WS_VISIBLE"}'


def write_templates(rc):
    # The pages do not clip their children: their numeric edits are transparent, so a
    # page must paint under an edit whose text changes.
    rc.write("\n382 DIALOGEX 0, 0, 1024, 431\nSTYLE DS_SETFONT | DS_CONTROL | WS_CHILD\n"
             "FONT 7, \"Arial\"\nBEGIN\n")
    for cid, spec in input_places().items():
        rc.write(f"    {control_line(382, cid, spec)}\n")
    rc.write("END\n\n653 DIALOGEX 0, 0, 601, 112\nSTYLE DS_SETFONT | DS_CONTROL | WS_CHILD\n"
             "FONT 8, \"Arial\"\nBEGIN\n")
    for cid, (x, y) in MODE_BAR.items():
        rc.write(f"    {control_line(653, cid, ('button', x, y, 40, 20, cid in MODE_VISIBLE))}\n")
    rc.write("END\n\n522 DIALOGEX 0, 0, 855, 382\nSTYLE DS_SETFONT | DS_CONTROL | WS_CHILD\n"
             "FONT 8, \"Arial\"\nBEGIN\n")
    for cid, spec in level_places().items():
        rc.write(f"    {control_line(522, cid, spec)}\n")
    rc.write("END\n\n173 MENU\nBEGIN\n    POPUP \"mix\"\n    BEGIN\n")
    for i, t in enumerate(["数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"]):
        rc.write(f'        MENUITEM "{t}", {174 + i}\n')
    rc.write("    END\nEND\n")


# ---- pictures --------------------------------------------------------------------------

def font(lang, bold=True):
    return app.FONT_CN if lang == "cn" else (app.FONT_EN if bold else app.FONT_EN_REGULAR)


def text(cmd, t, lang, x, y, size=13, colour=INK, bold=True):
    cmd += ["-fill", colour, "-font", font(lang, bold), "-pointsize", str(size), "-annotate", f"+{x}+{y}", t]


def panel(cmd, x0, y0, x1, y1, colour=PANEL):
    cmd += ["-fill", colour, "-stroke", "#9aa3b0", "-draw", f"roundrectangle {x0},{y0} {x1},{y1} 6,6", "-stroke", "none"]


def input_back_cmd(out, lang):
    cn = lang == "cn"
    cmd = ["-size", f"{W}x{H}", f"xc:{PAGE_BACK}"]
    panel(cmd, 4, 8, 1088, 256, DARK)
    panel(cmd, 4, 264, 1088, 458)
    for caption, y in zip(("序号", "频率", "Q值", "增益", "启动") if cn else ("ID", "Fre", "Q", "dB", "Work"),
                          (289, 309, 329, 349, 454)):
        text(cmd, caption, lang, 12, y, 13)
    panel(cmd, 1092, 8, 1244, 236)
    text(cmd, "音源选择" if cn else "Input Select", lang, 1100, 28)
    panel(cmd, 1092, 240, 1244, 284)
    text(cmd, "混音" if cn else "Mixer", lang, 1100, 253, 11)
    panel(cmd, 1092, 288, 1244, 338)
    text(cmd, "高电平模式" if cn else "Hi.Level Mode", lang, 1100, 304, 11)
    # The heading stands inside its panel's top border, above the mode buttons at y 494.
    panel(cmd, 4, 466, 212, 644)
    text(cmd, "AUX 低电平模式" if cn else "AUX Mode", lang, 16, 484, 12)
    panel(cmd, 1092, 490, 1244, 644)
    text(cmd, "音源输入" if cn else "Selected Input", lang, 1100, 510)
    return cmd + ["-type", "TrueColor", f"BMP3:{out}"]


CAR = "#9aa3b0"


def level_back_cmd(out, lang):
    cn = lang == "cn"
    cmd = ["-size", f"{W}x{H}", f"xc:{PAGE_BACK}"]
    panel(cmd, 4, 4, 250, 256, DARK)
    cmd += ["-fill", app.ACCENT, "-font", app.FONT_EN, "-pointsize", "40", "-annotate", "+65+140", "TK57"]
    panel(cmd, 254, 4, 418, 256)
    text(cmd, "总音量" if cn else "Master", lang, 270, 22, 12)
    panel(cmd, 422, 4, 1244, 256)
    text(cmd, "输入" if cn else "Input", lang, 432, 22)
    panel(cmd, 4, 260, 636, 648)
    text(cmd, "输出延时设置" if cn else "Set Output Delay", lang, 16, 284)
    cmd += ["-fill", "#c4cad4", "-stroke", CAR, "-draw", "roundrectangle 236,330 404,590 60,60", "-stroke", "none",
            "-fill", "#aeb6c2", "-draw", "roundrectangle 252,380 388,440 10,10"]
    panel(cmd, 640, 260, 1244, 648)
    text(cmd, "输出" if cn else "Output", lang, 650, 280)
    for n in range(8):
        text(cmd, f"CH{n + 1}", "en", 672 + 74 * n, 566, 13)
    return cmd + ["-type", "TrueColor", f"BMP3:{out}"]


# A greyed face for disabled buttons, beside the shell's looks.
app.LOOKS.setdefault("disabled", ("#9aa0aa", "#80868f", "#6a7078", "#d8dce2"))


def face(out, w, h, look, label, lang, png=False):
    cmd = app.button_cmd(out, w, h, look, label, lang)
    if png:
        cmd[-1:] = app.png_out("PNG32", out)
    return cmd


def channel_cmd(out, w, h, x=None):
    x = w // 2 if x is None else x
    return ["-size", f"{w}x{h}", f"xc:{PANEL}", "-fill", "#3a3f48", "-draw", f"rectangle {x - 2},4 {x + 1},{h - 5}",
            "-type", "TrueColor", f"BMP3:{out}"]


def thumb_cmd(out, w, h, colour):
    return ["-size", f"{w}x{h}", "xc:black", "-fill", colour, "-draw", f"roundrectangle 1,1 {w - 2},{h - 2} 3,3",
            "-fill", "#ffffff", "-draw", f"rectangle 3,{h // 2} {w - 4},{h // 2}", "-type", "TrueColor", f"BMP3:{out}"]


def lamp_cmd(out, w, h, on):
    fill = "#3ec46d" if on else "#4a4f58"
    return ["-size", f"{w}x{h}", "xc:#e3e4ee", "-fill", fill, "-draw", f"circle {w // 2},{h // 2} {w // 2},{h // 2 - 5}",
            "-type", "TrueColor", f"BMP3:{out}"]


def speaker_cmd(out, w, h, colour, label):
    return ["-size", f"{w}x{h}", f"xc:{PANEL}", "-fill", colour, "-stroke", "#2c3139",
            "-draw", f"roundrectangle 2,2 {w - 3},{h - 3} 6,6", "-stroke", "none", "-fill", "#ffffff",
            "-font", app.FONT_EN, "-pointsize", "10", "-gravity", "center", "-annotate", "+0+0", label,
            *app.png_out("PNG32", out)]


def link_cmd(out, w, h, colour):
    return ["-size", f"{w}x{h}", f"xc:{PANEL}", "-fill", "none", "-stroke", colour, "-strokewidth", "3",
            "-draw", f"roundrectangle 2,2 {w - 3},{h - 3} 5,5", *app.png_out("PNG32", out)]


def panel_png_cmd(out):
    cmd = ["-size", "860x175", "xc:none", "-fill", "#2b3038", "-stroke", "#9aa3b0",
           "-draw", "roundrectangle 1,20 858,173 10,10", "-stroke", "none"]
    return cmd + app.png_out("PNG32", out)


SOURCES = (("S/PDIF", "数字"), ("Hi.Level", "高电平"), ("Phone", "蓝牙"), ("AUX1", "AUX1"), ("AUX2", "AUX2"),
           ("AUX3", "AUX3"), ("OFF", "关闭"))
LOOKS = ("normal", "hover", "pressed")
SPEAKERS = ["", "FL Tw", "FL Mid", "FL Wf", "FL MT", "FL MW", "FL Full", "FR Tw", "FR Mid", "FR Wf", "FR MT",
            "FR MW", "FR Full", "RL Tw", "RL Wf", "RL Full", "RR Tw", "RR Wf", "RR Full", "C Tw", "C Wf", "C Full",
            "L-Sub", "R-Sub", "Sub"]
# The same roles shortened from the strips' Chinese captions (前置左高频: 前左高).
SPEAKERS_CN = ["", "前左高", "前左中", "前左低", "前左中高", "前左中低", "前左全", "前右高", "前右中", "前右低",
               "前右中高", "前右中低", "前右全", "后左高", "后左低", "后左全", "后右高", "后右低", "后右全",
               "中置高", "中置低", "中置全", "左超低", "右超低", "超低"]


def jobs_for(out_dir):
    jobs = []

    def add(rid, kind, ext, fn, *args):
        path = os.path.join(out_dir, f"in{rid}.{ext}")
        jobs.append((rid, kind, path, fn(path, *args)))

    def faces(ids, w, h, label, lang, png=False, looks=("normal", "hover", "pressed")):
        for rid, look in zip(ids, looks):
            add(rid, "PNG" if png else "BITMAP", "png" if png else "bmp", face, w, h, look, label, lang, png)

    add(383, "BITMAP", "bmp", input_back_cmd, "en")
    add(389, "BITMAP", "bmp", input_back_cmd, "cn")
    add(523, "BITMAP", "bmp", level_back_cmd, "en")
    add(7030, "BITMAP", "bmp", level_back_cmd, "cn")
    # Input page: band parts.
    for rid in (610, 623, 625):
        add(rid, "BITMAP", "bmp", channel_cmd, 41, 84, 27)
    add(624, "BITMAP", "bmp", channel_cmd, 26, 84, 12)
    for rid in (620, 622):
        add(rid, "BITMAP", "bmp", channel_cmd, 41, 124, 27)
    add(621, "BITMAP", "bmp", channel_cmd, 26, 124, 12)
    add(626, "BITMAP", "bmp", thumb_cmd, 24, 10, "#5a6372")
    add(627, "BITMAP", "bmp", thumb_cmd, 24, 10, app.ACCENT)
    add(628, "BITMAP", "bmp", thumb_cmd, 24, 10, "#a0a4ac")
    for rid, on in ((8830, True), (8831, True), (8832, False), (8833, False)):
        add(rid, "BITMAP", "bmp", lamp_cmd, 18, 14, on)
    faces((797,), 48, 16, "dB", "en", looks=("normal",))
    faces((796,), 48, 16, "增益", "cn", looks=("normal",))
    faces((722, 723), 140, 26, "OFF ▾", "en")
    for s, (en, cn) in enumerate(SOURCES):
        faces((3100 + s, 3110 + s), 140, 26, cn + " ▾", "cn")
        faces((3120 + s, 3130 + s), 140, 26, en + " ▾", "en")
        faces((452 + s,), 140, 40, en, "en", looks=("checked",))
        faces((459 + s,), 140, 40, cn, "cn", looks=("checked",))
    for i, (en, cn) in enumerate(SOURCES[:6]):
        faces((8100 + i, 8110 + i, 8120 + i), 140, 28, en, "en", looks=("normal", "hover", "checked"))
        faces((8130 + i, 8140 + i, 8150 + i), 140, 28, cn, "cn", looks=("normal", "hover", "checked"))
        faces((8200 + i,), 140, 28, cn, "cn", looks=("pressed",))
        faces((8210 + i,), 140, 28, en, "en", looks=("pressed",))
    eq = [((7004, 7003), (7012, 7013), "重置均衡", (359, 360), (7022, 7023), "Reset EQ", None, None),
          ((7000, 7005), (7010, 7011), "直通均衡", (8820, 8821), (7020, 7021), "Bypass EQ", (7002, 7001), (8822, 8823)),
          ((744, 747), (753, 755), "参量均衡", (740, 743), (749, 751), "PEQ Mode", (746, 745), (742, 741))]
    checked_text = {"直通均衡": ("恢复均衡", "Restore EQ"), "参量均衡": ("图示均衡", "GEQ Mode")}
    for cn_ids, cn_off, cn, en_ids, en_off, en, cn_chk, en_chk in eq:
        faces(cn_ids, 140, 28, cn, "cn", looks=("normal", "hover"))
        faces(en_ids, 140, 28, en, "en", looks=("normal", "hover"))
        faces(cn_off, 140, 28, cn, "cn", looks=("disabled", "disabled"))
        faces(en_off, 140, 28, en, "en", looks=("disabled", "disabled"))
        if cn_chk:
            ccn, cen = checked_text[cn]
            faces(cn_chk, 140, 28, ccn, "cn", looks=("checked", "checkedhover"))
            faces(en_chk, 140, 28, cen, "en", looks=("checked", "checkedhover"))
    for j, (en, cn) in enumerate((("2 CH", "2 声道"), ("4CH 2CH", "4声道 2声道"), ("6 CH", "6 声道"))):
        faces((4420 + 3 * j, 4421 + 3 * j, 4422 + 3 * j), 190, 32, cn, "cn", looks=("normal", "hover", "checked"))
        faces((679 + 3 * j, 680 + 3 * j, 681 + 3 * j), 190, 32, en, "en", looks=("normal", "hover", "checked"))
    for j, (en, cn) in enumerate((("1-Way", "1 路"), ("2-Way", "2 路"))):
        faces((3140 + 3 * j, 3141 + 3 * j, 3142 + 3 * j), 68, 26, cn, "cn", looks=("normal", "hover", "checked"))
        faces((3150 + 3 * j, 3151 + 3 * j, 3152 + 3 * j), 68, 26, en, "en", looks=("normal", "hover", "checked"))
    # Mode bar.
    add(654, "PNG", "png", panel_png_cmd)
    bar = [((673, 674, 675), (4448, 4449, 4450), 120, 100, "S/PDIF", "数字"),
           ((676, 677, 678), (4451, 4452, 4453), 194, 120, "Hi.Level", "高电平"),
           ((688, 689, 690), (4454, 4455, 4456), 114, 100, "Phone", "蓝牙"),
           ((655, 656, 657), (4430, 4431, 4432), 114, 100, "AUX1", "AUX1 左右"),
           ((658, 659, 660), (4433, 4434, 4435), 114, 100, "AUX2", "AUX2 左右"),
           ((661, 662, 663), (4436, 4437, 4438), 114, 100, "AUX3", "AUX3 左右"),
           ((667, 668, 669), (4439, 4440, 4441), 229, 100, "AUX1 4CH", "AUX1 四声道"),
           ((700, 701, 702), (4442, 4443, 4444), 114, 100, "AUX2", "AUX2 左右"),
           ((703, 704, 705), None, 114, 100, "AUX3", None),
           ((670, 671, 672), (4445, 4446, 4447), 343, 100, "AUX1 6CH", "AUX1 六声道"),
           ((710, 711, 712), None, 114, 100, "AUX2", None)]
    for en_ids, cn_ids, w, h, en, cn in bar:
        faces(en_ids, w, h, en, "en", True, ("normal", "hover", "checked"))
        if cn_ids:
            faces(cn_ids, w, h, cn, "cn", True, ("normal", "hover", "checked"))
    # Level and delay page.
    # Channels with the groove under the thumb, which sits at each slider's left margin.
    add(357, "BITMAP", "bmp", channel_cmd, 60, 160, 38)
    add(388, "BITMAP", "bmp", channel_cmd, 80, 160, 56)
    add(539, "BITMAP", "bmp", channel_cmd, 60, 150, 46)
    add(387, "BITMAP", "bmp", thumb_cmd, 36, 12, "#5a6372")
    add(538, "BITMAP", "bmp", thumb_cmd, 22, 12, "#5a6372")
    add(282, "BITMAP", "bmp", thumb_cmd, 22, 12, app.ACCENT)
    # The on/off faces are shared with the output strips, whose button is 26 x 10 dialog
    # units there; 528 is the strips' off face (and a checked button's pressed face here).
    faces((529, 530, 531), ON_FACE_W, ON_FACE_H, "OFF", "en")
    faces((526, 527), ON_FACE_W, ON_FACE_H, "ON", "en", looks=("checked", "checkedhover"))
    faces((528,), ON_FACE_W, ON_FACE_H, "OFF", "en", looks=("normal",))
    faces((4376, 4377), ON_FACE_W, ON_FACE_H, "ON", "en", looks=("disabled", "disabled"))
    faces((4370, 4371, 4372), 64, 24, "0°", "en")
    faces((4373, 4374, 4375), 64, 24, "180°", "en", looks=("checked", "checkedhover", "checked"))
    faces((4378, 4379), 64, 24, "0°", "en", looks=("disabled", "disabled"))
    faces((4380, 4381, 4382), 64, 24, "正相", "cn")
    faces((4383, 4384, 4385), 64, 24, "反相", "cn", looks=("checked", "checkedhover", "checked"))
    faces((4388, 4389), 64, 24, "正相", "cn", looks=("disabled", "disabled"))
    for code in range(25):
        faces((4200 + code,), 68, 20, SPEAKERS[code], "en", looks=("disabled",))
        faces((4230 + code,), 68, 20, SPEAKERS_CN[code], "cn", looks=("disabled",))
    for k, (en, cn) in enumerate(SOURCES[:6]):
        faces((4810 + k, 4820 + k, 4830 + k), 90, 30, en, "en", looks=("normal", "hover", "checked"))
        faces((4840 + k,), 90, 30, en, "en", looks=("pressed",))
        faces((4850 + k, 4860 + k, 4870 + k), 90, 30, cn, "cn", looks=("normal", "hover", "checked"))
        faces((4880 + k,), 90, 30, cn, "cn", looks=("pressed",))
    faces((4890, 4891, 4892), 88, 30, "Total Vol", "en", looks=("normal", "hover", "pressed"))
    faces((4893, 4894, 4895), 88, 30, "Total Vol", "en", looks=("checked", "checkedhover", "checked"))
    faces((4900, 4901, 4902), 88, 30, "总音量", "cn", looks=("normal", "hover", "pressed"))
    faces((4903, 4904, 4905), 88, 30, "总音量", "cn", looks=("checked", "checkedhover", "checked"))
    for u, (en, cn) in enumerate((("Ms", "毫秒"), ("Cm", "厘米"), ("In", "英寸"))):
        faces((4320 + 3 * u, 4321 + 3 * u, 4322 + 3 * u), 60, 24, en, "en", looks=("normal", "hover", "checked"))
        faces((4330 + 3 * u, 4331 + 3 * u, 4332 + 3 * u), 60, 24, cn, "cn", looks=("normal", "hover", "checked"))
    icon_sets = {(7100, 7101, 7102): "Tw", (7103, 7104, 7105): "Mid", (7106, 7107, 7108): "Wf",
                 (7110, 7111, 7112): "Tw", (7113, 7114, 7115): "Mid", (7116, 7117, 7118): "Wf",
                 (7120, 7121, 7122): "C Tw", (7123, 7124, 7125): "C Wf", (585, 586, 587): "L-S",
                 (588, 589, 590): "R-S", (582, 583, 584): "Sub"}
    for ids, label in icon_sets.items():
        for rid, colour in zip(ids, ("#5a6372", "#7a8496", app.ACCENT)):
            add(rid, "PNG", "png", speaker_cmd, 34, 34, colour, label)
    links = {7330: (14, 110), 7340: (14, 114), 7390: (14, 68), 7400: (14, 114), 7410: (14, 68), 7350: (14, 114),
             7420: (14, 68), 7430: (14, 114), 7440: (14, 68), 7360: (14, 68), 7370: (14, 68), 7380: (240, 12)}
    for base, (w, h) in links.items():
        for j, colour in enumerate(("#7a8496", "#9aa3b0", "#5a6372", app.ACCENT, "#f09a3e", app.ACCENT)):
            add(base + j, "PNG", "png", link_cmd, w, h, colour)
    return jobs


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    convert = shutil.which("convert", path="/usr/bin") or shutil.which("convert")
    drawn = set()
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2 and parts[0].isdigit():
                    drawn.add((int(parts[0]), parts[1]))
    jobs = [j for j in jobs_for(out_dir) if (j[0], j[1]) not in drawn]
    seen = set()
    for rid, kind, _, _ in jobs:
        assert (rid, kind) not in seen, rid
        seen.add((rid, kind))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(lambda j: subprocess.run([convert] + j[3], check=True), jobs))
    with open(os.path.join(out_dir, "InputPagesGen.rc"), "w", encoding="utf-8") as rc:
        rc.write("// Written by tools/gen_input_pages.py; do not edit.\n")
        for rid, kind, path, _ in sorted(jobs, key=lambda j: (j[1], j[0])):
            rc.write(f'{rid} {kind} "{path}"\n')
        write_templates(rc)


if __name__ == "__main__":
    main()
