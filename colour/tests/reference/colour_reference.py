#!/usr/bin/env python3
"""Independent reference values for the colour engine tests.

Worked from the written formulas with the Python standard library only (float64,
with struct round trips where a step is single precision). Prints the C++ tables
of ReferenceValues.inc:

    python3 colour/tests/reference/colour_reference.py > colour/tests/ReferenceValues.inc
"""
import math
import struct

PI7 = 3.1415926
PI = 3.141592653589793


def f32(x):
    """Round a double to the nearest 32-bit float (inf/nan pass through)."""
    if math.isnan(x) or math.isinf(x):
        return x
    return struct.unpack("<f", struct.pack("<f", x))[0]


def cosd(x):
    return math.cos(x * PI7 / 180)


def hue(a, b):
    if a == 0 and b == 0:  # a grey, whatever the signs of its zeros
        return 0.0
    h = math.atan2(b, a) * 180 / PI
    if h < 0:
        h += 360
    return 0.0 if h >= 360 else h + 0.0


def record(L, a, b, C=None, h=None):
    """A record as the program stores it: five 32-bit floats."""
    if C is None:
        C = math.sqrt(a * a + b * b)
    if h is None:
        h = hue(a, b)
    return tuple(f32(v) for v in (L, a, b, C, h))


# ---- colour spaces ---------------------------------------------------------

WHITE = (94.81, 100.0, 107.34)
ILLUMINANTS = {
    "D65": (94.81, 100, 107.32, 172.1, 66.7),
    "D50": (96.72, 100, 81.43, 173.82, 58.13),
    "A": (111.14, 100, 35.2, 186.3, 38.2),
    "C": (97.29, 100, 116.14, 174.3, 69.4),
    "F2": (103.28, 100, 69.023, 178.6, 53.6),
    "F6": (102.180313, 100, 62.109077, None, None),
    "F7": (95.793, 100, 107.688, None, None),
    "F8": (97.119059, 100, 81.186502, None, None),
    "F10": (98.957628, 100, 83.286398, None, None),
    "F11": (103.866, 100, 65.629, 180.1, 52.7),
    "F12": (111.482775, 100, 40.367662, 186.3, 38.2),
}
ILLUMINANT_ORDER = ["D65", "D50", "A", "C", "F2", "F6", "F7", "F8", "F10", "F11", "F12"]


def hunter_k(name):
    xn, yn, zn, ka, kb = ILLUMINANTS[name]
    if ka is None:
        ka = 0.8836598666935973 * (xn + yn)
        kb = 0.3209389757461831 * (yn + zn)
    return ka, kb


def lab_to_xyz(L, a, b):
    fy = (L + 16) / 116
    fx = a / 500 + fy
    fz = fy - b / 200
    k = 0.12841854934601665
    X = WHITE[0] * fx ** 3 if fx > 0.206897 else WHITE[0] * (L / 116 + a / 500) * k
    Y = WHITE[1] * fy ** 3 if fy > 0.206897 else WHITE[1] * (L / 116) * k
    Z = WHITE[2] * fz ** 3 if fz > 0.206897 else WHITE[2] * (L / 116 - b / 200) * k
    return X, Y, Z


def xyz_to_hunter(X, Y, Z, ill):
    xn, yn, zn, _, _ = ILLUMINANTS[ill]
    ka, kb = hunter_k(ill)
    if Y == 0:
        return 0.0, 0.0, 0.0
    y = Y / yn
    s = math.sqrt(y)
    return 100 * s, ka * (X / xn - y) / s, kb * (y - Z / zn) / s


def hunter_to_xyz(L, a, b, ill):
    xn, yn, zn, _, _ = ILLUMINANTS[ill]
    ka, kb = hunter_k(ill)
    l = L / 100
    return (a * l / ka + l * l) * xn, l * l * yn, (l * l - b * l / kb) * zn


def lab_to_hunter_f(L, a, b, ill):
    X, Y, Z = (f32(v) for v in lab_to_xyz(L, a, b))
    return tuple(f32(v) for v in xyz_to_hunter(X, Y, Z, ill))


def xyz_to_luv(X, Y, Z):
    un, vn = 0.1978474877793023, 0.46952520567812484
    t = Y / 100
    L = 116 * t ** (1.0 / 3) - 16 if t > 0.008856 else 903.296292 * t
    d = X + 15 * Y + 3 * Z
    if d == 0:
        return L, 0.0, 0.0
    return L, 13 * L * (4 * X / d - un), 13 * L * (9 * Y / d - vn)


# ---- difference formulas (r1 standard, r2 sample) ----------------------------

def de76(r1, r2):
    dL, da, db = f32(r2[0] - r1[0]), f32(r2[1] - r1[1]), f32(r2[2] - r1[2])
    s = f32(f32(f32(dL * dL) + f32(da * da)) + f32(db * db))
    return f32(math.sqrt(s))


def de94(r1, r2):
    dL, da, db, dC = (f32(r2[i] - r1[i]) for i in range(4))
    Cm = f32(math.sqrt(f32(r1[3] * r2[3])))
    dH = f32(math.sqrt(abs(f32(f32(f32(da * da) + f32(db * db)) - f32(dC * dC)))))
    SC = f32(1 + f32(f32(0.045) * Cm))
    SH = f32(1 + f32(f32(0.015) * Cm))
    tC, tH, tL = f32(dC / SC), f32(dH / SH), f32(f32(0.5) * dL)
    return f32(math.sqrt(abs(f32(f32(f32(tC * tC) + f32(tH * tH)) + f32(tL * tL)))))


def de_hunter(r1, r2, ill):
    h1, h2 = lab_to_hunter_f(*r1[:3], ill), lab_to_hunter_f(*r2[:3], ill)
    d = [f32(h2[i] - h1[i]) for i in range(3)]
    return f32(math.sqrt(f32(f32(f32(d[0] * d[0]) + f32(d[1] * d[1])) + f32(d[2] * d[2]))))


def diffs(r1, r2):
    return tuple(r2[i] - r1[i] for i in range(4))


def dh_plain(da, db, dC):
    v = da * da + db * db - dC * dC
    return math.sqrt(v) if v >= 0 else float("nan")


def cmc_t(h1):
    if 164 < h1 < 345:
        return 0.56 + abs(0.2 * cosd(h1 + 168))
    return 0.36 + abs(0.4 * cosd(h1 + 35))


def de_cmc(r1, r2, l):
    dL, da, db, dC = diffs(r1, r2)
    L1, C1, h1 = r1[0], r1[3], r1[4]
    SL = 0.040975 * L1 / (1 + 0.01765 * L1)
    SC = 0.0639 * C1 / (1 + 0.0131 * C1) + 0.639
    F = math.sqrt(C1 ** 4 / (C1 ** 4 + 1900))
    SH = SC * (F * cmc_t(h1) + 1 - F)
    dH = math.sqrt(abs(da * da + db * db - dC * dC))
    return f32(math.sqrt((dL / (l * SL)) ** 2 + (dC / SC) ** 2 + (dH / SH) ** 2))


def de_iso(r1, r2):
    dL, da, db, dC = diffs(r1, r2)
    C1, C2, h1, h2 = r1[3], r2[3], r1[4], r2[4]
    Cm = (C1 + C2) / 2
    hm = (h1 + h2) / 2
    if abs(h2 - h1) > 180:
        hm = hm + 180 if abs(h1 + h2) < 360 else hm - 180
    u = hm - 280
    if abs(u) > 180:
        u = 360 - abs(u)
    D = dC * Cm * 2.7182818 ** (-((u / 30) ** 2)) / 100
    dH = dh_plain(da, db, dC)
    if h2 - h1 < 0:
        dH = -dH
    dHk = dH - D
    dCf = (dC - D) / (1 + (20 * Cm / 1000) ** 2)
    return f32(math.sqrt(dHk ** 2 + dCf ** 2 + dL ** 2))


def de_jpc79(r1, r2):
    dL, da, db, dC = diffs(r1, r2)
    L1, C1, h1 = r1[0], r1[3], r1[4]
    dH = dh_plain(da, db, dC)
    SL = 0.08195 * L1 / (1 + 0.01765 * L1)
    SC = 0.0638 * C1 / (1 + 0.0131 * C1) + 0.638
    T = 1.0 if C1 < 0.638 else cmc_t(h1)
    return f32(math.sqrt((dH / (SC * T)) ** 2 + (dL / SL) ** 2 + (dC / SC) ** 2))


def de_bfd(r1, r2):
    dL, da, db, dC = diffs(r1, r2)
    Y1, Y2 = lab_to_xyz(*r1[:3])[1], lab_to_xyz(*r2[:3])[1]

    def lb(Y):
        return 54.6 * math.log10(Y + 1.5) - 9.6

    dLB = (lb(Y2) - lb(Y1)) / 1.5
    Cm = (r1[3] + r2[3]) / 2
    hm = (r1[4] + r2[4]) / 2
    G = math.sqrt(Cm ** 4 / (Cm ** 4 + 1400))
    DC = 0.035 * Cm / (1 + 0.00365 * Cm) + 0.521
    T = (0.627 + 0.055 * cosd(hm - 254) - 0.040 * cosd(2 * hm - 136) + 0.070 * cosd(3 * hm - 32)
         + 0.049 * cosd(4 * hm - 114) - 0.015 * cosd(5 * hm - 103))
    DH = DC * (G * T + 1 - G)
    RH = (-0.260 * cosd(hm - 308) - 0.379 * cosd(2 * hm - 160) - 0.636 * cosd(3 * hm + 254)
          + 0.226 * cosd(4 * hm + 140) - 0.194 * cosd(5 * hm + 280))
    RC = math.sqrt(Cm ** 6 / (Cm ** 6 + 70000000))
    RT = RH * RC
    dH = dh_plain(da, db, dC)
    v = dLB ** 2 + (dC / DC) ** 2 + (dH / DH) ** 2 + RT * (dC / DC) * (dH / DH)
    return f32(math.sqrt(v)) if v >= 0 else float("nan")


def de_fmc2(r1, r2):
    def pqs(r):
        X, Y, Z = lab_to_xyz(*r[:3])
        return 0.724 * X + 0.382 * Y - 0.098 * Z, -0.48 * X + 1.37 * Y + 0.1276 * Z, 0.686 * Z, Y

    P1, Q1, S1, _ = pqs(r1)
    P2, Q2, S2, Y2 = pqs(r2)
    dP, dQ, dS = P2 - P1, Q2 - Q1, S2 - S1
    a = math.sqrt(17.3 * 10 ** -6 * (P2 ** 2 + Q2 ** 2) / (1 + 2.73 * P2 ** 2 * Q2 ** 2 / (P2 ** 4 + Q2 ** 4)))
    b = math.sqrt(3.098 * 10 ** -4 * (S2 ** 2 + 0.2015 * Y2 ** 2))
    r = math.sqrt(P2 ** 2 + Q2 ** 2)
    dL1 = (P2 * dP - Q2 * dQ) / r
    dCrg = (Q2 * dP - P2 * dQ) / (r * a)
    dCyb = (S2 * dL1 / r - dS) / b
    K1 = 0.5569 + 0.049434 * Y2 - 0.82575 * 10 ** -3 * Y2 ** 2 + 0.79172 * 10 ** -5 * Y2 ** 3 - 0.30087 * 10 ** -7 * Y2 ** 4
    K2 = 0.17548 + 0.027556 * Y2 - 0.57262 * 10 ** -3 * Y2 ** 2 + 0.63893 * 10 ** -5 * Y2 ** 3 - 0.2673 * 10 ** -7 * Y2 ** 4
    dC = K1 * math.sqrt(dCrg ** 2 + dCyb ** 2)
    dL = K2 * 0.279 * dL1 / a
    return f32(math.sqrt(dC ** 2 + dL ** 2))


def de_luv(r1, r2):
    l1, l2 = xyz_to_luv(*lab_to_xyz(*r1[:3])), xyz_to_luv(*lab_to_xyz(*r2[:3]))
    return f32(math.sqrt(sum((l2[i] - l1[i]) ** 2 for i in range(3))))


def ciede2000(L1, a1, b1, L2, a2, b2):
    rad = PI / 180
    Cab = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    G = 0.5 * (1 - math.sqrt(Cab ** 7 / (Cab ** 7 + 25 ** 7)))
    a1p, a2p = (1 + G) * a1, (1 + G) * a2
    C1p, C2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p, h2p = hue(a1p, b1), hue(a2p, b2)
    if C1p * C2p == 0:
        dhp = 0.0
        Hp = h1p + h2p
    else:
        dhp = h2p - h1p
        if dhp > 180:
            dhp -= 360
        elif dhp < -180:
            dhp += 360
        Hp = (h1p + h2p) / 2
        if abs(h1p - h2p) > 180:
            Hp += 180
        if Hp >= 360:
            Hp -= 360
    dHp = 2 * math.sqrt(C1p * C2p) * math.sin(dhp / 2 * rad)
    Lm = (L1 + L2) / 2
    SL = 1 + 0.015 * (Lm - 50) ** 2 / math.sqrt(20 + (Lm - 50) ** 2)
    Cpm = (C1p + C2p) / 2
    SC = 1 + 0.045 * Cpm
    T = (1 - 0.17 * math.cos((Hp - 30) * rad) + 0.24 * math.cos(2 * Hp * rad)
         + 0.32 * math.cos((3 * Hp + 6) * rad) - 0.20 * math.cos((4 * Hp - 63) * rad))
    SH = 1 + 0.015 * Cpm * T
    dtheta = 30 * math.exp(-(((Hp - 275) / 25) ** 2))
    RT = -math.sin(2 * dtheta * rad) * 2 * math.sqrt(Cpm ** 7 / (Cpm ** 7 + 25 ** 7))
    tL, tC, tH = (L2 - L1) / SL, (C2p - C1p) / SC, dHp / SH
    return math.sqrt(tL ** 2 + tC ** 2 + tH ** 2 + RT * tC * tH)


def de2000(r1, r2):
    return f32(ciede2000(*r1[:3], *r2[:3]))


def all_formulas(r1, r2, ill="D65"):
    return [de76(r1, r2), de94(r1, r2), de_hunter(r1, r2, ill), de_cmc(r1, r2, 2),
            de_cmc(r1, r2, 1), de_iso(r1, r2), de_jpc79(r1, r2), de_bfd(r1, r2),
            de_fmc2(r1, r2), de_luv(r1, r2), de2000(r1, r2)]


# ---- indices -------------------------------------------------------------------

def grey_scale(r1, r2):
    dL = r2[0] - r1[0]
    dC = f32(r2[3] - r1[3])
    da, db = f32(r2[1] - r1[1]), f32(r2[2] - r1[2])
    dH = f32(math.sqrt(abs(f32(f32(f32(da * da) + f32(db * db)) - f32(dC * dC)))))
    Cm = (r1[3] + r2[3]) / 2
    h1, h2 = r1[4], r2[4]
    hm = (h1 + h2) / 2
    if abs(h2 - h1) > 180:
        hm = hm - 180 if abs(h1 + h2) >= 360 else hm + 180
    u = hm - 280
    if abs(u) > 180:
        u = 360 - abs(u)
    D = dC * Cm * math.exp(-((u / 30) ** 2)) / 100
    if h2 - h1 < 0:
        dH = -dH
    dHk = dH - D
    dCf = (dC - D) / (1 + (20 * Cm / 1000) ** 2)
    dEf = math.sqrt(dCf ** 2 + dL ** 2 + dHk ** 2)
    gs = 5 - dEf / 1.7 if dEf <= 3.4 else 5 - math.log10(dEf / 0.85) / math.log10(2)
    return max(gs, 0.0)


def staining(dE):
    return max(7.05 - 1.43 * math.log(dE + 4.4), 0.0)


def simulate(L, a, b):
    def lin(f, w):
        return w * f ** 3 if f > 0.206897 else w * (f - 16 / 116) * 0.12841854934601665

    fy = (L + 16) / 116
    X, Y, Z = lin(fy + a / 500, 96.4221), lin(fy, 100), lin(fy - b / 200, 82.5211)
    lin_rgb = [
        (3.13405134140307 * X - 1.61702771078607 * Y - 0.49065220978742 * Z) / 100,
        (-0.97876272987415 * X + 1.91614222843468 * Y + 0.03344962851486 * Z) / 100,
        (0.07194257711719 * X - 0.22897117960925 * Y + 1.40521830532745 * Z) / 100,
    ]
    out = []
    for v in lin_rgb:
        c = 12.92 * v
        if c > 0.04045:
            c = 1.055 * v ** 0.4166666666666667 - 0.055
        out.append(min(max(int(c * 255), 0), 255))
    return out


# ---- test cases --------------------------------------------------------------

# (standard L, a, b; sample L, a, b): hues round the circle, a low-chroma and a
# dark standard, the 350/10 degree wrap and a few of the published CIEDE2000 pairs.
PAIRS = [
    (50.0, 2.6772, -79.7751, 50.0, 0.0, -82.7485),
    (61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620),
    (35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901),
    (60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387),
    (36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231),
    (90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239),
    (6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286),
    (72.0, 30.0, -5.2898, 70.5, 31.5, 5.5572),
    (45.0, -20.0, -25.0, 47.0, -18.0, -29.0),
    (80.0, 5.0, 60.0, 78.0, 8.0, 55.0),
    (55.0, 0.2, 0.3, 56.0, 0.5, 0.1),
    (3.0, 1.0, -1.0, 4.5, 2.0, 0.5),
]

SHARMA = [
    (50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425),
    (50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615),
    (50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412),
    (50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000),
    (50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000),
    (50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000),
    (50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669),
    (50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669),
    (50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792),
    (50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792),
    (50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195),
    (50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195),
    (50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045),
    (50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045),
    (50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461),
    (50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065),
    (50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492),
    (50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977),
    (50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030),
    (50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535),
    (50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000),
    (50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000),
    (50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000),
    (50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000),
    (60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644),
    (63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630),
    (61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731),
    (35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645),
    (22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373),
    (36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146),
    (90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441),
    (90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381),
    (6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377),
    (2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082),
]

LABS = [
    (100.0, 0.0, 0.0), (0.0, 0.0, 0.0), (50.0, 20.0, -30.0), (75.0, -40.0, 60.0),
    (5.0, 3.0, -2.0), (30.0, 60.0, 40.0), (95.0, -1.5, 4.0), (62.0, 0.0, -55.0),
]


def fmt(v):
    if math.isnan(v):
        return "NAN"
    return repr(float(v))


def emit():
    print("// Generated by tests/reference/colour_reference.py; do not edit by hand.")
    # Sharma-Wu-Dalal pairs: our own double result must round to the published figure.
    print("struct SharmaPair { double L1, a1, b1, L2, a2, b2, dE; };")
    print("inline const SharmaPair kSharmaPairs[] = {")
    for p in SHARMA:
        mine = ciede2000(*p[:6])
        assert abs(mine - p[6]) < 5e-5, (p, mine)
        print("    {%s}," % ", ".join(fmt(v) for v in p))
    print("};")

    print("struct FormulaCase { float std[5]; float smp[5]; double dE[11]; };")
    print("inline const FormulaCase kFormulaCases[] = {")
    for p in PAIRS:
        r1, r2 = record(*p[:3]), record(*p[3:])
        vals = all_formulas(r1, r2)
        print("    {{%s}, {%s}, {%s}}," % (", ".join(fmt(v) for v in r1), ", ".join(fmt(v) for v in r2),
                                          ", ".join(fmt(v) for v in vals)))
    print("};")

    # dE*Hunter of one pair under every illuminant.
    r1, r2 = record(*PAIRS[7][:3]), record(*PAIRS[7][3:])
    print("inline const double kHunterByIlluminant[] = {%s};" %
          ", ".join(fmt(de_hunter(r1, r2, n)) for n in ILLUMINANT_ORDER))

    print("struct ConversionCase { double L, a, b; double X, Y, Z; double HL, Ha, Hb; "
          "double Lu, u, v; double x, y; int R, G, B; };")
    print("inline const ConversionCase kConversionCases[] = {")
    for L, a, b in LABS:
        X, Y, Z = lab_to_xyz(L, a, b)
        H = xyz_to_hunter(X, Y, Z, "D65")
        U = xyz_to_luv(X, Y, Z)
        s = X + Y + Z
        xy = (X / s, Y / s) if s != 0 else (float("nan"), float("nan"))
        rgb = simulate(L, a, b)
        print("    {%s, %d, %d, %d}," % (", ".join(fmt(v) for v in (L, a, b, X, Y, Z) + H + U + xy), *rgb))
    print("};")

    print("struct IndexCase { float std[5]; float smp[5]; double wh, r457, yi, gs, ssr76; };")
    print("inline const IndexCase kIndexCases[] = {")
    for p in PAIRS + [(50, 10, 10, 20, 40, -30), (40, 30, 20, 90, -60, 70)]:
        r1, r2 = record(*p[:3]), record(*p[3:])
        L, a, b = r2[:3]
        X, Y, Z = lab_to_xyz(L, a, b)
        wh = 100 - math.sqrt((100 - L) ** 2 + a ** 2 + b ** 2)
        r457 = 0.925 * Z + 1.16
        yi = 100 * (1.305 * X - 1.15 * Z) / Y
        print("    {{%s}, {%s}, %s, %s, %s, %s, %s}," % (
            ", ".join(fmt(v) for v in r1), ", ".join(fmt(v) for v in r2),
            fmt(wh), fmt(r457), fmt(yi), fmt(grey_scale(r1, r2)), fmt(staining(de76(r1, r2)))))
    print("};")


if __name__ == "__main__":
    emit()
