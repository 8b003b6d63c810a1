#!/usr/bin/env python3
"""High-precision references for the rules computed in O(Q) where they are
hardest: parameters just above -1 on either or both ends, the fixed-end
weights and the rules' constants at 10^3 ... 10^6 nodes, and the rules'
barycentric weights at the fixed ends.

The zeros and weights come from rule_reference.py (the fixed-point
recurrence, zeros certified by Sturm counts, weights in 40 digits from the
closed forms), at a few nodes of each rule only: the ends and the nodes
beside them, where a parameter near -1 or an error in an end weight shows,
and the middle. A rule's constant is then checked as the ratio of its
weights to these at the nodes beside both ends: an error in the constant
moves every weight by the same factor.

For the barycentric weights lambda_j = c / q'(z_j) of a family with nodal
polynomial q(x) = (1 + x)^e- (1 - x)^e+ p(x), p = P_n^(a',b'), the ratios
    lambda_0 / lambda_1 = q'(z_1) / q'(-1),
    lambda_{Q-1} / lambda_{Q-2} = q'(z_{Q-2}) / q'(+1)
need p'(z) at the zero beside the end and p(-1) = (-1)^n C(n + b', n),
p(1) = C(n + a', n).

Run from this folder:
  python3 fast_rule_reference.py > fast_rule_values.inc
(some minutes on four processes; VELQUAD_REFERENCE_JOBS sets the number).
"""
import multiprocessing
import os

import mpmath as mp

import rule_reference as rr

mp.mp.dps = 40

FAMILIES = ("gj", "glj", "grjm", "grjp")
NEAR = [-1.0 + 10.0**-k for k in range(2, 7)]


def near_minus_one_cases():
    """Parameters -1 + 10^-k on one end, the other or both, every family;
    Q from 2 to 10^5, the largest sizes on a sample of the parameters."""
    cases = []
    for Q in (2, 3, 5, 10, 31, 100, 1000):
        for i, p in enumerate(NEAR):
            other = (0.0, 0.5)[i % 2]
            for a, b in ((p, other), (other, p), (p, p)):
                for fam in FAMILIES:
                    if fam == "glj" and Q < 2:
                        continue
                    cases.append((fam, Q, a, b))
    for Q, picks in ((10000, range(5)), (100000, (0, 2, 4))):
        for i in picks:
            p = NEAR[i]
            for j, (a, b) in enumerate(((p, 0.0), (0.5, p), (p, p))):
                cases.append((FAMILIES[(i + j) % 4], Q, a, b))
                if Q == 10000:
                    cases.append((FAMILIES[(i + j + 2) % 4], Q, a, b))
    return cases


# Parameters for the large rules: ordinary ones, one near -1, and large ones
# up to where the weights nearest the ends, about Q^(-2 (a + 1)), leave the
# double range (a little above 29.5 at 10^5 nodes, 20 at 10^6).
LARGE_PAIRS = [(0.0, 0.0), (0.5, -0.5), (-0.5, 2.0), (5.0, 5.0), (0.0, -0.9995),
               (-0.9995, 0.0), (20.0, 10.0), (29.5, 29.5)]


def large_cases():
    cases = []
    for Q in (1000, 10001, 100000):
        for a, b in LARGE_PAIRS:
            for fam in FAMILIES:
                cases.append((fam, Q, a, b))
    for a, b in ((0.0, 0.0), (0.5, -0.5), (0.0, -0.9995), (20.0, 20.0)):
        for fam in FAMILIES:
            cases.append((fam, 1000000, a, b))
    return cases


def indices(Q):
    if Q <= 10:
        return list(range(Q))
    return [0, 1, 2, (Q - 1) // 2, Q - 3, Q - 2, Q - 1]


def rule_at(case):
    """(case, [(index, node, weight)], lambda ratios at the fixed ends)."""
    fam, Q, a, b = case
    shift, da, db, lo, hi = rr.SHAPE[fam]
    n, pa, pb = Q - shift, a + da, b + db
    g = mp.gamma
    ma, mb, N = mp.mpf(pa), mp.mpf(pb), mp.mpf(n)
    C = mp.mpf(2)**(ma + mb + 1) * g(N + ma + 1) * g(N + mb + 1) / (g(N + ma + mb + 1) * g(N + 1))
    poly = rr.Polynomial(n, pa, pb) if n > 0 else None
    out, deriv = [], {}
    for i in indices(Q):
        if lo and i == 0:
            out.append((i, mp.mpf(-1), rr.end_weight(fam, Q, a, b, True)))
            continue
        if hi and i == Q - 1:
            out.append((i, mp.mpf(1), rr.end_weight(fam, Q, a, b, False)))
            continue
        xf = rr.zero(poly, i - (1 if lo else 0), pa, pb)
        d = mp.mpf(poly.value(xf)[1]) / rr.ONE
        x = mp.mpf(xf) / rr.ONE if abs(xf) > 1 << (rr.F - 140) else mp.mpf(0)
        deriv[i] = (x, d)
        w = C / ((1 - x * x) * d * d)
        w /= {"gj": 1, "glj": 1 - x * x, "grjm": 1 + x, "grjp": 1 - x}[fam]
        out.append((i, x, w))
    ratios = []
    if Q > 2 and (lo or hi):
        binom = lambda m, k: g(m + 1) / (g(k + 1) * g(m - k + 1))
        if lo:
            x, d = deriv[1]
            p_end = (-1)**n * binom(N + mb, N)
            q_end = -2 * p_end if hi else p_end  # q'(-1)
            q_in = (x * x - 1) * d if hi else (1 + x) * d
            ratios.append((0, q_in / q_end))
        if hi:
            x, d = deriv[Q - 2]
            p_end = binom(N + ma, N)
            q_end = 2 * p_end if lo else p_end  # q'(+1) (q = (x - 1) p for grjp)
            q_in = (x * x - 1) * d if lo else (x - 1) * d
            ratios.append((Q - 1, q_in / q_end))
    return case, out, ratios


def emit(name, cases, done):
    print("// %s: family, Q, alpha, beta, first entry, entries" % name)
    print("#define VELQUAD_FAST_%s_CASES \\" % name)
    first = 0
    for case in cases:
        fam, Q, a, b = case
        print('  {"%s", %d, %s, %s, %d, %d}, \\' % (fam, Q, float(a).hex(), float(b).hex(), first,
                                                 len(done[case][0])))
        first += len(done[case][0])
    print()
    print("// index, node, weight")
    print("#define VELQUAD_FAST_%s_VALUES \\" % name)
    for case in cases:
        print("  " + " ".join("{%d, %s, %s}," % (i, float(x).hex(), float(w).hex())
                              for i, x, w in done[case][0]) + " \\")
    print()


def main():
    near, large = near_minus_one_cases(), large_cases()
    jobs = near + large
    order = sorted(jobs, key=lambda c: -c[1])
    workers = int(os.environ.get("VELQUAD_REFERENCE_JOBS", "4"))
    with multiprocessing.Pool(workers) as pool:
        done = {case: (out, ratios) for case, out, ratios in
                pool.imap_unordered(rule_at, order, chunksize=1)}
    print("// Generated by reference/fast_rule_reference.py; do not edit.")
    emit("NEAR_MINUS_ONE", near, done)
    emit("LARGE", large, done)
    print("// family, Q, alpha, beta, index of the fixed end, lambda_end / lambda_beside")
    print("#define VELQUAD_FAST_LAMBDA_ENDS \\")
    for case in large:
        fam, Q, a, b = case
        for i, r in done[case][1]:
            print('  {"%s", %d, %s, %s, %d, %s}, \\' % (fam, Q, float(a).hex(), float(b).hex(), i,
                                                     float(r).hex()))
    print()


if __name__ == "__main__":
    main()
