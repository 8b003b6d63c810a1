"""Summary of a benchmark run (Google Benchmark JSON, all repetitions):
the fastest repetition of each benchmark per call and per element, the
ratios that matter, and with a second file the speed-up against it.

Usage: python3 bench/summary.py RUN.json[,RUN2.json...] [BEFORE.json[,...]]"""
import json
import sys


def fastest(paths):
    """name -> (ns per call, ns per element) of the fastest repetition in
    any of the comma-separated files."""
    runs = []
    for path in paths.split(","):
        with open(path) as f:
            runs += json.load(f)["benchmarks"]
    best = {}
    for r in runs:
        if r.get("run_type", "iteration") != "iteration":
            continue
        name = r.get("run_name", r["name"])
        t = r["real_time"]
        if name not in best or t < best[name][0]:
            best[name] = (t, r.get("time_per_elem", float("nan")) * 1e9)
    return best


def fmt(v):
    return f"{v:.3g}" if v < 1000 else f"{v:,.0f}"


def main(args):
    after = fastest(args[0])
    before = fastest(args[1]) if len(args) > 1 else {}
    print("| benchmark | ns per call | ns per element |" + (" before, ns per call | speed-up |" if before else ""))
    print("|---|---:|---:|" + ("---:|---:|" if before else ""))
    for name, (t, e) in after.items():
        row = f"| {name.replace('BM_', '')} | {fmt(t)} | {fmt(e)} |"
        if before:
            b = before.get(name)
            row += f" {fmt(b[0])} | {b[0] / t:.2f} |" if b else " | |"
        print(row)

    def t(name):
        return after.get(name, (None,))[0]

    print("\nMany-point evaluation against the hand-written limit (same points, same degree):")
    print("| n | np | velquad ns | limit ns | ratio | blocked limit ns | ratio |")
    print("|---:|---:|---:|---:|---:|---:|---:|")
    for np_ in (1000, 100000):
        for n in (8, 64, 512):
            v, lim = t(f"BM_jacobi_array/{n}/{np_}"), t(f"BM_limit_array/{n}/{np_}")
            blk = t(f"BM_limit_blocked_array/{n}/{np_}")
            if v and lim:
                row = f"| {n} | {np_} | {fmt(v)} | {fmt(lim)} | {v / lim:.2f} |"
                row += f" {fmt(blk)} | {v / blk:.2f} |" if blk else " | |"
                print(row)
    print("\nInterpolation matrix, np = 1000, time(Q = 128) / time(Q = 64):")
    for fam in ("gj", "glj", "grjm", "grjp"):
        a = t(f"BM_interpmat<jac_zeros_{fam}, jac_interpmat_{fam}>/1000/64")
        b = t(f"BM_interpmat<jac_zeros_{fam}, jac_interpmat_{fam}>/1000/128")
        if a and b:
            print(f"  {fam}: {b / a:.2f}")
    print("\nScalar recurrence at n = 1024, ns per step:")
    for name in ("BM_jacobi_scalar/1024", "BM_zero_finder_pair_separate/1024",
                 "BM_zero_finder_pair_interleaved/1024"):
        if t(name):
            print(f"  {name.replace('BM_', '')}: {t(name) / 1023:.2f}")
    if before:
        slower = [n for n, (v, _) in after.items() if n in before and v > before[n][0] * 1.05]
        print("\nSlower than before by more than 5%: " + (", ".join(slower) if slower else "none"))


if __name__ == "__main__":
    main(sys.argv[1:])
