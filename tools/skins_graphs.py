"""Skins of the curve graphs: the channel-visibility strip (background and the CH1..CH12
toggles) and the logo under the output plot. Read by skingen.py (SKINS)."""
from skingen import Canvas

# 5 x 7 glyphs, '#' set.
GLYPHS = {
    'C': ['.###.', '#...#', '#....', '#....', '#....', '#...#', '.###.'],
    'H': ['#...#', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    'K': ['#...#', '#..#.', '#.#..', '##...', '#.#..', '#..#.', '#...#'],
    '0': ['.###.', '#...#', '#..##', '#.#.#', '##..#', '#...#', '.###.'],
    '1': ['..#..', '.##..', '..#..', '..#..', '..#..', '..#..', '.###.'],
    '2': ['.###.', '#...#', '....#', '...#.', '..#..', '.#...', '#####'],
    '3': ['####.', '....#', '....#', '.###.', '....#', '....#', '####.'],
    '4': ['...#.', '..##.', '.#.#.', '#..#.', '#####', '...#.', '...#.'],
    '5': ['#####', '#....', '####.', '....#', '....#', '#...#', '.###.'],
    '6': ['..##.', '.#...', '#....', '####.', '#...#', '#...#', '.###.'],
    '7': ['#####', '....#', '...#.', '..#..', '.#...', '.#...', '.#...'],
    '8': ['.###.', '#...#', '#...#', '.###.', '#...#', '#...#', '.###.'],
    '9': ['.###.', '#...#', '#...#', '.####', '....#', '...#.', '.##..'],
}


def text_width(text, scale, gap):
    return len(text) * 5 * scale + (len(text) - 1) * gap


def draw_text(cv, text, x0, y0, scale, gap, colour):
    for n, ch in enumerate(text):
        for y, row in enumerate(GLYPHS[ch]):
            for x, bit in enumerate(row):
                if bit == '#':
                    cv.fill(x0 + n * (5 * scale + gap) + x * scale, y0 + y * scale,
                            x0 + n * (5 * scale + gap) + (x + 1) * scale, y0 + (y + 1) * scale, colour)


def toggle(number, ink, border):
    """36 x 18, black: CH<n> in `ink` inside a one-pixel frame of `border`."""
    def paint():
        cv = Canvas(36, 18, (0, 0, 0, 255))
        cv.frame(1, 1, 35, 17, border)
        text = 'CH%d' % number
        w = text_width(text, 1, 1)
        draw_text(cv, text, (36 - w) // 2, 5, 1, 1, ink)
        return cv
    return paint


def strip_back():
    cv = Canvas(45, 294, (24, 26, 30, 255))
    cv.frame(0, 0, 45, 294, (60, 64, 72))
    return cv


def logo():
    """The maker's mark under the output plot: dim letters on the plot colour."""
    cv = Canvas(517, 118, (32, 32, 32, 255))
    scale, gap = 12, 14
    w = text_width('TK57', scale, gap)
    draw_text(cv, 'TK57', (517 - w) // 2, (118 - 7 * scale) // 2, scale, gap, (44, 46, 50))
    return cv


NORMAL = ((150, 150, 150), (60, 60, 60))
HOVER = ((255, 255, 255), (255, 255, 255))
CHECKED = ((0, 220, 0), (0, 200, 0))

# Bitmap ids of (normal, hover, checked) per output; 986 and 987 swap CH6 and CH7.
TOGGLE_IDS = [(969, 970, 971), (972, 973, 974), (975, 976, 977), (978, 979, 980),
              (981, 982, 983), (984, 985, 987), (988, 989, 986), (990, 991, 992),
              (1193, 1194, 1195), (1196, 1197, 1198), (1199, 1200, 1201), (1202, 1203, 1204)]

SKINS = [(968, 'BITMAP', 45, 294, strip_back), (1268, 'BITMAP', 517, 118, logo)]
for out, ids in enumerate(TOGGLE_IDS):
    for rid, (ink, border) in zip(ids, (NORMAL, HOVER, CHECKED)):
        SKINS.append((rid, 'BITMAP', 36, 18, toggle(out + 1, ink, border)))
