#!/usr/bin/env python3
"""Draws the program's skins (BMP, PNG and cursor files) and the resource script
that lists them. Standard library only and deterministic: the same table always
gives the same bytes.

usage: skingen.py SET OUTDIR
  SET    app or gallery (the skin table to draw)
  OUTDIR folder for the pictures and for skins_SET.rc

The app set is the table below plus the SKINS list of every tools/skins_*.py
module, so that each area keeps its own skins in its own file. An entry names its
resource by a symbol of res/resource.h or by its number.
"""
import glob
import importlib.util
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True


class Canvas:
    """An RGBA picture, top row first."""

    def __init__(self, w, h, colour=(0, 0, 0, 255)):
        self.w, self.h = w, h
        self.px = [list(colour) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c) if len(c) == 4 else list(c) + [255]

    def get(self, x, y):
        return self.px[y * self.w + x]

    def fill(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.fill(x0, y0, x1, y0 + 1, c)
        self.fill(x0, y1 - 1, x1, y1, c)
        self.fill(x0, y0, x0 + 1, y1, c)
        self.fill(x1 - 1, y0, x1, y1, c)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        n = max(1, y1 - y0 - 1)
        for y in range(y0, y1):
            t = (y - y0) / n
            c = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
            self.fill(x0, y, x1, y + 1, c)

    def blend_mask(self, mask, mw, mh, x0, y0, c):
        """Paints colour c through an 8-bit coverage mask (a rendered caption)."""
        for y in range(mh):
            for x in range(mw):
                a = mask[y * mw + x]
                if a and 0 <= x0 + x < self.w and 0 <= y0 + y < self.h:
                    old = self.get(x0 + x, y0 + y)
                    self.put(x0 + x, y0 + y, tuple(
                        (old[i] * (255 - a) + c[i] * a) // 255 for i in range(3)) + (255,))

    def caption(self, name, c):
        """Centres a caption from tools/captions."""
        mw, mh, mask = read_pgm(os.path.join(HERE, 'captions', name + '.pgm'))
        self.blend_mask(mask, mw, mh, (self.w - mw) // 2, (self.h - mh) // 2, c)


def read_pgm(path):
    words = []
    with open(path) as f:
        for line in f:
            words.extend(line.split('#', 1)[0].split())
    assert words[0] == 'P2', path
    w, h, top = int(words[1]), int(words[2]), int(words[3])
    data = [int(v) * 255 // top for v in words[4:4 + w * h]]
    return w, h, data


def bmp_bytes(cv):
    """24-bit bottom-up BMP."""
    stride = (cv.w * 3 + 3) & ~3
    rows = []
    for y in range(cv.h - 1, -1, -1):
        row = bytearray()
        for x in range(cv.w):
            r, g, b, _ = cv.get(x, y)
            row += bytes((b, g, r))
        row += b'\0' * (stride - len(row))
        rows.append(bytes(row))
    pixels = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def png_bytes(cv):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    raw = bytearray()
    for y in range(cv.h):
        raw.append(0)
        for x in range(cv.w):
            raw += bytes(cv.get(x, y))
    ihdr = struct.pack('>IIBBBBB', cv.w, cv.h, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def cur_bytes(art, hot):
    """Monochrome 32 x 32 cursor from ASCII art: '#' black outline, the enclosed
    area white, the rest transparent."""
    w = h = 32
    grid = [row.ljust(w, '.')[:w] for row in art] + ['.' * w] * (h - len(art))
    outside = [[False] * w for _ in range(h)]
    todo = [(x, y) for x in range(w) for y in (0, h - 1)] + [(x, y) for y in range(h) for x in (0, w - 1)]
    while todo:
        x, y = todo.pop()
        if 0 <= x < w and 0 <= y < h and not outside[y][x] and grid[y][x] != '#':
            outside[y][x] = True
            todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]

    def bits(pred):
        out = bytearray()
        for y in range(h - 1, -1, -1):
            for byte in range(w // 8):
                v = 0
                for b in range(8):
                    if pred(byte * 8 + b, y):
                        v |= 0x80 >> b
                out.append(v)
        return bytes(out)
    xor = bits(lambda x, y: not outside[y][x] and grid[y][x] != '#')
    andm = bits(lambda x, y: outside[y][x])
    info = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + palette + xor + andm
    head = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', w, h, 2, 0, hot[0], hot[1], len(image), 6 + 16)
    return head + entry + image


HAND = [
    '.....##',
    '....#..#',
    '....#..#',
    '....#..#',
    '....#..#',
    '....#..###',
    '....#..#..###',
    '....#..#..#..##',
    '.##.#..#..#..#.#',
    '#..##........#..#',
    '#...#...........#',
    '.#..............#',
    '..#.............#',
    '..#............#',
    '...#...........#',
    '....#.........#',
    '.....#........#',
    '.....##########',
]


# ---- painters -------------------------------------------------------------

def face(w, h, top, bottom, border, caption=None, ink=(255, 255, 255), mark=None):
    """A button face: gradient, one-pixel border and an optional painted caption.
    The pixel at (3, 3) carries the face's own colour `mark` (the tests read it to
    tell faces apart)."""
    def paint():
        cv = Canvas(w, h)
        cv.vgradient(0, 0, w, h, top, bottom)
        cv.frame(0, 0, w, h, border)
        cv.fill(2, 2, 5, 5, mark or top)
        if caption:
            cv.caption(caption, ink)
        return cv
    return paint


def v_channel(w, h, groove, fill=None):
    def paint():
        cv = Canvas(w, h, (40, 44, 52, 255))
        cx = w // 2
        cv.fill(cx - 2, 4, cx + 2, h - 4, groove)
        if fill:
            cv.fill(cx - 2, 4, cx + 2, h - 4, fill)
        for y in range(8, h - 8, 10):
            cv.fill(2, y, 5, y + 1, (120, 124, 132))
            cv.fill(w - 5, y, w - 2, y + 1, (120, 124, 132))
        return cv
    return paint


def h_channel(w, h, groove, fill=None):
    def paint():
        cv = Canvas(w, h, (40, 44, 52, 255))
        cy = h // 2
        cv.fill(4, cy - 2, w - 4, cy + 2, fill or groove)
        for x in range(8, w - 8, 10):
            cv.fill(x, 2, x + 1, 5, (120, 124, 132))
        return cv
    return paint


def thumb(w, h, body, key=(255, 0, 255)):
    """A thumb with key-coloured corners (drawn through a mask)."""
    def paint():
        cv = Canvas(w, h, key + (255,))
        cv.vgradient(1, 1, w - 1, h - 1, tuple(min(255, c + 50) for c in body), body)
        cv.frame(1, 1, w - 1, h - 1, (20, 20, 20))
        horizontal = w > h
        if horizontal:
            cv.fill(3, h // 2, w - 3, h // 2 + 1, (250, 250, 250))
        else:
            cv.fill(w // 2, 3, w // 2 + 1, h - 3, (250, 250, 250))
        return cv
    return paint


def png_badge(w, h):
    """A half-transparent round badge, to check the PNG path."""
    def paint():
        cv = Canvas(w, h, (0, 0, 0, 0))
        r = min(w, h) / 2 - 1
        for y in range(h):
            for x in range(w):
                d = ((x + 0.5 - w / 2) ** 2 + (y + 0.5 - h / 2) ** 2) ** 0.5
                if d <= r:
                    cv.put(x, y, (30, 140, 220, 200))
        return cv
    return paint


def png_face(w, h, colour):
    """A rounded face of one colour with fully transparent corners (PNG button tests)."""
    def paint():
        cv = Canvas(w, h, (0, 0, 0, 0))
        r = min(w, h) / 2
        for y in range(h):
            for x in range(w):
                if ((x + 0.5 - w / 2) ** 2 + (y + 0.5 - h / 2) ** 2) ** 0.5 <= r:
                    cv.put(x, y, colour + (255,))
        return cv
    return paint


# ---- tables ---------------------------------------------------------------
# (resource name, kind, width, height, painter); kind is BITMAP, PNG or CURSOR.

APP = [
    ('IDC_HAND_CURSOR', 'CURSOR', 32, 32, None),
]

BW, BH = 96, 28
GALLERY = [
    ('IDB_GAL_BTN_NORMAL', 'BITMAP', BW, BH, face(BW, BH, (70, 80, 100), (50, 58, 74), (20, 20, 30), mark=(10, 20, 200))),
    ('IDB_GAL_BTN_HOVER', 'BITMAP', BW, BH, face(BW, BH, (90, 110, 140), (64, 80, 104), (20, 20, 30), mark=(10, 200, 20))),
    ('IDB_GAL_BTN_PRESSED', 'BITMAP', BW, BH, face(BW, BH, (40, 46, 60), (56, 64, 80), (20, 20, 30), mark=(200, 20, 10))),
    ('IDB_GAL_BTN_CHK_NORMAL', 'BITMAP', BW, BH, face(BW, BH, (40, 130, 70), (24, 96, 50), (10, 40, 20), mark=(10, 200, 200))),
    ('IDB_GAL_BTN_CHK_HOVER', 'BITMAP', BW, BH, face(BW, BH, (60, 170, 90), (36, 120, 64), (10, 40, 20), mark=(200, 200, 10))),
    ('IDB_GAL_BTN_CHK_PRESSED', 'BITMAP', BW, BH, face(BW, BH, (24, 90, 48), (36, 110, 60), (10, 40, 20), mark=(200, 10, 200))),
    ('IDB_GAL_BTN_DIS', 'BITMAP', BW, BH, face(BW, BH, (150, 150, 150), (130, 130, 130), (100, 100, 100), mark=(100, 100, 10))),
    ('IDB_GAL_BTN_DIS_CHK', 'BITMAP', BW, BH, face(BW, BH, (140, 170, 150), (120, 150, 130), (100, 100, 100), mark=(10, 100, 100))),
    ('IDB_GAL_BTN_HILITE', 'BITMAP', BW, BH, face(BW, BH, (230, 140, 30), (190, 100, 20), (90, 40, 0), mark=(100, 10, 100))),
    ('IDB_GAL_BTN_WIDE', 'BITMAP', 120, 34, face(120, 34, (90, 60, 120), (70, 40, 100), (30, 10, 40), mark=(250, 250, 250))),
    ('IDB_GAL_CONNECT_EN', 'BITMAP', BW, BH, face(BW, BH, (70, 80, 100), (50, 58, 74), (20, 20, 30), 'connect_en')),
    ('IDB_GAL_CONNECT_EN_HOVER', 'BITMAP', BW, BH, face(BW, BH, (90, 110, 140), (64, 80, 104), (20, 20, 30), 'connect_en', (255, 230, 120))),
    ('IDB_GAL_CONNECT_CN', 'BITMAP', BW, BH, face(BW, BH, (70, 80, 100), (50, 58, 74), (20, 20, 30), 'connect_cn')),
    ('IDB_GAL_CONNECT_CN_HOVER', 'BITMAP', BW, BH, face(BW, BH, (90, 110, 140), (64, 80, 104), (20, 20, 30), 'connect_cn', (255, 230, 120))),
    ('IDB_GAL_VCHANNEL', 'BITMAP', 24, 160, v_channel(24, 160, (16, 16, 20))),
    ('IDB_GAL_VCHANNEL_ACTIVE', 'BITMAP', 24, 160, v_channel(24, 160, (16, 16, 20), (240, 150, 30))),
    ('IDB_GAL_VTHUMB', 'BITMAP', 22, 12, thumb(22, 12, (150, 154, 164))),
    ('IDB_GAL_VTHUMB_ACTIVE', 'BITMAP', 22, 12, thumb(22, 12, (240, 150, 30))),
    ('IDB_GAL_VTHUMB_DISABLED', 'BITMAP', 22, 12, thumb(22, 12, (90, 90, 90))),
    ('IDB_GAL_HCHANNEL', 'BITMAP', 160, 24, h_channel(160, 24, (16, 16, 20))),
    ('IDB_GAL_HTHUMB', 'BITMAP', 12, 22, thumb(12, 22, (150, 154, 164))),
    ('IDB_GAL_BADGE', 'PNG', 24, 24, png_badge(24, 24)),
]
# PNG button faces 9040..9053: eight states, then the six of the alternate set.
PNG_FACES = [(10, 20, 200), (10, 200, 20), (200, 20, 10), (10, 200, 200), (200, 200, 10), (200, 10, 200),
             (120, 120, 120), (10, 100, 100),
             (250, 140, 0), (250, 200, 120), (150, 70, 0), (120, 60, 200), (160, 120, 250), (60, 20, 120)]
GALLERY += [(str(9040 + i), 'PNG', 32, 32, png_face(32, 32, c)) for i, c in enumerate(PNG_FACES)]

TABLES = {'app': APP, 'gallery': GALLERY}


def area_tables():
    """The SKINS lists of tools/skins_*.py, in file-name order."""
    sys.modules.setdefault('skingen', sys.modules[__name__])
    entries = []
    for path in sorted(glob.glob(os.path.join(HERE, 'skins_*.py'))):
        spec = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        entries += module.SKINS
    return entries


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in TABLES:
        sys.exit(__doc__)
    which, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    lines = ['// Generated by tools/skingen.py; do not edit.']
    table = list(TABLES[which])
    if which == 'app':
        table += area_tables()
    for name, kind, w, h, paint in table:
        name = str(name)
        if kind == 'CURSOR':
            data, ext = cur_bytes(HAND, (5, 0)), 'cur'
        else:
            cv = paint()
            assert (cv.w, cv.h) == (w, h), name
            data, ext = (bmp_bytes(cv), 'bmp') if kind == 'BITMAP' else (png_bytes(cv), 'png')
        path = os.path.join(out, 'skin_' + name.lower() + '.' + ext)
        old = open(path, 'rb').read() if os.path.exists(path) else None
        if old != data:
            with open(path, 'wb') as f:
                f.write(data)
        lines.append('%s %s "%s"' % (name, kind, path.replace('\\', '/')))
    rc = os.path.join(out, 'skins_%s.rc' % which)
    text = '\n'.join(lines) + '\n'
    if not os.path.exists(rc) or open(rc).read() != text:
        with open(rc, 'w') as f:
            f.write(text)


if __name__ == '__main__':
    main()
