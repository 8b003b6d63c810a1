// First derivatives of P_n^(alpha,beta), through the identity of
// derivative.h: every general form is the value routine at the shifted
// degree and parameters, times the scale factor.
#include "velquad.h"

#include <cstddef>
#include <cstdlib>
#include <limits>

#include "derivative.h"
#include "points.h"

#include "../strict_fp.h"

namespace {

using velquad::degree_one_derivative;
using velquad::from_shifted;
using velquad::shifted_degree;

}  // namespace

extern "C" {

double jac_djacobi(double x, int n, double alpha, double beta) {
  if (n < 0) return std::numeric_limits<double>::quiet_NaN();
  if (n == 0) return 0.0;
  return velquad::scalar_derivative(jac_jacobi(x, n - 1, alpha + 1.0, beta + 1.0), n, alpha, beta);
}

int jac_djacobi_e(double x, int n, double alpha, double beta, jac_result* r) {
  if (n == 0) {
    r->val = 0.0;
    r->err = 0.0;
    return JAC_SUCCESS;
  }
  const int status = jac_jacobi_e(x, shifted_degree(n), alpha + 1.0, beta + 1.0, r);
  r->err = 0.0;
  r->val = from_shifted(r->val, n, alpha, beta);
  return status;
}

double jac_djacobi_P0(double, double, double) { return 0.0; }

double jac_djacobi_P1(double, double alpha, double beta) {
  return degree_one_derivative(alpha, beta);
}

int jac_djacobi_P0_e(double, double, double, jac_result* r) {
  r->val = 0.0;
  r->err = 0.0;
  return JAC_SUCCESS;
}

int jac_djacobi_P1_e(double, double alpha, double beta, jac_result* r) {
  r->val = degree_one_derivative(alpha, beta);
  r->err = 0.0;
  return JAC_SUCCESS;
}

int jac_djacobi_array(int np, const double* x, int n, double* out, double alpha, double beta,
                      double* work) {
  if (np <= 0) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(np);
  double* scratch = work;
  if (scratch == nullptr && velquad::derivatives_need_work(n)) {
    scratch = static_cast<double*>(std::malloc(2 * m * sizeof(double)));
    if (scratch == nullptr) return JAC_ENOMEM;
  }
  velquad::djacobi_points(velquad::Grouping::array, m, x, n, out, alpha, beta, scratch);
  if (scratch != work) std::free(scratch);
  return JAC_SUCCESS;
}

}  // extern "C"
