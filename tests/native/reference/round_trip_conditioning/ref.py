# 40-digit nodes and weights of the Gauss-Radau rule at +1 (grjp), Q = 1000, (alpha, beta) = (1, 0.5),
# from the double nodes of a rule file by Newton's method on the recurrence in mpmath.
import sys, mpmath as mp
from multiprocessing import Pool
mp.mp.dps = 45
Q, alpha, beta = 1000, mp.mpf(1), mp.mpf('0.5')
n, a, b = Q - 1, alpha + 1, beta
def pd(x):
    p0, p1 = mp.mpf(1), (a - b) / 2 + (a + b + 2) * x / 2
    d0, d1 = mp.mpf(0), (a + b + 2) / 2
    for k in range(2, n + 1):
        c = 2 * k + a + b
        A = 2 * k * (k + a + b) * (c - 2)
        B = (c - 1) * (c * (c - 2) * x + a * a - b * b)
        C = 2 * (k + a - 1) * (k + b - 1) * c
        p2 = (B * p1 - C * p0) / A
        d2 = (B * d1 + (c - 1) * c * (c - 2) * p1 - C * d0) / A
        p0, p1, d0, d1 = p1, p2, d1, d2
    return p1, d1
K = mp.gamma(n + a + 1) * mp.gamma(n + b + 1) / (mp.gamma(n + a + b + 1) * mp.gamma(n + 1)) * 2 ** (a + b + 1)
def node(x0):
    x = mp.mpf(x0)
    for _ in range(3):
        p, d = pd(x)
        x -= p / d
    p, d = pd(x)
    return x, K / ((1 - x * x) * d * d) / (1 - x)
if __name__ == '__main__':
    rows = [l.split() for l in open(sys.argv[1])]
    xs = [float(r[0]) for r in rows[:-1]]
    with Pool(4) as pool:
        out = pool.map(node, xs)
    with open('ref.txt', 'w') as f:
        for x, w in out:
            f.write('%s %s\n' % (mp.nstr(x, 40), mp.nstr(w, 40)))
