#!/usr/bin/env python3
"""Draws the skins of the input-mix page and the gain strip (backgrounds with their
labels, sliders, thumbs and buttons) and writes the resource script that lists them,
together with the two dialog templates (965, the input-mix page; 737, the gain strip).

usage: gen_input_skins.py OUT_DIR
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

# Both templates use Arial 7, whose dialog unit is 1.25 pixels each way at 96 dpi.
PX = 1.25

PAGE_W, PAGE_H = 1280, 568
NAMES_EN = ["Hi.Level1", "Hi.Level2", "Hi.Level3", "Hi.Level4", "Hi.Level5", "Hi.Level6"]
NAMES_CN = ["高电平1", "高电平2", "高电平3", "高电平4", "高电平5", "高电平6"]

# Ids per source: edit, spin, slider, minus, plus, twin slider, label, spare button.
IDS = [
    (3300, 2838, 2837, 2882, 2898, 2930, 2912, 2819), (3301, 2840, 2839, 2883, 2899, 2931, 2915, 2821),
    (3302, 2842, 2841, 2884, 2900, 2932, 2916, 2823), (3303, 2844, 2843, 2885, 2901, 2933, 2917, 2825),
    (3304, 2846, 2845, 2886, 2902, 2934, 2918, 2827), (3305, 2848, 2847, 2887, 2903, 2935, 2919, 2829),
    (3306, 2850, 2849, 2888, 2904, 2936, 2920, 2831), (3307, 2852, 2851, 2889, 2905, 2937, 2921, 2833),
    (3308, 2854, 2853, 2890, 2906, 2938, 2922, 2835), (3309, 2856, 2855, 2891, 2907, 2939, 2923, 2857),
    (3310, 2859, 2858, 2892, 2908, 2940, 2924, 2861), (3311, 2863, 2862, 2893, 2909, 2941, 2925, 2865),
    (3312, 2867, 2866, 2894, 2910, 2942, 2926, 2869), (3313, 2871, 2870, 2895, 2911, 2943, 2927, 2873),
    (3314, 2875, 2874, 2896, 2913, 2944, 2928, 2877), (3315, 2879, 2878, 2897, 2914, 2945, 2929, 2881),
]
# Dialog-unit places of the rows that can be seen: edit, minus, slider, plus (x, y each).
ROWS = [
    ((108, 171), (167, 168), (202, 167), (450, 168)), ((616, 171), (667, 168), (703, 167), (952, 168)),
    ((108, 249), (167, 246), (202, 245), (450, 246)), ((616, 249), (667, 246), (703, 245), (952, 246)),
    ((108, 326), (167, 323), (202, 322), (450, 323)), ((616, 326), (667, 323), (703, 322), (952, 323)),
    ((108, 410), (167, 410), (193, 409), (450, 410)), ((616, 410), (667, 410), (693, 409), (952, 410)),
]
EDIT_W, EDIT_H, BTN_W, BTN_H = 31, 10, 13, 12
# The level sliders' channels in dialog units, by source (as the page picks them: sources
# 1-8, 9-12, 13-14, 15-16), and the twin slider's: each slider is as large as its channel,
# which is drawn at that size, so that the thumb travels the length the layout gives it.
SLIDER_UNITS = {1182: (230, 19), 1311: (230, 19), 1183: (240, 19), 1184: (267, 16), 1185: (240, 19),
                1277: (267, 16)}
TWIN_CHANNEL = 1277


def source_channel(k):
    """The channel of source k + 1."""
    return 1182 if k < 8 else 1183 if k < 12 else 1184 if k < 14 else 1185

ACCENT = app.ACCENT


def px(v):
    return int(round(v * PX))


def mix_background_cmd(out, lang):
    cn = lang == "cn"
    font = app.FONT_CN if cn else app.FONT_EN
    names = NAMES_CN if cn else NAMES_EN
    cmd = ["-size", f"{PAGE_W}x{PAGE_H}", f"xc:{app.PAGE_AREA}",
           "-fill", "#2c3139", "-font", font, "-pointsize", "20",
           "-annotate", "+40+60", "输入混音" if cn else "Input Mix",
           "-fill", "#6a7280", "-font", app.FONT_CN if cn else app.FONT_EN_REGULAR, "-pointsize", "13",
           "-annotate", "+40+86", "当前输出通道的高电平输入混合电平 (0 - 100)" if cn else
           "Levels of the Hi.Level inputs mixed into the current output (0 - 100)",
           "-fill", ACCENT, "-draw", "rectangle 40,98 200,100"]
    for k in range(6):
        (ex, ey), _, _, (plx, _) = ROWS[k]
        x0, y0 = px(ex) - 96, px(ey) - 20
        x1, y1 = px(plx + BTN_W) + 10, px(ey + EDIT_H) + 18
        cmd += ["-fill", "#1c1f24", "-stroke", "#3a404a",
                "-draw", f"roundrectangle {x0},{y0} {x1},{y1} 6,6", "-stroke", "none",
                "-fill", app.TEXT, "-font", font, "-pointsize", "14",
                "-annotate", f"+{x0 + 10}+{px(ey) + 10}", names[k],
                # the field under the level edit
                "-fill", "#f4f6fa", "-draw",
                f"rectangle {px(ex) - 2},{px(ey) - 3} {px(ex + EDIT_W) + 1},{px(ey + EDIT_H) + 2}"]
    return cmd + ["-type", "TrueColor", f"BMP3:{out}"]


def step_button_cmd(out, w, h, sign, look):
    top, bottom, border, ink = app.LOOKS[look]
    cmd = ["-size", f"{w}x{h}", f"gradient:{top}-{bottom}", "-fill", "none", "-stroke", border,
           "-draw", f"roundrectangle 0,0 {w - 1},{h - 1} 4,4", "-stroke", ink, "-strokewidth", "2",
           "-draw", f"line 6,{h // 2} {w - 7},{h // 2}"]
    if sign == "+":
        cmd += ["-draw", f"line {w // 2},6 {w // 2},{h - 7}"]
    return cmd + [f"BMP3:{out}"]


def gain_background_cmd(out, lang):
    cn = lang == "cn"
    w, h = GAIN_W, GAIN_H
    return ["-size", f"{w}x{h}", f"gradient:{app.BAR_TOP}-{app.BAR_BOTTOM}",
            "-fill", "#16181c", "-stroke", "#3a404a", "-draw", f"roundrectangle 0,0 {w - 1},{h - 1} 4,4",
            "-stroke", "none", "-fill", app.TEXT_DIM, "-font", app.FONT_CN if cn else app.FONT_EN,
            "-pointsize", "12" if cn else "11.5", "-gravity", "west", "-annotate", "+8+0",
            "主音量" if cn else "Main Volume", "-gravity", "northwest",
            "-fill", "#f4f6fa", "-draw",
            f"rectangle {GAIN_EDIT[0] - 1},{GAIN_EDIT[1] - 1} {GAIN_EDIT[0] + GAIN_EDIT[2]},{GAIN_EDIT[1] + GAIN_EDIT[3]}",
            "-type", "TrueColor", f"BMP3:{out}"]


def mute_cmd(out, w, h, look):
    muted = look == "checked"
    bg = "#b3261e" if muted else ("#4a5260" if look == "hover" else "#2b3038")
    cmd = ["-size", f"{w}x{h}", f"xc:{bg}", "-fill", "none", "-stroke", "#5a6372",
           "-draw", f"rectangle 0,0 {w - 1},{h - 1}", "-stroke", "none", "-fill", app.TEXT,
           "-draw", f"polygon 5,{h // 2 - 3} 9,{h // 2 - 3} 14,{h // 2 - 7} 14,{h // 2 + 7} 9,{h // 2 + 3} 5,{h // 2 + 3}"]
    if muted:
        cmd += ["-stroke", app.TEXT, "-strokewidth", "1.6", "-draw", f"line 16,{h // 2 - 4} {w - 4},{h // 2 + 4}",
                "-draw", f"line 16,{h // 2 + 4} {w - 4},{h // 2 - 4}"]
    else:
        cmd += ["-fill", "none", "-stroke", app.TEXT, "-strokewidth", "1.4",
                "-draw", f"arc 10,{h // 2 - 6} 20,{h // 2 + 6} -60,60"]
    return cmd + [f"BMP3:{out}"]


# The gain strip in pixels (it is placed at 308 x 26): slider, edit, mute button.
GAIN_W, GAIN_H = 308, 26
GAIN_SLIDER = (88, 2, 146, 22)
GAIN_EDIT = (238, 4, 40, 18)
GAIN_MUTE = (282, 2, 24, 22)


def write_mix_template(rc):
    rc.write("\n965 DIALOGEX 0, 0, 995, 460\n")
    # No clipping of the children: the level edits are transparent, so the page must paint
    # under them when their text changes.
    rc.write('STYLE DS_SETFONT | DS_CONTROL | WS_CHILD\nFONT 7, "Arial"\nBEGIN\n')
    for k, (edit, spin, slider, minus, plus, twin, label, spare) in enumerate(IDS):
        if k < len(ROWS):
            (ex, ey), (mx, my), (sx, sy), (plx, ply) = ROWS[k]
        else:  # parked out of sight in the lower part of the page
            ex, ey = 20 + (k - 8) * 40, 440
            mx, my, sx, sy, plx, ply = ex, ey, ex, ey, ex, ey
        hidden = "" if k < 6 else " | NOT WS_VISIBLE" + (" | WS_DISABLED" if k < 8 else "")
        scroll = " | ES_AUTOHSCROLL" if k > 0 else ""
        rc.write(f"    EDITTEXT {edit}, {ex}, {ey}, {EDIT_W}, {EDIT_H}, ES_CENTER | NOT WS_BORDER{scroll}{hidden}\n")
        rc.write(f'    CONTROL "", {spin}, "msctls_updown32", UDS_ARROWKEYS | NOT WS_VISIBLE, {ex + EDIT_W}, {ey}, 8, {EDIT_H}\n')
        sw, sh = SLIDER_UNITS[source_channel(k)]
        rc.write(f'    CONTROL "", {slider}, "Static", SS_NOTIFY{hidden}, {sx}, {sy}, {sw}, {sh}\n')
        rc.write(f'    PUSHBUTTON "", {minus}, {mx}, {my}, {BTN_W}, {BTN_H}{hidden.replace(" |", ",", 1) if hidden else ""}\n')
        rc.write(f'    PUSHBUTTON "", {plus}, {plx}, {ply}, {BTN_W}, {BTN_H}{hidden.replace(" |", ",", 1) if hidden else ""}\n')
        tw, th = SLIDER_UNITS[TWIN_CHANNEL]
        rc.write(f'    CONTROL "", {twin}, "Static", SS_NOTIFY | NOT WS_VISIBLE, {sx}, {sy}, {tw}, {th}\n')
        rc.write(f'    LTEXT "", {label}, {ex}, {ey}, {EDIT_W}, {EDIT_H}, NOT WS_VISIBLE\n')
        rc.write(f'    PUSHBUTTON "", {spare}, {10 + k * 12}, 450, 10, 8, NOT WS_VISIBLE\n')
    rc.write('    DEFPUSHBUTTON "OK", 1, 900, 440, 40, 12, NOT WS_VISIBLE | WS_DISABLED\n')
    rc.write('    PUSHBUTTON "Cancel", 2, 945, 440, 40, 12, NOT WS_VISIBLE | WS_DISABLED\n')
    rc.write("END\n")


def units(rect):
    x, y, w, h = rect
    return round(x / PX), round(y / PX), max(1, round(w / PX)), max(1, round(h / PX))


def dlu(rect):
    return ", ".join(str(v) for v in units(rect))


GAIN_SLIDER_UNITS = units(GAIN_SLIDER)


def write_gain_template(rc):
    rc.write("\n737 DIALOGEX 0, 0, 472, 46\n")
    rc.write('STYLE DS_SETFONT | DS_CONTROL | WS_CHILD\nFONT 7, "Arial"\nBEGIN\n')
    rc.write(f'    CONTROL "", 2816, "Static", SS_NOTIFY, {dlu(GAIN_SLIDER)}\n')
    rc.write(f"    EDITTEXT 2812, {dlu(GAIN_EDIT)}, ES_CENTER | ES_AUTOHSCROLL | NOT WS_BORDER\n")
    rc.write(f'    PUSHBUTTON "", 2819, {dlu(GAIN_MUTE)}\n')
    rc.write(f'    CONTROL "", 2814, "msctls_updown32", UDS_ARROWKEYS | NOT WS_VISIBLE | WS_DISABLED, {dlu((278, 4, 10, 18))}\n')
    rc.write(f'    PUSHBUTTON "", 2817, {dlu((0, 30, 14, 14))}, NOT WS_VISIBLE | WS_DISABLED\n')
    rc.write(f'    PUSHBUTTON "", 2818, {dlu((16, 30, 14, 14))}, NOT WS_VISIBLE | WS_DISABLED\n')
    rc.write(f'    PUSHBUTTON "", 2815, {dlu((32, 30, 60, 20))}, NOT WS_VISIBLE | WS_DISABLED\n')
    rc.write(f'    PUSHBUTTON "", 2825, {dlu((96, 30, 14, 14))}, NOT WS_VISIBLE\n')
    rc.write("END\n")


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    convert = shutil.which("convert", path="/usr/bin") or shutil.which("convert")
    jobs = []

    def bmp(bid, cmd_fn, *args):
        path = os.path.join(out_dir, f"input{bid}.bmp")
        jobs.append((bid, path, cmd_fn(path, *args)))

    bmp(1282, mix_background_cmd, "cn")
    bmp(1285, mix_background_cmd, "en")
    for bid, units in SLIDER_UNITS.items():
        bmp(bid, app.slider_channel_cmd, *app.units_px(*units), bid == 1311)
    bmp(1305, app.thumb_cmd, 22, 14, False)
    bmp(1306, app.thumb_cmd, 22, 14, True)
    bmp(1278, app.thumb_cmd, 22, 14, False)
    for bid, look in ((1252, "normal"), (1253, "hover"), (1254, "pressed")):
        bmp(bid, step_button_cmd, 24, 24, "-", look)
    for bid, look in ((1249, "normal"), (1250, "hover"), (1251, "pressed")):
        bmp(bid, step_button_cmd, 24, 24, "+", look)
    bmp(739, gain_background_cmd, "cn")
    bmp(1153, gain_background_cmd, "en")
    gain = app.units_px(*GAIN_SLIDER_UNITS[2:])
    bmp(357, app.slider_channel_cmd, *gain, False)
    bmp(1310, app.slider_channel_cmd, *gain, True)
    # 282, the active thumb, is the output page's: one picture for every level slider.
    for bid, look in ((1007, "normal"), (1006, "hover"), (1008, "checked")):
        bmp(bid, mute_cmd, GAIN_MUTE[2], GAIN_MUTE[3], look)
    bmp(1148, app.drop_cmd, 60, 20, False)
    bmp(1147, app.drop_cmd, 60, 20, True)
    for bid, sign, look in ((1208, "+", "normal"), (1209, "+", "hover"), (1211, "-", "normal"), (1212, "-", "hover")):
        bmp(bid, step_button_cmd, 14, 14, sign, look)

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(lambda j: subprocess.run([convert] + j[2], check=True), jobs))

    with open(os.path.join(out_dir, "InputSkins.rc"), "w", encoding="utf-8") as rc:
        rc.write("// Written by tools/gen_input_skins.py; do not edit.\n")
        for rid, path, _ in sorted(jobs):
            rc.write(f'{rid} BITMAP "{path}"\n')
        write_mix_template(rc)
        write_gain_template(rc)


if __name__ == "__main__":
    main()
