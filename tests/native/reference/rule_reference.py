#!/usr/bin/env python3
"""High-precision nodes and weights of the four rule families for the tests
of the rules computed in O(Q), independently of the C++ sources.

A rule of Q nodes is its fixed ends together with the zeros of one Jacobi
polynomial p = P_n^(a',b') (gj: P_Q^(a,b); glj: P_{Q-2}^(a+1,b+1); grjm:
P_{Q-1}^(a,b+1); grjp: P_{Q-1}^(a+1,b)). The weight at a zero x of p is the
Gauss-Jacobi weight of p divided by the factor the family takes out of the
weight function,
    w = C / ((1 - x^2) p'(x)^2) / f(x),  f = 1, 1 - x^2, 1 + x, 1 - x,
    C = 2^(a'+b'+1) G(n+a'+1) G(n+b'+1) / (G(n+a'+b'+1) G(n+1)),
and the fixed ends have the closed forms (N = Q, G = gamma, s = 2^(a+b+1))
    glj  w(-1) = s G(b+1) G(b+2) G(N-1) G(N+a) / (G(N+b) G(N+a+b+1)), w(+1) likewise, a <-> b
    grjm w(-1) = s G(b+1) G(b+2) G(N) G(N+a) / (G(N+b+1) G(N+a+b+1))
    grjp w(+1) = s G(a+1) G(a+2) G(N) G(N+b) / (G(N+a+1) G(N+a+b+1)).
Every rule of up to 10 nodes is checked here against its moments
sum w (1+x)^j = 2^(a+b+j+1) B(a+1, b+j+1) up to the rule's degree.

p and p' come from the three-term recurrence in fixed point with 256
fraction bits (Python integers; the recurrence's coefficients are formed
exactly from the binary64 parameters, which are dyadic rationals, and then
rounded once), which is far faster than mpmath at Q = 10^5 and as accurate.
Each zero is found by Newton's method in that arithmetic from an asymptotic
estimate (Gatteschi's interior formula, Olver's Bessel-zero formula near
the ends) and certified by the Sturm count of P_0 ... P_n just below and
just above it: it is the zero of its index to within 2^-150. When Newton's
method strays, bisection on the count brackets the zero first. The weights
are formed in mpmath at 40 digits from the certified zero.

Cases: Q = 2..10 with every pair of the parameter grid and all nodes;
Q = 11..100 with nine pairs each (every alpha and every beta once; over nine
consecutive Q all 81 pairs); Q = 200 and 1000 with all pairs; 10^4 and 10^5
with samples of the grid. Beyond 24 nodes the nodes are sampled: the ten at
each end, the middle ones and five at random.

Run from this folder: python3 rule_reference.py > rule_reference_values.inc
(a few minutes on eight processes; VELQUAD_REFERENCE_JOBS sets the number).
"""
import functools
import math
import random
from fractions import Fraction

import mpmath as mp

import case_tables

mp.mp.dps = 40
F = 256  # fraction bits of the fixed-point recurrence
ONE = 1 << F

GRID = [-0.9, -0.5, 0.0, 0.5, 1.0, 2.5, 5.0, 10.0, 20.0]
ALL_PAIRS = [(a, b) for a in GRID for b in GRID]
FAMILIES = ("gj", "glj", "grjm", "grjp")
# (degree shift, alpha shift, beta shift, node -1 first, node +1 last)
SHAPE = {"gj": (0, 0, 0, False, False), "glj": (2, 1, 1, True, True),
         "grjm": (1, 0, 1, True, False), "grjp": (1, 1, 0, False, True)}

PAIRS_1E5 = [(0.0, 0.0), (-0.5, -0.5), (0.5, 0.5), (-0.9, 2.5), (1.0, -0.5), (2.5, 0.0),
             (5.0, 5.0), (5.0, -0.9), (10.0, 1.0), (-0.9, 20.0), (20.0, 20.0)]
PAIRS_1E4 = PAIRS_1E5 + [(-0.9, -0.9), (0.0, 0.5), (1.0, 1.0), (2.5, 2.5), (5.0, 10.0),
                         (10.0, 10.0), (20.0, 0.0), (0.0, 5.0), (-0.5, 1.0)]


def pairs_for(Q):
    if Q <= 10 or Q in (200, 1000):
        return ALL_PAIRS
    if Q == 10000:
        return PAIRS_1E4
    if Q == 100000:
        return PAIRS_1E5
    # A Latin square over the grid: every alpha and every beta once.
    return [(GRID[i], GRID[j]) for i in range(9) for j in range(9) if (i + 2 * j + Q) % 9 == 0]


def cases():
    sizes = list(range(2, 101)) + [200, 1000, 10000, 100000]
    return [(fam, Q, a, b) for Q in sizes for a, b in pairs_for(Q) for fam in FAMILIES]


def sample(Q, seed):
    if Q <= 24:
        return list(range(Q))
    rng = random.Random(seed)  # a string seed: the same sample on every run
    idx = set(range(10)) | set(range(Q - 10, Q)) | {(Q - 1) // 2, Q // 2}
    idx |= set(rng.sample(range(10, Q - 10), 5))
    return sorted(idx)


class Polynomial:
    """P_n^(a,b) and its derivative in fixed point, with the Sturm count."""

    def __init__(self, n, a, b):
        self.n = n
        fa, fb = Fraction(a), Fraction(b)
        D = max(fa.denominator, fb.denominator)  # powers of two
        A, B = int(fa * D), int(fb * D)
        self.first = (((A - B) << F) // (2 * D), ((A + B + 2 * D) << F) // (2 * D))
        self.c = []
        for k in range(1, n):
            tD = 2 * k * D + A + B
            a1D = 2 * (k + 1) * (k * D + A + B + D) * tD * D  # a1 D^3
            a2 = (tD + D) * (A * A - B * B)
            a3 = (tD + D) * tD * (tD + 2 * D)
            a4 = 2 * (k * D + A) * (k * D + B) * (tD + 2 * D)
            self.c.append(((a2 << F) // a1D, (a3 << F) // a1D, (a4 << F) // a1D))

    def value(self, x):
        """p(x), p'(x), fixed point."""
        if self.n == 0:
            return ONE, 0
        p0, p1 = ONE, self.first[0] + ((self.first[1] * x) >> F)
        d0, d1 = 0, self.first[1]
        for c2, c3, c4 in self.c:
            lin = c2 + ((c3 * x) >> F)
            p0, p1, d0, d1 = p1, (lin * p1 - c4 * p0) >> F, d1, (lin * d1 + c3 * p1 - c4 * d0) >> F
        return p1, d1

    def above(self, x):
        """Number of zeros above x: the sign changes of P_0(x), ..., P_n(x)."""
        if self.n == 0:
            return 0
        p0, p1 = ONE, self.first[0] + ((self.first[1] * x) >> F)
        changes, last = (1, -1) if p1 < 0 else (0, 1)
        for c2, c3, c4 in self.c:
            p0, p1 = p1, ((c2 + ((c3 * x) >> F)) * p1 - c4 * p0) >> F
            if p1:
                s = -1 if p1 < 0 else 1
                if s != last:
                    changes += 1
                    last = s
        return changes


@functools.lru_cache(maxsize=None)
def bessel_zero(nu, k):
    """k-th positive zero of J_nu, nu > -1, to double precision (for nu < 0
    bracketed by the interlacing zeros of J_(nu+1))."""
    if nu >= 0:
        return mp.besseljzero(mp.mpf(nu), k)
    lo = float(mp.besseljzero(mp.mpf(nu) + 1, k - 1)) if k > 1 else 0.0
    hi = float(mp.besseljzero(mp.mpf(nu) + 1, k))
    sign_hi = mp.besselj(nu, hi) > 0
    for _ in range(55):  # bisection: a starting value only
        mid = 0.5 * (lo + hi)
        if (mp.besselj(nu, mid) > 0) == sign_hi:
            hi = mid
        else:
            lo = mid
    return 0.5 * (lo + hi)


def estimate(j, n, a, b):
    """theta of the j-th zero of P_n^(a,b) counted from +1 (j = 1..n)."""
    rho = n + (a + b + 1) / 2
    if j <= 10 and j < n / 2 + 1:
        phi = float(bessel_zero(a, j)) / rho
        return phi + ((a * a - 0.25) * (1 - phi / math.tan(phi)) / (2 * phi)
                      - (a * a - b * b) * math.tan(phi / 2) / 4) / rho ** 2
    if n - j + 1 <= 10 and j > n / 2:
        return math.pi - estimate(n - j + 1, n, b, a)
    N = 2 * n + a + b + 1
    K = (2 * j + a - 0.5) * math.pi / N
    return K + ((0.25 - a * a) / math.tan(K / 2) - (0.25 - b * b) * math.tan(K / 2)) / N ** 2


def newton(poly, x):
    for _ in range(60):
        p, d = poly.value(x)
        if d == 0:
            return None
        step = (p << F) // d
        x -= step
        if not -ONE < x < ONE:
            return None
        if abs(step) < 1 << (F - 170):
            return x
    return None


def zero(poly, k, a, b):
    """The k-th zero of p in ascending order (k = 0..n-1), fixed point."""
    n = poly.n
    delta = 1 << (F - 150)

    def certified(x):
        return (x is not None and poly.above(x + delta) == n - 1 - k
                and poly.above(x - delta) == n - k)

    x = newton(poly, int(math.cos(estimate(n - k, n, a, b)) * ONE))
    if certified(x):
        return x
    lo, hi = -ONE, ONE  # bisection on the count, then Newton again
    while hi - lo > 1 << (F - 45):
        mid = (lo + hi) // 2
        if poly.above(mid) > n - 1 - k:
            lo = mid
        else:
            hi = mid
    x = newton(poly, (lo + hi) // 2)
    if not certified(x):
        raise RuntimeError("zero %d of P_%d^(%r,%r) not certified" % (k, n, a, b))
    return x


def end_weight(fam, Q, a, b, at_minus):
    a, b, N, g = mp.mpf(a), mp.mpf(b), mp.mpf(Q), mp.gamma
    s = mp.mpf(2) ** (a + b + 1)
    if fam == "glj":
        u, v = (b, a) if at_minus else (a, b)
        return s * g(u + 1) * g(u + 2) * g(N - 1) * g(N + v) / (g(N + u) * g(N + a + b + 1))
    if fam == "grjm":
        return s * g(b + 1) * g(b + 2) * g(N) * g(N + a) / (g(N + b + 1) * g(N + a + b + 1))
    return s * g(a + 1) * g(a + 2) * g(N) * g(N + b) / (g(N + a + 1) * g(N + a + b + 1))


def rule(case):
    """Sampled indices, nodes and weights (mpf) of one rule."""
    fam, Q, a, b = case
    shift, da, db, lo, hi = SHAPE[fam]
    n, pa, pb = Q - shift, a + da, b + db
    poly = Polynomial(n, pa, pb)
    ma, mb, N = mp.mpf(pa), mp.mpf(pb), mp.mpf(n)
    g = mp.gamma
    C = mp.mpf(2) ** (ma + mb + 1) * g(N + ma + 1) * g(N + mb + 1) / (g(N + ma + mb + 1) * g(N + 1))
    out = []
    for i in sample(Q, "%s %d %r %r" % case):
        if lo and i == 0:
            out.append((i, mp.mpf(-1), end_weight(fam, Q, a, b, True)))
            continue
        if hi and i == Q - 1:
            out.append((i, mp.mpf(1), end_weight(fam, Q, a, b, False)))
            continue
        xf = zero(poly, i - (1 if lo else 0), pa, pb)
        d = mp.mpf(poly.value(xf)[1]) / ONE
        # The middle zero of a symmetric rule is 0 (Newton leaves ~2^-200).
        x = mp.mpf(xf) / ONE if abs(xf) > 1 << (F - 140) else mp.mpf(0)
        w = C / ((1 - x * x) * d * d)
        w /= {"gj": 1, "glj": 1 - x * x, "grjm": 1 + x, "grjp": 1 - x}[fam]
        out.append((i, x, w))
    if Q <= 10:
        check_moments(fam, Q, a, b, out)
    return case, out


def check_moments(fam, Q, a, b, nodes):
    degree = 2 * Q - 1 - SHAPE[fam][0]
    a, b = mp.mpf(a), mp.mpf(b)
    for j in range(degree + 1):
        exact = mp.mpf(2) ** (a + b + j + 1) * mp.beta(a + 1, b + j + 1)
        got = mp.fsum(w * (1 + x) ** j for _, x, w in nodes)
        if abs(got / exact - 1) > mp.mpf(10) ** -30:
            raise RuntimeError("moment %d of %s Q=%d (%r, %r): %s" % (j, fam, Q, a, b, got / exact - 1))


def main():
    jobs = cases()
    case_tables.write("rule_reference.py", "VELQUAD_RULE_REFERENCE",
                      ["Values: index of the node in ascending order, node and weight rounded to double."],
                      jobs, case_tables.compute(rule, jobs, 8),
                      lambda v: "{%d, %r, %r}," % (v[0], float(v[1]), float(v[2])))


if __name__ == "__main__":
    main()
