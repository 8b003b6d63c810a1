// First derivatives of P_n^(alpha,beta), through the identity of
// derivative.h: every general form is the value routine at the shifted
// degree and parameters, times the scale factor.
#include "velquad.h"

#include <limits>

#include "derivative.h"
#include "points.h"
#include "result.h"

#include "../strict_fp.h"

namespace {

using velquad::degree_one_derivative;
using velquad::from_shifted;
using velquad::shifted_degree;

}  // namespace

extern "C" {

// For n = 2, alpha = beta = 0 and x = 0.5, the shifted value P_1^(1,1)(0.5) is 1 and the factor (0
// + 2 + 1) / 2 is 1.5, so the result is 1.5, which is 3x.
double jac_djacobi(double x, int n, double alpha, double beta) {
  if (n < 0) return std::numeric_limits<double>::quiet_NaN();
  // Degree 0 has to leave here: passed on, n - 1 would be -1, and jac_jacobi answers a negative
  // degree with NaN.
  if (n == 0) return 0.0;
  return velquad::scalar_derivative(jac_jacobi(x, n - 1, alpha + 1.0, beta + 1.0), n, alpha, beta);
}

int jac_djacobi_e(double x, int n, double alpha, double beta, jac_result* r) {
  if (n == 0) return velquad::exact_result(r, 0.0);
  // A negative n reaches the value routine as -1, so r->val comes back NaN and stays NaN through
  // the scaling below.
  const int status = jac_jacobi_e(x, shifted_degree(n), alpha + 1.0, beta + 1.0, r);
  // r first holds the shifted value, which is read before r is overwritten with the derivative;
  // the status returned is still that of the value call.
  velquad::exact_result(r, from_shifted(r->val, n, alpha, beta));
  return status;
}

double jac_djacobi_P0(double, double, double) { return 0.0; }

double jac_djacobi_P1(double, double alpha, double beta) {
  return degree_one_derivative(alpha, beta);
}

int jac_djacobi_P0_e(double, double, double, jac_result* r) {
  return velquad::exact_result(r, 0.0);
}

int jac_djacobi_P1_e(double, double alpha, double beta, jac_result* r) {
  return velquad::exact_result(r, degree_one_derivative(alpha, beta));
}

int jac_djacobi_array(int np, const double* x, int n, double* out, double alpha, double beta,
                      double* work) {
  return velquad::array_routine(velquad::Of::derivatives, np, x, n, out, alpha, beta, work);
}

}  // extern "C"
