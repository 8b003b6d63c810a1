#!/usr/bin/env python3
"""Reference rules at large and skewed parameters and at small Q, for the
tests of the rules that hold for every parameter: nodes and probabilities
(weights over the mass M = 2^(a+b+1) B(a+1, b+1)) of the four families,
40 digits, independently of the C++ sources.

The free nodes of a family are the zeros of p = P_m^(a',b') (gj: P_Q^(a,b);
glj: P_{Q-2}^(a+1,b+1); grjm: P_{Q-1}^(a,b+1); grjp: P_{Q-1}^(a+1,b)).
Each is located in binary64 by bisection on the Sturm count of the monic
recurrence p_{k+1} = (x - A_k) p_k - B_k p_{k-1} (the number of negative
pivots of the Jacobi matrix's LDL^T at x), then refined by Newton's method
on that recurrence in mpmath, and certified by the change of sign of p
within 1e-30 of it. Its weight is the Gauss-Jacobi formula of p divided by
the factor the family takes out of the weight function,
    w = C / (k_m^2 (1 - x^2) p'(x)^2) / f(x),  f = 1, 1 - x^2, 1 + x, 1 - x,
    C = 2^(a'+b'+1) G(m+a'+1) G(m+b'+1) / (G(m+a'+b'+1) G(m+1)),
    k_m = G(2m+a'+b'+1) / (2^m G(m+1) G(m+a'+b'+1))  (P_m = k_m p_m),
and the fixed ends have the closed forms of rule_reference.py. Each rule is
checked here: its probabilities sum to 1 and integrate 1 + x exactly (where
its degree reaches 1).

Beside each probability: the floor, the relative change of the same weight
formula between the node and the node rounded to binary64, which bounds
what any computation from that node can reach.

Run from this folder: python3 large_parameter_reference.py > large_parameter_values.inc
"""
import random

import mpmath as mp

mp.mp.dps = 40

FAMILIES = ("gj", "glj", "grjm", "grjp")
SHAPE = {"gj": (0, 0, 0, False, False), "glj": (2, 1, 1, True, True),
         "grjm": (1, 0, 1, True, False), "grjp": (1, 1, 0, False, True)}

# (Q, a, b): the cases of the issue (Beta(s1, s2) is a = s2 - 1, b = s1 - 1),
# large and skewed pairs at small and moderate Q, and Q = 1, 2, 3.
CASES = [
    (24, 89999.0, 9999.0), (20, 7000.0, 3000.0), (5, 4999.0, 4999.0), (5, 1.0, 658.0),
    (100, 1.0, 658.0), (100, 1000.0, 500.0), (40, 299.0, 199.0), (10, 599.0, 599.0),
    (30, 700.0, 500.0), (30, 47.1, -0.2), (30, 2.25, 68.9), (100, 0.0, 300.0), (60, -0.9, 1000.0),
    (12, 1e4, 1e4), (12, 1e4, 0.5), (8, 1e6, 1e6), (1, 0.0, 0.0), (2, 0.0, 0.0), (3, 0.0, 0.0),
    (1, 3.5, -0.5), (2, 40.0, 3.0), (3, 1000.0, 10.0), (3, 0.5, 0.5),
]


def sampled_cases(count, seed):
    """(Q, a, b) with a + 1, b + 1 log-uniform over [1e-3, 1e4] (so from
    -0.999 to 1e4, each of the four classes small-small, small-large,
    large-small and large-large in turn) and Q from 2 to 1000."""
    rng = random.Random(seed)
    sizes = (2, 3, 4, 7, 12, 25, 50, 100, 200, 1000)
    out = []
    for i in range(count):
        low_a, low_b = (i % 4) in (0, 1), (i % 4) in (0, 2)
        a = round(10 ** rng.uniform(-3, 1.5) if low_a else 10 ** rng.uniform(1.5, 4), 3) - 1
        b = round(10 ** rng.uniform(-3, 1.5) if low_b else 10 ** rng.uniform(1.5, 4), 3) - 1
        out.append((sizes[i % len(sizes)], a, b))
    return out


CASES += sampled_cases(20, 2026)
# Beta(7001, 3001) at 1000 nodes: its first nodes, whose probabilities are
# 1e-900, lie in a wide bracket far from the others.
CASES += [(1000, 3000.0, 7000.0)]
# Beta(2, 100001) at 200 nodes: a march that isolates zeros again near the
# end of the oscillating region and steps on from them.
CASES += [(200, 100000.0, 1.0)]


def coefficients(n, a, b):
    """A_k, B_k (k < n) of the monic recurrence, exact in mpmath."""
    a, b = mp.mpf(a), mp.mpf(b)
    s = a + b
    A = [(b - a) / (s + 2)]
    B = [mp.mpf(0), 4 * (a + 1) * (b + 1) / ((s + 2) ** 2 * (s + 3))]
    for k in range(1, n + 1):
        t = 2 * k + s
        A.append((b - a) * s / (t * (t + 2)))
        if k >= 2:
            B.append(4 * k * (k + a) * (k + b) * (k + s) / (t * t * (t + 1) * (t - 1)))
    return A, B


def count_below(Af, Bf, m, x):
    count, d = 0, 1.0
    for i in range(m):
        d = (Af[i] - x) - (Bf[i] / d if i > 0 else 0.0)
        if d == 0.0:
            d = -2.0 ** -1000
        if d < 0.0:
            count += 1
    return count


def value(A, B, m, x):
    """p_m(x), p_m'(x) of the monic recurrence."""
    p0, p1, d0, d1 = mp.mpf(0), mp.mpf(1), mp.mpf(0), mp.mpf(0)
    for k in range(m):
        p2 = (x - A[k]) * p1 - (B[k] * p0 if k > 0 else 0)
        d2 = p1 + (x - A[k]) * d1 - (B[k] * d0 if k > 0 else 0)
        p0, p1, d0, d1 = p1, p2, d1, d2
    return p1, d1


def zeros(m, a, b):
    A, B = coefficients(m, a, b)
    Af, Bf = [float(v) for v in A], [float(v) for v in B]
    out = []
    for k in range(m):
        lo, hi = (out[-1] if out else -1.0), 1.0
        lo = float(lo)
        for _ in range(1100):
            mid = 0.5 * (lo + hi)
            if not (lo < mid < hi):
                break
            if count_below(Af, Bf, m, mid) > k:
                hi = mid
            else:
                lo = mid
        x = mp.mpf(0.5 * (lo + hi))
        for _ in range(60):
            p, d = value(A, B, m, x)
            step = p / d
            x -= step
            if abs(step) < mp.mpf(10) ** -36 * max(abs(x), mp.mpf(10) ** -30):
                break
        eps = mp.mpf(10) ** -30 * max(abs(x), mp.mpf(10) ** -30)
        assert value(A, B, m, x - eps)[0] * value(A, B, m, x + eps)[0] < 0, (m, a, b, k)
        assert not out or x > out[-1], (m, a, b, k)
        out.append(x)
    return out, A, B


def log_mass(a, b):
    a, b = mp.mpf(a), mp.mpf(b)
    return (a + b + 1) * mp.log(2) + mp.loggamma(a + 1) + mp.loggamma(b + 1) - mp.loggamma(a + b + 2)


def gauss_weight_formula(m, a, b, A, B):
    a, b = mp.mpf(a), mp.mpf(b)
    lg = mp.loggamma
    log_c = (a + b + 1) * mp.log(2) + lg(m + a + 1) + lg(m + b + 1) - lg(m + a + b + 1) - lg(m + 1)
    log_k = lg(2 * m + a + b + 1) - m * mp.log(2) - lg(m + 1) - lg(m + a + b + 1)
    scale = mp.exp(log_c - 2 * log_k)

    def w(x):
        return scale / ((1 - x * x) * value(A, B, m, x)[1] ** 2)
    return w


def end_probability(family, Q, a, b, end):
    """Closed forms of the fixed ends' weights, over the mass."""
    a, b, N = mp.mpf(a), mp.mpf(b), Q
    lg = mp.loggamma
    s = (a + b + 1) * mp.log(2)
    if family == "glj":
        if end < 0:
            lw = s + lg(b + 1) + lg(b + 2) + lg(N - 1) + lg(N + a) - lg(N + b) - lg(N + a + b + 1)
        else:
            lw = s + lg(a + 1) + lg(a + 2) + lg(N - 1) + lg(N + b) - lg(N + a) - lg(N + a + b + 1)
    elif family == "grjm":
        lw = s + lg(b + 1) + lg(b + 2) + lg(N) + lg(N + a) - lg(N + b + 1) - lg(N + a + b + 1)
    else:
        lw = s + lg(a + 1) + lg(a + 2) + lg(N) + lg(N + b) - lg(N + a + 1) - lg(N + a + b + 1)
    return mp.exp(lw - log_mass(a, b))


def rule(family, Q, a, b):
    """[(node, probability, floor)] ascending."""
    shift, da, db, minus, plus = SHAPE[family]
    m = Q - shift
    pa, pb = mp.mpf(a) + da, mp.mpf(b) + db
    nodes = []
    if m > 0:
        xs, A, B = zeros(m, pa, pb)
        w = gauss_weight_formula(m, pa, pb, A, B)
        lm = log_mass(a, b)
        f = {"gj": lambda x: 1, "glj": lambda x: 1 - x * x, "grjm": lambda x: 1 + x,
             "grjp": lambda x: 1 - x}[family]
        for x in xs:
            p = w(x) / f(x) / mp.exp(lm)
            xr = mp.mpf(float(x))
            pr = w(xr) / f(xr) / mp.exp(lm)
            nodes.append((x, p, abs(pr / p - 1)))
    if minus:
        nodes.insert(0, (mp.mpf(-1), end_probability(family, Q, a, b, -1), mp.mpf(0)))
    if plus:
        nodes.append((mp.mpf(1), end_probability(family, Q, a, b, 1), mp.mpf(0)))
    total = sum(p for _, p, _ in nodes)
    first = sum(p * (1 + x) for x, p, _ in nodes)
    assert abs(total - 1) < mp.mpf(10) ** -30, (family, Q, a, b, total)
    degree = 2 * Q - {"gj": 1, "glj": 3}.get(family, 2)
    if degree >= 1:
        assert abs(first - 2 * (mp.mpf(b) + 1) / (mp.mpf(a) + mp.mpf(b) + 2)) < mp.mpf(10) ** -30, \
            (family, Q, a, b)
    return nodes


def sample(Q, seed):
    if Q <= 24:
        return list(range(Q))
    rng = random.Random(seed)
    keep = set(range(8)) | set(range(Q - 8, Q)) | set(range(Q // 2 - 2, Q // 2 + 2))
    keep |= set(rng.sample(range(Q), 4))
    return sorted(keep)


def main():
    print("// Generated by reference/large_parameter_reference.py; do not edit.")
    print("// family, Q, a, b, k, node, probability, floor (relative)")
    print("#define VELQUAD_LARGE_PARAMETER_CASES \\")
    rows = []
    for index, (Q, a, b) in enumerate(CASES):
        for family in FAMILIES:
            if family == "glj" and Q < 2:
                continue
            nodes = rule(family, Q, a, b)
            for k in sample(Q, index):
                x, p, floor = nodes[k]
                rows.append('  {"%s", %d, %s, %s, %d, %s, %s, %s}' % (
                    family, Q, float(a).hex(), float(b).hex(), k, float(x).hex(),
                    float(p).hex(), float(floor).hex()))
    print(", \\\n".join(rows))


if __name__ == "__main__":
    main()
