// Every rule and operator routine over node counts up to 400 and parameters
// up to 1e3 (a few up to 1e10): each result is finite where the true value
// is an ordinary double, or the routine says it is not. Up to 1e3 the
// results are checked as well: the integrals of the weight and of x
// against it for the weights, the derivatives of 1 and x for the
// differentiation matrices, and the partition of unity for the
// interpolation matrices, each to within the rounding of the nodes, which
// large parameters crowd together. (Beyond, 1 - z carries only a few
// digits, and the partition of unity cancels values near the top of the
// range.) Long, so a binary of its own that spreads the cases over the
// machine's threads.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "family_routines.h"
#include "test_support.h"

namespace {

struct Case {
  int Q;
  double alpha, beta;
};

std::vector<Case> cases() {
  std::vector<Case> c;
  const double wide[] = {-0.9, -0.5, 0, 0.5, 1, 5, 20, 100, 150, 300, 511, 1000};
  const int sampled[] = {1,  2,  3,  4,   5,   6,   7,   8,   9,   10,  11,  12, 17,
                         25, 40, 64, 100, 150, 171, 172, 200, 250, 300, 350, 400};
  for (double a : wide)
    for (double b : wide)
      for (int Q : sampled) c.push_back({Q, a, b});
  for (double a : {0.0, 0.5, 150.0, 1000.0})
    for (double b : {0.0, 0.5, 150.0, 1000.0})
      for (int Q = 1; Q <= 400; ++Q)
        if (std::find(std::begin(sampled), std::end(sampled), Q) == std::end(sampled))
          c.push_back({Q, a, b});
  for (const auto& p :
       {std::pair{0.0, 1e10}, std::pair{1e10, 0.0}, std::pair{1e10, 1e10}, std::pair{1e5, 1e10},
        std::pair{-0.5, 1e10}, std::pair{1e4, 1e4}, std::pair{3e6, 3e6}, std::pair{1e16, 1e16}})
    for (int Q : {1, 2, 5, 40}) c.push_back({Q, p.first, p.second});
  return c;
}

// ln of the integral of (1 - x)^a (1 + x)^b over [-1, 1], in extended
// precision: the log-gammas of large parameters cancel.
long double log_mass(double a, double b) {
  const long double la = a, lb = b;
  return (la + lb + 1) * std::log(2.0L) + std::lgamma(la + 1) + std::lgamma(lb + 1) -
         std::lgamma(la + lb + 2);
}

struct Tally {
  std::atomic<long> rules{0}, range{0}, domain{0}, no_nodes{0}, range_matrix{0};
  std::atomic<long> infinite_rows{0};
  std::atomic<long> fast_rules{0}, fast_range{0}, fast_range_in_mass{0}, prob_domain{0};
};

// The rules at any size and their probabilities: never a NaN or a
// disordered node with success; the probabilities complete at every
// parameter (Q <= 400 here), summing to 1 up to parameters of 1e4, with a
// finite logarithm of the mass wherever the mass is defined.
std::string check_fast(const FamilyRoutines& f, const Case& c, Tally& tally) {
  const int Q = c.Q;
  const double a = c.alpha, b = c.beta;
  std::ostringstream fault;
  fault << f.name << " rule at any size Q=" << Q << " alpha=" << a << " beta=" << b << ": ";
  if (Q < f.min_nodes) return "";
  std::vector<double> z(Q), w(Q), zp(Q), p(Q);
  const int rs = f.rule(z.data(), w.data(), Q, a, b);
  double log_mass = 0;
  const int ps = f.prob_rule(zp.data(), p.data(), Q, a, b, &log_mass);
  ++tally.fast_rules;
  if (rs == JAC_ERANGE) ++tally.fast_range;
  if (ps == JAC_EDOM) {
    if (std::max(a, b) < 0x1p52 - 1) return fault.str() + "probabilities JAC_EDOM below 2^52";
    ++tally.prob_domain;
    return "";
  }
  if (rs != JAC_SUCCESS && rs != JAC_ERANGE) return fault.str() + "status " + std::to_string(rs);
  if (ps != JAC_SUCCESS) return fault.str() + "probabilities refused";
  if (!std::isfinite(log_mass)) return fault.str() + "log of the mass not finite";
  // Refused although the mass, and so the largest weight, is a double.
  if (rs == JAC_ERANGE && log_mass < 709) ++tally.fast_range_in_mass;
  double sum = 0;
  // With the barycentric weights: the rule's bits, and lambda finite and
  // the nodes distinct wherever that succeeds.
  std::vector<double> zl(Q), wl(Q), l(Q);
  const int ls = f.rule_barycentric(zl.data(), wl.data(), l.data(), Q, a, b);
  if (ls != rs && !(rs == JAC_SUCCESS && ls == JAC_ERANGE))
    return fault.str() + "rule with barycentric weights: status " + std::to_string(ls);
  for (int i = 0; i < Q; ++i) {
    if (rs != JAC_EINTR && !(SameBits(z[i], zl[i]) && SameBits(w[i], wl[i])))
      return fault.str() + "rule with barycentric weights: other bits";
    if (ls == JAC_SUCCESS && (!std::isfinite(l[i]) || (i > 0 && !(z[i] > z[i - 1]))))
      return fault.str() + "lambda not finite or nodes coincide with success";
    // Subnormal or 0 weights, and equal nodes, are the rounded rule.
    if (rs == JAC_SUCCESS && (!std::isfinite(z[i]) || (i > 0 && !(z[i] >= z[i - 1])) ||
                              !(w[i] >= 0 && std::isfinite(w[i]))))
      return fault.str() + "nodes not ascending or weight not finite and >= 0";
    if (!std::isfinite(zp[i]) || (i > 0 && !(zp[i] > zp[i - 1])) || !(p[i] >= 0 && p[i] <= 1))
      return fault.str() + "probabilities' nodes not ascending or a probability not in [0, 1]";
    sum += p[i];
  }
  // Past parameters of 1e4 the nodes crowd an end so closely that their
  // doubles no longer resolve 1 -+ x to the digits the sum needs.
  if (std::max(a, b) <= 1e4 && !(std::fabs(sum - 1) <= 1e-12))
    return fault.str() + "probabilities do not sum to 1";
  return "";
}

// Returns an empty string when every result of the case is sound.
std::string check(const FamilyRoutines& f, const Case& c, Tally& tally) {
  const int Q = c.Q;
  const double a = c.alpha, b = c.beta;
  std::ostringstream fault;
  fault << f.name << " Q=" << Q << " alpha=" << a << " beta=" << b << ": ";
  if (Q < f.min_nodes) return "";
  std::vector<double> z(Q), w(Q), D(static_cast<std::size_t>(Q) * Q);
  const int zs = f.zeros(z.data(), Q, a, b);
  if (zs == JAC_EMAXITER) {
    ++tally.no_nodes;
    return "";
  }
  if (zs != 0) return fault.str() + "zeros status " + std::to_string(zs);
  for (double v : z)
    if (!std::isfinite(v)) return fault.str() + "node not finite";
  ++tally.rules;
  const bool checked = std::max(std::fabs(a), std::fabs(b)) <= 1000;
  // The relative error that the rounding of the nodes alone brings into a
  // quotient by a difference of nodes.
  double gap = 2;
  for (int i = 0; i < Q; ++i)
    for (int j = 0; j < i; ++j) gap = std::min(gap, std::fabs(z[i] - z[j]));
  const double node_rounding = 4 * kTol0 / gap;

  const int ws = f.weights(z.data(), w.data(), Q, a, b, nullptr);
  const long double lm = log_mass(a, b);
  if (ws == JAC_SUCCESS) {
    double sum = 0, first = 0;
    for (int i = 0; i < Q; ++i) {
      if (!std::isfinite(w[i]) || w[i] < 0) return fault.str() + "weight not finite, >= 0";
      sum += w[i];
      first += w[i] * z[i];
    }
    const double mass = static_cast<double>(std::exp(lm));
    // The Radau weights square P_{Q-1}^(a,b) at zeros of a neighbouring
    // polynomial, which lie near its own zeros by the free end: there the
    // node's rounding is amplified, the more the closer the node lies to
    // that end (a parameter near -1 there, a large one at the other end).
    const bool radau = f.fixed_minus != f.fixed_plus;
    double end = 1;
    for (int i = f.fixed_minus ? 1 : 0; i < Q - (f.fixed_plus ? 1 : 0); ++i)
      end = std::min(end, 1 - std::fabs(z[i]));
    const double tol = 2 * kTol3 * Q + 1e3 * node_rounding * kEps +
                       (radau ? kTol1 * Q * Q * Q + 4 * kTol3 / end : 0.0);
    if (checked && !(std::fabs(sum / mass - 1) < tol))
      return fault.str() + "weights do not sum to the mass";
    // The integral of x against the weight: mass (b - a) / (a + b + 2).
    if (checked && Q >= 2 && !(std::fabs(first / mass - (b - a) / (a + b + 2)) < tol))
      return fault.str() + "weights do not integrate x";
  } else if (ws == JAC_ERANGE) {
    // Weights of an ordinary mass stay in range, and their polynomial
    // values too, below a few hundred nodes and parameters of 1e3.
    if (lm < 700 && std::max(a, b) <= 1000) return fault.str() + "JAC_ERANGE with an ordinary mass";
    ++tally.range;
  } else if (ws == JAC_EDOM) {
    if (std::max(a, b) < 0x1p52) return fault.str() + "JAC_EDOM below 2^52";
    ++tally.domain;
  } else {
    return fault.str() + "weights status " + std::to_string(ws);
  }

  const int ds = f.diffmat(z.data(), D.data(), Q, a, b, nullptr);
  if (ds == JAC_SUCCESS) {
    for (int i = 0; i < Q; ++i) {
      double ones = 0, xs = 0, scale = 0, xscale = 0;
      for (int j = 0; j < Q; ++j) {
        const double d = D[static_cast<std::size_t>(i) * Q + j];
        if (!std::isfinite(d)) return fault.str() + "matrix entry not finite";
        ones += d;
        xs += d * z[j];
        scale += std::fabs(d);
        xscale += std::fabs(d * z[j]);
      }
      if (!checked) continue;
      // The closed-form diagonal cancels terms of size |a| + |b| over 1 - z^2.
      const double diagonal =
          std::fabs(z[i]) < 1 ? (std::fabs(a) + std::fabs(b) + 2) / (1 - z[i] * z[i]) : 0.0;
      const double rel = 2 * kTol4 * Q + node_rounding;
      if (!(std::fabs(ones) <= rel * scale + 4 * kTol0 * diagonal)) return fault.str() + "D 1 != 0";
      if (Q >= 2 && !(std::fabs(xs - 1) <= rel * std::max(1.0, xscale) + 4 * kTol0 * diagonal))
        return fault.str() + "D x != 1";
    }
  } else if (ds == JAC_ERANGE) {
    ++tally.range_matrix;
  } else {
    return fault.str() + "diffmat status " + std::to_string(ds);
  }

  const double x[] = {-1.0, -0.999, -0.5, 0.1, 0.77, 1.0};
  const int np = 6;
  std::vector<double> I(static_cast<std::size_t>(np) * Q);
  if (f.interpmat(I.data(), x, np, z.data(), Q, a, b) != 0) return fault.str() + "interpmat status";
  for (int i = 0; i < np; ++i) {
    double sum = 0, scale = 0, near = 2;
    bool infinite = false;
    for (int j = 0; j < Q; ++j) {
      const double h = I[static_cast<std::size_t>(i) * Q + j];
      if (x[i] != z[j]) near = std::min(near, std::fabs(x[i] - z[j]));
      if (std::isnan(h)) return fault.str() + "interpolant NaN";
      infinite = infinite || std::isinf(h);
      sum += h;
      scale += std::fabs(h);
    }
    if (infinite) {
      ++tally.infinite_rows;  // the interpolant itself overflows there
      continue;
    }
    // Every entry of the row shares p(x), which near a zero keeps only an
    // absolute accuracy, and which cancels terms of the size of the
    // parameters.
    const double rel = 4 * kTol6 + node_rounding + 4 * kTol1 / near;
    if (checked && !(std::fabs(sum - 1) <= rel * std::max(1.0, scale)))
      return fault.str() + "interpolants do not sum to 1";
  }
  return "";
}

TEST(RangeSweep, EveryResultFiniteOrTheStatusSaysSo) {
  const std::vector<Case> all = cases();
  std::atomic<std::size_t> next{0};
  std::mutex mu;
  std::vector<std::string> faults;
  Tally tally;
  auto worker = [&] {
    for (std::size_t k; (k = next++) < all.size();) {
      for (const FamilyRoutines& f : kFamilies) {
        for (const std::string& fault : {check(f, all[k], tally), check_fast(f, all[k], tally)}) {
          if (fault.empty()) continue;
          std::lock_guard<std::mutex> lock(mu);
          if (faults.size() < 40) faults.push_back(fault);
        }
      }
    }
  };
  std::vector<std::thread> pool(std::max(2u, std::thread::hardware_concurrency()));
  for (auto& t : pool) t = std::thread(worker);
  for (auto& t : pool) t.join();
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  std::printf(
      "%ld rules: weights JAC_ERANGE %ld, JAC_EDOM %ld; matrices JAC_ERANGE %ld; interpolant "
      "rows past the range %ld; no nodes %ld\n",
      tally.rules.load(), tally.range.load(), tally.domain.load(), tally.range_matrix.load(),
      tally.infinite_rows.load(), tally.no_nodes.load());
  std::printf(
      "%ld rules at any size: JAC_ERANGE %ld (with the mass in range %ld); probabilities "
      "JAC_EDOM %ld\n",
      tally.fast_rules.load(), tally.fast_range.load(), tally.fast_range_in_mass.load(),
      tally.prob_domain.load());
}

}  // namespace
