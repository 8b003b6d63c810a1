// Rules whose weights are probabilities, w_k / M, with ln M beside them, so
// that a caller after expectations never handles the mass M itself. The
// rule at any size gives them where its weights are doubles and the
// parameters moderate; for large or skewed parameters, or where its weights
// pass the range, the rule of the Christoffel function does, up to the
// degree where its O(Q^2) cost stays small.
#include <cmath>

#include "../family.h"
#include "../special/weight_mass.h"
#include "christoffel_rule.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace {

using RuleFn = int (*)(double*, double*, int, double, double);

// Past this size of a parameter the rule at any size marches its zeros
// and its weights are good to about 1e-12.
constexpr double kModerate = 30.0;

template <class F, RuleFn rule>
int prob_rule(double* z, double* p, int Q, double alpha, double beta, double* log_mass) {
  const velquad::Scaled mass = velquad::weight_mass(alpha, beta, log_mass);
  if (!std::isfinite(*log_mass) || Q < 0) return JAC_EDOM;
  if (Q == 0) return JAC_SUCCESS;
  if (Q < F::min_nodes) return rule(z, p, Q, alpha, beta);
  const std::size_t n = static_cast<std::size_t>(Q);
  // Up to three nodes too: the probabilities straight from the Christoffel
  // function, without the rounding of the mass that the weights carry.
  const bool moderate = std::fabs(alpha) <= kModerate && std::fabs(beta) <= kModerate && n > 3;
  if (!moderate && n <= velquad::rules::kChristoffelLimit)
    return velquad::rules::christoffel_rule<F>(n, alpha, beta, z, p, nullptr);
  const int status = rule(z, p, Q, alpha, beta);
  const double m = velquad::to_double(mass);
  double sum = 0.0;
  // A weight within its rounding of the whole mass is a probability of 1.
  for (std::size_t k = 0; k < n; ++k) {
    p[k] = status == JAC_SUCCESS ? std::fmin(p[k] / m, 1.0) : NAN;
    sum += p[k];
  }
  // Weights that do not sum to the mass (parameters next to -1 today) are
  // taken for a failure too.
  const bool sound = status == JAC_SUCCESS && std::fabs(sum - 1.0) <= 1e-12 * (1.0 + 0.01 * Q);
  if (!sound && n <= velquad::rules::kChristoffelLimit)
    return velquad::rules::christoffel_rule<F>(n, alpha, beta, z, p, nullptr);
  return status;
}

}  // namespace

#define VELQUAD_PROB_RULE(f)                                                                 \
  int jac_prob_rule_##f(double* z, double* p, int Q, double a, double b, double* log_mass) { \
    return prob_rule<velquad::by_name::f, jac_rule_##f>(z, p, Q, a, b, log_mass);            \
  }
extern "C" {
VELQUAD_FAMILIES(VELQUAD_PROB_RULE)
}
#undef VELQUAD_PROB_RULE
