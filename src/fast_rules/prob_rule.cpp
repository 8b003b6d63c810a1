// Rules whose weights are probabilities: the weights of the rule at any size
// divided by the mass M of the weight, with ln M beside them, so that a
// caller after expectations never handles M itself.
#include <cmath>

#include "../special/weight_mass.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace {

using RuleFn = int (*)(double*, double*, int, double, double);

template <RuleFn rule>
int prob_rule(double* z, double* p, int Q, double alpha, double beta, double* log_mass) {
  const velquad::Scaled mass = velquad::weight_mass(alpha, beta);
  *log_mass = velquad::log_of(mass);
  if (!std::isfinite(*log_mass) || Q < 0) return JAC_EDOM;
  if (Q == 0) return JAC_SUCCESS;
  const int status = rule(z, p, Q, alpha, beta);
  const double m = velquad::to_double(mass);
  for (int k = 0; k < Q; ++k) p[k] = status == JAC_SUCCESS ? p[k] / m : NAN;
  return status;
}

}  // namespace

extern "C" {
int jac_prob_rule_gj(double* z, double* p, int Q, double a, double b, double* log_mass) {
  return prob_rule<jac_rule_gj>(z, p, Q, a, b, log_mass);
}
int jac_prob_rule_glj(double* z, double* p, int Q, double a, double b, double* log_mass) {
  return prob_rule<jac_rule_glj>(z, p, Q, a, b, log_mass);
}
int jac_prob_rule_grjm(double* z, double* p, int Q, double a, double b, double* log_mass) {
  return prob_rule<jac_rule_grjm>(z, p, Q, a, b, log_mass);
}
int jac_prob_rule_grjp(double* z, double* p, int Q, double a, double b, double* log_mass) {
  return prob_rule<jac_rule_grjp>(z, p, Q, a, b, log_mass);
}
}
