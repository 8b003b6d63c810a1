"""The peers of the accuracy table (tools/accuracy_table.py): other
libraries' Gauss-Jacobi rules, measured on the same references and with the
same measures as velquad's.

  gsl_jacobi      GSL's gsl_integration_fixed_jacobi on [-1, 1] (its alpha
                  weights 1 - x, as velquad's), tools/gsl_rule_dump.c;
  gsl_legendre    GSL's gsl_integration_fixed_legendre, at (0, 0) only;
  statmod_jacobi  R's statmod, gauss.quad(Q, "jacobi", alpha, beta) (its
                  alpha weights 1 - x), tools/statmod_rule_dump.R;
  statmod_beta    statmod's gauss.quad.prob(Q, "beta", beta + 1, alpha + 1):
                  the probabilities, nodes on [0, 1], measured there.
Only the Gauss rules have peers. check_conventions() holds each peer's
parameters against the references at Q = 3, (2, 0.5) before it is used, so
that a peer read the other way round is an error, not a bad column.

A peer that gives no rule (it refuses, stops with an error, or returns a
NaN or an infinity) is a failure with its reason; so is one that takes
more than TIMEOUT seconds. All are O(Q^2): a size whose time, from the last
size the peer ran at the same parameters (answered or not), is more than
twice TIMEOUT at Q^2 is not run but marked "over 60 s (est.)". The results, at the
indices the table measures, are cached in BUILD/accuracy-table/peers.json
(the peers do not change with velquad; delete the file to run them again;
a peer not installed is not kept there).
"""
import json
import math
import os
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import concurrent.futures

TIMEOUT = 60.0


class Peer:
    def __init__(self, name, label, kind, unit):
        self.name, self.label = name, label
        self.kind = kind  # "rule": weights; "prob": probabilities
        self.unit = unit  # nodes on [0, 1] (X = (1 + z) / 2), else on [-1, 1]


PEERS = (
    Peer("gsl_jacobi", "GSL fixed_jacobi", "rule", False),
    Peer("gsl_legendre", "GSL fixed_legendre", "rule", False),
    Peer("statmod_jacobi", "statmod gauss.quad", "rule", False),
    Peer("statmod_beta", "statmod gauss.quad.prob", "prob", True),
)


def key(peer, Q, a, b):
    return "%s %d %r %r" % (peer.name, Q, a, b)


def applies(peer, fam, a, b):
    return fam == "gj" and (peer.name != "gsl_legendre" or (a == 0 and b == 0))


class Peers:
    def __init__(self, root, build, jobs):
        self.jobs = jobs
        self.gsl = os.path.join(build, "accuracy-table", "gsl_rule_dump")
        self.rscript = shutil.which("Rscript")
        self.r_script = os.path.join(root, "tools", "statmod_rule_dump.R")
        self.missing = {}
        if not os.access(self.gsl, os.X_OK):
            self.missing["gsl"] = "GSL not installed"
        if self.rscript is None:
            self.missing["statmod"] = "R not installed"
        elif subprocess.run([self.rscript, "-e", "library(statmod)"], capture_output=True).returncode != 0:
            self.missing["statmod"] = "statmod not installed"
        self.cache_path = os.path.join(build, "accuracy-table", "peers.json")
        self.cache = json.load(open(self.cache_path)) if os.path.exists(self.cache_path) else {}
        self.lock = threading.Lock()

    def command(self, peer, Q, a, b, path):
        tool, kind = peer.name.split("_")
        if tool == "gsl":
            return [self.gsl, kind, str(Q), repr(a), repr(b), path]
        return [self.rscript, self.r_script, kind, str(Q), float(a).hex(), float(b).hex(), path]

    def run(self, peer, Q, a, b):
        """(z, w, seconds), the rule sorted by node, or ({"failed": why}, None,
        seconds)."""
        missing = self.missing.get(peer.name.split("_")[0])
        if missing:
            return {"failed": missing}, None, 0.0
        with tempfile.NamedTemporaryFile(suffix=".bin") as f:
            start = time.monotonic()
            try:
                done = subprocess.run(self.command(peer, Q, a, b, f.name), capture_output=True,
                                      timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                return {"failed": "over %g s" % TIMEOUT}, None, TIMEOUT
            seconds = time.monotonic() - start
            if done.returncode != 0:
                lines = done.stderr.decode(errors="replace").strip().splitlines()
                return {"failed": "error: " + (lines[-1] if lines else "exit %d" % done.returncode)}, None, seconds
            data = f.read()
        (status,) = struct.unpack_from("<i", data, 0)
        if status != 0:
            return {"failed": "refused"}, None, seconds
        v = struct.unpack_from("<%dd" % (2 * Q), data, 4)
        if not all(math.isfinite(x) for x in v):
            return {"failed": "NaN or Inf"}, None, seconds
        pairs = sorted(zip(v[:Q], v[Q:]))
        return [p[0] for p in pairs], [p[1] for p in pairs], seconds

    def _usable(self, entry, chosen):
        if entry is None or "not installed" in entry.get("failed", ""):
            return False
        if "failed" in entry:
            return True
        return all(str(i) in entry["at"] for i in chosen) if chosen is not None else bool(entry["at"])

    def _group(self, peer, a, b, items, chosen_of, full):
        """One peer at one pair, the sizes ascending: a size past the time
        limit by the estimate from the last one is not run."""
        last = None
        for case in sorted(items, key=lambda c: c[2]):
            Q = case[2]
            with self.lock:
                entry = self.cache.get(key(peer, Q, a, b))
            if not self._usable(entry, chosen_of.get(case)):
                if last and last[1] * (Q / last[0]) ** 2 > 2 * TIMEOUT:
                    entry = {"failed": "over %g s (est.)" % TIMEOUT}
                else:
                    z, w, seconds = self.run(peer, Q, a, b)
                    entry = dict(z) if w is None else {"at": {}}
                    entry["seconds"] = seconds
                    if w is not None:
                        full[(peer.name, case)] = (z, w)
            if "seconds" in entry:
                last = (Q, entry["seconds"])  # a failure takes its time too
            with self.lock:
                self.cache[key(peer, Q, a, b)] = entry

    def collect(self, cases, chosen_of, picks):
        """Every peer that applies on the gj cases: {case: {peer name:
        {"failed": why} or {"at": {i: (node, weight)}}}}; chosen_of[case]
        the measured indices, None where velquad gave no rule, which are then
        picked (picks(Q, z, seed)) from the first peer that answers and set
        into chosen_of."""
        groups = {}
        for case in cases:
            cls, fam, Q, a, b = case
            for peer in PEERS:
                if applies(peer, fam, a, b):
                    groups.setdefault((peer, a, b), []).append(case)
        full = {}
        with concurrent.futures.ThreadPoolExecutor(self.jobs) as pool:
            list(pool.map(lambda g: self._group(g[0], g[1], g[2], groups[g], chosen_of, full), groups))
        out = {}
        for case in cases:
            cls, fam, Q, a, b = case
            here = [p for p in PEERS if applies(p, fam, a, b)]
            if chosen_of.get(case) is None:
                chosen_of[case] = self._pick(case, here, full, picks)
            chosen = chosen_of[case] or []
            res = {}
            for peer in here:
                entry = self.cache[key(peer, Q, a, b)]
                if "failed" not in entry and (peer.name, case) not in full and not self._usable(entry, chosen):
                    z, w, seconds = self.run(peer, Q, a, b)  # cached at other indices
                    entry = self.cache[key(peer, Q, a, b)] = dict(z) if w is None else {"at": {}}
                    entry["seconds"] = seconds
                    if w is not None:
                        full[(peer.name, case)] = (z, w)
                if (peer.name, case) in full:
                    z, w = full[(peer.name, case)]
                    entry["at"].update({str(i): [z[i], w[i]] for i in chosen})
                if "failed" in entry:
                    res[peer.name] = {"failed": entry["failed"]}
                else:
                    res[peer.name] = {"at": {i: tuple(entry["at"][str(i)]) for i in chosen}}
            out[case] = res
        with open(self.cache_path + ".tmp", "w") as f:
            json.dump({k: e for k, e in self.cache.items() if "not installed" not in e.get("failed", "")}, f)
        os.replace(self.cache_path + ".tmp", self.cache_path)
        return out

    def _pick(self, case, here, full, picks):
        cls, fam, Q, a, b = case
        for peer in here:
            if (peer.name, case) in full:
                z = full[(peer.name, case)][0]
                if peer.unit:
                    z = [2 * x - 1 for x in z]
                return picks(Q, z, "%s %d %r %r" % (fam, Q, a, b))
            entry = self.cache[key(peer, Q, a, b)]
            if "failed" not in entry:
                return sorted(int(i) for i in entry["at"])
        return None


def start_of(peer, node):
    """A node of a peer as a start on [-1, 1] for the references."""
    return 2 * node - 1 if peer.unit else node


def check_conventions(peers, references, mass):
    """Each peer's rule of 3 nodes at (2, 0.5) ((0, 0) for Legendre) within
    1e-12 of the references (references(case, starts) and mass(a, b) of
    tests/native/reference/accuracy_reference.py): a peer whose alpha and
    beta are the other way round misses by far more."""
    for peer in PEERS:
        a, b = (0.0, 0.0) if peer.name == "gsl_legendre" else (2.0, 0.5)
        z, w, _ = peers.run(peer, 3, a, b)
        if w is None:
            continue  # not installed or failed: shown as such in the table
        refs = references(("gj", 3, a, b), [(i, start_of(peer, x)) for i, x in enumerate(z)])
        for i, x, wr, _ in refs:
            if peer.unit:
                x, wr = (1 + x) / 2, wr / mass(a, b)
            if abs(z[i] - x) > 1e-12 or abs(w[i] / wr - 1) > 1e-12:
                raise SystemExit("%s: node %d (%r, %r) is not the reference's (%s, %s) at alpha = %g, beta = %g;"
                                 " its parameters are not read as (1 - x)^alpha (1 + x)^beta"
                                 % (peer.label, i, z[i], w[i], x, wr, a, b))
