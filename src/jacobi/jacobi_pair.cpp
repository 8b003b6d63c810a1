// The two scalar recurrences of jacobi_pair.h in one loop, each step written
// as jac_jacobi writes it.
#include "jacobi_pair.h"

#include <limits>

#include "velquad.h"

#include "recurrence.h"

namespace velquad {

JacobiPair jacobi_and_shifted(double x, int n, double alpha, double beta) {
  JacobiPair r;
  if (n <= 1) {
    r.p = jac_jacobi(x, n, alpha, beta);
    r.shifted = n == 1 ? 1.0 : std::numeric_limits<double>::quiet_NaN();
    return r;
  }
  const double alpha1 = alpha + 1.0;
  const double beta1 = beta + 1.0;
  const double sq = square_difference(alpha, beta);
  const double sq1 = square_difference(alpha1, beta1);
  double p_prev = 1.0, p_cur = degree_one(x, alpha, beta);
  double q_prev = 1.0, q_cur = degree_one(x, alpha1, beta1);
  // P_n takes steps k = 1 .. n - 1, the shifted polynomial k = 1 .. n - 2.
  for (int k = 1; k < n - 1; ++k) {
    const double p_next = scalar_step(recurrence_step(k, alpha, beta, sq), x, p_cur, p_prev);
    const double q_next = scalar_step(recurrence_step(k, alpha1, beta1, sq1), x, q_cur, q_prev);
    p_prev = p_cur;
    p_cur = p_next;
    q_prev = q_cur;
    q_cur = q_next;
  }
  r.p = scalar_step(recurrence_step(n - 1, alpha, beta, sq), x, p_cur, p_prev);
  r.shifted = q_cur;
  return r;
}

}  // namespace velquad
