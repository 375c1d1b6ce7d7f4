#!/usr/bin/env python3
"""Writes the templates of the output strip (110), the delay choice strip (103) and the
left/right link question (369), and draws the strips' pictures that no other generator
draws: strip backgrounds, channel titles, speaker buttons, route toggles, link badges and
the choice strip's backgrounds and buttons. Pictures that the view or the input pages
already draw (on/off faces 526..530, the choice buttons 4320..4338, the Link and Reset
faces of the top bar) are shared, as their ids are.

usage: gen_strips.py OUT_DIR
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

STRIP_W, STRIP_H = 103, 96
STRIP_TOP, STRIP_BOTTOM = "#2a2f37", "#181b20"
# The speaker button takes the size of its face: the longest caption, "前置左中高频" or
# "FL-Midrange" in "Arial" 14 pixels, with a margin on each side, and room of 2 pixels
# between its 14-pixel line and the edges, which Chinese glyphs fill down to the line's
# bottom (while the button is disabled its text stands 3 pixels lower, still inside).
SPEAKER_FACE_W, SPEAKER_FACE_H = 92, 20
# The baseline of the strip's "Source" label, below the speaker button.
SOURCE_LABEL_BASELINE = 56

# Route toggles k = 1..16: control, A (off), B (hover), C (on), D (on, hover).
ROUTES = [
    (2819, 1060, 1059, 1061, 1117), (2820, 1063, 1062, 1064, 1118), (2821, 1066, 1065, 1067, 1119),
    (2822, 1069, 1068, 1070, 1120), (2823, 1072, 1071, 1073, 1121), (2824, 1075, 1074, 1076, 1122),
    (2831, 1088, 1077, 1078, 1123), (2832, 1080, 1079, 1081, 1124), (2833, 1047, 1048, 1049, 1109),
    (2834, 1051, 1050, 1052, 1110), (2835, 1054, 1053, 1055, 1111), (2836, 1057, 1056, 1058, 1112),
    (2837, 1090, 1089, 1091, 1115), (2838, 1093, 1092, 1094, 1116), (2839, 1083, 1082, 1084, 1113),
    (2840, 1086, 1085, 1087, 1114),
]
BADGES_CN = list(range(1020, 1028)) + list(range(1101, 1105))
BADGES_EN = list(range(1028, 1036)) + list(range(1105, 1109))


def strip_template():
    rows = [
        'PUSHBUTTON "", 2636, 1, 1, 45, 8',
        'PUSHBUTTON "", 2847, 1, 16, 45, 10',
        'PUSHBUTTON "", 1001, 2, 50, 27, 10',
        'PUSHBUTTON "", 2830, 51, 107, 21, 10, NOT WS_VISIBLE | WS_DISABLED',
    ]
    places = {2819: (44, 38), 2820: (56, 38), 2821: (68, 38), 2822: (43, 52), 2823: (56, 52), 2824: (68, 52),
              2831: (75, 160), 2832: (87, 160)}
    for k, (cid, *_ids) in enumerate(ROUTES):
        if cid in places:
            x, y = places[cid]
        else:
            x, y = (83 if cid in (2836, 2840) else 81), (135 if cid <= 2836 else 148)
        extra = "" if k < 6 else ", NOT WS_VISIBLE | WS_DISABLED"
        rows.append(f'PUSHBUTTON "", {cid}, {x}, {y}, 11, 7{extra}')
    # The channel button, the on/off button and the toggles are made at their faces' pixel
    # sizes (56x12, 34x15, 14x11 in the face's units of 5x12 pixels per 4x8), so that
    # their first paint has no resize to do.
    # A narrow 8-point face puts the on/off button (y 50) below the source name painted at
    # y 56 and keeps the third column of toggles and the second row inside the strip.
    out = "\n110 DIALOGEX 0, 0, 98, 173\nSTYLE DS_SETFONT | DS_CONTROL | WS_CHILD | WS_CLIPSIBLINGS\nFONT 8, \"Arial Narrow\"\nBEGIN\n"
    return out + "".join(f"    {r}\n" for r in rows) + "END\n"


def choice_template():
    rows = [
        'PUSHBUTTON "", 2851, 4, 100, 42, 12',
        'PUSHBUTTON "", 2824, 4, 116, 42, 12',
        'PUSHBUTTON "", 2823, 4, 132, 42, 12, NOT WS_VISIBLE | WS_DISABLED',
        'PUSHBUTTON "", 2819, 4, 20, 42, 14',
        'PUSHBUTTON "", 2820, 4, 40, 42, 14',
        'PUSHBUTTON "", 2821, 4, 60, 42, 14',
    ]
    out = "\n103 DIALOGEX 0, 0, 51, 149\nSTYLE DS_SETFONT | DS_CONTROL | WS_CHILD | WS_CLIPSIBLINGS\nFONT 7, \"Arial\"\nBEGIN\n"
    return out + "".join(f"    {r}\n" for r in rows) + "END\n"


def link_template():
    return ('\n369 DIALOGEX 0, 0, 183, 78\n'
            'STYLE DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU\n'
            'CAPTION "L/R Link"\nFONT 9, "Arial"\nBEGIN\n'
            '    LTEXT "Need to synchronize the data transfer, \\nplease select sync mode", 2754, 12, 8, 160, 20\n'
            '    AUTORADIOBUTTON "Copy from left to right ", 2251, 20, 32, 140, 10, WS_GROUP | WS_TABSTOP\n'
            '    AUTORADIOBUTTON "Copy from right to left", 2252, 20, 44, 140, 10\n'
            '    DEFPUSHBUTTON "OK", 1, 38, 58, 50, 14, WS_GROUP\n'
            '    PUSHBUTTON "Cancel", 2, 96, 58, 50, 14\n'
            'END\n')


def strip_back_cmd(out, lang):
    cn = lang == "cn"
    font = app.FONT_CN if cn else app.FONT_EN_REGULAR
    return ["-size", f"{STRIP_W}x{STRIP_H}", f"gradient:{STRIP_TOP}-{STRIP_BOTTOM}",
            "-fill", "none", "-stroke", "#3d434e", "-draw", f"rectangle 0,0 {STRIP_W - 1},{STRIP_H - 1}",
            "-stroke", "none", "-fill", "#d7dbe2", "-draw", "rectangle 1,54 52,69",
            "-fill", app.TEXT_DIM, "-font", font, "-pointsize", "9",
            "-annotate", f"+57+{SOURCE_LABEL_BASELINE}", "输入" if cn else "Source", f"BMP3:{out}"]


def face_cmd(out, w, h, look, text, lang="en"):
    return app.button_cmd(out, w, h, look, text, lang)


def plain_cmd(out, w, h, top, bottom, edge):
    return ["-size", f"{w}x{h}", f"gradient:{top}-{bottom}", "-fill", "none", "-stroke", edge,
            "-draw", f"roundrectangle 0,0 {w - 1},{h - 1} 3,3", f"BMP3:{out}"]


def toggle_cmd(out, k, on, hover):
    fill = "#2fbf5a" if on else "#4a505b"
    edge = app.ACCENT if hover else "#202328"
    return ["-size", "14x11", f"xc:{STRIP_TOP}", "-fill", fill, "-stroke", edge,
            "-draw", "roundrectangle 0,0 13,10 2,2", "-stroke", "none", "-fill", "#ffffff",
            "-font", app.FONT_EN, "-pointsize", "8", "-gravity", "center", "-annotate", "+0+0", str(k),
            f"BMP3:{out}"]


def badge_cmd(out, text, lang, checked):
    look = "checked" if checked else "normal"
    return app.button_cmd(out, 26, 12, look, text, lang)


def choice_back_cmd(out, lang):
    cn = lang == "cn"
    return ["-size", "64x186", f"gradient:{STRIP_TOP}-{STRIP_BOTTOM}", "-fill", app.TEXT,
            "-font", app.FONT_CN if cn else app.FONT_EN_REGULAR, "-pointsize", "10",
            "-gravity", "north", "-annotate", "+0+6", "延时单位" if cn else "Unit duration", f"BMP3:{out}"]


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    convert = shutil.which("convert", path="/usr/bin") or shutil.which("convert")
    jobs = []

    def job(rid, cmd_fn, *args):
        path = os.path.join(out_dir, f"strip{rid}.bmp")
        jobs.append((rid, path, cmd_fn(path, *args)))

    job(1151, strip_back_cmd, "cn")
    job(1152, strip_back_cmd, "en")
    for i in range(12):
        text = f"CH{i + 1}"
        job(818 + 3 * i, face_cmd, 56, 12, "normal", text)
        job(817 + 3 * i, face_cmd, 56, 12, "hover", text)
        job(819 + 3 * i, face_cmd, 56, 12, "checked", text)
    job(594, plain_cmd, SPEAKER_FACE_W, SPEAKER_FACE_H, "#3a404a", "#262a31", "#5a6372")
    job(595, plain_cmd, SPEAKER_FACE_W, SPEAKER_FACE_H, "#4a525e", "#30353e", app.ACCENT)
    job(596, plain_cmd, SPEAKER_FACE_W, SPEAKER_FACE_H, "#2f8f4a", "#1d5e30", "#6fd08a")
    job(641, plain_cmd, SPEAKER_FACE_W, SPEAKER_FACE_H, "#30343b", "#30343b", "#3d434e")
    for k, (_cid, a, b, c, d) in enumerate(ROUTES, start=1):
        job(a, toggle_cmd, k, False, False)
        job(b, toggle_cmd, k, False, True)
        job(c, toggle_cmd, k, True, False)
        job(d, toggle_cmd, k, True, True)
    job(1018, badge_cmd, "联", "cn", False)
    job(1019, badge_cmd, "Lk", "en", False)
    for g in range(12):
        job(BADGES_CN[g], badge_cmd, f"联{g + 1}", "cn", True)
        job(BADGES_EN[g], badge_cmd, f"L{g + 1}", "en", True)
    job(873, choice_back_cmd, "cn")
    job(1005, choice_back_cmd, "en")
    # Choice strip faces the top bar does not draw: Link pressed/checked, Lock Output.
    job(1140, face_cmd, 52, 16, "pressed", "联调", "cn")
    job(1141, face_cmd, 52, 16, "checkedhover", "联调", "cn")
    job(1144, face_cmd, 52, 16, "pressed", "Link")
    job(1145, face_cmd, 52, 16, "checkedhover", "Link")
    job(1156, face_cmd, 52, 16, "pressed", "锁定", "cn")
    job(1159, face_cmd, 52, 16, "pressed", "Lock")

    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        list(pool.map(lambda j: subprocess.run([convert] + j[2], check=True), jobs))

    with open(os.path.join(out_dir, "StripSkins.rc"), "w", encoding="utf-8") as rc:
        rc.write("// Written by tools/gen_strips.py; do not edit.\n")
        for rid, path, _ in sorted(jobs):
            rc.write(f'{rid} BITMAP "{path}"\n')
        rc.write(strip_template())
        rc.write(choice_template())
        rc.write(link_template())


if __name__ == "__main__":
    main()
