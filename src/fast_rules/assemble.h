// A rule of any family at any size from the angles of its Gauss part
// (gauss_rule.h): nodes, weights and, on request, the barycentric weights.
//
// With p = P_n^(a',b') the family's polynomial (family.h), t a zero's angle
// in its own half, s = sin(t/2), c = cos(t/2) and g = C_n / |dp/dt| (half.h):
//   Gauss weight   w = C_w / (dp/dt)^2 = (kappa g)^2,
//   Lobatto/Radau  w divided by (1 - x^2) = 4 s^2 c^2, 1 + x or 1 - x
//                  (2 s^2 towards the half's own end, 2 c^2 away from it),
//   barycentric    lambda_k proportional to 1 / q'(z_k), q the nodal
//                  polynomial of all Q nodes: at a zero of p,
//                  |q'| = C_n e / (g sin t), e the same divisor as the
//                  weight's; at a fixed end |q'(+-1)| = |p(+-1)| times 2
//                  for Lobatto. Scaled so that max |lambda| = 1, with the
//                  sign (-1)^(Q-1-k) of ascending nodes.
// Nothing small is formed from a rounded x, and none of these quantities
// overflows whatever a and b.
#ifndef VELQUAD_FAST_RULES_ASSEMBLE_H
#define VELQUAD_FAST_RULES_ASSEMBLE_H

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "../family.h"
#include "../jacobi/normal_form.h"
#include "christoffel_rule.h"
#include "constants.h"
#include "expansion.h"
#include "gauss_rule.h"
#include "part.h"
#include "refine.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {

namespace rules {

// Scales the magnitudes lambda[0..Q) to max 1 and gives them the signs
// (-1)^(Q-1-k); from their logarithms when logs is set.
void finish_barycentric(double* lambda, std::size_t Q, bool logs);

// 0 for finite ascending nodes (two may be equal: nodes closer than the
// doubles resolve) and finite weights >= 0 (subnormal or 0 below the range);
// JAC_ERANGE for a weight past the largest double, and for anything else
// (a NaN, a disordered node), which is a fault of the method.
int check_rule(const double* z, const double* w, std::size_t Q);

// True where two of the ascending nodes z[0..Q) are one double.
bool coincident(const double* z, std::size_t Q);

// kr^2 / divisor for kr = kappa g: where that falls below the normal range,
// from the scaled factors, so that the subnormal or 0 is rounded once.
double gauss_weight(double kappa, double g, double divisor);

// The node (beta - alpha) / (alpha + beta + 2) of the one-node Gauss rule,
// from the difference and the sum carried to twice the precision.
double one_node(double alpha, double beta);

// The Legendre rules (alpha = beta = 0) of up to three nodes of the family
// with those fixed ends into z, w, each value the double nearest its closed
// form; false where there is none here.
bool small_legendre(bool fixed_minus, bool fixed_plus, std::size_t Q, double* z, double* w);

// The mass, the weight of the one node.
double one_node_weight(double alpha, double beta);

// Rules of up to three nodes from the Christoffel function, which gives
// the nearest doubles to the nodes, the one-node rules and Legendre's in
// closed form; lambda from the product of the differences. Returns as
// christoffel_rule; JAC_ERANGE as well for lambda where two nodes are one
// double.
template <class F>
int small_rule(std::size_t Q, double alpha, double beta, double* z, double* w, double* lambda) {
  int status = JAC_SUCCESS;
  if (Q == 1) {
    z[0] = F::fixed_minus ? -1.0 : F::fixed_plus ? 1.0 : one_node(alpha, beta);
    w[0] = one_node_weight(alpha, beta);
    if (!(w[0] <= DBL_MAX)) status = JAC_ERANGE;
  } else if (!(alpha == 0.0 && beta == 0.0 &&
               small_legendre(F::fixed_minus, F::fixed_plus, Q, z, w))) {
    status = christoffel_rule<F>(Q, alpha, beta, z, nullptr, w);
  }
  if (status != JAC_SUCCESS && status != JAC_ERANGE) {
    for (std::size_t k = 0; k < Q; ++k) {
      z[k] = NAN;
      w[k] = NAN;
      if (lambda) lambda[k] = NAN;
    }
    return status;
  }
  if (lambda == nullptr) return status;
  for (std::size_t k = 0; k < Q; ++k) {
    double product = 1.0;
    for (std::size_t j = 0; j < Q; ++j)
      if (j != k) product *= std::fabs(z[k] - z[j]);
    lambda[k] = 1.0 / product;
  }
  finish_barycentric(lambda, Q, false);
  return status == JAC_SUCCESS && coincident(z, Q) ? JAC_ERANGE : status;
}

// Where the rule of the Christoffel function (O(Q^2)) serves in place of a
// method that finds no zeros.
inline bool christoffel_serves(std::size_t Q, double alpha, double beta) {
  return Q <= kChristoffelLimit && alpha < 0x1p52 - 1.0 && beta < 0x1p52 - 1.0;
}

// Whether the plain constants can lose a weight of P_n^(a,b)'s rule of
// family F (fast_rule): a weight (kappa g)^2 / divisor >= DBL_MIN with a
// slope's reciprocal g below 2^-1028 needs kappa above 2^517 sqrt(divisor).
// The divisor of the fixed ends, 1 - |x| or more, is some t^2 / 2 at the
// zeros, t >= j_(a,1) / (n + (a + b + 1) / 2) and a >= 0 there: taken as
// 1 / (n + a + b + 2)^2 at least. Below that bound the plain path keeps
// every weight (fast_rule still retries should one be lost); above it the
// scaled one serves at once.
template <class F>
bool loses_plain(std::size_t n, double a, double b) {
  const GaussConstants c = gauss_constants(n, a, b);
  if (!c.finite) return false;
  double bound = 0x1p516;
  if (F::fixed_minus || F::fixed_plus) bound /= static_cast<double>(n) + a + b + 2.0;
  return c.kappa >= bound;
}

// What the formulas above need of the zero i of the Gauss part.
struct ZeroFactors {
  double s, c;     // sin(t/2), cos(t/2)
  double divisor;  // 1, 1 - x^2, 1 + x or 1 - x
  bool minus;      // in the half of -1
};

template <class F>
ZeroFactors zero_factors(std::size_t i, const GaussLayout& layout, double th) {
  ZeroFactors f;
  f.minus = i < layout.minus_count;
  f.s = std::sin(0.5 * th);
  f.c = std::cos(0.5 * th);
  const double near = 2.0 * f.s * f.s;  // 1 - x, or 1 + x in the half of -1
  const double far = 2.0 * f.c * f.c;
  f.divisor = 1.0;
  if (F::fixed_minus && F::fixed_plus)
    f.divisor = near * far;
  else if (F::fixed_minus)
    f.divisor = f.minus ? near : far;
  else if (F::fixed_plus)
    f.divisor = f.minus ? far : near;
  return f;
}

// lambda[0..Q) from the angles t and slopes g of the Gauss part.
template <class F>
void barycentric(std::size_t Q, const GaussLayout& layout, const double* t, const double* g,
                 double a, double b, double* lambda) {
  const std::size_t n = Q - static_cast<std::size_t>(F::degree_shift);
  double* inner = lambda + F::first_zero;
  const double amplitude = layout.constants.amplitude;
  // The slopes' power of two (constants.h) on the ends' magnitudes too.
  const std::int64_t e = layout.constants.amplitude_exponent + layout.constants.exponent;
  const double factor = (F::fixed_minus && F::fixed_plus) ? 2.0 : 1.0;
  bool logs = false;
  for (std::size_t i = 0; i < n; ++i) {
    const ZeroFactors f = zero_factors<F>(i, layout, t[i]);
    inner[i] = g[i] * (2.0 * f.s * f.c) / f.divisor;
  }
  if (F::fixed_minus) lambda[0] = times_two_to(amplitude / (factor * value_at_one(n, b)), e);
  if (F::fixed_plus) lambda[Q - 1] = times_two_to(amplitude / (factor * value_at_one(n, a)), e);
  if (Q == 1) lambda[0] = 1.0;
  for (std::size_t k = 0; k < Q; ++k)
    if (!(std::isnormal(lambda[k]) && std::isfinite(lambda[k]))) logs = true;
  if (logs) {
    // The magnitudes span more than the double range: their logarithms.
    for (std::size_t i = 0; i < n; ++i) {
      const ZeroFactors f = zero_factors<F>(i, layout, t[i]);
      inner[i] = std::log(g[i]) + std::log((2.0 * f.s * f.c) / f.divisor);
    }
    const double la = std::log(amplitude / factor) + static_cast<double>(e) * kLn2;
    if (F::fixed_minus) lambda[0] = la - log_value_at_one(n, b);
    if (F::fixed_plus) lambda[Q - 1] = la - log_value_at_one(n, a);
  }
  finish_barycentric(lambda, Q, logs);
}

// Rules whose Gauss part P_n^(a,b) has a parameter past kWeighParameter
// can take their weights, up to degree kWeighDegree, from the twofold
// recurrence at each node (Weigher, O(n^2)) and the end weights from
// their products (end_probability): the rows' slopes carry the errors of
// the march's seed and of the constants' gamma quotients (up to 1e-13
// each), and the closed-form end weights those of log-gamma. The
// probability rules do (weighs), and so do the plain ones up to
// kCalibrationDegree (weighs_plain). Past it the march gives every slope
// from its seed's in twofold, so each half's weights carry one common
// error, which calibrate_rule takes out (O(n)); the row whose weights the
// expansion gives in part, with errors of some 1e-14 that differ from node
// to node, starts past kWeighDegree (half.cpp: wide_expansion).
constexpr std::size_t kWeighDegree = 2048;
constexpr std::size_t kCalibrationDegree = 64;
// Parameters up to which the march goes before the Christoffel function's
// rule where the plain constants fail (fast_rule): (1e5, 1e5) at 1000
// nodes takes both 45 ms, (1e6, 1e6) the march 230 ms, the other 51.
constexpr double kMarchParameter = 1e5;
// Degrees up to which the calibration below forms the recurrence's steps
// on the heap (32 bytes each) rather than on the way, twice.
constexpr std::size_t kCalibrationSteps = 200000;
constexpr double kWeighParameter = 30.0;
inline bool large_parameter(double a, double b) {
  return std::fabs(a) > kWeighParameter || std::fabs(b) > kWeighParameter;
}
inline bool weighs(std::size_t n, double a, double b) {
  return n >= 1 && n <= kWeighDegree && large_parameter(a, b);
}
inline bool calibrates(std::size_t n, double a, double b) {
  return n > kCalibrationDegree && large_parameter(a, b);
}
inline bool weighs_plain(std::size_t n, double a, double b) {
  return weighs(n, a, b) && !calibrates(n, a, b);
}
template <class F>
bool weighs_rule(std::size_t Q, double alpha, double beta) {
  return Q >= static_cast<std::size_t>(F::min_nodes) &&
         weighs(Q - static_cast<std::size_t>(F::degree_shift), F::p_alpha(alpha), F::p_beta(beta));
}
// Whether the rule's weights come from its slopes and one factor per half.
template <class F>
bool calibrates_rule(std::size_t Q, double alpha, double beta) {
  if (Q < static_cast<std::size_t>(F::min_nodes)) return false;
  const std::size_t n = Q - static_cast<std::size_t>(F::degree_shift);
  const double a = F::p_alpha(alpha), b = F::p_beta(beta);
  return calibrates(n, a, b) && std::fmax(std::fabs(a), std::fabs(b)) <= kMarchParameter;
}

// m 2^e rounded once to a double; below the normal range in units of the
// least subnormal, where m.hi 2^(e + 1074) and m.lo 2^(e + 1074) (m.hi
// made 0.5 <= |m.hi| < 1 first) are exact and their sum is rounded to a
// whole number, ties to even.
inline double rounded(Twofold m, std::int64_t e) {
  int k = 0;
  m.hi = std::frexp(m.hi, &k);
  m.lo = std::ldexp(m.lo, -k);
  e += k;
  const double v = to_double(scaled(m.hi + m.lo, e));
  if (!(std::fabs(v) < DBL_MIN) || e < -1200) return v;
  const int to_units = static_cast<int>(e + 1074);
  const double u = std::ldexp(m.hi, to_units), rest = std::ldexp(m.lo, to_units);
  // u's own tie went to the even neighbour; the rest, below half a unit
  // of u's last bit, can only decide such a tie.
  double whole = std::nearbyint(u);
  const double half = u - whole;
  if (half == 0.5 && rest > 0.0) whole += 1.0;
  if (half == -0.5 && rest < 0.0) whole -= 1.0;
  return std::ldexp(whole, -1074);
}

// The weight of family F at a zero of its Gauss part of probability p,
// factor times p over the divisor of the family's fixed ends.
template <class F>
double family_weight(const ZeroProbability& p, const ScaledTwofold& factor) {
  Twofold v = mul(factor.m, p.m);
  if (F::fixed_minus && F::fixed_plus)
    v = div(v, mul(p.below, p.above));
  else if (F::fixed_minus)
    v = div(v, p.above);
  else if (F::fixed_plus)
    v = div(v, p.below);
  return rounded(v, factor.e + p.e);
}

template <class F>
void end_weights(std::size_t n, double alpha, double beta, double* w,
                 const ScaledTwofold& end_factor);

// The weights of a weighed rule (above) into w[0..n + fixed ends), from its
// free nodes x[0..n) (at their places in the node array), times
// 2^-weight_exponent, or with probabilities set, the weights over the mass
// M of (1-x)^alpha (1+x)^beta.
// The nodes x[i], i >= from, where skip(i, x[i]) does not hold, but the
// middle one, take their last step (refine.h) from the same pass; with
// mirrored, the nodes below from are then those above reversed. Returns 0
// or JAC_ENOMEM.
template <class F, class Skip>
int weigh_rule(std::size_t n, double alpha, double beta, double* x, double* w, bool probabilities,
               std::int64_t weight_exponent, std::size_t from, bool mirrored, std::size_t middle,
               Skip skip) {
  const double a = F::p_alpha(alpha), b = F::p_beta(beta);
  ZeroProbability* p = static_cast<ZeroProbability*>(std::malloc(n * sizeof(ZeroProbability)));
  if (!p) return JAC_ENOMEM;
  const Weigher weigher(n, a, b);
  weigher.pass(x, from, n, p, [&](std::size_t i, double v) { return i != middle && !skip(i, v); });
  if (mirrored)
    for (std::size_t i = 0; i < from; ++i) x[i] = -x[n - 1 - i];
  weigher.pass(x, 0, from, p, [](std::size_t, double) { return false; });
  // The mass of the Gauss part's weight, over M where probabilities are asked.
  const ScaledTwofold mass = weight_mass_twofold(alpha, beta);
  ScaledTwofold factor = weight_mass_twofold(a, b);
  factor.e -= weight_exponent;
  if (probabilities) factor = {div(factor.m, mass.m), factor.e - mass.e};
  for (std::size_t i = 0; i < n; ++i) w[i] = family_weight<F>(p[i], factor);
  std::free(p);
  end_weights<F>(n, alpha, beta, w,
                 probabilities ? ScaledTwofold{{1.0, 0.0}, 0}
                               : ScaledTwofold{mass.m, mass.e - weight_exponent});
  return JAC_SUCCESS;
}

// Where calibrates holds and the rule is not weighed, the weights of each
// half carry one common error, the constants' and the march's seed's (the
// march's own steps are in twofold): 2.2e-13 at (1000, 10), Q = 10^4.
// The weight at the half's largest normal one from the twofold recurrence
// (O(n)), with the others about it, gives the factor that takes it
// out, for every weight of the half; the fixed ends as above. A mirrored
// half of -1 takes the factor of +1, so that the weights stay symmetric.
template <class F>
void calibrate_rule(std::size_t n, double alpha, double beta, const double* x, double* w,
                    std::size_t minus_count, bool mirrored, std::int64_t weight_exponent) {
  const double a = F::p_alpha(alpha), b = F::p_beta(beta);
  const std::size_t from[2] = {0, minus_count}, to[2] = {minus_count, n};
  // The 8 nodes around each half's largest normal weight: the mean of
  // their factors, so that the weights' own errors there (the expansion's,
  // some 1e-14 each) weigh a third of one. Both halves in one pass.
  constexpr std::size_t kSide = 8;
  double nodes[kRefineBlock];
  std::size_t first[2] = {0, 0}, count[2] = {0, 0}, total = 0;
  for (std::size_t h = mirrored ? 1 : 0; h < 2; ++h) {
    std::size_t best = to[h];
    for (std::size_t i = from[h]; i < to[h]; ++i)
      if (std::isnormal(w[i]) && std::isfinite(w[i]) && (best == to[h] || w[i] > w[best])) best = i;
    if (best == to[h]) continue;
    first[h] = best - from[h] > kSide / 2 ? best - kSide / 2 : from[h];
    count[h] = std::min(kSide, to[h] - first[h]);
    for (std::size_t j = 0; j < count[h]; ++j) nodes[total + j] = x[first[h] + j];
    total += count[h];
  }
  // And each half's outermost node, where a march that isolated its last
  // zero again left that zero's own slope: its weight straight from the
  // same pass.
  std::size_t outer[2] = {n, n};
  for (std::size_t h = mirrored ? 1 : 0; h < 2; ++h) {
    if (from[h] == to[h]) continue;
    outer[h] = h == 0 ? from[h] : to[h] - 1;
    nodes[total++] = x[outer[h]];
  }
  if (total > 0) {
    // The recurrence's steps formed once for the scale and the pass, where
    // there is room for them.
    RecurrenceStep* steps =
        n <= kCalibrationSteps
            ? static_cast<RecurrenceStep*>(std::malloc(n * sizeof(RecurrenceStep)))
            : nullptr;
    if (steps) recurrence_steps(n, a, b, steps);
    ZeroProbability p[kRefineBlock];
    weigh_zeros(n, a, b, steps, probability_scale(n, a, b, steps), nodes, total, p);
    std::free(steps);
    ScaledTwofold factor = weight_mass_twofold(a, b);
    factor.e -= weight_exponent;
    std::size_t at = 0;
    for (std::size_t h = 0; h < 2; ++h) {
      double sum = 0.0;
      std::size_t used = 0;
      for (std::size_t j = 0; j < count[h]; ++j, ++at) {
        const double accurate = family_weight<F>(p[at], factor), table = w[first[h] + j];
        if (!(std::isnormal(accurate) && std::isfinite(accurate) && std::isnormal(table))) continue;
        sum += accurate / table;
        ++used;
      }
      if (used == 0) continue;
      const double by = sum / static_cast<double>(used);
      for (std::size_t i = mirrored ? 0 : from[h]; i < to[h]; ++i) w[i] *= by;
    }
    for (std::size_t h = 0; h < 2; ++h) {
      if (outer[h] == n) continue;
      const double accurate = family_weight<F>(p[at++], factor);
      if (!std::isfinite(accurate)) continue;
      w[outer[h]] = accurate;
      if (mirrored) w[n - 1 - outer[h]] = accurate;
    }
  }
  ScaledTwofold mass = weight_mass_twofold(alpha, beta);
  mass.e -= weight_exponent;
  end_weights<F>(n, alpha, beta, w, mass);
}

// The fixed ends' weights (times factor), behind and before the free
// nodes' in w.
template <class F>
void end_weights(std::size_t n, double alpha, double beta, double* w,
                 const ScaledTwofold& end_factor) {
  const std::size_t sa = static_cast<std::size_t>(F::p_alpha(0.0));
  const std::size_t sb = static_cast<std::size_t>(F::p_beta(0.0));
  if (F::fixed_minus) {
    const ScaledTwofold e = end_probability(n, alpha, beta, sa);
    w[-1] = rounded(mul(end_factor.m, e.m), end_factor.e + e.e);
  }
  if (F::fixed_plus) {
    const ScaledTwofold e = end_probability(n, beta, alpha, sb);
    w[n] = rounded(mul(end_factor.m, e.m), end_factor.e + e.e);
  }
}

}  // namespace rules

// Nodes z[0..Q) (ascending, fixed ends exactly -1 and +1), weights w[0..Q)
// and, when lambda is not null, barycentric weights lambda[0..Q) of the
// rule of family F for the weight (1-x)^alpha (1+x)^beta; Q = 0 is the
// empty rule. Weights below the double range are their subnormals or 0,
// and nodes closer than the doubles resolve stay equal. Where the method
// table finds no zeros, up to kChristoffelLimit nodes the rule of the
// Christoffel function stands in (lambda then NaN, JAC_ERANGE). Returns 0,
// JAC_EDOM (Q below the family's minimum; alpha or beta <= -1 or not
// finite: nothing written), JAC_ERANGE (a weight past the largest double:
// the arrays hold what was computed; with lambda, two nodes that are one
// double; zeros that could not be found: NaN throughout), JAC_ENOMEM (the
// stand-in's heap request failed: NaN throughout) or JAC_EINTR
// (stopped by the thread's interrupt check: NaN throughout). method forces
// one row of the method table (half.cpp) on the rule or on every half, for
// the tests; a forced row that does not serve gives its own status (the
// expansion's and per_node's JAC_EDOM) with NaN throughout. With
// probabilities set (only where weighs_rule holds, without lambda, method
// and weight_exponent; JAC_EDOM elsewhere), w receives the weights over the
// mass, which stay doubles where the mass and the weights leave the range;
// with weight_exponent e, the weights times 2^-e (the probability rules'
// where the mass passes the range).
template <class F>
int fast_rule(std::size_t Q, double alpha, double beta, double* z, double* w, double* lambda,
              rules::Method method = rules::Method::automatic, std::int64_t weight_exponent = 0,
              bool probabilities = false) {
  if (!(std::isfinite(alpha) && std::isfinite(beta) && alpha > -1.0 && beta > -1.0))
    return JAC_EDOM;
  if (Q == 0) return JAC_SUCCESS;
  if (Q < static_cast<std::size_t>(F::min_nodes)) return JAC_EDOM;
  const bool plain = weight_exponent == 0;
  if (probabilities && !(lambda == nullptr && method == rules::Method::automatic && plain &&
                         rules::weighs_rule<F>(Q, alpha, beta)))
    return JAC_EDOM;
  if (probabilities && Q <= 3) return rules::christoffel_rule<F>(Q, alpha, beta, z, w, nullptr);
  if (Q <= 3 && method == rules::Method::automatic && plain &&
      rules::christoffel_serves(Q, alpha, beta)) {
    // Without room for its coefficients, the angles' path.
    const int status = rules::small_rule<F>(Q, alpha, beta, z, w, lambda);
    if (status != JAC_ENOMEM) return status;
  }
  const std::size_t n = Q - static_cast<std::size_t>(F::degree_shift);
  const double a = F::p_alpha(alpha);
  const double b = F::p_beta(beta);
  auto not_a_rule = [&](int status) {
    for (std::size_t k = 0; k < Q; ++k) {
      z[k] = NAN;
      w[k] = NAN;
      if (lambda) lambda[k] = NAN;
    }
    return status;
  };
  // The table's row over the whole rule (per_node, part.h), whose slices
  // hold these bits; its check failed (JAC_EDOM), the rows over each half.
  const bool automatic = method == rules::Method::automatic;
  if (plain && !probabilities &&
      (method == rules::Method::per_node ||
       (automatic && rules::in_region(rules::Method::per_node, n, a, b)))) {
    const int status = rules::per_node_slice<F>(Q, alpha, beta, 0, Q, z, w, lambda);
    if (status == JAC_SUCCESS || status == JAC_ERANGE) {
      if (lambda) {
        for (std::size_t k = 0; k < Q; ++k) lambda[k] = std::fabs(lambda[k]);
        rules::finish_barycentric(lambda, Q, false);
        if (status == JAC_SUCCESS && rules::coincident(z, Q)) return JAC_ERANGE;
      }
      return status;
    }
    if (status == JAC_EINTR || !automatic) return not_a_rule(status);
  }
  // The angles and slopes stay in the node and weight arrays until each
  // node's outputs replace them.
  double* t = z + F::first_zero;
  double* g = w + F::first_zero;
  rules::GaussLayout layout;
  // The Christoffel function's rule where no row finds the zeros, or where
  // their slopes left the double range.
  auto christoffel_instead = [&] {
    const int instead = probabilities ? rules::christoffel_rule<F>(Q, alpha, beta, z, w, nullptr)
                                      : rules::christoffel_rule<F>(Q, alpha, beta, z, nullptr, w);
    if (instead != JAC_SUCCESS && instead != JAC_ERANGE) return not_a_rule(instead);
    if (lambda)
      for (std::size_t k = 0; k < Q; ++k) lambda[k] = NAN;
    return lambda ? JAC_ERANGE : instead;
  };
  // The rows' angles are single doubles: each node by the last step of
  // refine.h, by the expansion where it reaches the zero (here, from the
  // angle), else by the twofold recurrence (below, from the node).
  const rules::ReachedNodes reached = rules::reached_nodes(n, a, b);
  const bool expands = reached.lo <= reached.hi;
  // The series' coefficients only where they serve.
  std::optional<rules::Expansion> plus_series, minus_series;
  if (expands) {
    plus_series.emplace(rules::Half{n, a, b, 1.0, n, false});
    minus_series.emplace(rules::Half{n, b, a, 1.0, n, false});
  }
  // The nodes that the rows have to their last bit (the march's, half.h),
  // which take no last step: for large parameters, whose march crosses
  // most of each half (at others the rows' angles serve).
  struct Free {
    void operator()(double* p) const { std::free(p); }
  };
  const bool holds_nodes = rules::large_parameter(a, b);
  const std::unique_ptr<double, Free> held(
      holds_nodes ? static_cast<double*>(std::malloc(n * sizeof(double))) : nullptr);
  if (holds_nodes && !held) return not_a_rule(JAC_ENOMEM);
  double* const nodes = held.get();
  auto known = [&](std::size_t i) { return nodes && !std::isnan(nodes[i]); };
  // The nodes and Gauss weights in place of the angles and slopes;
  // whether a weight was lost. Downwards, so that a mirrored half of -1
  // takes its nodes from the half of +1, already done. A slope past the
  // double range leaves g = 1/slope below it, and then a weight
  // (kappa g)^2 that would be a normal double comes out as 0 or with few
  // bits.
  auto nodes_and_weights = [&] {
    const double kappa = layout.constants.kappa;
    bool lost = false;
    for (std::size_t i = n; i-- > 0;) {
      const bool minus = i < layout.minus_count;
      double x = 0.0;
      if (minus && layout.mirrored) {
        x = -t[n - 1 - i];
      } else if (known(i)) {
        x = minus ? -nodes[i] : nodes[i];
      } else if (i != layout.middle) {
        x = minus ? -std::cos(t[i]) : std::cos(t[i]);
        if (expands && x >= reached.lo && x <= reached.hi)
          x = minus ? -rules::expansion_node(*minus_series, t[i])
                    : rules::expansion_node(*plus_series, t[i]);
      }
      double divisor = 1.0;
      if (F::fixed_minus || F::fixed_plus)
        divisor = rules::zero_factors<F>(i, layout, t[i]).divisor;
      t[i] = x;
      // Below 2^-1028 a slope's reciprocal has lost more than six bits.
      if (g[i] < 0x1p-1028 &&
          rules::gauss_weight(kappa, std::fmax(g[i], DBL_TRUE_MIN), divisor) >= DBL_MIN)
        lost = true;
      g[i] = rules::gauss_weight(kappa, g[i], divisor);
    }
    return lost;
  };
  // With the plain constants where they and the slopes' reciprocals stay
  // in the double range, else with their powers of two (constants.h),
  // which change only the slopes' scale. Where the plain attempt fails,
  // the rule of the Christoffel function takes over at once for a weighed
  // rule (whose weights come from its nodes alone, below) and past
  // kMarchParameter, where the march isolates nearly every zero again and
  // is no faster; the others go on to the scaled constants first, and the
  // Christoffel function takes over where those fail too, or give two
  // nodes as one. A rule that loses weights even so is not returned as a
  // success.
  const bool weighs_nodes = automatic && (probabilities || rules::weighs_plain(n, a, b));
  bool weighed = weighs_nodes;
  const bool serves = automatic && rules::christoffel_serves(Q, alpha, beta);
  const bool stands_in = plain && serves;
  const bool christoffel_first =
      stands_in && (weighs_nodes || std::fmax(std::fabs(a), std::fabs(b)) > rules::kMarchParameter);
  bool lost = false;
  for (bool scaled = !plain || (!weighed && !christoffel_first && rules::loses_plain<F>(n, a, b));;
       scaled = true) {
    if (nodes)
      for (std::size_t i = 0; i < n; ++i) nodes[i] = NAN;
    const int status =
        rules::gauss_angles(n, a, b, t, g, &layout, method, scaled, weight_exponent, nodes);
    if (status != JAC_SUCCESS) {
      if (status == JAC_EINTR) return not_a_rule(status);
      if (christoffel_first || (scaled && stands_in)) return christoffel_instead();
      if (!scaled && (stands_in || !layout.constants.finite)) continue;
      return not_a_rule(status);
    }
    if (lambda) rules::barycentric<F>(Q, layout, t, g, a, b, lambda);
    lost = nodes_and_weights() && !weighed;
    if (!lost || scaled) break;
    if (christoffel_first) return christoffel_instead();
  }
  if (lost && stands_in) return christoffel_instead();
  // A march that isolated a zero again, near the end of the oscillating
  // region of large parameters, and went on from it may step to a node
  // some 1e-12 off there ((1e5, 1) at 200 nodes):
  // the Christoffel function's rule takes over where it serves (for the
  // scaled weights of the probability rules, the weighed rule: prob_rule).
  if (layout.restarts > 0 && serves && !weighs_nodes && !christoffel_first)
    return plain ? christoffel_instead() : not_a_rule(JAC_ERANGE);
  // Beyond kRefineDegree only the few nodes nearest 0, in O(n) each; up to
  // kUnreachedDegree also every node below kNearEnd that the expansion
  // does not reach (the isolation's, about eps off absolutely: 2000 ulps
  // near 0 at (1000, 1000), Q = 10^4), in O(n^2).
  const double nearest =
      n > rules::kRefineDegree ? rules::kNearestZeros / normal_rho(n, a, b) : 1.0;
  const double unreached = n <= rules::kUnreachedDegree ? rules::kNearEnd : 0.0;
  auto skip = [&](std::size_t i, double x) {
    if (known(i)) return true;
    const double m = std::fabs(x);
    if (m >= rules::kNearEnd) return true;
    if (expands && x >= reached.lo && x <= reached.hi) return m >= nearest || m >= rules::kNearZero;
    return m >= std::fmax(nearest, unreached);
  };
  const std::size_t from = layout.mirrored ? layout.minus_count : 0;
  // A march that started again from an isolated zero (a scaled half's)
  // gives the slopes after it that zero's own error, which no one factor
  // takes out, a row may leave nodes to the angles, and a slope may leave
  // the range where its weight does not: such rules are weighed, from
  // their nodes.
  if (!weighed && automatic && rules::weighs(n, a, b)) {
    weighed = layout.restarts > 0;
    for (std::size_t i = 0; i < n && !weighed; ++i)
      weighed = (i >= from && i != layout.middle && !known(i)) || !(g[i] <= DBL_MAX);
    if (weighed) lost = false;
  }
  if (weighed) {
    // The last step from the weights' own pass.
    const int weights = rules::weigh_rule<F>(n, alpha, beta, t, g, probabilities, weight_exponent,
                                             from, layout.mirrored, layout.middle, skip);
    if (weights != JAC_SUCCESS) return not_a_rule(weights);
  } else {
    rules::refine_nodes(n, a, b, t, from, layout.middle, skip);
    if (layout.mirrored)
      for (std::size_t i = 0; i < layout.minus_count; ++i) t[i] = -t[n - 1 - i];
    if (automatic && rules::calibrates(n, a, b)) {
      rules::calibrate_rule<F>(n, alpha, beta, t, g, layout.minus_count, layout.mirrored,
                               weight_exponent);
    } else {
      if (F::fixed_minus) w[0] = rules::end_weight(n, alpha, beta, a, weight_exponent);
      if (F::fixed_plus) w[Q - 1] = rules::end_weight(n, beta, alpha, b, weight_exponent);
    }
  }
  if (F::fixed_minus) z[0] = -1.0;
  if (F::fixed_plus) z[Q - 1] = 1.0;
  if (stands_in && !christoffel_first && rules::coincident(z, Q)) return christoffel_instead();
  const int checked = rules::check_rule(z, w, Q);
  if (checked == JAC_SUCCESS && lost) return JAC_ERANGE;
  if (checked == JAC_SUCCESS && lambda && rules::coincident(z, Q)) return JAC_ERANGE;
  // The scaled slopes' barycentric weights may pass the range where the
  // rule does not: NaN, as the Christoffel function's rule gives them.
  if (checked == JAC_SUCCESS && lambda) {
    bool finite = true;
    for (std::size_t k = 0; k < Q && finite; ++k) finite = std::isfinite(lambda[k]);
    if (!finite) {
      for (std::size_t k = 0; k < Q; ++k) lambda[k] = NAN;
      return JAC_ERANGE;
    }
  }
  return checked;
}

}  // namespace velquad

#endif
