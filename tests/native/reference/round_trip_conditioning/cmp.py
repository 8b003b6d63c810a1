import mpmath as mp
mp.mp.dps = 45
ref = [tuple(mp.mpf(v) for v in l.split()) for l in open('ref.txt')]
def load(n): return [tuple(float(v) for v in l.split()) for l in open(n)]
P, E = load('pernode.txt'), load('expansion.txt')
import math
def ulp(x): return math.ulp(x)
print(" k from +1   x_ref            node err (ulp): pernode  expansion | weight err (rel/eps): pernode expansion")
stats = {}
for name, R in (('pernode', P), ('expansion', E)):
    nd = [abs(float((mp.mpf(R[i][0]) - ref[i][0]) / ulp(float(ref[i][0])))) for i in range(999)]
    wd = [abs(float((mp.mpf(R[i][1]) - ref[i][1]) / ref[i][1])) / 2.220446049250313e-16 for i in range(999)]
    stats[name] = (nd, wd)
for j in range(12):
    i = 998 - j
    print("%3d  %.17f   %6.2f  %6.2f   |  %6.1f  %6.1f" % (j + 1, float(ref[i][0]), stats['pernode'][0][i], stats['expansion'][0][i], stats['pernode'][1][i], stats['expansion'][1][i]))
for name in stats:
    nd, wd = stats[name]
    print(name, "max node ulp %.2f (at k=%d from +1), max weight rel %.1f eps (at k=%d); last 20 nodes: max %.2f ulp, weights max %.1f eps" % (
        max(nd), 999 - nd.index(max(nd)), max(wd), 999 - wd.index(max(wd)), max(nd[-20:]), max(wd[-20:])))
# correctly rounded rule with the library's end weight
with open('rounded.txt', 'w') as f:
    for i in range(999): f.write('%.17g %.17g\n' % (float(ref[i][0]), float(ref[i][1])))
    f.write('%.17g %.17g\n' % P[999])
