#!/usr/bin/env python3
"""High-precision nodes and weights of large rules, for the accuracy tests.

The nodes are the zeros of the family's Jacobi polynomial p, refined by
Newton's method in mpmath at 40 digits from double-precision starting
values; the weights are the closed forms evaluated at those zeros in the
same precision. Output: a C++ include with a sample of nodes and weights
(correctly rounded) per case, and the weights that the closed forms give
at the correctly rounded nodes.

Run from this folder: python3 weights_reference.py > large_rule_values.inc
"""
import math
import sys

import mpmath as mp

mp.mp.dps = 40

FAMILIES = {"gj": (0, False, False, 1, 1), "glj": (2, True, True, 2, 2),
            "grjm": (1, True, False, 1, 2), "grjp": (1, False, True, 2, 1)}


def jacobi_and_derivative(n, a, b, x):
    """P_n^(a,b)(x) and its derivative by the three-term recurrence."""
    if n == 0:
        return mp.mpf(1), mp.mpf(0)
    p0, p1 = mp.mpf(1), ((a - b) + (a + b + 2) * x) / 2
    d0, d1 = mp.mpf(0), (a + b + 2) / 2
    for k in range(1, n):
        t = 2 * k + a + b
        a1 = 2 * (k + 1) * (k + a + b + 1) * t
        a2 = (t + 1) * (a * a - b * b)
        a3 = (t + 1) * t * (t + 2)
        a4 = 2 * (k + a) * (k + b) * (t + 2)
        p2 = ((a2 + a3 * x) * p1 - a4 * p0) / a1
        d2 = ((a2 + a3 * x) * d1 + a3 * p1 - a4 * d0) / a1
        p0, p1, d0, d1 = p1, p2, d1, d2
    return p1, d1


def jacobi_double(n, a, b, x):
    if n == 0:
        return 1.0
    p0, p1 = 1.0, ((a - b) + (a + b + 2) * x) / 2
    for k in range(1, n):
        t = 2 * k + a + b
        p0, p1 = p1, (((t + 1) * (a * a - b * b) + (t + 1) * t * (t + 2) * x) * p1
                      - 2 * (k + a) * (k + b) * (t + 2) * p0) / (2 * (k + 1) * (k + a + b + 1) * t)
        if abs(p1) > 1e250:  # keep the sign, only the sign matters here
            p0, p1 = p0 * 1e-250, p1 * 1e-250
    return p1


def zeros(n, a, b):
    """Zeros of P_n^(a,b): bracketed by sign changes on a fine grid in
    theta = arccos x, narrowed by bisection in double precision, then
    refined by Newton's method in high precision inside the bracket."""
    fa, fb = float(a), float(b)
    m = 40 * n + 40
    grid = [math.cos(math.pi * (m - j) / m) for j in range(m + 1)]  # ascending in x
    grid[0], grid[-1] = -1.0, 1.0
    values = [jacobi_double(n, fa, fb, x) for x in grid]
    brackets = [(grid[j], grid[j + 1]) for j in range(m) if values[j] * values[j + 1] < 0]
    assert len(brackets) == n, (len(brackets), n)
    found = []
    for lo, hi in brackets:
        flo = jacobi_double(n, fa, fb, lo)
        for _ in range(12):
            mid = 0.5 * (lo + hi)
            fm = jacobi_double(n, fa, fb, mid)
            if (fm < 0) == (flo < 0):
                lo, flo = mid, fm
            else:
                hi = mid
        x = mp.mpf(0.5 * (lo + hi))
        for _ in range(30):
            p, d = jacobi_and_derivative(n, a, b, x)
            step = p / d
            x -= step
            if abs(step) < abs(x) * mp.mpf(10) ** -34 + mp.mpf(10) ** -36:
                break
        else:
            raise RuntimeError("no convergence")
        assert lo - 1e-12 <= x <= hi + 1e-12
        found.append(x)
    for u, v in zip(found, found[1:]):
        assert v > u
    return found


def weights_at(fam, z, a, b):
    """The closed-form weights at the nodes z."""
    Q = len(z)
    a, b, q = mp.mpf(a), mp.mpf(b), mp.mpf(Q)
    g = mp.gamma
    if fam == "gj":
        C = g(q + a + 1) / g(q + 1) * 2 ** (a + b + 1) * g(q + b + 1) / g(q + a + b + 1)
        return [C / (jacobi_and_derivative(Q, a, b, x)[1] ** 2 * (1 - x * x)) for x in z]
    first = {"glj": 2 ** (a + b + 1) / (q - 1), "grjm": 2 ** (a + b) / (q + b),
             "grjp": 2 ** (a + b) / (q + a)}[fam]
    C = first * g(q + a) / g(q) * g(q + b) / g(q + a + b + 1)
    v = [jacobi_and_derivative(Q - 1, a, b, x)[0] for x in z]
    if fam == "glj":
        w = [C / y ** 2 for y in v]
        w[0] *= b + 1
        w[-1] *= a + 1
    elif fam == "grjm":
        w = [(1 - x) * C / y ** 2 for x, y in zip(z, v)]
        w[0] *= b + 1
    else:
        w = [(1 + x) * C / y ** 2 for x, y in zip(z, v)]
        w[-1] *= a + 1
    return w


def rule(fam, Q, a, b):
    shift, lo, hi, _, _ = FAMILIES[fam]
    a, b, q = mp.mpf(a), mp.mpf(b), mp.mpf(Q)
    pa = a + (1 if fam in ("glj", "grjp") else 0)
    pb = b + (1 if fam in ("glj", "grjm") else 0)
    inner = zeros(Q - shift, pa, pb)
    z = ([mp.mpf(-1)] if lo else []) + inner + ([mp.mpf(1)] if hi else [])
    w = weights_at(fam, z, a, b)
    return z, w


CASES = [(fam, Q, a, b) for Q in (200, 1000) for fam in FAMILIES
         for a, b in ((0.0, 0.0), (2.5, -0.5), (5.0, 5.0), (-0.9, 3.0))]


def sample(Q):
    idx = sorted(set(list(range(0, Q, max(1, Q // 40))) + [0, 1, 2, Q - 3, Q - 2, Q - 1]))
    return idx


def h(v):
    return float(v).hex()


def case_line(case):
    fam, Q, a, b = case
    z, w = rule(fam, Q, a, b)
    # The weights have a condition of their own: at the correctly rounded
    # nodes the formula, evaluated exactly, already differs from the true
    # weights. That is the floor for any double-precision evaluation.
    w_rounded = weights_at(fam, [mp.mpf(float(x)) for x in z], a, b)
    idx = sample(Q)
    return ('  {"%s", %d, %s, %s, {%s}, {%s}, {%s}, {%s}}, \\' % (
            fam, Q, h(a), h(b), ", ".join(str(i) for i in idx),
            ", ".join(h(z[i]) for i in idx), ", ".join(h(w[i]) for i in idx),
            ", ".join(h(w_rounded[i]) for i in idx)))


def main():
    import multiprocessing
    with multiprocessing.Pool() as pool:
        lines = pool.map(case_line, CASES)
    print("// Generated by weights_reference.py; do not edit.")
    print("// family, Q, alpha, beta, {indices}, {nodes}, {weights}, {weights at the rounded nodes}")
    print("#define VELQUAD_LARGE_RULE_CASES \\")
    for line in lines:
        print(line)
    print()


if __name__ == "__main__":
    main()
