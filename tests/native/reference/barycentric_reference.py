#!/usr/bin/env python3
"""High-precision references for barycentric interpolation and
differentiation where the plain sums leave the double range: points a
subnormal or tiny distance from a node (at 0, tiny or subnormal itself),
data of every magnitude from subnormal to near the top of the range, and
differentiation of data whose differences overflow or of nodes whose weights
times differences underflow.

The interpolant is the Lagrange form sum_j f_j l_j(x) of the nodes and data
as doubles, in 40 digits, with sum_j |l_j(x) f_j| and the Lebesgue function
sum_j |l_j(x)| beside it: the terms of the error bound. The derivatives are
p'(z_i) = sum_{j != i} (f_j - f_i) l_j'(z_i), with the size
sum_{j != i} |l_j'(z_i)| (|f_j| + |f_i|) of the terms.

Run from this folder:
  python3 barycentric_reference.py > barycentric_values.inc
"""
import math

import mpmath as mp

mp.mp.dps = 40


def hexf(v):
    return float(v).hex()


def chebyshev(n):
    # sin(pi (n - 2j) / (2n)), j = 0 .. n: symmetric, 0 exactly a node for even n.
    return [0.0 if 2 * j == n else float(mp.sin(mp.pi * (n - 2 * j) / (2 * n)))
            for j in range(n + 1)]


def legendre_gauss(n):
    # Zeros of P_n from its coefficients; 0 exactly for odd n.
    c = mp.taylor(lambda t: mp.legendre(n, t), 0, n)[::-1]
    z = [mp.re(r) for r in mp.polyroots(c, maxsteps=200, extraprec=200)]
    return sorted(0.0 if abs(r) < mp.mpf(10)**-30 else float(r) for r in z)


# Node sets (name, nodes, nodal data before scaling, largest |value| 1, and
# the indices of the nodes that points are placed beside).
SETS = [
    ("three", [-1.0, 0.0, 1.0], [9.0 / 11, 10.0 / 11, 1.0], [1]),
    ("chebyshev9", chebyshev(8), None, [4]),
    ("legendre7", legendre_gauss(7), None, [3]),
    ("tiny", [-1.0, 3e-300, 0.5, 1.0], None, [1]),
    ("subnormal", [-2.0, -1.0, 5e-320, 1.5, 3.0], None, [2]),
    ("cluster", [-1e-300, 0.0, 2e-300, 1.0], None, [0, 1, 2]),
]

DISTANCES = [mp.mpf(2)**-1074, 3 * mp.mpf(2)**-1074, mp.mpf("1e-320"), mp.mpf("1e-315"),
             mp.mpf("1e-310"), mp.mpf("2.5e-308"), mp.mpf("1e-307"), mp.mpf("1e-305"),
             mp.mpf("1e-300")]

# Powers of two for the data: subnormal, near the bottom, ordinary, near the top.
SCALES = [-1070, -1030, -1000, -600, 0, 600, 1000, 1023]


def data_of(z, g):
    if g is not None:
        return g
    raw = [math.cos(2.3 * v + 0.4 * j) + 0.3 * j for j, v in enumerate(z)]
    top = max(abs(v) for v in raw)
    return [v / top for v in raw]


def lagrange(z, j, x):
    p = mp.mpf(1)
    for k, zk in enumerate(z):
        if k != j:
            p *= (mp.mpf(x) - zk) / (mp.mpf(z[j]) - zk)
    return p


def lagrange_derivative(z, j, i):
    # l_j'(z_i), i != j: prod_{k != j, i} (z_i - z_k) / prod_{k != j} (z_j - z_k).
    num = mp.mpf(1)
    den = mp.mpf(1)
    for k, zk in enumerate(z):
        if k != j:
            den *= mp.mpf(z[j]) - zk
        if k != j and k != i:
            num *= mp.mpf(z[i]) - zk
    return num / den


def interpolation_rows():
    rows = []
    for s, (name, z, g, near) in enumerate(SETS):
        g = data_of(z, g)
        for k in near:
            for d in DISTANCES:
                for sign in (1, -1):
                    x = float(mp.mpf(z[k]) + sign * d)
                    if x == z[k]:
                        continue
                    l = [lagrange(z, j, x) for j in range(len(z))]
                    for e in SCALES:
                        f = [math.ldexp(v, e) for v in g]
                        p = mp.fsum(fj * lj for fj, lj in zip(f, l))
                        if abs(p) > mp.mpf(2)**1023:
                            continue
                        size = mp.fsum(abs(fj * lj) for fj, lj in zip(f, l)) * mp.mpf(2)**-e
                        leb = mp.fsum(abs(lj) for lj in l)
                        rows.append((s, e, x, p, size, leb))
    return rows


# Differentiation: (nodes, data, rows of the derivative, entries (i, j) of the
# matrix) where the plain entries or terms leave the range. Nodes spread to
# 1e10 with data near 2^1023 of both signs: the differences of the data
# overflow. 100 equispaced nodes within 2^-1000 of 0: the end weights times
# the differences underflow, and the entries between an end and the middle
# are past the range; the data, 1 and 2 at nodes 1 and 2 and 0 elsewhere,
# make the derivative at the other nodes a sum of two ordinary terms.
def diff_sets():
    cheb = chebyshev(8)
    raw = [math.cos(2.3 * v + 0.4 * j) * (-1)**j for j, v in enumerate(cheb)]
    top = max(abs(v) for v in raw)
    wide = ([v * 1e10 for v in cheb], [math.ldexp(v / top, 1023) for v in raw])
    n = 100
    eq = [math.ldexp(-1.0 + 2.0 * k / (n - 1), -1000) for k in range(n)]
    eqf = [float(k) if k in (1, 2) else 0.0 for k in range(n)]
    return [("wide", wide[0], wide[1], range(len(cheb)), [(0, 1), (4, 8), (8, 0)]),
            ("equispaced_tiny", eq, eqf, [0, 3, 50, 99],
             [(0, 1), (0, 2), (0, 50), (1, 0), (2, 1), (50, 0), (50, 49), (99, 98), (99, 0)])]


def diff_rows():
    out = []
    for name, z, f, rows, entries in diff_sets():
        derivs = []
        for i in rows:
            ref = mp.mpf(0)
            size = mp.mpf(0)
            for j in range(len(z)):
                if j == i:
                    continue
                dj = lagrange_derivative(z, j, i)
                ref += dj * (mp.mpf(f[j]) - f[i])
                size += abs(dj) * (abs(f[j]) + abs(f[i]))
            derivs.append((i, ref, size))
        ent = [(i, j, lagrange_derivative(z, j, i)) for i, j in entries]
        out.append((name, z, f, derivs, ent))
    return out


def finite_or_huge(v):
    # Past the range: HUGE_VAL with its sign.
    if abs(v) >= mp.mpf(2)**1024:
        return "-HUGE_VAL" if v < 0 else "HUGE_VAL"
    return hexf(v)


def main():
    print("// Generated by barycentric_reference.py; do not edit.")
    print("// name, Q, {nodes}, {data before scaling}")
    print("#define VELQUAD_BARYCENTRIC_SETS \\")
    for name, z, g, near in SETS:
        g = data_of(z, g)
        print('  {"%s", %d, {%s}, {%s}}, \\' % (name, len(z), ", ".join(hexf(v) for v in z),
                                             ", ".join(hexf(v) for v in g)))
    print()
    print("// set, power e of two of the data, x, p(x), 2^-e sum |l_j(x) f_j|, sum |l_j(x)|")
    print("#define VELQUAD_BARYCENTRIC_NEAR_NODES \\")
    for s, e, x, p, size, leb in interpolation_rows():
        print("  {%d, %d, %s, %s, %s, %s}, \\" % (s, e, hexf(x), hexf(p), hexf(size), hexf(leb)))
    print()
    for name, z, f, derivs, ent in diff_rows():
        tag = name.upper()
        print("// %s: nodes; data; node i, p'(z_i), sum_j |l_j'(z_i)| (|f_j| + |f_i|);" % name)
        print("// i, j, l_j'(z_i)")
        print("#define VELQUAD_BARYCENTRIC_DIFF_%s_NODES %s" % (tag, ", ".join(hexf(v) for v in z)))
        print("#define VELQUAD_BARYCENTRIC_DIFF_%s_DATA %s" % (tag, ", ".join(hexf(v) for v in f)))
        print("#define VELQUAD_BARYCENTRIC_DIFF_%s \\" % tag)
        for i, ref, size in derivs:
            print("  {%d, %s, %s}, \\" % (i, hexf(ref), hexf(size)))
        print()
        print("#define VELQUAD_BARYCENTRIC_DIFF_%s_ENTRIES \\" % tag)
        for i, j, v in ent:
            print("  {%d, %d, %s}, \\" % (i, j, finite_or_huge(v)))
        print()


if __name__ == "__main__":
    main()
