// Rules whose weights are probabilities, w_k / M, with ln M beside them, so
// that a caller after expectations never handles the mass M itself. The
// rule at any size gives them where its weights are doubles and the
// parameters moderate; for large or skewed parameters up to the degree
// where the O(Q^2) cost stays small, the same rule's probabilities from
// the twofold recurrence at its nodes (assemble.h's weighed rules), which
// never pass the range, and the rule of the Christoffel function where
// that fails and at up to three nodes. One function, source(), says which
// for the whole rule and for every slice of it, so that a slice holds the
// bits of the same entries of the whole rule.
#include <cmath>
#include <cstdlib>

#include "../family.h"
#include "../special/weight_mass.h"
#include "assemble.h"
#include "christoffel_rule.h"
#include "half.h"
#include "part.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace {

using RuleFn = int (*)(double*, double*, int, double, double);
using BarycentricFn = int (*)(double*, double*, double*, int, double, double);

// Past this size of a parameter the rule at any size marches its zeros
// and its weights are good to about 1e-12.
constexpr double kModerate = 30.0;
// Up to this many nodes the Christoffel function's rule costs no more than
// the weighed rule at large parameters (both some 0.6-1 ms at 100 nodes,
// 0.01 against 0.1 ms at 10), and its nodes are the nearest doubles.
constexpr std::size_t kChristoffelCheaper = 100;

// Where the probabilities of a rule of Q nodes come from.
enum class Source {
  christoffel,  // the rule of the Christoffel function, whole (O(Q^2))
  // The rule at any size's own probabilities, whole (O(Q^2)), the
  // Christoffel function's rule where it fails.
  weighed,
  // The rule at any size over the mass, and the Christoffel function's
  // rule instead where their sum is not 1: the whole rule decides.
  checked,
  // The rule at any size over the mass, entry by entry: a slice is the
  // slice of that rule (jac_rule_*_part) over the mass.
  scaled,
  // The same, whole, where its weights come from its slopes and one factor
  // per half (calibrates_rule); the weighed rule where it fails, where its
  // sum is not 1 or where it gives two nodes as one (the march at very
  // large and skewed parameters).
  calibrated,
};

// For Q at or above the family's fewest nodes. Up to three nodes, and for
// large or skewed parameters up to kChristoffelCheaper, the probabilities
// come straight from the Christoffel function, without the rounding of the
// mass that the weights carry; beyond, up to kChristoffelLimit, from the
// weighed rule. Where each zero comes by itself (the per-node row of
// part.h) the sums of the rule over the mass are within 1e-14 of 1
// (measured for 67 <= Q <= 1000 and parameters from -0.95 to 7: at most
// 0.8% of the check's bound), so there the check, which needs the whole
// rule, is left out; past kChristoffelLimit there is nothing to fall back
// on.
template <class F>
Source source(std::size_t Q, double alpha, double beta) {
  const bool small = Q <= velquad::rules::kChristoffelLimit;
  const bool moderate = std::fabs(alpha) <= kModerate && std::fabs(beta) <= kModerate && Q > 3;
  const std::size_t n = Q - static_cast<std::size_t>(F::degree_shift);
  // The per-node row's weights are within 1e-14 at every parameter it
  // serves (past 30 as well), and its slices cost their count.
  const bool per_node = velquad::rules::in_region(velquad::rules::Method::per_node, n,
                                                  F::p_alpha(alpha), F::p_beta(beta));
  if (!moderate && small && !per_node) {
    if (Q <= kChristoffelCheaper || !velquad::rules::weighs_rule<F>(Q, alpha, beta))
      return Source::christoffel;
    return velquad::rules::calibrates_rule<F>(Q, alpha, beta) ? Source::calibrated
                                                              : Source::weighed;
  }
  if (!small || per_node) return Source::scaled;
  return Source::checked;
}

// The weights p[0..count) over the mass m; NaN where the rule failed. A
// weight within its rounding of the whole mass is a probability of 1.
double to_probabilities(double* p, std::size_t count, int status, double m) {
  double sum = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    p[k] = status == JAC_SUCCESS ? std::fmin(p[k] / m, 1.0) : NAN;
    sum += p[k];
  }
  return sum;
}

template <class F, RuleFn rule>
int prob_rule(double* z, double* p, int Q, double alpha, double beta, double* log_mass) {
  const velquad::Scaled mass = velquad::weight_mass(alpha, beta, log_mass);
  if (!std::isfinite(*log_mass) || Q < 0) return JAC_EDOM;
  if (Q == 0) return JAC_SUCCESS;
  if (Q < F::min_nodes) return rule(z, p, Q, alpha, beta);
  const std::size_t n = static_cast<std::size_t>(Q);
  const Source from = source<F>(n, alpha, beta);
  // The Christoffel function's rule, whose nodes are the nearest doubles.
  auto stand_in = [&] {
    return velquad::rules::christoffel_rule<F>(n, alpha, beta, z, p, nullptr);
  };
  if (from == Source::christoffel) return stand_in();
  // The rule at any size over the mass; whether its sum is 1.
  bool sound = false;
  auto over_mass = [&] {
    // A mass past the double range: the rule's weights over its power of
    // two (constants.h), then over its mantissa.
    const bool ordinary = velquad::is_ordinary(mass);
    const int status = ordinary ? rule(z, p, Q, alpha, beta)
                                : velquad::fast_rule<F>(n, alpha, beta, z, p, nullptr,
                                                        velquad::rules::Method::automatic, mass.e);
    const double sum = to_probabilities(p, n, status, ordinary ? velquad::to_double(mass) : mass.m);
    // Weights that do not sum to the mass (parameters next to -1 today) are
    // taken for a failure too.
    sound = status == JAC_SUCCESS && std::fabs(sum - 1.0) <= 1e-14 + Q * 0x1p-52;
    return status;
  };
  if (from == Source::calibrated) {
    const int status = over_mass();
    if (status == JAC_EINTR || (sound && !velquad::rules::coincident(z, n))) return status;
  }
  if (from == Source::weighed || from == Source::calibrated) {
    const int status = velquad::fast_rule<F>(n, alpha, beta, z, p, nullptr,
                                             velquad::rules::Method::automatic, 0, true);
    if (status != JAC_SUCCESS) return status == JAC_EINTR ? status : stand_in();
    // A probability within its rounding of the whole mass is 1, as above.
    for (std::size_t k = 0; k < n; ++k) p[k] = std::fmin(p[k], 1.0);
    return status;
  }
  const int status = over_mass();
  if (from == Source::checked && !sound) return stand_in();
  return status;
}

// Entries [first, first + count) of prob_rule; with lam, the barycentric
// magnitudes of jac_rule_*_part_lambda, which only the scaled source has,
// or for the slice of all Q nodes where those have none, the rule's own
// barycentric weights (jac_rule_barycentric_*, largest 1).
template <class F, RuleFn rule, BarycentricFn barycentric>
int prob_slice(double* z, double* p, double* lam, int Q, double alpha, double beta, int first,
               int count, double* log_mass) {
  const velquad::Scaled mass = velquad::weight_mass(alpha, beta, log_mass);
  if (!std::isfinite(*log_mass) || Q < 0 || first < 0 || count < 0 || first > Q ||
      count > Q - first)
    return JAC_EDOM;
  if (Q != 0 && Q < F::min_nodes) return JAC_EDOM;
  if (count == 0) return JAC_SUCCESS;
  const std::size_t n = static_cast<std::size_t>(Q), k0 = static_cast<std::size_t>(first),
                    m = static_cast<std::size_t>(count);
  // A mass past the double range: cut from the whole probability rule.
  if (source<F>(n, alpha, beta) == Source::scaled && velquad::is_ordinary(mass)) {
    int status = velquad::fast_rule_part<F>(n, alpha, beta, k0, m, z, p, lam);
    if (lam && status == JAC_ERANGE && m == n) status = barycentric(z, p, lam, Q, alpha, beta);
    // Stopped, the slice is given up at once.
    if (status != JAC_EINTR) to_probabilities(p, m, status, velquad::to_double(mass));
    return status;
  }
  if (lam) return JAC_ERANGE;
  // The whole rule, and the slice cut from it.
  double* zz = static_cast<double*>(std::malloc(n * sizeof(double)));
  double* pp = static_cast<double*>(std::malloc(n * sizeof(double)));
  int status = JAC_ENOMEM;
  if (zz && pp) {
    status = prob_rule<F, rule>(zz, pp, Q, alpha, beta, log_mass);
    if (status != JAC_EINTR)
      for (std::size_t k = 0; k < m; ++k) {
        z[k] = zz[k0 + k];
        p[k] = pp[k0 + k];
      }
  }
  std::free(zz);
  std::free(pp);
  return status;
}

}  // namespace

#define VELQUAD_PROB_RULE(f)                                                                 \
  int jac_prob_rule_##f(double* z, double* p, int Q, double a, double b, double* log_mass) { \
    return prob_rule<velquad::by_name::f, jac_rule_##f>(z, p, Q, a, b, log_mass);            \
  }                                                                                          \
  int jac_prob_rule_##f##_part(double* z, double* p, int Q, double a, double b, int first,   \
                               int count, double* log_mass) {                                \
    return prob_slice<velquad::by_name::f, jac_rule_##f, jac_rule_barycentric_##f>(          \
        z, p, nullptr, Q, a, b, first, count, log_mass);                                     \
  }                                                                                          \
  int jac_prob_rule_##f##_part_lambda(double* z, double* p, double* lambda, int Q, double a, \
                                      double b, int first, int count, double* log_mass) {    \
    return prob_slice<velquad::by_name::f, jac_rule_##f, jac_rule_barycentric_##f>(          \
        z, p, lambda, Q, a, b, first, count, log_mass);                                      \
  }
extern "C" {
VELQUAD_FAMILIES(VELQUAD_PROB_RULE)
}
#undef VELQUAD_PROB_RULE
