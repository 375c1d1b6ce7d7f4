#!/usr/bin/env python3
"""Reference magnitudes of the equaliser elements, computed apart from the C++ code.

Each section is evaluated as the complex ratio of its z-polynomials on the unit
circle (cmath), not with the real/imaginary expansion the program uses, so the two
only agree when both implement the same designs. Run it to rewrite
response_reference.txt next to this script; the C++ test reads that file.

Line format: kind family slope slopeset freq gaincode bwstep : 241 values in dB
"""
import cmath
import math
import os

GRID = [
    19.7, 20.3, 20.9, 21.5, 22.1, 22.7, 23.4, 24.1, 24.8, 25.5, 26.3, 27,
    27.8, 28.7, 29.5, 30.4, 31.3, 32.2, 33.1, 34.1, 35.1, 36.1, 37.2, 38.3,
    39.4, 40.5, 41.7, 42.9, 44.2, 45.5, 46.8, 48.2, 49.6, 51.1, 52.6, 54.1,
    55.7, 57.3, 59, 60.7, 62.5, 64.3, 66.2, 68.2, 70.2, 72.2, 74.3, 76.5,
    78.7, 81.1, 83.4, 85.9, 88.4, 91, 93.6, 96.4, 99.2, 102, 105, 108,
    111, 115, 118, 121, 125, 129, 132, 136, 140, 144, 149, 153,
    158, 162, 167, 172, 179, 182, 187, 193, 198, 204, 210, 216,
    223, 229, 236, 243, 250, 257, 265, 273, 281, 289, 297, 306,
    315, 324, 334, 344, 354, 364, 375, 386, 397, 409, 420, 433,
    445, 459, 472, 486, 500, 515, 530, 545, 561, 578, 595, 612,
    630, 648, 667, 687, 707, 728, 749, 771, 794, 817, 841, 866,
    891, 917, 944, 972, 1000, 1030, 1060, 1090, 1123, 1155, 1190, 1224,
    1260, 1297, 1335, 1374, 1414, 1456, 1498, 1542, 1587, 1634, 1682, 1731,
    1782, 1834, 1888, 1943, 2000, 2059, 2119, 2181, 2245, 2311, 2378, 2448,
    2520, 2594, 2670, 2748, 2828, 2911, 2997, 3084, 3175, 3268, 3364, 3462,
    3564, 3668, 3776, 3886, 4000, 4117, 4238, 4362, 4490, 4621, 4757, 4896,
    5000, 5187, 5339, 5496, 5657, 5823, 5993, 6169, 6350, 6536, 6727, 6924,
    7127, 7336, 7551, 7772, 8000, 8234, 8476, 8724, 8980, 9243, 9514, 9792,
    10079, 10374, 10679, 10992, 11314, 11645, 11987, 12338, 12699, 13071, 13454, 13849,
    14254, 14672, 15102, 15545, 16000, 16469, 16951, 17448, 17959, 18486, 19027, 19585,
    20000,
]
assert len(GRID) == 241

EVAL = 6.2831852 / 96000.0
DESIGN = 6.544985e-05

LR = [[1.0, 0, 0, 0], [1.0, 0, 0, 0], [1.0, 0.70422535211, 0, 0],
      [0.70422535211, 0.70422535211, 0, 0], [1.0, 0.62, 0.62, 0], [1.0, 0.5, 0.5, 0],
      [1.0, 0.453134315, 0.92592592593, 0.453134315],
      [0.92592592593, 0.373134315, 0.92592592593, 0.373134315]]
BW = [[1.0, 0, 0, 0], [0.70422535, 0, 0, 0], [1.0, 0.5, 0, 0], [0.92592593, 0.38167939, 0, 0],
      [1.0, 0.8064616129, 0.3086417953, 0], [0.96153846, 0.70422535211, 0.2590673575, 0],
      [1.0, 0.90909090909, 0.625, 0.2222222222], [0.98039216, 0.83333333, 0.55555556, 0.1953125]]
BESSEL_HP = {1: ([0.70422535, 0, 0, 0], 1.2683112435),
             2: ([0.756, 0.72463768, 0, 0], 1.2854981442),
             3: ([0.96153846, 0.61728395, 0, 0], 1.5006420029),
             4: ([0.6656, 0.8928571428, 0.54347826, 0], 1.3854981442),
             5: ([0.980392156, 0.819672131, 0.490196, 0], 1.5554981442),
             6: ([0.5937, 0.943396226415, 0.757575757576, 0.4424778761], 1.5554981442),
             7: ([0.98039216, 0.89285714, 0.70422535, 0.40650406], 1.679120141)}
BESSEL_LP = {1: ([1.0, 0, 0, 0], [0.3333333333, 0, 0, 0], 1.3616541287),
             2: ([0.5693712514, 0.430628846, 0, 0], [0.154812441, 0, 0, 0], 1.75567236868),
             3: ([0.369, 0.6278294896, 0, 0], [0.087858766, 0.109408, 0, 0], 2.1139176749),
             4: ([0.6656, 1.1402, 0.6216, 0], [0, 0.4128, 0.3245, 0], 1.0),
             5: ([1.2217, 0.9686, 0.5131, 0], [0.3887, 0.3505, 0.2756, 0], 1.0),
             6: ([0.5937, 1.0944, 0.8304, 0.4332], [0, 0.3395, 0.3011, 0.2381], 1.0),
             7: ([0.117235677, 0.226516664, 0.3067559, 0.3494916166],
                 [0.02064747, 0.0259273886, 0.0294683265, 0.031272257], 3.17961723751)}


def section_db(b, a, w):
    z1 = cmath.exp(-1j * w)
    h = (b[0] + b[1] * z1 + b[2] * z1 * z1) / (a[0] + a[1] * z1 + a[2] * z1 * z1)
    return 20.0 * math.log10(abs(h))


def response(sections):
    return [sum(section_db(b, a, EVAL * f) for b, a in sections) for f in GRID]


def nearest_grid(f):
    for i, g in enumerate(GRID):
        if g >= f:
            if i == 0:
                return 0
            return i - 1 if f - GRID[i - 1] < g - f else i
    return 240


def peaking(freq, gain, bw):
    w0 = GRID[nearest_grid(freq)] * DESIGN
    A = 10 ** (gain / 40.0)
    alpha = math.sin(w0) * math.sinh(math.log(2) / 2 * bw * w0 / math.sin(w0))
    c = math.cos(w0)
    return [([1 + alpha * A, -2 * c, 1 - alpha * A], [1 + alpha / A, -2 * c, 1 - alpha / A])]


def shelf(kind, slope, freq, gain):
    if gain == 0.0:
        return []
    S, m = {(2, 0): (0.5, 0.4545454546), (2, 1): (1.3, 0.76923076923),
            (1, 0): (0.5, 2.0), (1, 1): (1.3, 1.2727272727)}[(kind, slope)]
    w0 = freq * DESIGN * m
    A = 10 ** (gain / 40.0)
    alpha = math.sin(w0) / 2 * math.sqrt((A + 1 / A) * (1 / S - 1) + 2)
    B = 2 * math.sqrt(A) * alpha
    c = math.cos(w0)
    if kind == 1:
        b = [A * ((A + 1) - (A - 1) * c + B), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - B)]
        a = [(A + 1) + (A - 1) * c + B, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - B]
    else:
        b = [A * ((A + 1) + (A - 1) * c + B), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - B)]
        a = [(A + 1) - (A - 1) * c + B, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - B]
    return [(b, a)]


def cut_row(kind, family, slope, slopeset):
    row = slope if slopeset == 0 else (2 if slope == 1 else slope)
    if family == 1:
        if kind == 3 and slopeset == 0:
            row = {4: 6, 5: 7, 6: 4, 7: 5}.get(row, row)
        if kind == 4:
            row = {4: 7, 5: 6, 6: 4, 7: 5}.get(row, row)
    return row


def cut(kind, family, slope, slopeset, freq):
    row = cut_row(kind, family, slope, slopeset)
    if kind == 4 and family == 1 and row >= 1:
        p, q, div = BESSEL_LP[row]
        K = math.tan(freq / div * DESIGN / 2)
        out = []
        for t in range(4):
            if p[t] == 0:
                continue
            out.append(([K * K, 2 * K * K, K * K],
                        [K * K + p[t] * K + q[t], 2 * K * K - 2 * q[t], K * K - p[t] * K + q[t]]))
        return out
    F = freq
    if kind == 3 and family == 1 and row >= 1:
        d, div = BESSEL_HP[row]
        F = freq / div
    else:
        d = (BW if family == 2 else LR)[row]
        if kind == 3 and family == 2 and row == 7:
            d = [0.98039126] + d[1:]
    w0 = F * DESIGN
    c, s, K = math.cos(w0), math.sin(w0), math.tan(w0 / 2)
    out = []
    for t in range(4):
        if d[t] == 0:
            continue
        if t == 0 and row in (0, 2, 4, 6):
            if kind == 3:
                out.append(([1, -1, 0], [d[0] * K + 1, d[0] * K - 1, 0]))
            else:
                out.append(([K, K, 0], [K + d[0], K - d[0], 0]))
            continue
        alpha = s * d[t]
        b0 = (1 + c) / 2 if kind == 3 else (1 - c) / 2
        b = [b0, -2 * b0, b0] if kind == 3 else [b0, 2 * b0, b0]
        out.append((b, [1 + alpha, -2 * c, 1 - alpha]))
    return out


def cases():
    # kind, family, slope, slopeset, freq, gaincode, bwstep
    yield from [(0, 0, 2, 0, 1000, 260, 42), (0, 0, 2, 0, 100, 80, 95), (0, 0, 2, 0, 15000, 400, 295),
                (0, 0, 2, 0, 20, 0, 0), (0, 0, 2, 0, 1015, 350, 10)]
    yield from [(1, 0, 0, 0, 100, 260, 42), (1, 0, 1, 0, 500, 100, 42), (1, 0, 0, 0, 2000, 0, 42),
                (2, 0, 0, 0, 10000, 260, 42), (2, 0, 1, 0, 3000, 120, 42), (2, 0, 1, 0, 2000, 400, 42)]
    for kind, freq in ((3, 1000), (4, 1000)):
        for family in (0, 1, 2):
            for slope in range(8):
                yield (kind, family, slope, 0, freq, 200, 42)
            for slope in (1, 2):
                yield (kind, family, slope, 1, freq, 200, 42)
    yield from [(3, 2, 3, 0, 80, 200, 42), (4, 0, 7, 0, 5000, 200, 42), (4, 1, 7, 0, 150, 200, 42),
                (3, 1, 5, 0, 2200, 200, 42)]


def element(kind, family, slope, slopeset, freq, gaincode, bwstep):
    gain = gaincode * 0.1 - 20
    bw = bwstep * 0.01 + 0.05
    if kind == 0:
        return peaking(freq, gain, bw)
    if kind in (1, 2):
        return shelf(kind, slope, freq, gain)
    return cut(kind, family, slope, slopeset, freq)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "response_reference.txt"), "w") as out:
        for case in cases():
            values = response(element(*case))
            out.write(" ".join(str(v) for v in case) + " : " + " ".join("%.10g" % v for v in values) + "\n")


if __name__ == "__main__":
    main()
