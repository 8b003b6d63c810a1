// The C interface of the fast rules: one line per family over fast_rule,
// for the rule, the rule with its barycentric weights, and those weights
// alone.
#include <cfloat>
#include <climits>
#include <cmath>

#include "../numbers/twofold.h"
#include "../special/weight_mass.h"
#include "../work_array.h"
#include "assemble.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {

// Scales the barycentric weights so that the largest magnitude is 1 and gives them alternating
// signs, the last one positive. With logs set, lambda comes in as logarithms of the magnitudes.
// Without logs, {1, 2, 1} becomes {0.5, -1, 0.5}.
void finish_barycentric(double* lambda, std::size_t Q, bool logs) {
  double top = logs ? -INFINITY : 0.0;
  for (std::size_t k = 0; k < Q; ++k)
    if (lambda[k] > top) top = lambda[k];
  for (std::size_t k = 0; k < Q; ++k) {
    // Taking top off before exp makes the largest exponent 0, so magnitudes too large for a double
    // still scale without overflow.
    const double m = logs ? std::exp(lambda[k] - top) : lambda[k] / top;
    lambda[k] = ((Q - 1 - k) % 2 == 0) ? m : -m;
  }
}

// The negated comparisons also catch NaN. Equal neighbouring nodes pass here; coincident() is the
// test that reports them.
int check_rule(const double* z, const double* w, std::size_t Q) {
  int status = JAC_SUCCESS;
  for (std::size_t k = 0; k < Q; ++k) {
    if (!(std::isfinite(z[k]) && w[k] >= 0.0)) return JAC_ERANGE;
    if (k > 0 && !(z[k] >= z[k - 1])) return JAC_ERANGE;
    // An infinite weight sets the status but does not end the loop, so the later nodes are still
    // looked at.
    if (!(w[k] <= DBL_MAX)) status = JAC_ERANGE;
  }
  return status;
}

// Expects ascending nodes; with none or one there is no pair to compare and the answer is false.
bool coincident(const double* z, std::size_t Q) {
  for (std::size_t k = 1; k < Q; ++k)
    if (!(z[k] > z[k - 1])) return true;
  return false;
}

// The zero of the Jacobi polynomial of degree one, (beta - alpha) / (alpha + beta + 2): 1/3 for
// (0, 1). The twofold sums keep the bits that cancel in the denominator when both parameters are
// near -1.
double one_node(double alpha, double beta) {
  const Twofold difference = two_sum(beta, -alpha);
  const Twofold sum = add(two_sum(alpha, beta), Twofold{2.0, 0.0});
  return div(difference, sum).hi;
}

// A single node carries the whole mass of the weight function.
double one_node_weight(double alpha, double beta) { return to_double(weight_mass(alpha, beta)); }

// Holds for alpha = beta = 0 only, which the caller must have checked. On false, z and w are
// untouched.
bool small_legendre(bool fixed_minus, bool fixed_plus, std::size_t Q, double* z, double* w) {
  struct Rule {
    double z[3], w[3];
  };
  // Nodes 0, +-1/sqrt(3), +-sqrt(3/5); (1 -+ sqrt(6))/5 for Radau; weights
  // 5/9, 8/9, 1/3, 4/3, 2/9 and (16 +- sqrt(6))/18.
  static const Rule gauss[2] = {
      {{-0x1.279a74590331cp-1, 0x1.279a74590331cp-1}, {1.0, 1.0}},
      {{-0x1.8c97ef43f7248p-1, 0.0, 0x1.8c97ef43f7248p-1},
       {0x1.1c71c71c71c72p-1, 0x1.c71c71c71c71cp-1, 0x1.1c71c71c71c72p-1}}};
  static const Rule lobatto[2] = {
      {{-1.0, 1.0}, {1.0, 1.0}},
      {{-1.0, 0.0, 1.0}, {0x1.5555555555555p-2, 0x1.5555555555555p+0, 0x1.5555555555555p-2}}};
  static const Rule radau[2] = {
      {{-1.0, 0x1.5555555555555p-2}, {0.5, 1.5}},
      {{-1.0, -0x1.28db0200e9b7ep-2, 0x1.613a4dcd41a8cp-1},
       {0x1.c71c71c71c71cp-3, 0x1.06648ace491e9p+0, 0x1.816fcdf1a6a67p-1}}};
  // Must come before the tables are indexed: Q - 2 is unsigned and would wrap for Q < 2.
  if (Q < 2 || Q > 3) return false;
  const Rule& r = (fixed_minus && fixed_plus)   ? lobatto[Q - 2]
                  : (fixed_minus || fixed_plus) ? radau[Q - 2]
                                                : gauss[Q - 2];
  // The Radau rule fixed at +1 is the mirror of the one fixed at -1.
  const bool mirror = fixed_plus && !fixed_minus;
  for (std::size_t k = 0; k < Q; ++k) {
    // Reversing while negating keeps the nodes ascending: {-1, 1/3} becomes {-1/3, 1}, and the
    // weights {0.5, 1.5} become {1.5, 0.5}.
    z[k] = mirror ? -r.z[Q - 1 - k] : r.z[k];
    w[k] = mirror ? r.w[Q - 1 - k] : r.w[k];
  }
  return true;
}

double gauss_weight(double kappa, double g, double divisor) {
  const double kr = kappa * g;
  const double w = kr * kr / divisor;
  // Below DBL_MIN the square may have lost bits or vanished, so it is formed again with the
  // exponents apart. For kappa = 2^-600, g = 1, divisor = 2^-400 the square underflows to 0, yet
  // ldexp(2^396, -1196) gives the right 2^-800.
  if (!(w < DBL_MIN)) return w;
  int ek = 0, eg = 0;
  const double r = std::frexp(kappa, &ek) * std::frexp(g, &eg);
  return std::ldexp(r * r / divisor, 2 * (ek + eg));
}

}  // namespace rules
}  // namespace velquad

namespace {

template <class F>
int rule(double* z, double* w, double* lambda, int Q, double alpha, double beta) {
  // Tested before the cast, which would turn a negative Q into a huge count.
  if (Q < 0) return JAC_EDOM;
  return velquad::fast_rule<F>(static_cast<std::size_t>(Q), alpha, beta, z, w, lambda);
}

// The nodes and weights of the rule, computed on the way, are scratch.
template <class F>
int rule_weights(double* lambda, int Q, double alpha, double beta, double* work) {
  if (Q < 0 || (Q > 0 && Q < F::min_nodes)) return JAC_EDOM;
  if (Q == 0) return velquad::fast_rule<F>(0, alpha, beta, nullptr, nullptr, lambda);
  const std::size_t m = static_cast<std::size_t>(Q);
  // One block of 2 Q doubles, the nodes first and the weights after them.
  double* s = velquad::work_or_heap(work, 2 * m);
  if (s == nullptr) return JAC_ENOMEM;
  const int status = velquad::fast_rule<F>(m, alpha, beta, s, s + m, lambda);
  velquad::release_work(s, work);
  return status;
}

}  // namespace

// The argument f is both pasted into the function names and used to pick the family's type in
// by_name.
#define VELQUAD_FAST_RULES(f)                                                                \
  int jac_rule_##f(double* z, double* w, int Q, double a, double b) {                        \
    return rule<velquad::by_name::f>(z, w, nullptr, Q, a, b);                                \
  }                                                                                          \
  int jac_rule_barycentric_##f(double* z, double* w, double* l, int Q, double a, double b) { \
    return rule<velquad::by_name::f>(z, w, l, Q, a, b);                                      \
  }                                                                                          \
  int jac_barycentric_weights_##f(double* lambda, int Q, double a, double b, double* work) { \
    return rule_weights<velquad::by_name::f>(lambda, Q, a, b, work);                         \
  }
extern "C" {
// The templates stay outside this block because a template cannot have C linkage.
VELQUAD_FAMILIES(VELQUAD_FAST_RULES)
}
#undef VELQUAD_FAST_RULES
