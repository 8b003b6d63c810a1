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
        if r.get("run_type", "iteration") != "iteration" or r.get("error_occurred"):
            continue  # a refused rule (reported by the benchmark) has no time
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
    barycentric(t)
    print("\nScalar recurrence at n = 1024, ns per step:")
    for name in ("BM_jacobi_scalar/1024", "BM_zero_finder_pair_separate/1024",
                 "BM_zero_finder_pair_interleaved/1024"):
        if t(name):
            print(f"  {name.replace('BM_', '')}: {t(name) / 1023:.2f}")
    rules(after)
    bound(args[0], after)
    if before:
        slower = [n for n, (v, _) in after.items() if n in before and v > before[n][0] * 1.05]
        print("\nSlower than before by more than 5%: " + (", ".join(slower) if slower else "none"))


def barycentric(t):
    """The barycentric matrix and apply kernel against the documented matrix
    on the same nodes and points; both must be no slower (ratio <= 1)."""
    doc = "BM_interpmat<jac_zeros_gj, jac_interpmat_gj>/1000/{}"
    rows = [(Q, t(doc.format(Q)), t(f"BM_barycentric_interpmat/1000/{Q}"),
             t(f"BM_barycentric_apply/1000/{Q}")) for Q in (64, 1024)]
    if not all(all(r) for r in rows):
        return
    print("\nBarycentric interpolation against the documented matrix (gj), np = 1000,"
          " microseconds per call:")
    print("| Q | documented matrix | barycentric matrix | ratio | apply kernel | ratio |")
    print("|---:|---:|---:|---:|---:|---:|")
    slower = []
    for Q, d, m, a in rows:
        print(f"| {Q} | {fmt(d / 1000)} | {fmt(m / 1000)} | {m / d:.2f} | {fmt(a / 1000)} |"
              f" {a / d:.2f} |")
        slower += [f"{what} at Q = {Q}" for what, v in (("matrix", m), ("apply", a)) if v > d]
    print("  slower than the documented matrix: " + (", ".join(slower) if slower else "none"))


def rules(after):
    """The whole-rule benchmarks (rule/<method>/<family>/<alpha>,<beta>/<Q>):
    microseconds per rule side by side, and the checks of the fast rules."""
    us = {}
    for name, (t, _) in after.items():
        parts = name.split("/")
        if len(parts) == 5 and parts[0] == "rule":
            us[tuple(parts[1:4]) + (int(parts[4]),)] = t / 1000
    if not us:
        return
    sizes = sorted({k[3] for k in us})

    def cell(v):
        return fmt(v) if v is not None else "–"

    methods = ("fast", "newton", "gsl", "boost")
    heads = {"fast": "fast", "newton": "Newton", "gsl": "GSL", "boost": "Boost"}
    for pair in ("0,0", "0.5,-0.25"):
        cols = [m for m in methods if any(k[0] == m and k[2] == pair for k in us)]
        print(f"\nGauss-Jacobi rules, alpha,beta = {pair}, microseconds per rule (nodes and weights):")
        print("| Q | " + " | ".join(heads[m] for m in cols) + " |" +
              (" fast / fastest peer |" if "fast" in cols else ""))
        print("|---:|" + "---:|" * (len(cols) + ("fast" in cols)))
        for Q in sizes:
            row = [us.get((m, "gj", pair, Q)) for m in cols]
            if all(v is None for v in row):
                continue
            line = f"| {Q} | " + " | ".join(cell(v) for v in row) + " |"
            if "fast" in cols:
                peers = [us.get((m, "gj", pair, Q)) for m in ("gsl", "boost")]
                peers = [v for v in peers if v is not None]
                f = us.get(("fast", "gj", pair, Q))
                line += f" {f / min(peers):.2g} |" if f and peers else " |"
            print(line)
    order = {"gj": 0, "glj": 1, "grjm": 2, "grjp": 3}
    fast = sorted({(k[1], k[2]) for k in us if k[0] == "fast"},
                  key=lambda fp: (order.get(fp[0], 4), [float(v) for v in fp[1].split(",")]))
    if not fast:
        return
    print("\nFast rules, microseconds per rule:")
    big = [Q for Q in sizes if Q >= 10000]
    print("| family | alpha,beta | " + " | ".join(str(Q) for Q in big) + " | 10^5 / 10^4 |")
    print("|---|---|" + "---:|" * (len(big) + 1))
    for fam, pair in fast:
        row = [us.get(("fast", fam, pair, Q)) for Q in big]
        a, b = us.get(("fast", fam, pair, 10000)), us.get(("fast", fam, pair, 100000))
        print(f"| {fam} | {pair} | " + " | ".join(cell(v) for v in row) +
              (f" | {b / a:.1f} |" if a and b else " | |"))
    print("\nChecks (Gauss-Jacobi against the peers; every family for the sizes):")
    failed = []
    for pair in ("0,0", "0.5,-0.25"):
        for Q in (Q for Q in sizes if 4 <= Q <= 64):
            f = us.get(("fast", "gj", pair, Q))
            peers = [v for v in (us.get((m, "gj", pair, Q)) for m in ("gsl", "boost")) if v]
            if f and peers and f > min(peers):
                failed.append(f"gj {pair} Q={Q}: {f:.3g} us > fastest peer {min(peers):.3g} us")
        f, g = us.get(("fast", "gj", pair, 1024)), us.get(("gsl", "gj", pair, 1024))
        if f and g:
            print(f"  gj {pair} Q=1024: {g / f:.0f}x faster than GSL (at least 30)")
            if g / f < 30:
                failed.append(f"gj {pair} Q=1024 only {g / f:.1f}x faster than GSL")
    for fam, pair in fast:
        alpha, beta = (float(v) for v in pair.split(","))
        if max(abs(alpha), abs(beta)) > 5:
            continue
        for Q, limit in ((100000, 30000), (1000000, 300000)):
            v = us.get(("fast", fam, pair, Q))
            if v and v > limit:
                failed.append(f"{fam} {pair} Q={Q}: {v:,.0f} us > {limit:,} us")
        a, b = us.get(("fast", fam, pair, 10000)), us.get(("fast", fam, pair, 100000))
        if a and b and b / a > 12:
            failed.append(f"{fam} {pair}: growth 10^4 -> 10^5 {b / a:.1f}x > 12x")
    print("  failed: " + ("none" if not failed else ""))
    for f in failed:
        print("  - " + f)


def bound(paths, after):
    """The documented Gauss-Jacobi iteration at Q = 1024 against its latency
    bound (evaluations made times the time of one evaluation of the pair)
    and against GSL in the same run."""
    evaluations = {}
    for path in paths.split(","):
        with open(path) as f:
            for r in json.load(f)["benchmarks"]:
                if (r.get("run_type", "iteration") == "iteration" and
                        r.get("run_name", r["name"]).startswith("bound/") and "evaluations" in r):
                    evaluations[r.get("run_name", r["name"])] = r["evaluations"]
    rows = []
    for name, count in sorted(evaluations.items()):
        rule = name.replace("bound/", "rule/", 1)
        gsl = rule.replace("/newton/", "/gsl/", 1)
        if rule in after and gsl in after:
            b = after[name][0] * count
            rows.append((rule, after[rule][0], b, after[gsl][0]))
    if not rows:
        return
    print("\nNewton iteration (nodes and weights) against its latency bound and GSL, ms:")
    print("| rule | Newton | bound | / bound (at most 1.3) | GSL | / GSL (at most 1.4) |")
    print("|---|---:|---:|---:|---:|---:|")
    for rule, t, b, g in rows:
        print(f"| {rule[5:]} | {t / 1e6:.1f} | {b / 1e6:.1f} | {t / b:.2f} | {g / 1e6:.1f} | {t / g:.2f} |")


if __name__ == "__main__":
    main(sys.argv[1:])
