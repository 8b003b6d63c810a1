// The C interface of the fast rules: one line per family over fast_rule,
// for the rule, the rule with its barycentric weights, and those weights
// alone.
#include <cfloat>
#include <climits>
#include <cmath>

#include "../work_array.h"
#include "assemble.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {

void finish_barycentric(double* lambda, std::size_t Q, bool logs) {
  double top = logs ? -INFINITY : 0.0;
  for (std::size_t k = 0; k < Q; ++k)
    if (lambda[k] > top) top = lambda[k];
  for (std::size_t k = 0; k < Q; ++k) {
    const double m = logs ? std::exp(lambda[k] - top) : lambda[k] / top;
    lambda[k] = ((Q - 1 - k) % 2 == 0) ? m : -m;
  }
}

int check_rule(const double* z, const double* w, std::size_t Q) {
  int status = JAC_SUCCESS;
  for (std::size_t k = 0; k < Q; ++k) {
    if (!(std::isfinite(z[k]) && w[k] >= 0.0)) return JAC_ERANGE;
    if (k > 0 && !(z[k] >= z[k - 1])) return JAC_ERANGE;
    if (!(w[k] <= DBL_MAX)) status = JAC_ERANGE;
  }
  return status;
}

bool coincident(const double* z, std::size_t Q) {
  for (std::size_t k = 1; k < Q; ++k)
    if (!(z[k] > z[k - 1])) return true;
  return false;
}

double gauss_weight(double kappa, double g, double divisor) {
  const double kr = kappa * g;
  const double w = kr * kr / divisor;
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
  if (Q < 0) return JAC_EDOM;
  return velquad::fast_rule<F>(static_cast<std::size_t>(Q), alpha, beta, z, w, lambda);
}

// The nodes and weights of the rule, computed on the way, are scratch.
template <class F>
int rule_weights(double* lambda, int Q, double alpha, double beta, double* work) {
  if (Q < 0 || (Q > 0 && Q < F::min_nodes)) return JAC_EDOM;
  if (Q == 0) return velquad::fast_rule<F>(0, alpha, beta, nullptr, nullptr, lambda);
  const std::size_t m = static_cast<std::size_t>(Q);
  double* s = velquad::work_or_heap(work, 2 * m);
  if (s == nullptr) return JAC_ENOMEM;
  const int status = velquad::fast_rule<F>(m, alpha, beta, s, s + m, lambda);
  velquad::release_work(s, work);
  return status;
}

}  // namespace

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
VELQUAD_FAMILIES(VELQUAD_FAST_RULES)
}
#undef VELQUAD_FAST_RULES
