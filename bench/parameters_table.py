"""The benchmark table of the rules at large and skewed parameters: ms per
rule, the median of the repetitions, of jac_rule_gj ("fast") and
jac_prob_rule_gj ("prob") at (0, 0), (29, 3), (40, 3), (70, 70), (80, 5),
(1000, 10), (1e4, 1e4) and
Q = 10^3, 10^5, 10^6, each with its ratio to the same routine at (0, 0) and
the same Q; beside them GSL (gsl_integration_fixed_jacobi) and statmod's
gauss.quad / gauss.quad.prob from R where they answer.

Usage: python3 bench/parameters_table.py BENCH.json [STATMOD.csv]
(tools/bench-parameters.sh runs both and prints this table)."""
import csv
import json
import sys

PAIRS = (("0,0", "(0, 0)"), ("29,3", "(29, 3)"), ("40,3", "(40, 3)"), ("70,70", "(70, 70)"),
         ("80,5", "(80, 5)"), ("1000,10", "(1000, 10)"), ("1e4,1e4", "(10⁴, 10⁴)"))
SIZES = (1000, 100000, 1000000)
METHODS = ("fast", "prob", "gsl")


def load(path):
    """name -> median ms, or the benchmark's error message."""
    out, times = {}, {}
    for r in json.load(open(path))["benchmarks"]:
        name = r.get("run_name", r["name"])
        if r.get("error_occurred"):
            out[name] = r.get("error_message", "error")
        elif r.get("run_type") == "aggregate":
            if r.get("aggregate_name") == "median":
                out[name] = r["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[r["time_unit"]]
        else:
            times.setdefault(name, []).append(r["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0,
                                                                "s": 1e3}[r["time_unit"]])
    for name, t in times.items():  # a single repetition has no aggregate
        if name not in out:
            out[name] = sorted(t)[len(t) // 2]
    return out


def fmt(v):
    if isinstance(v, str):
        return v
    return "%.3g" % v if v < 1000 else "{:,.0f}".format(v)


def main(args):
    bench = load(args[0])
    peers = {}
    if len(args) > 1:
        for r in csv.DictReader(open(args[1])):
            key = (r["peer"], "%g" % float(r["alpha"]), "%g" % float(r["beta"]), int(r["Q"]))
            peers[key] = float(r["ms"]) if r["ms"] else r["note"]
            if r["ms"] and r["note"]:
                peers[key] = "%s (%s)" % (fmt(float(r["ms"])), r["note"])

    def ours(method, pair, Q):
        return bench.get("rule/parameters/%s/gj/%s/%d" % (method, pair, Q), "–")

    print("| (α, β) | Q | `jac_rule_gj` ms | / (0, 0) | `jac_prob_rule_gj` ms | / (0, 0) | GSL ms |"
          " statmod `gauss.quad` ms | statmod `gauss.quad.prob` ms |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for Q in SIZES:
        for pair, label in PAIRS:
            cells = [label, "{:,}".format(Q)]
            for method in ("fast", "prob"):
                v, base = ours(method, pair, Q), ours(method, "0,0", Q)
                cells.append(fmt(v))
                ok = not isinstance(v, str) and not isinstance(base, str)
                cells.append(fmt(v / base) if ok else "")
            cells.append(fmt(ours("gsl", pair, Q)))
            a, b = pair.split(",")
            for peer in ("statmod", "statmod_prob"):
                cells.append(fmt(peers.get((peer, "%g" % float(a), "%g" % float(b), Q), "–")))
            print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main(sys.argv[1:])
