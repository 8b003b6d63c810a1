"""Ratios from a benchmark run (JSON): the many-point evaluation against the
hand-written limit, the interpolation matrix from Q = 64 to Q = 128, and the
step latency of the scalar recurrence."""
import json
import sys


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    t = {r["name"]: r["real_time"] for r in runs if r.get("run_type", "iteration") == "iteration"}
    print("\nmany-point evaluation against the limit (same points, same degree)")
    print(f"{'n':>5} {'np':>7} {'velquad ns':>12} {'limit ns':>12} {'ratio':>7}")
    for np_ in (1000, 100000):
        for n in (8, 64, 512):
            v = t.get(f"BM_jacobi_array/{n}/{np_}")
            lim = t.get(f"BM_limit_array/{n}/{np_}")
            if v and lim:
                print(f"{n:>5} {np_:>7} {v:>12.0f} {lim:>12.0f} {v / lim:>7.2f}")
    print("\ninterpolation matrix, np = 1000: time(Q = 128) / time(Q = 64)")
    for fam in ("gj", "glj", "grjm", "grjp"):
        a = t.get(f"BM_interpmat<jac_zeros_{fam}, jac_interpmat_{fam}>/1000/64")
        b = t.get(f"BM_interpmat<jac_zeros_{fam}, jac_interpmat_{fam}>/1000/128")
        if a and b:
            print(f"  {fam:>5}: {b / a:.2f}")
    print("\nscalar recurrence, ns per step (the chain the zero finder runs)")
    for name in ("BM_jacobi_scalar/1024", "BM_zero_finder_pair_separate/1024",
                 "BM_zero_finder_pair_interleaved/1024"):
        r = next((r for r in runs if r["name"] == name), None)
        if r:
            print(f"  {name:<40} {r['real_time'] / 1023:.2f}")


if __name__ == "__main__":
    main(sys.argv[1])
