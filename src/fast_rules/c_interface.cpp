// The C interface of the fast rules: one line per family over fast_rule.
#include <climits>
#include <cmath>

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
  for (std::size_t k = 0; k < Q; ++k) {
    if (!(w[k] > 0.0 && w[k] <= 1.7976931348623157e308)) return JAC_ERANGE;
    if (k > 0 && !(z[k] > z[k - 1])) return JAC_ERANGE;
  }
  return JAC_SUCCESS;
}

}  // namespace rules
}  // namespace velquad

namespace {

template <class F>
int rule(double* z, double* w, int Q, double alpha, double beta) {
  if (Q < 0) return JAC_EDOM;
  return velquad::fast_rule<F>(static_cast<std::size_t>(Q), alpha, beta, z, w, nullptr);
}

}  // namespace

extern "C" {
int jac_rule_gj(double* z, double* w, int Q, double a, double b) {
  return rule<velquad::Gj>(z, w, Q, a, b);
}
int jac_rule_glj(double* z, double* w, int Q, double a, double b) {
  return rule<velquad::Glj>(z, w, Q, a, b);
}
int jac_rule_grjm(double* z, double* w, int Q, double a, double b) {
  return rule<velquad::Grjm>(z, w, Q, a, b);
}
int jac_rule_grjp(double* z, double* w, int Q, double a, double b) {
  return rule<velquad::Grjp>(z, w, Q, a, b);
}
}
