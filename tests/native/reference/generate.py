#!/usr/bin/env python3
"""Reference values for the native tests, computed from the formulas in
plain Python floats (IEEE binary64, every operation rounded once, no fused
multiply-add), independently of the C++ sources. Each formula is written
with the grouping the library documents, so the library must agree to the
bit. Gamma values come from libRmath through ctypes, the same function the
library uses.

Run from this folder: python3 generate.py > reference_values.inc
"""
import ctypes
import ctypes.util
import math

rmath = ctypes.CDLL(ctypes.util.find_library("Rmath") or "libRmath.so")
rmath.gammafn.restype = ctypes.c_double
rmath.gammafn.argtypes = [ctypes.c_double]


def gamma(x):
    return rmath.gammafn(x)


def coefficients(k, a, b, sq_diff):
    t = 2.0 * k + a + b
    a1 = 2.0 * (k + 1.0) * (k + a + b + 1.0) * t
    a2 = (t + 1.0) * sq_diff
    a3 = (t + 1.0) * t * (t + 2.0)
    a4 = 2.0 * (k + a) * (k + b) * (t + 2.0)
    return a1, a2, a3, a4


def jacobi(x, n, a, b):
    if n == 0:
        return 1.0
    prev, cur = 1.0, ((a - b) + (a + b + 2.0) * x) * 0.5
    sq = a * a - b * b
    for k in range(1, n):
        a1, a2, a3, a4 = coefficients(k, a, b, sq)
        inv = 1.0 / a1
        prev, cur = cur, ((a2 + a3 * x) * cur - a4 * prev) * inv
    return cur


def jacobi_array(xs, n, a, b):
    if n == 0:
        return [1.0] * len(xs)
    first = [((a + b + 2.0) * x + (a - b)) * 0.5 for x in xs]
    if n == 1:
        return first
    prev, cur = [1.0] * len(xs), first
    sq = a * a - b * b
    out = list(cur)
    for k in range(1, n):
        a1, a2, a3, a4 = coefficients(k, a, b, sq)
        c2, c3, c4 = a2 / a1, a3 / a1, a4 / a1
        out = [(c3 * x + c2) * c - c4 * p for x, c, p in zip(xs, cur, prev)]
        prev, cur = cur, out
    return out


def scale(n, a, b):
    return ((a + b) + n + 1.0) * 0.5


def djacobi(x, n, a, b):
    if n == 0:
        return 0.0
    if n == 1:
        return ((a + b) + 2.0) * 0.5
    return jacobi(x, n - 1, a + 1.0, b + 1.0) * scale(n, a, b)


def djacobi_e(x, n, a, b):
    if n == 0:
        return 0.0
    return scale(n, a, b) * jacobi(x, n - 1, a + 1.0, b + 1.0)


def djacobi_array(xs, n, a, b):
    if n == 0:
        return [0.0] * len(xs)
    f = scale(n, a, b)
    return [v * f for v in jacobi_array(xs, n - 1, a + 1.0, b + 1.0)]


# ---- Rules: zeros, layouts, weights -------------------------------------

TOLERANCE = 100.0 * 2.0 ** -52


def newton_zeros(n, a, b):
    z = []
    for i in range(n):
        r = -math.cos(((2.0 * i + 1.0) / (2.0 * n)) * 3.141592653589793)
        if i > 0:
            r = (r + z[i - 1]) * 0.5
        steps = 0
        while True:
            s = 0.0
            for k in range(i):
                s += 1.0 / (r - z[k])
            p = jacobi(r, n, a, b)
            if n == 1:
                d = (a + b + 2.0) * 0.5
            else:
                d = ((a + b + n + 1.0) * 0.5) * jacobi(r, n - 1, a + 1.0, b + 1.0)
            delta = -p / (d - p * s)
            r = r + delta
            steps += 1
            assert steps <= 200 and not math.isnan(delta)
            if not abs(delta) > TOLERANCE:
                break
        z.append(r)
    return z


# family: (degree shift, fixed -1, fixed +1, alpha shift, beta shift)
FAMILIES = {"gj": (0, False, False, 0, 0), "glj": (2, True, True, 1, 1),
            "grjm": (1, True, False, 0, 1), "grjp": (1, False, True, 1, 0)}


def shifted(v, s):
    return v + 1.0 if s else v


def nodes(fam, Q, a, b):
    shift, lo, hi, da, db = FAMILIES[fam]
    inner = newton_zeros(Q - shift, shifted(a, da), shifted(b, db))
    return ([-1.0] if lo else []) + inner + ([1.0] if hi else [])


def weights(fam, z, a, b):
    Q = float(len(z))
    g = gamma
    if fam == "gj":
        C = (g((Q + a) + 1.0) / g(Q + 1.0)) * 2.0 ** ((a + b) + 1.0) * (
            g((Q + b) + 1.0) / g(((a + b) + Q) + 1.0))
        v = djacobi_array(z, len(z), a, b)
        return [((1.0 / (w * w)) * C) / (1.0 - x * x) for w, x in zip(v, z)]
    first = {"glj": 2.0 ** ((a + b) + 1.0) / (Q - 1.0), "grjm": 2.0 ** (a + b) / (Q + b),
             "grjp": 2.0 ** (a + b) / (Q + a)}[fam]
    C = first * (g(Q + a) / g(Q)) * (g(Q + b) / g(((a + b) + Q) + 1.0))
    v = jacobi_array(z, len(z) - 1, a, b)
    if fam == "glj":
        w = [C / (x * x) for x in v]
        w[0] = ((b + 1.0) * C) / (v[0] * v[0])
        w[-1] = ((a + 1.0) * C) / (v[-1] * v[-1])
    elif fam == "grjm":
        w = [(1.0 - x) * (C / (y * y)) for x, y in zip(z, v)]
        w[0] = (b + 1.0) * w[0]
    else:
        w = [(x + 1.0) * (C / (y * y)) for x, y in zip(z, v)]
        w[-1] = (a + 1.0) * w[-1]
    return w


# ---- Operators ----------------------------------------------------------

def diffmat(fam, z, a, b):
    Q = len(z)
    q = float(Q)
    g = gamma
    shift, lo, hi, da, db = FAMILIES[fam]
    inner = z[1 if lo else 0: Q - 1 if hi else Q]
    dp = djacobi_array(inner, Q - shift, shifted(a, da), shifted(b, db))
    if fam == "gj":
        V = dp
    elif fam == "glj":
        V = [g(q + b) * (2.0 * (-1.0) ** Q) / (g(b + 2.0) * g(q - 1.0))]
        V += [((1.0 - x) * (1.0 + x)) * v for x, v in zip(inner, dp)]
        V += [(g(q + a) * -2.0) / (g(a + 2.0) * g(q - 1.0))]
    elif fam == "grjm":
        V = [((g((q + b) + 1.0) * (-1.0) ** (Q - 1)) / g(q)) / g(b + 2.0)]
        V += [(x + 1.0) * v for x, v in zip(inner, dp)]
    else:
        V = [(1.0 - x) * v for x, v in zip(inner, dp)]
        V += [(-g((q + a) + 1.0) / g(q)) / g(a + 2.0)]
    diag = {
        "gj": lambda x: (((a + b) + 2.0) * x + (a - b)) / (1.0 - x * x) * 0.5,
        "glj": lambda x: ((a + b) * x + (a - b)) * 0.5 / (1.0 - x * x) if abs(x) != 1 else 0.0,
        "grjm": lambda x: (((a + b) + 1.0) * x + ((a - b) + 1.0)) / (1.0 - x * x) * 0.5
        if x != -1 else 0.0,
        "grjp": lambda x: (((a + b) + 1.0) * x + ((a - b) - 1.0)) / (1.0 - x * x) * 0.5
        if x != 1 else 0.0,
    }[fam]
    D = [[diag(z[i]) if i == j else (V[i] / V[j]) / (z[i] - z[j]) for j in range(Q)]
         for i in range(Q)]
    K = (q - 1.0) * ((q + a) + b)
    if fam == "glj":
        D[0][0] = ((a - K) * 0.5) / (b + 2.0)
        D[-1][-1] = ((b - K) * -0.5) / (a + 2.0)
    elif fam == "grjm":
        D[0][0] = ((q - 1.0) * -0.5 / (b + 2.0)) * (((q + a) + b) + 1.0)
    elif fam == "grjp":
        D[-1][-1] = ((q - 1.0) * 0.5 * (((q + a) + b) + 1.0)) / (a + 2.0)
    return [v for row in D for v in row]


def lagrange(fam, i, x, z, a, b):
    if abs(x - z[i]) < 300.0 * 2.0 ** -52:
        return 1.0
    shift, lo, hi, da, db = FAMILIES[fam]
    n, pa, pb = len(z) - shift, shifted(a, da), shifted(b, db)
    px, zi = jacobi(x, n, pa, pb), z[i]
    dpz = djacobi(zi, n, pa, pb)
    if fam == "gj":
        return px / (dpz * (x - zi))
    pz = jacobi(zi, n, pa, pb)
    if fam == "glj":
        return (px * (1.0 - x * x)) / ((dpz * (1.0 - zi * zi) + pz * (-2.0 * zi)) * (x - zi))
    if fam == "grjm":
        return (px * (1.0 + x)) / ((dpz * (1.0 + zi) + pz) * (x - zi))
    return (px * (1.0 - x)) / ((dpz * (1.0 - zi) - pz) * (x - zi))


def h(v):
    return float(v).hex()


POINTS = [-1.0, -0.9, -0.37, 0.0, 0.1, 0.5, 0.77, 1.0, 1.3]
PARAMS = [(0.0, 0.0), (0.5, -0.5), (-0.5, -0.5), (1.0, 2.0), (2.5, -0.7), (7.0, 3.0), (-0.9, 12.0)]
DEGREES = [0, 1, 2, 3, 5, 8, 17, 40]


def polynomial_cases():
    lines = []
    for a, b in PARAMS:
        for n in DEGREES:
            vals = jacobi_array(POINTS, n, a, b)
            dvals = djacobi_array(POINTS, n, a, b)
            for x, va, da in zip(POINTS, vals, dvals):
                lines.append("{%s, %d, %s, %s, %s, %s, %s, %s, %s}," % (
                    h(x), n, h(a), h(b), h(jacobi(x, n, a, b)), h(va),
                    h(djacobi(x, n, a, b)), h(djacobi_e(x, n, a, b)), h(da)))
    return lines


RULE_PARAMS = [(0.0, 0.0), (0.5, -0.5), (2.5, 1.0), (-0.7, 4.0)]
RULE_SIZES = [2, 3, 4, 7, 11]
INTERP_POINTS = [-1.0, -0.6, 0.05, 0.5, 1.0]


def arr(values):
    return "{" + ", ".join(h(v) for v in values) + "}"


def rule_cases():
    lines = []
    for fam in FAMILIES:
        for a, b in RULE_PARAMS:
            for Q in RULE_SIZES:
                z = nodes(fam, Q, a, b)
                w = weights(fam, z, a, b)
                D = diffmat(fam, z, a, b)
                pts = INTERP_POINTS + [z[1]]
                I = [lagrange(fam, j, x, z, a, b) for x in pts for j in range(Q)]
                lines.append("{\"%s\", %d, %s, %s, %s, %s, %s, %s, %s}," % (
                    fam, Q, h(a), h(b), arr(z), arr(w), arr(D), arr(pts), arr(I)))
    return lines


def main():
    print("// Generated by reference/generate.py; do not edit.")
    print("// x, n, alpha, beta, jacobi, jacobi_array, djacobi, djacobi_e, djacobi_array")
    print("#define VELQUAD_POLYNOMIAL_CASES \\")
    for line in polynomial_cases():
        print("  " + line + " \\")
    print()
    print("// family, Q, alpha, beta, nodes, weights, D (row-major), points, I (row-major)")
    print("#define VELQUAD_RULE_CASES \\")
    for line in rule_cases():
        print("  " + line + " \\")
    print()


if __name__ == "__main__":
    main()
