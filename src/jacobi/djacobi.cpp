// First derivatives of P_n^(alpha,beta), through the identity
//   d/dx P_n^(a,b)(x) = ((n + a + b + 1) / 2) P_{n-1}^(a+1,b+1)(x):
// every general form is the value routine at the shifted degree and
// parameters, times the scale factor.
#include "velquad.h"

#include <cstddef>
#include <limits>

#include "derivative_scale.h"

#include "../strict_fp.h"

namespace {

double scale(int n, double alpha, double beta) { return velquad::derivative_scale(n, alpha, beta); }

// Degree of the shifted polynomial. Any negative degree behaves alike, so a
// negative n maps to -1 rather than letting n - 1 wrap at INT_MIN.
int inner_degree(int n) { return n > 0 ? n - 1 : -1; }

}  // namespace

extern "C" {

double jac_djacobi(double x, int n, double alpha, double beta) {
  if (n < 0) return std::numeric_limits<double>::quiet_NaN();
  if (n == 0) return 0.0;
  if (n == 1) return ((alpha + beta) + 2.0) * 0.5;
  return jac_jacobi(x, n - 1, alpha + 1.0, beta + 1.0) * scale(n, alpha, beta);
}

int jac_djacobi_e(double x, int n, double alpha, double beta, jac_result* r) {
  if (n == 0) {
    r->val = 0.0;
    r->err = 0.0;
    return JAC_SUCCESS;
  }
  const int status = jac_jacobi_e(x, inner_degree(n), alpha + 1.0, beta + 1.0, r);
  r->err = 0.0;
  r->val = scale(n, alpha, beta) * r->val;
  return status;
}

double jac_djacobi_P0(double, double, double) { return 0.0; }

double jac_djacobi_P1(double, double alpha, double beta) { return ((alpha + beta) + 2.0) * 0.5; }

int jac_djacobi_P0_e(double, double, double, jac_result* r) {
  r->val = 0.0;
  r->err = 0.0;
  return JAC_SUCCESS;
}

int jac_djacobi_P1_e(double, double alpha, double beta, jac_result* r) {
  r->val = ((alpha + beta) + 2.0) * 0.5;
  r->err = 0.0;
  return JAC_SUCCESS;
}

int jac_djacobi_array(int np, const double* x, int n, double* out, double alpha, double beta,
                      double* work) {
  if (np <= 0) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(np);
  if (n == 0) {
    for (std::size_t j = 0; j < m; ++j) out[j] = 0.0;
    return JAC_SUCCESS;
  }
  const int status = jac_jacobi_array(np, x, inner_degree(n), out, alpha + 1.0, beta + 1.0, work);
  if (status != JAC_SUCCESS) return status;
  const double f = scale(n, alpha, beta);
  for (std::size_t j = 0; j < m; ++j) out[j] *= f;
  return JAC_SUCCESS;
}

}  // extern "C"
