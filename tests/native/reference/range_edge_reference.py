#!/usr/bin/env python3
"""High-precision references for rules, operators and polynomials at the
edges of the double range: large parameters, whose gamma values and powers
of two leave the range long before the weights do, node counts where the
end values of the operators pass Gamma's limit, and the parameters where
the three-term recurrence divides by zero.

Rules come from weights_reference.py (zeros refined in mpmath, weights by
the closed forms at them). Polynomial values come from the explicit sum
  P_n^(a,b)(x) = sum_s C(n+a, n-s) C(n+b, s) ((x-1)/2)^s ((x+1)/2)^(n-s),
with the binomials as products, which holds for every real a, b.

Run from this folder: python3 range_edge_reference.py > range_edge_values.inc
"""
import mpmath as mp

import weights_reference as wr

mp.mp.dps = 40

# Rules whose weights are ordinary numbers although the documented constant
# over- or underflows: family, Q, alpha, beta.
RULES = [("gj", 5, 150.0, 150.0), ("gj", 5, 511.0, 511.0), ("gj", 25, 511.0, 511.0),
         ("gj", 100, 511.0, 511.0), ("gj", 5, 1000.0, 500.0), ("gj", 25, 1000.0, 500.0),
         ("gj", 100, 1000.0, 500.0), ("gj", 250, 1.0, 658.0), ("glj", 5, 150.0, 150.0),
         ("glj", 100, 1000.0, 500.0), ("grjm", 100, 511.0, 511.0), ("grjp", 25, 1000.0, 500.0),
         ("glj", 60, 0.0, 300.0), ("grjm", 40, 0.0, 1000.0), ("grjp", 40, 300.0, 0.0)]

# Rules whose parameters are both too large for the gamma ratios to be
# formed in whole steps: family, Q, alpha, beta, with the integral of the
# weight that their weights must sum to.
MASSES = [("gj", 5, 1e10, 1e10), ("gj", 40, 5e6, 5e6), ("glj", 5, 2e6, 2.01e6),
          ("grjm", 40, 1e7, 1.001e7), ("grjp", 40, 1e7, 1.003e7), ("gj", 5, 3e6, 2.98e6)]

# Differentiation matrices whose end values pass Gamma's limit: family, Q,
# alpha, beta. Columns 0 and Q - 1 at a sample of rows.
DIFFMATS = [("glj", 171, 0.0, 0.5), ("glj", 172, 0.5, -0.5), ("glj", 2, 0.0, 200.0),
            ("glj", 30, 300.0, 1.0), ("grjm", 171, 0.0, 0.5), ("grjm", 20, 0.0, 400.0),
            ("grjp", 171, 0.5, 0.0), ("grjp", 20, 400.0, 0.0)]

# Degenerate parameters (2k + a + b = 0 or k + a + b + 1 = 0 for a step k)
# and their neighbours: x, n, alpha, beta.
POLYNOMIALS = [(0.5, 3, -2.0, 0.0), (0.5, 3, -0.5, -1.5), (0.3, 2, -1.0, -1.0),
               (0.3, 3, -1.0, -1.0), (0.3, 4, -1.0, -1.0), (0.3, 5, -1.0, -1.0),
               (-0.7, 2, -1.0, -1.0), (1.0, 4, -1.0, -1.0), (-0.3, 6, -3.0, -1.0),
               (0.7, 4, -2.5, -0.5), (0.2, 10, 1.5, -3.5), (0.9, 7, -0.25, -1.75),
               (-0.45, 30, -1.0, -1.0), (0.6, 60, -0.5, -1.5), (0.35, 12, -6.0, 2.0),
               (2.5, 5, -2.0, 0.0)]


def binom(r, k):
    p = mp.mpf(1)
    for i in range(k):
        p = p * (r - i) / (k - i)
    return p


def jacobi_sum(n, a, b, x):
    a, b, x = mp.mpf(a), mp.mpf(b), mp.mpf(x)
    with mp.workdps(80):  # the terms cancel
        return mp.fsum(binom(n + a, n - s) * binom(n + b, s) * ((x - 1) / 2) ** s *
                       ((x + 1) / 2) ** (n - s) for s in range(n + 1))


def djacobi_sum(n, a, b, x):
    if n == 0:
        return mp.mpf(0)
    return (n + mp.mpf(a) + mp.mpf(b) + 1) / 2 * jacobi_sum(n - 1, a + 1, b + 1, x)


def mass(a, b):
    a, b = mp.mpf(a), mp.mpf(b)
    return 2 ** (a + b + 1) * mp.gamma(a + 1) * mp.gamma(b + 1) / mp.gamma(a + b + 2)


def diffmat_columns(fam, Q, a, b):
    """Rows i of columns 0 and Q - 1 of D: D[i][j] = (V_i / V_j) / (z_i - z_j)
    off the diagonal, V = q' at the nodes; on it q''(z_i) / (2 q'(z_i)),
    with the second derivative of p taken numerically. Rows and columns in
    ascending order of the nodes."""
    shift = wr.FAMILIES[fam][0]
    pa = mp.mpf(a) + (1 if fam in ("glj", "grjp") else 0)
    pb = mp.mpf(b) + (1 if fam in ("glj", "grjm") else 0)
    n = Q - shift
    inner = wr.zeros(n, pa, pb) if n > 0 else []
    lo, hi = fam in ("glj", "grjm"), fam in ("glj", "grjp")
    z = ([mp.mpf(-1)] if lo else []) + inner + ([mp.mpf(1)] if hi else [])
    V = []
    for x in z:
        p = jacobi_sum(n, pa, pb, x) if abs(x) == 1 else None
        if fam == "glj":
            v = 2 * p if x == -1 else (-2 * p if x == 1 else
                                       (1 - x * x) * wr.jacobi_and_derivative(n, pa, pb, x)[1])
        elif fam == "grjm":
            v = p if x == -1 else (1 + x) * wr.jacobi_and_derivative(n, pa, pb, x)[1]
        else:
            v = -p if x == 1 else (1 - x) * wr.jacobi_and_derivative(n, pa, pb, x)[1]
        V.append(v)
    factor = {"glj": lambda x: (1 - x * x, -2 * x), "grjm": lambda x: (1 + x, mp.mpf(1)),
              "grjp": lambda x: (1 - x, mp.mpf(-1))}[fam]

    def entry(i, j):
        if i != j:
            return (V[i] / V[j]) / (z[i] - z[j])
        # q''/(2q') with q = f p: p'/p - f''/(2f') ... at a fixed end, where
        # f = 0; f'/f + p''/(2p') at a zero of p.
        x = z[i]
        if abs(x) == 1:
            p = jacobi_sum(n, pa, pb, x)
            dp = djacobi_sum(n, pa, pb, x)
            if fam == "glj":
                return (-2 * p - 4 * x * dp) / (-4 * x * p)
            return dp / p
        f, df = factor(x)
        dp = wr.jacobi_and_derivative(n, pa, pb, x)[1]
        d2p = mp.diff(lambda t: wr.jacobi_and_derivative(n, pa, pb, t)[1], x)
        return df / f + d2p / (2 * dp)

    rows = sorted(set([0, 1, 2, Q // 2, Q - 3, Q - 2, Q - 1]) & set(range(Q)))
    return rows, [entry(i, 0) for i in rows], [entry(i, Q - 1) for i in rows]


def h(v):
    return float(v).hex()


def rule_line(case):
    fam, Q, a, b = case
    z, w = wr.rule(fam, Q, a, b)
    # The floor of any evaluation in double: the formula, exactly, at the
    # correctly rounded nodes.
    w_rounded = wr.weights_at(fam, [mp.mpf(float(x)) for x in z], a, b)
    floor = max(abs(u / v - 1) for u, v in zip(w_rounded, w))
    return '  {"%s", %d, %s, %s, %s, %s, {%s}, {%s}}, \\' % (
        fam, Q, h(a), h(b), h(mass(a, b)), h(floor), ", ".join(h(x) for x in z),
        ", ".join(h(x) for x in w))


def diffmat_line(case):
    fam, Q, a, b = case
    rows, first, last = diffmat_columns(fam, Q, a, b)
    return '  {"%s", %d, %s, %s, {%s}, {%s}, {%s}}, \\' % (
        fam, Q, h(a), h(b), ", ".join(str(i) for i in rows), ", ".join(h(v) for v in first),
        ", ".join(h(v) for v in last))


def polynomial_line(case):
    x, n, a, b = case
    return "  {%s, %d, %s, %s, %s, %s}, \\" % (h(x), n, h(a), h(b), h(jacobi_sum(n, a, b, x)),
                                               h(djacobi_sum(n, a, b, x)))


def main():
    import multiprocessing
    with multiprocessing.Pool() as pool:
        rules = pool.map(rule_line, RULES)
        diffmats = pool.map(diffmat_line, DIFFMATS)
    print("// Generated by range_edge_reference.py; do not edit.")
    print("// family, Q, alpha, beta, integral of the weight, largest relative error of the")
    print("// weights at the rounded nodes, {nodes}, {weights}")
    print("#define VELQUAD_RANGE_EDGE_RULES \\")
    for line in rules:
        print(line)
    print()
    print("// family, Q, alpha, beta, integral of the weight")
    print("#define VELQUAD_RANGE_EDGE_MASSES \\")
    for fam, Q, a, b in MASSES:
        print('  {"%s", %d, %s, %s, %s}, \\' % (fam, Q, h(a), h(b), h(mass(a, b))))
    print()
    print("// family, Q, alpha, beta, {rows}, {D[row][0]}, {D[row][Q-1]}")
    print("#define VELQUAD_RANGE_EDGE_DIFFMATS \\")
    for line in diffmats:
        print(line)
    print()
    print("// x, n, alpha, beta, P_n^(alpha,beta)(x), its derivative")
    print("#define VELQUAD_DEGENERATE_POLYNOMIALS \\")
    for case in POLYNOMIALS:
        print(polynomial_line(case))
    print()


if __name__ == "__main__":
    main()
