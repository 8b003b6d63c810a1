#!/usr/bin/env python3
"""Zeros to 40 digits for the tests that hold every node of the rules
computed in O(Q) within one ulp of itself: every family at the pairs
(alpha, beta) below and Q = 2..10, 31, 64, 65, 100, 1000, 1024, 10^4.

The zeros come from rule_reference.py (the three-term recurrence in fixed
point with 256 fraction bits, each zero certified by the Sturm counts just
below and above it to within 2^-150, far below an ulp of every node here).
Up to 100 nodes every node is kept; beyond, the three at each end, the
middle one, the four nearest x = 0 (where x = cos t loses most of its
relative accuracy; away from the middle for skewed parameters) and five at
random. Each node is written as the double
nearest it and the double nearest the remainder, so that a test measures
|x - x*| in ulps of x* exactly.

Run from this folder:
  python3 node_ulp_reference.py > node_ulp_values.inc
(a few minutes on four processes; VELQUAD_REFERENCE_JOBS sets the number).
"""
import math
import random
from fractions import Fraction

import case_tables
import rule_reference as rr

PAIRS = [(0.0, 0.0), (0.5, -0.25), (-0.9, 3.0), (5.0, 5.0), (29.5, 0.0), (40.0, 3.0),
         (70.0, 70.0), (100.0, 3.0), (1000.0, 1000.0)]
SIZES = list(range(2, 11)) + [31, 64, 65, 100, 1000, 1024, 10000]


def cases():
    return [(fam, Q, a, b) for Q in SIZES for a, b in PAIRS for fam in rr.FAMILIES]


def sample(Q, seed, near_zero):
    """Every node up to 100; beyond, the ends, the middle, the four around
    entry near_zero (the first node above x = 0) and five at random."""
    if Q <= 100:
        return list(range(Q))
    rng = random.Random(seed)  # a string seed: the same sample on every run
    mid = (Q - 1) // 2
    idx = {0, 1, 2, Q - 3, Q - 2, Q - 1, mid} | set(range(near_zero - 2, near_zero + 2))
    idx |= set(rng.sample(range(3, Q - 3), 5))
    return sorted(i for i in idx if 0 <= i < Q)


def split(x):
    """The double nearest the exact rational x and the double nearest the rest."""
    hi = float(x)
    return hi, float(x - Fraction(hi))


def zero(poly, k, a, b):
    """The k-th zero of p ascending (k = 0..n-1), fixed point, certified as
    in rule_reference.py; from the interior estimate alone where the
    parameters are large (its Bessel-zero starts cost more than bisection
    there), bisection on the Sturm count where Newton's method strays."""
    if max(abs(a), abs(b)) <= 30:
        return rr.zero(poly, k, a, b)
    n = poly.n
    delta = 1 << (rr.F - 150)

    def certified(x):
        return (x is not None and poly.above(x + delta) == n - 1 - k
                and poly.above(x - delta) == n - k)

    N = 2 * n + a + b + 1
    j = n - k
    K = (2 * j + a - 0.5) * math.pi / N
    t = K + ((0.25 - a * a) / math.tan(K / 2) - (0.25 - b * b) * math.tan(K / 2)) / N ** 2
    x = rr.newton(poly, int(math.cos(min(max(t, 1e-3), math.pi - 1e-3)) * rr.ONE))
    if certified(x):
        return x
    lo, hi = -rr.ONE, rr.ONE
    while hi - lo > 1 << (rr.F - 45):
        mid = (lo + hi) // 2
        if poly.above(mid) > n - 1 - k:
            lo = mid
        else:
            hi = mid
    x = rr.newton(poly, (lo + hi) // 2)
    if not certified(x):
        raise RuntimeError("zero %d of P_%d^(%r,%r) not certified" % (k, n, a, b))
    return x


def nodes(case):
    fam, Q, a, b = case
    shift, da, db, lo, hi = rr.SHAPE[fam]
    n, pa, pb = Q - shift, a + da, b + db
    poly = rr.Polynomial(n, pa, pb) if n > 0 else None
    out = []
    # Entry of the first zero above 0: n minus the zeros above it, after -1.
    near_zero = (n - poly.above(0) + (1 if lo else 0)) if n > 0 else 0
    for i in sample(Q, "%s %d %r %r" % case, near_zero):
        if lo and i == 0:
            out.append((i, -1.0, 0.0))
        elif hi and i == Q - 1:
            out.append((i, 1.0, 0.0))
        else:
            xf = zero(poly, i - (1 if lo else 0), pa, pb)
            # The middle zero of a symmetric polynomial is 0 exactly.
            if pa == pb and n % 2 == 1 and i - (1 if lo else 0) == n // 2:
                xf = 0
            out.append((i,) + split(Fraction(xf, rr.ONE)))
    return case, out


def main():
    jobs = cases()
    case_tables.write("node_ulp_reference.py", "VELQUAD_NODE_ULP",
                      ["Values: index of the node in ascending order, the double nearest the node and",
                       "the double nearest the rest."],
                      jobs, case_tables.compute(nodes, jobs, 4),
                      lambda v: "{%d, %s, %s}," % (v[0], float.hex(v[1]), float.hex(v[2])))


if __name__ == "__main__":
    main()
