#!/usr/bin/env python3
"""Sampled nodes and probabilities of Gauss-Jacobi rules at large degrees
and large or skewed parameters (the fast rules' wide-expansion row, its
region and just beyond it, and the long rules of the issue's table), 40
digits, independently of the C++ sources.

For each sampled index k the zero x_k of P_m^(a,b) is isolated in binary64
by bisection on the Sturm count of the monic recurrence (the number of
negative pivots of the Jacobi matrix's LDL^T at x), then refined by Newton's
method on that recurrence in mpmath and certified by the change of sign
within 1e-30 of it: so no zero depends on any other, and a rule of 10^6
nodes costs a few passes per sampled node. Its probability is the
Gauss-Jacobi weight formula over the mass M = 2^(a+b+1) B(a+1, b+1),
    w / M = C / (k_m^2 (1 - x^2) p'(x)^2) / M   (large_parameter_reference.py),
and the floor is the relative change of that formula from the node to the
node rounded to binary64, to first order: at a zero of p the differential
equation gives p''/p' = ((a - b) + (a + b + 2) x) / (1 - x^2), so
    d ln w / dx = (2 x - 2 ((a - b) + (a + b + 2) x)) / (1 - x^2).

Run from this folder: python3 wide_rule_reference.py > wide_rule_values.inc
(python3 wide_rule_reference.py --from N prints the rows of the cases from
index N on alone, to append to the table: the earlier rows stay as they
are, each case's sample seeded by its own index.)
"""
import random

import mpmath as mp

from large_parameter_reference import count_below

mp.mp.dps = 40

# (Q, a, b): the wide row's border at (40, 3) and (3, 60), inside at larger
# and symmetric parameters; the rules of many nodes at large
# parameters (Beta(40, 3) at 10^6 nodes the long one); beyond 1000 nodes
# at parameters whose weight constant and slopes pass the double range
# though the weights do not (the last three long).
CASES = [
    (252, 40.0, 3.0), (251, 40.0, 3.0), (561, 3.0, 60.0), (560, 3.0, 60.0), (2300, 3.0, 60.0),
    (20000, 100.0, 30.0), (4001, 35.5, 35.5), (100000, 40.0, 3.0), (2000, 1000.0, 10.0),
    (100000, 1000.0, 10.0), (2000, 1e4, 1e4), (1000, 1e6, 1e6), (1000000, 2.0, 39.0),
    (1001, 1e4, 1e4), (10000, 1e4, 1e4), (100000, 1e4, 1e4), (10000, 1000.0, 500.0),
    (100000, 1000.0, 500.0), (10000, 1000.0, 1000.0), (100000, 1000.0, 1000.0),
    (10000, 3000.0, 7000.0), (10000, 5000.0, 5000.0), (10000, 1e4, 0.5),
    (1000000, 1e4, 1e4), (1000000, 1000.0, 500.0), (1000000, 1000.0, 1000.0),
    # The expansion's slopes at |a|, |b| past 30 and the middle zero of an
    # odd symmetric rule.
    (10000, 100.0, 100.0), (10001, 100.0, 100.0), (2001, 1000.0, 10.0),
]


def float_coefficients(m, a, b):
    """A_k, B_k (k < m) of the monic recurrence, in binary64 (for the counts)."""
    s = a + b
    A = [(b - a) / (s + 2)]
    B = [0.0, 4 * (a + 1) * (b + 1) / ((s + 2) ** 2 * (s + 3))]
    for k in range(1, m):
        t = 2 * k + s
        A.append((b - a) * s / (t * (t + 2)))
        if k >= 2:
            B.append(4 * k * (k + a) * (k + b) * (k + s) / (t * t * (t + 1) * (t - 1)))
    return A, B


def value(m, a, b, x):
    """p_m(x), p_m'(x) of the monic recurrence in mpmath, its coefficients on the fly."""
    s = a + b
    p0, p1, d0, d1 = mp.mpf(0), mp.mpf(1), mp.mpf(0), mp.mpf(0)
    for k in range(m):
        if k == 0:
            Ak, Bk = (b - a) / (s + 2), 0
        else:
            t = 2 * k + s
            Ak = (b - a) * s / (t * (t + 2))
            Bk = (4 * (a + 1) * (b + 1) / ((s + 2) ** 2 * (s + 3)) if k == 1 else
                  4 * k * (k + a) * (k + b) * (k + s) / (t * t * (t + 1) * (t - 1)))
        xa = x - Ak
        p0, p1, d0, d1 = p1, xa * p1 - Bk * p0, d1, p1 + xa * d1 - Bk * d0
    return p1, d1


def zero(m, a, b, A, B, k):
    # Bisection to the last bit of binary64, then Newton's method from there
    # (three steps reach 40 digits; ten allowed).
    lo, hi = -1.0, 1.0
    while lo < 0.5 * (lo + hi) < hi:
        mid = 0.5 * (lo + hi)
        lo, hi = (lo, mid) if count_below(A, B, m, mid) > k else (mid, hi)
    x, tiny = mp.mpf(0.5 * (lo + hi)), mp.mpf(10) ** -36
    steps = 0
    while steps < 10:
        p, d = value(m, a, b, x)
        x, steps = x - p / d, steps + 1
        if abs(p / d) < tiny * max(abs(x), mp.mpf(10) ** -30):
            break
    eps = mp.mpf(10) ** -30 * max(abs(x), mp.mpf(10) ** -30)
    assert value(m, a, b, x - eps)[0] * value(m, a, b, x + eps)[0] < 0, (m, a, b, k)
    return x


def probability(m, a, b, x):
    lg = mp.loggamma
    log_c = (a + b + 1) * mp.log(2) + lg(m + a + 1) + lg(m + b + 1) - lg(m + a + b + 1) - lg(m + 1)
    log_k = lg(2 * m + a + b + 1) - m * mp.log(2) - lg(m + 1) - lg(m + a + b + 1)
    log_mass = (a + b + 1) * mp.log(2) + lg(a + 1) + lg(b + 1) - lg(a + b + 2)
    d = value(m, a, b, x)[1]
    return mp.exp(log_c - 2 * log_k - log_mass) / ((1 - x * x) * d * d)


def floor(a, b, x):
    slope = (2 * x - 2 * ((a - b) + (a + b + 2) * x)) / (1 - x * x)
    return abs(slope * (mp.mpf(float(x)) - x))


def sample(Q, a, b, seed):
    # Where the march meets the expansion (about a^2 / (4 pi) zeros from the
    # end of a), and four times as far.
    keep = {0, 1, Q - 2, Q - 1, Q // 2}
    for reach in (0.25, 1.0):
        seam_plus = Q - 1 - int(round(reach * a * a / float(mp.pi)))
        seam_minus = int(round(reach * b * b / float(mp.pi)))
        keep |= {seam_plus, seam_plus + 1, seam_minus, seam_minus - 1}
    if Q <= 100000:
        keep |= {2, Q - 3}
        keep |= set(random.Random(seed).sample(range(Q), 2))
    return sorted(k for k in keep if 0 <= k < Q)


def row(case, k):
    Q, a, b = case
    A, B = float_coefficients(Q, a, b)
    am, bm = mp.mpf(a), mp.mpf(b)
    x = zero(Q, am, bm, A, B, k)
    p = probability(Q, am, bm, x)
    return "  {%d, %s, %s, %d, %s, %s, %s}" % (
        Q, float(a).hex(), float(b).hex(), k, float(x).hex(), float(p).hex(),
        float(floor(am, bm, x)).hex())


def main():
    import sys
    start = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[1] == "--from" else 0
    # Every sampled node is independent of the others: four processes.
    from multiprocessing import Pool
    tasks = [(c, k) for index, c in enumerate(CASES) if index >= start
             for k in sample(*c, index)]
    with Pool(4) as pool:
        rows = pool.starmap(row, tasks, chunksize=1)
    if start > 0:
        print(", \\\n".join(rows))
        return
    print("// Generated by reference/wide_rule_reference.py; do not edit.")
    print("// Q, a, b, k, node, probability, floor (relative)")
    print("#define VELQUAD_WIDE_RULE_CASES \\")
    print(", \\\n".join(rows))


if __name__ == "__main__":
    main()
