#!/usr/bin/env python3
"""The accuracy of the rules of any size (jac_rule_*, jac_prob_rule_*)
against 40-digit references, as Markdown tables: per family, parameter
class and Q, the worst node error in ulps of the node itself (and in eps,
absolute; both over the rules and the probabilities), the worst weight
error relative to the weight, the floor (the error of the exact
weight formula at the correctly rounded node) and the ratio
err / max(1e-14, 2 floor), worst over the nodes; for the probabilities the
same ratio, the error of their sum over Q eps, of log M, and of the Beta
moments E[X^k], X = (1 + z) / 2, at sampled k up to the rule's degree
(the worst, its k and its floor: the bound of the error that correctly
rounded nodes alone give, k sum_i p_i X_i^k (ulp(z_i) / 2) / (1 + z_i));
moments below the double range are left out). A refused rule shows its
status, marked "M/Q overflows" where its largest weight, at least M / Q,
is beyond the double range.

The rules come from build/tests/native/velquad_rule_dump (the library as
built); the references from tests/native/reference/accuracy_reference.py,
cached in BUILD/accuracy-table/references.json (by family, Q, parameters
and index), so that a rerun after a change of the library computes only
what it has not seen. Nodes at Q <= 100 all; beyond, the ends, the nodes
nearest 0, the middle and a fixed random sample. A third table measures
the cases of the issue on rules at every parameter (LISTED) one by one;
alpha = beta = 10^6 at 10^3 nodes is not among them, as the fixed-point
recurrence there carries integers of a million bits.

A last table sets the Gauss rules beside their peers, GSL's and statmod's
(tools/accuracy_peers.py), on the same references and measures, per class:
worst node ulps, node error and weight error, and what each failed at.

Each run keeps the worst per family and class in BUILD/accuracy-table/
worst.json; --before OLD.json adds a table of before -> after.

Usage: python3 tools/accuracy_table.py [--build DIR] [-j N] [--quick] [--before OLD.json] [--no-peers]
       python3 tools/accuracy_table.py --nodes FAMILY Q ALPHA BETA
(tools/accuracy-table.sh builds the dump program first). --quick stops at
Q = 10^4; --nodes prints one rule's measured nodes, each with its errors
(and the peers' beside velquad's for gj); --no-peers leaves the peers out.
"""
import argparse
import concurrent.futures
import json
import math
import multiprocessing
import os
import random
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "native", "reference"))

import mpmath as mp  # noqa: E402

import accuracy_peers as ap  # noqa: E402
import accuracy_reference as ar  # noqa: E402

mp.mp.dps = 40
EPS = 2.0**-52
FAMILIES = ("gj", "glj", "grjm", "grjp")
SIZES = (2, 3, 5, 10, 100, 1000, 10**4, 10**5, 10**6)
# Parameter classes, the first pair of each measured at every Q, the others
# up to 10^4 nodes.
CLASSES = (
    ("moderate", ((0.0, 0.0), (0.5, -0.25), (5.0, -0.5), (6.0, 6.0))),
    ("near -1", ((-0.999, 0.5), (-0.5, -0.9999), (-0.999999, -0.999999))),
    ("6..30", ((10.0, 20.0), (30.0, 7.0), (25.0, 25.0))),
    ("30..1e3", ((100.0, 100.0), (500.0, 300.0), (1000.0, 500.0))),
    ("1e3..1e4", ((1e4, 1e4), (3000.0, 7000.0), (5000.0, 5000.0))),
    ("skewed", ((40.0, 3.0), (1000.0, 10.0), (1.0, 658.0), (1e4, 0.5))),
)
# The cases of the issue on rules at every parameter, in this library's
# parameters (a Beta(s1, s2) rule on [0, 1] is alpha = s2 - 1, beta = s1 - 1),
# every family: Q, alpha, beta.
LISTED = ((10, 599.0, 599.0), (30, 700.0, 500.0), (10, 1999.0, 999.0), (24, 89999.0, 9999.0),
          (10, 7000.0, 3000.0), (100, 7000.0, 3000.0), (5, 5000.0, 5000.0), (5, 1.0, 658.0),
          (100, 1.0, 658.0), (100, 1000.0, 500.0), (10**6, 2.0, 39.0), (40, 299.0, 199.0),
          (10, 47.1, -0.2), (100, 47.1, -0.2), (10, 2.25, 68.9), (100, 2.25, 68.9))
STATUS = {1: "JAC_EDOM", 2: "JAC_ERANGE", 8: "JAC_ENOMEM", -2: "JAC_EMAXITER", 64: "JAC_EINTR"}
ALL_PAIRS_UP_TO = 10**4


def cases(largest):
    out = []
    for cls, pairs in CLASSES:
        for j, (a, b) in enumerate(pairs):
            for Q in SIZES:
                if Q > largest or (j > 0 and Q > ALL_PAIRS_UP_TO):
                    continue
                for fam in FAMILIES:
                    out.append((cls, fam, Q, a, b))
    for Q, a, b in LISTED:
        if Q <= largest:
            out += [("listed", fam, Q, a, b) for fam in FAMILIES]
    return out


def degree(fam, Q):
    return 2 * Q - 1 - {"gj": 0, "glj": 2, "grjm": 1, "grjp": 1}[fam]


def moment_powers(fam, Q):
    D = degree(fam, Q)
    return sorted(k for k in {1, 2, 3, Q // 2, Q, D // 2, D - 1, D} if 1 <= k <= D)


def picks(Q, z, seed):
    """Indices measured: all up to 100 nodes, else the ends, the node
    nearest 0 and its neighbours, the middle and a random sample."""
    if Q <= 100:
        return list(range(Q))
    ends = 5 if Q <= 10**4 else 2
    near = min(range(Q), key=lambda i: abs(z[i]) if z[i] == z[i] else math.inf)
    idx = set(range(ends)) | set(range(Q - ends, Q)) | {Q // 2, near}
    if Q <= 10**4:
        idx |= {near - 1, near + 1}
    idx |= set(random.Random(seed).sample(range(Q), 8 if Q <= 10**4 else 2))
    return sorted(i for i in idx if 0 <= i < Q)


def run_dump(binary, fam, kind, Q, a, b, powers):
    with tempfile.NamedTemporaryFile(suffix=".bin") as f:
        cmd = [binary, fam, kind, str(Q), repr(a), repr(b), f.name]
        if powers:
            cmd.append(",".join(map(str, powers)))
        subprocess.run(cmd, check=True)
        data = f.read()
    status, log_mass = struct.unpack_from("<id", data, 0)
    z = struct.unpack_from("<%dd" % Q, data, 12)
    w = struct.unpack_from("<%dd" % Q, data, 12 + 8 * Q)
    m = struct.unpack_from("<%dd" % (6 * len(powers)), data, 12 + 16 * Q)
    v = [mp.ldexp(mp.mpf(m[3 * j]) + mp.mpf(m[3 * j + 1]), int(m[3 * j + 2])) if math.isfinite(m[3 * j])
         else mp.nan for j in range(2 * len(powers))]
    return status, log_mass, z, w, list(zip(v[0::2], v[1::2]))


def summarise(binary, case):
    """Both rules of one case, run and reduced to what the table needs."""
    cls, fam, Q, a, b = case
    out = {}
    for kind in ("rule", "prob"):
        powers = moment_powers(fam, Q) if kind == "prob" else []
        status, log_mass, z, w, moments = run_dump(binary, fam, kind, Q, a, b, powers)
        s = {"status": status}
        if status == 0:
            finite = all(math.isfinite(v) for v in z) and all(math.isfinite(v) for v in w)
            s["flags"] = [] if finite else ["NaN or Inf with status 0"]
            if finite and any(z[i] > z[i + 1] for i in range(Q - 1)):
                s["flags"].append("nodes not ascending")
            s["z"], s["w"] = z, w
            if kind == "prob":
                s["log_mass"], s["sum"] = log_mass, math.fsum(w)
                s["moments"] = list(zip(powers, moments))
        out[kind] = s
    src = out["rule"] if out["rule"]["status"] == 0 else out["prob"]
    chosen = picks(Q, src["z"], "%s %d %r %r" % (fam, Q, a, b)) if src["status"] == 0 else []
    for s in out.values():
        if s["status"] == 0:
            s["at"] = {i: (s["z"][i], s["w"][i]) for i in chosen}
            del s["z"], s["w"]
    starts = [(i, src["at"][i][0]) for i in chosen]
    return case, out, starts


def reference_job(job):
    key, starts = job
    return key, [(i, mp.nstr(x, 45), mp.nstr(w, 45), c) for i, x, w, c in ar.references(key, starts)]


def ulps(got, ref):
    if got == ref:
        return 0.0
    r = abs(float(ref)) if ref != 0 else abs(got)
    e = math.frexp(r)[1] - 53 if r >= 2.0**-1022 else -1074
    return float(abs(mp.mpf(got) - ref) / mp.ldexp(1, e))


def rel(got, ref):
    return float(abs(mp.mpf(got) - ref) / max(abs(ref), mp.mpf(2.0**-1022)))


def measure(case, summary, refs):
    """The row of one case: worst over its nodes."""
    cls, fam, Q, a, b = case
    row = {"case": case}
    M = ar.mass(a, b)
    for kind in ("rule", "prob"):
        s = summary[kind]
        if s["status"] != 0:
            why = STATUS.get(s["status"], str(s["status"]))
            if kind == "rule" and M / Q > mp.mpf(sys.float_info.max):
                why += " [M/Q overflows]"  # the largest weight is at least M / Q
            row[kind] = {"refused": why}
            continue
        r = {"flags": list(s["flags"]), "ulp": 0.0, "ulp_nz": 0.0, "abs": 0.0, "err": 0.0, "floor": 0.0,
             "ratio": 0.0}
        for i, x, w, certified in refs:
            zi, wi = s["at"][i]
            if not certified:
                r["flags"].append("node %d near another zero" % i)
            wref = w if kind == "rule" else w / M
            r["ulp"] = max(r["ulp"], ulps(zi, x))
            r["ulp_nz"] = max(r["ulp_nz"], ulps(zi, x) if x != 0 else 0.0)
            r["abs"] = max(r["abs"], float(abs(mp.mpf(zi) - x)) / EPS)
            err = rel(wi, wref)
            fl = 0.0 if abs(x) == 1 else float(ar.floor(fam, a, b, x))
            r["err"], r["floor"] = max(r["err"], err), max(r["floor"], fl)
            r["ratio"] = max(r["ratio"], err / max(1e-14, 2 * fl))
        if kind == "prob":
            r["sum"] = abs(s["sum"] - 1.0) / (Q * EPS)
            r["log_mass"] = float(abs(s["log_mass"] - mp.log(M)) / max(1, abs(mp.log(M))))
            worst = (0.0, 0, 0.0)
            for k, (m, fl) in s["moments"]:
                exact = ar.beta_moment(a, b, k)
                if exact < 2.0**-1022:
                    continue  # below the double range
                worst = max(worst, (float(abs(m / exact - 1)), k, float(fl / exact)))
            r["moment"], r["moment_k"], r["moment_floor"] = worst
        row[kind] = r
    return row


def g(v):
    return "0" if v == 0 else "%.2g" % v


def cell(r, key):
    return r.get("refused", "refused") if "refused" in r else g(r[key])


def worst_pair(rows, kind, key):
    live = [x for x in rows if "refused" not in x[kind]]
    return max(live, key=lambda x: x[kind][key]) if live else None


def worst_by_class(rows):
    """(family, class) -> the worst node ulps, weight ratio and probability
    ratio over the answered cases, and the number of cases refused, as kept
    for a later comparison."""
    out = {}
    for row in rows:
        cls, fam, Q, a, b = row["case"]
        w = out.setdefault("%s %s" % (fam, cls), {"ulp": 0.0, "ratio": 0.0, "prob": 0.0, "refused": 0, "cases": 0})
        w["cases"] += 1
        for kind, key in (("rule", "ratio"), ("prob", "prob")):
            r = row[kind]
            if "refused" in r:
                w["refused"] += 1
                continue
            w["ulp"] = max(w["ulp"], r["ulp"])
            w[key] = max(w[key], r["ratio"])
    return out


def comparison(before, after):
    """Before -> after of the worst per family and class."""
    print("| family | class | node ulps | weight ratio | prob ratio | refused of 2 × cases |")
    print("|---|---|---|---|---|---|")
    for key, a in after.items():
        b = before.get(key)
        if b is None:
            continue
        fam, cls = key.split(" ", 1)
        cells = ["%s → %s" % (g(b[k]), g(a[k])) for k in ("ulp", "ratio", "prob")]
        cells.append("%d → %d of %d" % (b["refused"], a["refused"], 2 * a["cases"]))
        print("| %s | %s | %s |" % (fam, cls, " | ".join(cells)))


def measure_peer(peer, case, result, refs):
    """A peer's worst node ulps and weight error on one case, each node in
    the peer's own coordinates (X = (1 + z) / 2 for nodes on [0, 1])."""
    if "failed" in result:
        return {"refused": result["failed"]}
    cls, fam, Q, a, b = case
    M = ar.mass(a, b)
    r = {"ulp": 0.0, "ulp_nz": 0.0, "abs": 0.0, "err": 0.0}
    for i, x, w, _ in refs:
        zi, wi = result["at"][i]
        x = (1 + x) / 2 if peer.unit else x
        r["ulp"] = max(r["ulp"], ulps(zi, x))
        r["ulp_nz"] = max(r["ulp_nz"], ulps(zi, x) if x != 0 else 0.0)
        r["abs"] = max(r["abs"], float(abs(mp.mpf(zi) - x)) / EPS)
        r["err"] = max(r["err"], rel(wi, w if peer.kind == "rule" else w / M))
    return r


def size(Q):
    """10^k for the sizes from 10^4 on, else Q."""
    k = round(math.log10(Q))
    return "10^%d" % k if Q >= 10**4 and Q == 10**k else str(Q)


def failures(cases):
    """[(case, why)] as "why: (a, b) Q q, q; ..."."""
    by = {}
    for (cls, fam, Q, a, b), why in cases:
        by.setdefault(why, {}).setdefault((a, b), []).append(Q)
    return "; ".join("%s: %s" % (why, ", ".join("(%g, %g) Q %s" % (a, b, ", ".join(size(q) for q in sorted(qs)))
                                                for (a, b), qs in sorted(pairs.items())))
                     for why, pairs in sorted(by.items()))


def peers_table(rows, peer_rows):
    """Per class of the Gauss rules (and the issue's cases): the worst node
    ulps and weight error of velquad's rules and of each peer, where the
    worst weight is, and what failed."""
    print("| family | class | rule | node ulps (α, β; Q) | but at 0 | node err / ε | weight err (α, β; Q) | failed |")
    print("|---|---|---|---|---|---|---|---|")
    for cls in [c for c, _ in CLASSES] + ["listed"]:
        grp = [row for row in rows if row["case"][0] == cls and row["case"][1] == "gj"]
        methods = [("velquad jac_rule_gj", [(row["case"], row["rule"]) for row in grp]),
                   ("velquad jac_prob_rule_gj", [(row["case"], row["prob"]) for row in grp])]
        methods += [(peer.label, [(row["case"], peer_rows[row["case"]][peer.name]) for row in grp
                                  if peer.name in peer_rows.get(row["case"], {})]) for peer in ap.PEERS]
        for label, results in methods:
            live = [(c, r) for c, r in results if "refused" not in r]
            cells = ["gj", "issue's cases" if cls == "listed" else cls, label]
            if not results:
                cells += ["–"] * 5
            elif live:
                at = {k: max(live, key=lambda cr: cr[1][k]) for k in ("ulp", "ulp_nz", "err")}
                where = {k: "(%g, %g; %s)" % (c[3], c[4], size(c[2])) for k, (c, _) in at.items()}
                cells += [g(at[k][1][k]) + " " + where[k] for k in ("ulp", "ulp_nz")]
                cells += [g(max(r["abs"] for _, r in live)), g(at["err"][1]["err"]) + " " + where["err"]]
            else:
                cells += ["failed"] * 4
            if results:
                cells.append(failures([(c, r["refused"]) for c, r in results if "refused" in r]))
            print("| " + " | ".join(cells) + " |")
    print("| glj, grjm, grjp | all | peers | – | – | – | – | none of the peers computes these rules |")


def table(rows, by_q, by_pair=False):
    """Rows grouped by family and class (and Q, and pair): the worst of each
    column."""
    groups = {}
    for row in rows:
        cls, fam, Q, a, b = row["case"]
        groups.setdefault((fam, cls, Q if by_q else None, (a, b) if by_pair else None), []).append(row)
    head = "| family | class |" + (" Q |" if by_q else "")
    head += (" node ulps | node err / ε | weight err | floor | ratio | (α, β) | prob ratio | Σp err / Qε |"
             " log M err | moment err (k; floor) | refused | notes |")
    print(head)
    print("|" + "---|" * (head.count("|") - 1))
    order = {c: j for j, (c, _) in enumerate(CLASSES + (("listed", ()),))}
    for (fam, cls, Q, _), grp in sorted(groups.items(), key=lambda kv: (
            FAMILIES.index(kv[0][0]), order[kv[0][1]], kv[0][2] or 0, kv[0][3] or ())):
        cells = [fam, cls] + ([str(Q)] if by_q else [])
        w = worst_pair(grp, "rule", "ratio")
        answered = [x[k] for x in grp for k in ("rule", "prob") if "refused" not in x[k]]
        cells += [g(max(r["ulp"] for r in answered)), g(max(r["abs"] for r in answered))] if answered else ["", ""]
        if w:
            r = w["rule"]
            cells += [g(r["err"]), g(r["floor"]), g(r["ratio"]), "(%g, %g)" % w["case"][3:5]]
        else:
            cells += ["refused"] * 3 + [""]
        p = worst_pair(grp, "prob", "ratio")
        if p:
            live = [x["prob"] for x in grp if "refused" not in x["prob"]]
            mo = max(live, key=lambda r: r["moment"])
            cells += [g(p["prob"]["ratio"]) + ("" if p is w else " (%g, %g)" % p["case"][3:5]), g(max(r["sum"] for r in live)), g(max(r["log_mass"] for r in live)),
                      "%s (%d; %s)" % (g(mo["moment"]), mo["moment_k"], g(mo["moment_floor"]))]
        else:
            cells += ["refused"] * 4
        refused = {}
        for x in grp:
            for kind in ("rule", "prob"):
                if "refused" in x[kind]:
                    c = x["case"]
                    refused.setdefault((kind, x[kind]["refused"], c[3], c[4]), []).append(c[2])
        refused = ["%s (%g, %g)%s %s" % (kind, a, b, "" if by_q else " Q " + ", ".join("%g" % q for q in sorted(qs)),
                                         why) for (kind, why, a, b), qs in sorted(refused.items())]
        flags = sorted({f for x in grp for k in ("rule", "prob") for f in x[k].get("flags", [])})
        cells += ["; ".join(refused), "; ".join(flags[:3])]
        print("| " + " | ".join(cells) + " |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("-j", type=int, default=4)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--nodes", nargs=4, metavar=("FAMILY", "Q", "ALPHA", "BETA"))
    parser.add_argument("--before", metavar="WORST.json",
                        help="a worst.json of an earlier run: adds a before -> after table")
    parser.add_argument("--no-peers", action="store_true", help="leave out the peers' table")
    args = parser.parse_args()
    binary = os.path.join(args.build, "tests", "native", "velquad_rule_dump")
    cache_dir = os.path.join(args.build, "accuracy-table")
    os.makedirs(cache_dir, exist_ok=True)
    cache_path = os.path.join(cache_dir, "references.json")
    cache = json.load(open(cache_path)) if os.path.exists(cache_path) else {}

    if args.nodes:
        fam, Q, a, b = args.nodes[0], int(args.nodes[1]), float(args.nodes[2]), float(args.nodes[3])
        case, summary, starts = summarise(binary, ("", fam, Q, a, b))
        M = ar.mass(a, b)
        found = {}
        if fam == "gj" and not args.no_peers:
            chosen_of = {case: [i for i, _ in starts] or None}
            found = ap.Peers(ROOT, args.build, args.j).collect([case], chosen_of, picks)[case]
            answered = [(p, found[p.name]["at"]) for p in ap.PEERS if "at" in found.get(p.name, {})]
            if not starts and answered:
                starts = [(i, ap.start_of(answered[0][0], answered[0][1][i][0])) for i in chosen_of[case]]
        print("| kind | i | node | reference | ulps | weight | reference | error | floor | certified |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---|")
        for i, x, w, c in ar.references((fam, Q, a, b), starts):
            for kind in ("rule", "prob"):
                s = summary[kind]
                if s["status"] != 0:
                    print("| %s | %d | refused (%d) | | | | | | | |" % (kind, i, s["status"]))
                    continue
                zi, wi = s["at"][i]
                wref = w if kind == "rule" else w / M
                fl = 0 if abs(x) == 1 else ar.floor(fam, a, b, x)
                print("| %s | %d | %r | %s | %s | %r | %s | %s | %s | %s |" % (
                    kind, i, zi, mp.nstr(x, 20), g(ulps(zi, x)), wi, mp.nstr(wref, 17), g(rel(wi, wref)),
                    g(float(fl)), c))
            for peer in [p for p in ap.PEERS if p.name in found]:
                r = found[peer.name]
                if "failed" in r:
                    print("| %s | %d | %s | | | | | | | |" % (peer.label, i, r["failed"]))
                    continue
                zi, wi = r["at"][i]
                xr, wr = ((1 + x) / 2, w / M) if peer.unit else (x, w if peer.kind == "rule" else w / M)
                print("| %s | %d | %r | %s | %s | %r | %s | %s | | |" % (
                    peer.label, i, zi, mp.nstr(xr, 20), g(ulps(zi, xr)), wi, mp.nstr(wr, 17), g(rel(wi, wr))))
        return

    todo = cases(10**4 if args.quick else 10**6)
    todo.sort(key=lambda c: -c[2])
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        summaries = list(pool.map(lambda c: summarise(binary, c), todo))

    # The peers, on the Gauss rules: at velquad's indices, or where velquad
    # gives no rule at indices picked from the first peer that answers (and
    # the references started from its nodes).
    peer_results = {}
    if not args.no_peers:
        peers = ap.Peers(ROOT, args.build, args.j)
        ap.check_conventions(peers, ar.references, ar.mass)
        gauss = [(case, starts) for case, _, starts in summaries if case[1] == "gj"]
        chosen_of = {case: [i for i, _ in starts] if starts else None for case, starts in gauss}
        peer_results = peers.collect([case for case, _ in gauss], chosen_of, picks)
        for k, (case, summary, starts) in enumerate(summaries):
            answered = [(p, peer_results[case][p.name]["at"]) for p in ap.PEERS
                        if "at" in peer_results.get(case, {}).get(p.name, {})]
            if not starts and answered:
                peer, at = answered[0]
                summaries[k] = (case, summary, [(i, ap.start_of(peer, at[i][0])) for i in chosen_of[case]])

    def ckey(key, i):
        return "%s %d %r %r %d" % (key + (i,))

    jobs = []
    for case, _, starts in summaries:
        key = case[1:]
        missing = [(i, x) for i, x in starts if ckey(key, i) not in cache]
        if missing:
            jobs.append((key, missing))
    jobs.sort(key=lambda j: -j[0][1])
    if jobs:
        print("computing references of %d rules (%d nodes)..." % (len(jobs), sum(len(j[1]) for j in jobs)),
              file=sys.stderr)
        with multiprocessing.Pool(args.j) as pool:
            for key, refs in pool.imap_unordered(reference_job, jobs):
                for i, x, w, c in refs:
                    cache[ckey(key, i)] = [x, w, c]
                with open(cache_path + ".tmp", "w") as f:
                    json.dump(cache, f)
                os.replace(cache_path + ".tmp", cache_path)

    rows, peer_rows = [], {}
    for case, summary, starts in summaries:
        key = case[1:]
        refs = [(i,) + tuple(mp.mpf(v) for v in cache[ckey(key, i)][:2]) + (cache[ckey(key, i)][2],)
                for i, _ in starts]
        rows.append(measure(case, summary, refs))
        if case in peer_results:
            peer_rows[case] = {p.name: measure_peer(p, case, peer_results[case][p.name], refs)
                               for p in ap.PEERS if p.name in peer_results[case]}
    classed = [r for r in rows if r["case"][0] != "listed"]
    worst = worst_by_class(rows)
    with open(os.path.join(cache_dir, "worst.json"), "w") as f:
        json.dump(worst, f, indent=1)
    if args.before:
        print("### Before → after (%s)\n" % args.before)
        comparison(json.load(open(args.before)), worst)
        print()
    print("### Worst per family and parameter class\n")
    table(classed, by_q=False)
    print("\n### Per family, parameter class and Q\n")
    table(classed, by_q=True)
    print("\n### The issue's cases\n")
    table([r for r in rows if r["case"][0] == "listed"], by_q=True, by_pair=True)
    if not args.no_peers:
        print("\n### The Gauss rules beside their peers\n")
        peers_table(rows, peer_rows)
        print("\nNode ulps of each node itself, each rule in its own coordinates (statmod's probabilities on"
              " [0, 1]); weight err relative to the weight (to the probability for the probability rules)."
              " A peer is stopped after %g s; a size at which its time, from the last size it ran at as"
              " Q^2, would pass twice that is not run (est.). An error past the double range shows as"
              " inf. \"But at 0\": the node ulps over all nodes but one that is 0 exactly (the middle node of a"
              " symmetric rule, of which any other double is 2^52 ulps or more off)." % ap.TIMEOUT)
    print("\nPairs: " + "; ".join("%s %s" % (c, ", ".join("(%g, %g)" % p for p in ps)) for c, ps in CLASSES)
          + ". The first pair of each class at every Q, the others up to Q = 10^4.")


if __name__ == "__main__":
    main()
