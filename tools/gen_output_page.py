#!/usr/bin/env python3
"""Writes the output page's dialog template (136, 1037 x 460 units of "Arial" 7) and
draws its skins: the page backgrounds of both languages with their labels, the band
sliders and bypass buttons, the drop-down faces, the buttons of the left column and the
speaker-position icons. The control places below are the template's; the background
labels are placed from the same table.

usage: gen_output_page.py OUT_DIR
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

# One dialog unit of "Arial" 7 at 96 dpi, in pixels (x, y).
FX, FY = 1.25, 1.25
# The band columns. In the band font ("Arial" 12 pixels) a five-digit value such as
# "20000" is 30 pixels wide and 12 high: 24 x 10 units at 5 x 10 pixels to the base
# units, so the band edits are that large, with no inner margins. The columns stand 25
# units apart (a pixel or two between neighbouring edits) and the 31st ends a little left
# of page pixel 1224, where the curve strip begins, so that the band panel behind them
# ends before the strip too: they start 12 units left of the first column's place in the
# layout, and none is more than 34 units from its place.
BAND_EDIT_W, BAND_EDIT_H = 24, 10
BAND_PITCH = 25
BAND_X0 = 203


# Slider controls in dialog units: the channels are drawn at their controls' pixel sizes,
# so that the thumbs travel the length the layout gives them. The phase panel's are in its
# template (res/OutputPage.rc).
LEVEL_SLIDER = (14, 27, 16, 75)
HPF_X = 34  # the high-pass fields' column, clear of the level fader
BAND_SLIDER_W, BAND_SLIDER_H = 18, 80
PHASE_SLIDER_W, PHASE_SLIDER_H = 176, 72
POLARITY_IND = (500, 380, 32, 48)


def band_x(i):
    """Template x of band column i."""
    return BAND_X0 + BAND_PITCH * i


PAGE_W, PAGE_H = 1280, 568
PAGE_BACK = "#e3e4ee"
INK = "#2c3139"
INK_DIM = "#6a7280"
PANEL = "#d3d6e2"
PANEL_EDGE = "#b4b9c8"

BAND_COUNT = 31
BAND_LABEL_Y, BAND_FREQ_Y, BAND_Q_Y, BAND_GAIN_Y, BAND_SLIDER_Y, BAND_BYPASS_Y = 221, 235, 249, 264, 278, 361

# Speaker positions k (control 4600 + k): (x, y) of the button; its delay field follows it
# at x + 10 unless the row gives another place (the subwoofers' fields sit under them).
# The buttons are made at their icons' size (14 x 14 pixels) and the band bypass buttons
# at their faces' (20 x 14), so that their first paint has no resize to do.
SPEAKERS = {
    1: (10, 172), 0: (66, 172), 2: (122, 172),                           # centre: tweeter, woofer, full
    5: (10, 188), 4: (10, 200), 3: (10, 212), 6: (10, 224), 7: (10, 236), 8: (10, 248),       # front left
    11: (96, 188), 10: (96, 200), 9: (96, 212), 12: (96, 224), 13: (96, 236), 14: (96, 248),  # front right
    16: (10, 264), 15: (10, 276), 19: (10, 288),                         # rear left: tweeter, woofer, full
    18: (96, 264), 17: (96, 276), 20: (96, 288),                         # rear right
    21: (55, 298), 23: (75, 298), 22: (95, 298),                         # subwoofers L, mono, R
}
SUB_FIELDS = {21: (14, 311), 23: (56, 311), 22: (98, 311)}
# A position delay field holds "20.000" whole in its font ("Arial" 14 pixels, 38 x 14 pixels
# and the edit's margins of some 5): 36 x 11 units.
SPEAKER_FIELD_W, SPEAKER_FIELD_H = 36, 11


def controls():
    """(id, template line) for every control of the template, 401 of them."""
    rows = []

    def edit(cid, x, y, w, h, hidden=False):
        vis = " | NOT WS_VISIBLE" if hidden else ""
        rows.append((cid, f"EDITTEXT {cid}, {x}, {y}, {w}, {h}, ES_CENTER | ES_AUTOHSCROLL | NOT WS_BORDER{vis}"))

    def spin(cid, x, y, h):
        rows.append((cid, f'CONTROL "", {cid}, "msctls_updown32", UDS_ARROWKEYS | NOT WS_VISIBLE, {x}, {y}, 8, {h}'))

    def static(cid, x, y, w, h, text="", hidden=False, extra=""):
        vis = " | NOT WS_VISIBLE" if hidden else ""
        rows.append((cid, f'CONTROL "{text}", {cid}, "Static", SS_NOTIFY{extra}{vis}, {x}, {y}, {w}, {h}'))

    def button(cid, x, y, w, h, text="", hidden=False, owner=False, disabled=False):
        style = []
        if owner:
            style.append("BS_OWNERDRAW")
        if hidden:
            style.append("NOT WS_VISIBLE")
        if disabled:
            style.append("WS_DISABLED")
        tail = (", " + " | ".join(style)) if style else ""
        rows.append((cid, f'PUSHBUTTON "{text}", {cid}, {x}, {y}, {w}, {h}{tail}'))

    static(4000, 188, 7, 791, 200)
    for i in range(BAND_COUNT):
        x = band_x(i)
        static(5280 + i, x + 2, BAND_LABEL_Y, 20, 8, str(i + 1), extra=" | SS_CENTER")
        for eid, sid, y in ((5200, 5240, BAND_FREQ_Y), (4500, 4540, BAND_Q_Y), (5000, 5040, BAND_GAIN_Y)):
            edit(eid + i, x, y, BAND_EDIT_W, BAND_EDIT_H)
            spin(sid + i, x + BAND_EDIT_W, y, BAND_EDIT_H)
        static(5100 + i, x + 3, BAND_SLIDER_Y, BAND_SLIDER_W, BAND_SLIDER_H)
        button(5320 + i, x + 4, BAND_BYPASS_Y, 16, 11, owner=True)
    button(5687, 10, 352, 21, 14, owner=True)
    button(1976, 65, 352, 21, 14, owner=True)
    button(5686, 120, 352, 21, 14, owner=True)
    button(5311, 188, 208, 60, 10, hidden=True, disabled=True)
    # Filters: the high-pass column stands right of the level fader, which runs down
    # beside it.
    edit(1004, HPF_X, 72, 60, 12)
    spin(1351, HPF_X + 60, 72, 12)
    edit(1005, 107, 72, 60, 12)
    spin(1352, 167, 72, 12)
    button(1012, HPF_X, 92, 69, 13)
    button(1013, 109, 92, 71, 13)
    button(1010, HPF_X, 112, 68, 13)
    button(1011, 109, 112, 71, 13)
    button(4703, 16, 128, 60, 12, hidden=True)
    button(4704, 109, 128, 60, 12, hidden=True)
    # Level, delay, polarity, phase.
    edit(2827, 60, 11, 40, 12)  # wide enough for "-59.9dB" in its font
    spin(2829, 100, 11, 12)
    static(2826, *LEVEL_SLIDER)
    edit(4002, 200, 380, 34, 12, hidden=True)
    spin(4003, 234, 380, 12)
    static(4004, 240, 380, *LEVEL_SLIDER[2:], hidden=True)
    edit(2817, 280, 380, 30, 12, hidden=True)
    spin(2828, 310, 380, 12)
    button(4001, 320, 380, 50, 12, hidden=True)
    for u in range(3):
        edit(4010 + u, 380 + 40 * u, 380, 30, 12, hidden=True)
        spin(4013 + u, 410 + 40 * u, 380, 12)
    button(2825, 140, 10, 24, 11)
    static(2853, *POLARITY_IND, hidden=True)
    edit(2806, 540, 380, 30, 12, hidden=True)
    spin(2848, 570, 380, 12)
    edit(2807, 580, 380, 30, 12, hidden=True)
    spin(2849, 610, 380, 12)
    # Delay links, speaker map, units.
    button(2819, 13, 144, 32, 14)
    button(2933, 100, 144, 27, 14)
    for k, (x, y) in SPEAKERS.items():
        button(4600 + k, x, y, 11, 11)
        fx, fy = SUB_FIELDS.get(k, (x + 10, y + 1))
        edit(61448 + k, fx, fy, SPEAKER_FIELD_W, SPEAKER_FIELD_H)
        spin(61475 + k, fx + SPEAKER_FIELD_W, fy, SPEAKER_FIELD_H)
    for u, x in ((1, 18), (0, 75), (2, 131)):
        button(61500 + u, x, 326, 40, 12, ("Ms", "Cm", "Inch")[u])
    button(5689, 640, 380, 40, 12, hidden=True)
    button(5688, 690, 380, 40, 12, hidden=True, disabled=True)
    static(2883, 740, 380, 40, 12, "CH1", hidden=True)
    for s in range(6):
        static(5080 + s, 790 + 10 * s, 380, 8, 8, hidden=True)
    return rows


def write_template(rc):
    rows = controls()
    assert len(rows) == 401, len(rows)
    assert len({cid for cid, _ in rows}) == 401
    rc.write("\n136 DIALOGEX 0, 0, 1037, 460\n")
    # Not clipping its children: the edits draw their text on the page's background, which
    # the page paints under an edit whose text changes before the edit draws again.
    rc.write('STYLE DS_SETFONT | DS_CONTROL | WS_CHILD\nFONT 7, "Arial"\nBEGIN\n')
    for _, line in rows:
        rc.write(f"    {line}\n")
    rc.write("END\n")


def px(x, y):
    return round(x * FX), round(y * FY)


def font(lang):
    return app.FONT_CN if lang == "cn" else app.FONT_EN_REGULAR


def text_at(cmd, lang, x, y, text, size=11, colour=INK, gravity="northwest"):
    cmd += ["-gravity", gravity, "-fill", colour, "-font", font(lang), "-pointsize", str(size),
            "-annotate", f"+{x}+{y}", text, "-gravity", "northwest"]


def background_cmd(out, lang):
    cn = lang == "cn"
    t = (lambda c, e: c if cn else e)
    cmd = ["-size", f"{PAGE_W}x{PAGE_H}", f"xc:{PAGE_BACK}"]
    # Left column panels: level, filters, speaker map, buttons.
    for (x0, y0, x1, y1) in ((6, 4, 182, 132), (6, 138, 182, 340), (6, 346, 182, 372)):
        a, b = px(x0, y0)
        c, d = px(x1, y1)
        cmd += ["-fill", PANEL, "-stroke", PANEL_EDGE, "-draw", f"roundrectangle {a},{b} {c},{d} 5,5", "-stroke", "none"]
    # Band area panel behind the rows.
    a, b = px(184, 214)
    c, d = px(band_x(BAND_COUNT - 1) + BAND_EDIT_W + 1, 376)
    cmd += ["-fill", PANEL, "-stroke", PANEL_EDGE, "-draw", f"roundrectangle {a},{b} {c},{d} 5,5", "-stroke", "none"]
    # Labels of the left column.
    x, y = px(14, 12)
    text_at(cmd, lang, x, y, t("输出电平", "Level"), 11)
    x, y = px(HPF_X, 62)
    text_at(cmd, lang, x, y, t("高通", "High pass"), 11)
    x, y = px(107, 62)
    text_at(cmd, lang, x, y, t("低通", "Low pass"), 11)
    x, y = px(50, 160)
    text_at(cmd, lang, x, y, t("扬声器位置", "Speaker positions"), 11)
    # The band rows' captions, right-aligned before the first column (the bypass caption
    # before the first bypass button, which stands further in).
    for row_y, (tcn, ten), dx, size_en in ((BAND_FREQ_Y, ("频率", "Freq"), 0, 9), (BAND_Q_Y, ("Q值", "Q"), 0, 9),
                                           (BAND_GAIN_Y, ("增益", "Gain"), 0, 9),
                                           (BAND_BYPASS_Y, ("直通", "Bypass"), 4, 8)):
        x, y = px(band_x(0) + dx, row_y)
        text_at(cmd, lang, PAGE_W - x + 1, y - 1, t(tcn, ten), 9 if cn else size_en, INK_DIM, "northeast")
    x, y = px(band_x(0) + 3, BAND_SLIDER_Y)
    for dy, label in ((0, "+12"), (38, "0"), (76, "-12")):
        text_at(cmd, lang, PAGE_W - x + 1, y + round(dy * FY) - 2, label, 9, INK_DIM, "northeast")
    return cmd + ["-type", "TrueColor"] + app.picture_out(out)


# The phase panel (template 1137 of 542 x 239 units): its background of each language, a
# horizontal slider channel and the two thumbs of its sliders.
PHASE_W, PHASE_H = round(542 * FX), round(239 * FY)


def phase_back_cmd(out, lang):
    t = (lambda c, e: c if lang == "cn" else e)
    cmd = ["-size", f"{PHASE_W}x{PHASE_H}", f"xc:{PAGE_BACK}"]
    for (x0, y0, x1, y1) in ((8, 30, 120, 120), (150, 30, 530, 200)):
        a, b = px(x0, y0)
        c, d = px(x1, y1)
        cmd += ["-fill", PANEL, "-stroke", PANEL_EDGE, "-draw", f"roundrectangle {a},{b} {c},{d} 5,5", "-stroke", "none"]
    for (x, y), text in (((52, 52), t("相位", "Phase")), ((182, 74), t("启动时间", "Attack")),
                         ((368, 74), t("释放时间", "Release"))):
        a, b = px(x, y)
        text_at(cmd, lang, a, b, text, 11)
    return cmd + ["-type", "TrueColor", f"BMP3:{out}"]


def h_channel_cmd(out, w, h, mid):
    return ["-size", f"{w}x{h}", f"xc:{PANEL}", "-fill", "#1c1f24", "-stroke", "#7a8290",
            "-draw", f"roundrectangle 3,{mid - 2} {w - 4},{mid + 2} 2,2", f"BMP3:{out}"]


def face_cmd(out, w, h, look, text, lang):
    return app.button_cmd(out, w, h, look, text, lang)


def v_channel_cmd(out, w, h, active):
    mid = w // 2
    return ["-size", f"{w}x{h}", f"xc:{PANEL}",
            "-fill", "#1c1f24", "-stroke", app.ACCENT if active else "#7a8290",
            "-draw", f"roundrectangle {mid - 2},3 {mid + 2},{h - 4} 2,2",
            "-stroke", "#9aa3b0", "-draw", f"line 2,{h // 2} {w - 3},{h // 2}",
            f"BMP3:{out}"]


def thumb_cmd(out, w, h, look):
    top, bottom = {"normal": ("#e6e9ef", "#9aa3b0"), "active": ("#ffb060", "#c86400"),
                   "grey": ("#b0b4bc", "#8a8e96")}[look]
    # Corners in the key colour (magenta): the slider draws the thumb through a mask.
    return ["-size", f"{w}x{h}", "xc:#ff00ff", "-fill", f"{bottom}", "-stroke", "#202328",
            "-draw", f"roundrectangle 0,0 {w - 1},{h - 1} 3,3",
            "-stroke", "#ffffff", "-draw", f"line 3,{h // 2} {w - 4},{h // 2}", f"BMP3:{out}"]


def led_cmd(out, w, h, on, hover):
    fill = "#2fbf5a" if on else "#8a8e96"
    edge = app.ACCENT if hover else "#3a404a"
    return ["-size", f"{w}x{h}", f"xc:{PANEL}", "-fill", fill, "-stroke", edge,
            "-draw", f"roundrectangle 1,1 {w - 2},{h - 2} 3,3", f"BMP3:{out}"]


def icon_cmd(out, size, colour, shape, hover):
    edge = app.ACCENT if hover else "#202328"
    cmd = ["-size", f"{size}x{size}", "xc:none", "-fill", colour, "-stroke", edge]
    if shape == "round":
        cmd += ["-draw", f"circle {size // 2},{size // 2} {size // 2},1"]
    else:
        cmd += ["-draw", f"roundrectangle 1,1 {size - 2},{size - 2} 2,2"]
    return cmd + app.png_out("PNG32", out)


# The buttons of the left column: (control, bitmap ids by look, captions cn/en, size).
BUTTON_FACES = [
    # polarity: normal, hover, pressed/checked faces
    ((4380, 4381, 4383, 4384), (4370, 4371, 4373, 4374), ("反相", "Phase"), (48, 18)),
    ((7004, 7003), (359, 360), ("均衡复位", "Reset EQ"), (64, 18)),
    ((7000, 7001, 7002, 7005), (8820, 8821, 8822, 8823), ("直通", "ByPass"), (64, 18)),
    ((744, 745, 746, 747), (740, 741, 742, 743), ("图示均衡", "GEQ"), (64, 18)),
    ((1316, 1317, 1318), (1322, 1323, 1324), ("对联调", "Pair link"), (64, 18)),
    ((1312, 1313, 1314, 1315), (1319, 1320, 1321), ("全联调", "All link"), (64, 18)),
]
LOOK_ORDER = {
    4: ("normal", "hover", "checked", "checkedhover"),
    3: ("normal", "hover", "checked"),
    2: ("normal", "hover"),
}
# The checked faces of the toggles carry the checked look: XP buttons take the checked
# faces first (all-bypass 7002/8822 and graphic mode 746/742 are their checked normals).
CHECKED_FIRST = {7002: "checked", 7001: "hover", 7000: "normal", 7005: "checkedhover",
                 8822: "checked", 8823: "checkedhover", 8820: "normal", 8821: "hover",
                 746: "checked", 747: "checkedhover", 744: "normal", 745: "hover",
                 742: "checked", 743: "checkedhover", 740: "normal", 741: "hover",
                 4383: "checked", 4384: "checkedhover", 4373: "checked", 4374: "checkedhover",
                 1316: "checked", 1318: "normal", 1322: "checked", 1324: "normal",
                 1312: "checked", 1315: "normal", 1319: "checked", 1321: "normal"}

SOURCES = (("光纤", "S/PDIF"), ("高电平", "Hi.Level"), ("蓝牙", "Phone"), ("低电平", "AUX"))


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    convert = shutil.which("convert", path="/usr/bin") or shutil.which("convert")
    jobs = []

    def job(rid, kind, cmd_fn, *args):
        ext = "png" if kind == "PNG" else "bmp"
        path = os.path.join(out_dir, f"out{rid}.{ext}")
        jobs.append((rid, kind, path, cmd_fn(path, *args)))

    job(286, "PNG", background_cmd, "en")
    job(287, "PNG", background_cmd, "cn")
    band = app.units_px(BAND_SLIDER_W, BAND_SLIDER_H)
    job(610, "BITMAP", v_channel_cmd, *band, False)
    job(615, "BITMAP", v_channel_cmd, *band, True)
    job(614, "BITMAP", v_channel_cmd, 22, 100, False)
    job(616, "BITMAP", v_channel_cmd, 22, 100, True)
    job(611, "BITMAP", thumb_cmd, 18, 10, "normal")
    job(613, "BITMAP", thumb_cmd, 18, 10, "active")
    job(612, "BITMAP", thumb_cmd, 18, 10, "grey")
    # Bypass: lit while the band works, grey while it has no effect (checked).
    job(8830, "BITMAP", led_cmd, 20, 14, True, False)
    job(8831, "BITMAP", led_cmd, 20, 14, True, True)
    job(8832, "BITMAP", led_cmd, 20, 14, False, False)
    job(8833, "BITMAP", led_cmd, 20, 14, False, True)
    job(701, "BITMAP", app.drop_cmd, 86, 18, False)
    job(702, "BITMAP", app.drop_cmd, 86, 18, True)
    job(870, "BITMAP", app.drop_cmd, 62, 16, False)
    job(872, "BITMAP", app.drop_cmd, 62, 16, True)
    level = app.units_px(*LEVEL_SLIDER[2:])
    job(281, "BITMAP", v_channel_cmd, *level, False)
    job(1307, "BITMAP", v_channel_cmd, *level, True)
    job(283, "BITMAP", v_channel_cmd, *level, True)
    job(282, "BITMAP", thumb_cmd, 16, 8, "active")
    # The polarity indicator (never shown) and the phase panel's release slider share 1175:
    # it is the release slider's track.
    phase = app.units_px(PHASE_SLIDER_W, PHASE_SLIDER_H)
    job(1175, "BITMAP", h_channel_cmd, *phase, 71)
    job(1178, "BITMAP", thumb_cmd, 10, 10, "normal")
    job(1179, "BITMAP", thumb_cmd, 10, 10, "active")
    job(1173, "BITMAP", phase_back_cmd, "cn")
    job(1174, "BITMAP", phase_back_cmd, "en")
    # The attack slider's thumb stands 61 pixels down (its top margin): the track runs there.
    job(1205, "BITMAP", h_channel_cmd, *phase, 71)
    job(1177, "BITMAP", thumb_cmd, 12, 20, "normal")
    job(1206, "BITMAP", thumb_cmd, 12, 20, "active")
    job(1361, "BITMAP", led_cmd, 50, 16, False, False)
    job(1362, "BITMAP", led_cmd, 50, 16, False, True)
    job(1363, "BITMAP", led_cmd, 50, 16, True, False)
    for ids_cn, ids_en, (tcn, ten), (w, h) in BUTTON_FACES:
        for ids, lang, text in ((ids_cn, "cn", tcn), (ids_en, "en", ten)):
            for rid, look in zip(ids, LOOK_ORDER[len(ids)]):
                job(rid, "BITMAP", face_cmd, w, h, CHECKED_FIRST.get(rid, look), text, lang)
    job(797, "BITMAP", face_cmd, 76, 12, "normal", "PEQ", "en")
    job(796, "BITMAP", face_cmd, 76, 12, "normal", "图示均衡", "cn")
    for s, (tcn, ten) in enumerate(SOURCES):
        job(452 + s, "BITMAP", face_cmd, 60, 16, "normal", ten, "en")
        job(459 + s, "BITMAP", face_cmd, 60, 16, "normal", tcn, "cn")
    # Speaker-position icons: tweeters small and round, woofers square, full range wide.
    icons = {7100: ("#4aa3df", "round"), 7103: ("#6cc070", "round"), 7106: ("#d9822b", "square"),
             7110: ("#4aa3df", "round"), 7113: ("#6cc070", "round"), 7116: ("#d9822b", "square"),
             7120: ("#4aa3df", "round"), 7123: ("#9b6cd0", "square"),
             582: ("#c0392b", "square"), 585: ("#c0392b", "square"), 588: ("#c0392b", "square")}
    for base, (colour, shape) in icons.items():
        job(base, "PNG", icon_cmd, 14, colour, shape, False)
        job(base + 1, "PNG", icon_cmd, 14, colour, shape, True)
        job(base + 2, "PNG", icon_cmd, 14, "#ffb060", shape, True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(lambda j: subprocess.run([convert] + j[3], check=True), jobs))
    app.remove_steps(jobs)

    with open(os.path.join(out_dir, "OutputPageSkins.rc"), "w", encoding="utf-8") as rc:
        rc.write("// Written by tools/gen_output_page.py; do not edit.\n")
        for rid, kind, path, _ in sorted(jobs, key=lambda j: (j[1], j[0])):
            rc.write(f'{rid} {kind} "{path}"\n')
        write_template(rc)


if __name__ == "__main__":
    main()
