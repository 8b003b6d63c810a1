"""References of the accuracy table (tools/accuracy_table.py): the nodes
and weights of a rule at chosen indices, 40 digits, for any parameters and
any Q.

A node is refined from the library's own double by Newton's method on the
three-term recurrence in fixed point (rule_reference.Polynomial: 256
fraction bits, Python integers, the coefficients formed exactly from the
binary64 parameters), then certified as the zero of its index by one Sturm
count just above it; a start that leads to another zero (or none) falls back
to bisection on the count, which brackets the zero of that index (Newton
then refines it, and it is certified the same way). The weight is the Gauss-Jacobi weight of the family's
polynomial at the refined zero divided by the factor the family takes out
of the weight function, in mpmath at 40 digits (see rule_reference.py); the
fixed ends take the closed forms of rule_reference.end_weight.

The floor of a weight is the error of that formula at the correctly rounded
node, to first order
    |d log w / dx| |fl(x) - x|,
    d log w / dx = 2 (b' - a' - (a' + b' + 1) x) / (1 - x^2) - f'(x) / f(x)
at a zero x of P_n^(a',b') (from the differential equation: p'' / p' there
is -(b' - a' - (a' + b' + 2) x) / (1 - x^2)), f = 1, 1 - x^2, 1 + x, 1 - x.
"""
from fractions import Fraction

import mpmath as mp

import rule_reference as rr

mp.mp.dps = 40

_STOP = 130  # Newton stops when the step is below 2^-130
_SIDE = 120  # the Sturm count is taken 2^-120 above the refined zero


def _refine(poly, start):
    """Newton from the double start: (zero, p'(zero)) in fixed point, or None."""
    x = int(Fraction(start) * rr.ONE)  # start: a double or a Fraction
    for _ in range(40):
        p, d = poly.value(x)
        if d == 0:
            return None
        step = (p << rr.F) // d
        x -= step
        if not -rr.ONE < x < rr.ONE:
            return None
        if abs(step) < 1 << (rr.F - _STOP):
            # p' at the previous iterate: off by |step| |p''/p'| < 2^-90
            # relative even where p''/p' is Q^2 = 10^12.
            return x, d
    return None


def _bisect(poly, k):
    """The k-th zero (ascending) bracketed to 2^-45 by the count, refined."""
    lo, hi = -rr.ONE, rr.ONE
    while hi - lo > 1 << (rr.F - 45):
        mid = (lo + hi) // 2
        if poly.above(mid) > poly.n - 1 - k:
            lo = mid
        else:
            hi = mid
    return _refine(poly, Fraction((lo + hi) // 2, rr.ONE))


def _gauss_constant(n, a, b):
    a, b, N, g = mp.mpf(a), mp.mpf(b), mp.mpf(n), mp.loggamma
    return mp.exp((a + b + 1) * mp.log(2) + g(N + a + 1) + g(N + b + 1) - g(N + a + b + 1) - g(N + 1))


def _divisor(fam, x):
    return {"gj": 1, "glj": 1 - x * x, "grjm": 1 + x, "grjp": 1 - x}[fam]


def floor(fam, a, b, x):
    """First-order error of the weight formula at the double nearest x,
    relative to the weight (x an interior node, mpf)."""
    shift, da, db, _, _ = rr.SHAPE[fam]
    pa, pb = mp.mpf(a + da), mp.mpf(b + db)
    slope = 2 * (pb - pa - (pa + pb + 1) * x) / (1 - x * x)
    slope += {"gj": 0, "glj": 2 * x / (1 - x * x), "grjm": -1 / (1 + x), "grjp": 1 / (1 - x)}[fam]
    return abs(slope) * abs(mp.mpf(float(x)) - x)


def mass(a, b):
    """M = 2^(a+b+1) B(a+1, b+1), 40 digits."""
    a, b = mp.mpf(a), mp.mpf(b)
    return mp.exp((a + b + 1) * mp.log(2) + mp.loggamma(a + 1) + mp.loggamma(b + 1) - mp.loggamma(a + b + 2))


def beta_moment(a, b, k):
    """E[X^k] for X = (1 + x) / 2 under the density of (1 - x)^a (1 + x)^b."""
    a, b = mp.mpf(a), mp.mpf(b)
    return mp.exp(mp.loggamma(b + 1 + k) - mp.loggamma(b + 1) + mp.loggamma(a + b + 2) - mp.loggamma(a + b + 2 + k))


def references(case, picks):
    """[(index, node, weight, certified start)] for the picks [(index, start)]
    of the rule case = (family, Q, alpha, beta); node and weight mpf."""
    fam, Q, a, b = case
    shift, da, db, lo, hi = rr.SHAPE[fam]
    n, pa, pb = Q - shift, a + da, b + db
    poly = rr.Polynomial(n, pa, pb) if n > 0 else None
    C = _gauss_constant(n, pa, pb)
    delta = 1 << (rr.F - _SIDE)
    out = []
    for i, start in picks:
        if lo and i == 0:
            out.append((i, mp.mpf(-1), rr.end_weight(fam, Q, a, b, True), True))
            continue
        if hi and i == Q - 1:
            out.append((i, mp.mpf(1), rr.end_weight(fam, Q, a, b, False), True))
            continue
        k = i - (1 if lo else 0)
        found = _refine(poly, start) if -1.0 < start < 1.0 else None
        certified = found is not None and poly.above(found[0] + delta) == n - 1 - k
        if not certified:
            found = _bisect(poly, k)
            if found is None or poly.above(found[0] + delta) != n - 1 - k:
                raise RuntimeError("zero %d of P_%d^(%r,%r) not certified" % (k, n, pa, pb))
        xf, df = found
        x = mp.mpf(xf) / rr.ONE if abs(xf) > 1 << (rr.F - 140) else mp.mpf(0)
        d = mp.mpf(df) / rr.ONE
        w = C / ((1 - x * x) * d * d) / _divisor(fam, x)
        out.append((i, x, w, certified))
    return out
