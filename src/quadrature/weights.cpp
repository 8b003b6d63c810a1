// Quadrature weights. With p the family's Jacobi polynomial and C a constant
// of gamma values, each weight is C over the square of one polynomial value
// at the node, times the family's factor:
//   gj      w_i = C / (P_Q'(z_i)^2 (1 - z_i^2))
//   glj     w_i = C / P_{Q-1}(z_i)^2, times b + 1 at -1 and a + 1 at +1
//   grjm    w_i = (1 - z_i) C / P_{Q-1}(z_i)^2, times b + 1 at -1
//   grjp    w_i = (1 + z_i) C / P_{Q-1}(z_i)^2, times a + 1 at +1
// The polynomial values come from one many-point call into w; the weights
// are then formed in place.
#include "velquad.h"

#include <cmath>
#include <cstddef>

#include "../jacobi/gamma_quotient.h"
#include "family.h"

#include "../strict_fp.h"

namespace {

using velquad::gamma_quotient;

// The constant and the node formula of each family. Every constant is a
// product of three brackets, each formed on its own, multiplied left to
// right.
template <class F>
struct WeightFormula;

template <>
struct WeightFormula<velquad::Gj> {
  static double constant(double Q, double a, double b) {
    const double b1 = gamma_quotient((Q + a) + 1.0, Q + 1.0);
    const double b2 = std::pow(2.0, (a + b) + 1.0);
    const double b3 = gamma_quotient((Q + b) + 1.0, ((a + b) + Q) + 1.0);
    return b1 * b2 * b3;
  }
  static void apply(const double* z, double* w, std::size_t m, double C, double, double) {
    for (std::size_t i = 0; i < m; ++i) w[i] = ((1.0 / (w[i] * w[i])) * C) / (1.0 - z[i] * z[i]);
  }
};

template <>
struct WeightFormula<velquad::Glj> {
  static double constant(double Q, double a, double b) {
    const double b1 = std::pow(2.0, (a + b) + 1.0) / (Q - 1.0);
    return b1 * gamma_quotient(Q + a, Q) * gamma_quotient(Q + b, ((a + b) + Q) + 1.0);
  }
  static void apply(const double*, double* w, std::size_t m, double C, double a, double b) {
    // For m = 1 both end factors apply to the one element, in this order.
    w[0] = ((b + 1.0) * C) / (w[0] * w[0]);
    w[m - 1] = ((a + 1.0) * C) / (w[m - 1] * w[m - 1]);
    for (std::size_t i = 1; i + 1 < m; ++i) w[i] = C / (w[i] * w[i]);
  }
};

template <>
struct WeightFormula<velquad::Grjm> {
  static double constant(double Q, double a, double b) {
    const double b1 = std::pow(2.0, a + b) / (Q + b);
    return b1 * gamma_quotient(Q + a, Q) * gamma_quotient(Q + b, ((a + b) + Q) + 1.0);
  }
  static void apply(const double* z, double* w, std::size_t m, double C, double, double b) {
    for (std::size_t i = 0; i < m; ++i) w[i] = (1.0 - z[i]) * (C / (w[i] * w[i]));
    w[0] = (b + 1.0) * w[0];
  }
};

template <>
struct WeightFormula<velquad::Grjp> {
  static double constant(double Q, double a, double b) {
    const double b1 = std::pow(2.0, a + b) / (Q + a);
    return b1 * gamma_quotient(Q + a, Q) * gamma_quotient(Q + b, ((a + b) + Q) + 1.0);
  }
  static void apply(const double* z, double* w, std::size_t m, double C, double a, double) {
    for (std::size_t i = 0; i < m; ++i) w[i] = (z[i] + 1.0) * (C / (w[i] * w[i]));
    w[m - 1] = (a + 1.0) * w[m - 1];
  }
};

template <class F>
int weights(const double* z, double* w, int Q, double alpha, double beta, double* work) {
  if (Q < 1) return JAC_SUCCESS;
  const double C = WeightFormula<F>::constant(Q, alpha, beta);
  // gj needs P_Q' at its nodes, the others P_{Q-1} at the rule's own a, b.
  const int status = F::degree_shift == 0 ? jac_djacobi_array(Q, z, Q, w, alpha, beta, work)
                                          : jac_jacobi_array(Q, z, Q - 1, w, alpha, beta, work);
  if (status != JAC_SUCCESS) return status;
  WeightFormula<F>::apply(z, w, static_cast<std::size_t>(Q), C, alpha, beta);
  return JAC_SUCCESS;
}

}  // namespace

extern "C" {
int jac_weights_gj(const double* z, double* w, int Q, double a, double b, double* work) {
  return weights<velquad::Gj>(z, w, Q, a, b, work);
}
int jac_weights_glj(const double* z, double* w, int Q, double a, double b, double* work) {
  return weights<velquad::Glj>(z, w, Q, a, b, work);
}
int jac_weights_grjm(const double* z, double* w, int Q, double a, double b, double* work) {
  return weights<velquad::Grjm>(z, w, Q, a, b, work);
}
int jac_weights_grjp(const double* z, double* w, int Q, double a, double b, double* work) {
  return weights<velquad::Grjp>(z, w, Q, a, b, work);
}
}
