// Values of P_n^(alpha,beta): closed forms of degree 0 and 1, the scalar
// recurrence, and the many-point recurrence.
#include "velquad.h"

#include <limits>

#include "explicit_sum.h"
#include "points.h"
#include "result.h"
#include "recurrence.h"

#include "../strict_fp.h"

namespace {

using velquad::Grouping;

double p1(double x, double alpha, double beta) {
  return velquad::degree_one<Grouping::scalar>(velquad::degree_one_constants(alpha, beta), x);
}

// Degree 0 returns 1 before x or the parameters are looked at, so even a NaN x gives 1 there.
double jacobi_scalar(double x, int n, double alpha, double beta) {
  if (n < 0) return std::numeric_limits<double>::quiet_NaN();
  if (n == 0) return 1.0;
  const velquad::Recurrence<Grouping::scalar> r(alpha, beta);
  // k is 0 when no step divides by zero, so it serves as both test and argument. With n = 4 and
  // alpha = beta = -1.5, the factor k + alpha + beta + 1 vanishes at k = 2: degrees 3 and 2 come
  // from the finite sum, and step 3 alone leads to degree 4.
  if (const int k = velquad::last_singular_step(n, alpha, beta))
    return velquad::past_singular_step(r, x, n, k);
  return r.value(x, n);
}

}  // namespace

extern "C" {

double jac_jacobi(double x, int n, double alpha, double beta) {
  return jacobi_scalar(x, n, alpha, beta);
}

// The value is the one jac_jacobi returns, to the bit, since both call jacobi_scalar; a negative
// degree therefore puts NaN in r.
int jac_jacobi_e(double x, int n, double alpha, double beta, jac_result* r) {
  return velquad::exact_result(r, jacobi_scalar(x, n, alpha, beta));
}

double jac_jacobi_P0(double, double, double) { return 1.0; }

double jac_jacobi_P1(double x, double alpha, double beta) { return p1(x, alpha, beta); }

int jac_jacobi_P0_e(double, double, double, jac_result* r) { return velquad::exact_result(r, 1.0); }

int jac_jacobi_P1_e(double x, double alpha, double beta, jac_result* r) {
  return velquad::exact_result(r, p1(x, alpha, beta));
}

int jac_jacobi_array(int np, const double* x, int n, double* out, double alpha, double beta,
                     double* work) {
  return velquad::array_routine(velquad::Of::values, np, x, n, out, alpha, beta, work);
}

}  // extern "C"
