// Values of P_n^(alpha,beta): closed forms of degree 0 and 1, the scalar
// recurrence, and the many-point recurrence.
#include "velquad.h"

#include <cstddef>
#include <cstdlib>
#include <limits>

#include "recurrence.h"
#include "recurrence_kernel.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double p1(double x, double alpha, double beta) { return velquad::degree_one(x, alpha, beta); }

// The scalar forms multiply the bracket by 1/a1; the many-point form
// divides each coefficient by a1 instead, so the two differ in the last bits.
double jacobi_scalar(double x, int n, double alpha, double beta) {
  if (n < 0) return kNaN;
  if (n == 0) return 1.0;
  double previous = 1.0;
  double current = p1(x, alpha, beta);
  const double sq_diff = velquad::square_difference(alpha, beta);
  for (int k = 1; k < n; ++k) {
    const velquad::RecurrenceCoefficients c = velquad::recurrence_step(k, alpha, beta, sq_diff);
    const double next = velquad::scalar_step(c, x, current, previous);
    previous = current;
    current = next;
  }
  return current;
}

}  // namespace

extern "C" {

double jac_jacobi(double x, int n, double alpha, double beta) {
  return jacobi_scalar(x, n, alpha, beta);
}

int jac_jacobi_e(double x, int n, double alpha, double beta, jac_result* r) {
  r->val = jacobi_scalar(x, n, alpha, beta);
  r->err = 0.0;
  return JAC_SUCCESS;
}

double jac_jacobi_P0(double, double, double) { return 1.0; }

double jac_jacobi_P1(double x, double alpha, double beta) { return p1(x, alpha, beta); }

int jac_jacobi_P0_e(double, double, double, jac_result* r) {
  r->val = 1.0;
  r->err = 0.0;
  return JAC_SUCCESS;
}

int jac_jacobi_P1_e(double x, double alpha, double beta, jac_result* r) {
  r->val = p1(x, alpha, beta);
  r->err = 0.0;
  return JAC_SUCCESS;
}

int jac_jacobi_array(int np, const double* x, int n, double* out, double alpha, double beta,
                     double* work) {
  if (np <= 0) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(np);
  if (n == 0) {
    for (std::size_t j = 0; j < m; ++j) out[j] = 1.0;
    return JAC_SUCCESS;
  }
  if (n == 1) {
    for (std::size_t j = 0; j < m; ++j)
      out[j] = ((alpha + beta + 2.0) * x[j] + (alpha - beta)) * 0.5;
    return JAC_SUCCESS;
  }

  double* scratch = work;
  if (scratch == nullptr) {
    scratch = static_cast<double*>(std::malloc(2 * m * sizeof(double)));
    if (scratch == nullptr) return JAC_ENOMEM;
  }
  if (n < 0) {
    // No polynomial has a negative degree; the scratch was still requested
    // so that the status is that of any call without a work array.
    for (std::size_t j = 0; j < m; ++j) out[j] = kNaN;
  } else {
    velquad::recurrence_points(velquad::best_isa(), velquad::Grouping::array, m, x, n, out, alpha,
                               beta, scratch);
  }

  if (work == nullptr) std::free(scratch);
  return JAC_SUCCESS;
}

}  // extern "C"
