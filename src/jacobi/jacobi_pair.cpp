// The two scalar recurrences of jacobi_pair.h in one loop, each step written
// as jac_jacobi writes it.
#include "jacobi_pair.h"

#include <limits>

#include "velquad.h"

#include "derivative_scale.h"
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

namespace {

template <bool kWithPz>
InterpolantValues values(double x, double z, int n, double alpha, double beta) {
  InterpolantValues r;
  if (n < 2) {
    r.px = jac_jacobi(x, n, alpha, beta);
    r.pz = kWithPz ? jac_jacobi(z, n, alpha, beta) : 0.0;
    r.dpz = jac_djacobi(z, n, alpha, beta);
    return r;
  }
  const double alpha1 = alpha + 1.0;
  const double beta1 = beta + 1.0;
  const double sq = square_difference(alpha, beta);
  const double sq1 = square_difference(alpha1, beta1);
  double x_prev = 1.0, x_cur = degree_one(x, alpha, beta);
  double z_prev = 1.0, z_cur = degree_one(z, alpha, beta);
  double d_prev = 1.0, d_cur = degree_one(z, alpha1, beta1);
  for (int k = 1; k < n - 1; ++k) {
    const RecurrenceCoefficients c = recurrence_step(k, alpha, beta, sq);
    const double x_next = scalar_step(c, x, x_cur, x_prev);
    const double z_next = kWithPz ? scalar_step(c, z, z_cur, z_prev) : 0.0;
    const double d_next = scalar_step(recurrence_step(k, alpha1, beta1, sq1), z, d_cur, d_prev);
    x_prev = x_cur;
    x_cur = x_next;
    z_prev = z_cur;
    z_cur = z_next;
    d_prev = d_cur;
    d_cur = d_next;
  }
  const RecurrenceCoefficients c = recurrence_step(n - 1, alpha, beta, sq);
  r.px = scalar_step(c, x, x_cur, x_prev);
  r.pz = kWithPz ? scalar_step(c, z, z_cur, z_prev) : 0.0;
  // As jac_djacobi: the shifted value times the factor.
  r.dpz = d_cur * derivative_scale(n, alpha, beta);
  return r;
}

}  // namespace

InterpolantValues interpolant_values(double x, double z, int n, double alpha, double beta,
                                     bool with_pz) {
  return with_pz ? values<true>(x, z, n, alpha, beta) : values<false>(x, z, n, alpha, beta);
}

// Four coefficients per step and polynomial: a2, a3, a4 and 1/a1, P_n's at
// 8(k-1), the shifted polynomial's at 8(k-1) + 4.
std::size_t pair_table_size(int n) { return n >= 2 ? 8 * static_cast<std::size_t>(n - 1) : 0; }

PairTable::PairTable(int n, double alpha, double beta, double* storage)
    : n_(n), alpha_(alpha), beta_(beta), tab_(storage) {
  if (n < 2) return;
  const double alpha1 = alpha + 1.0;
  const double beta1 = beta + 1.0;
  const double sq = square_difference(alpha, beta);
  const double sq1 = square_difference(alpha1, beta1);
  for (int k = 1; k < n; ++k) {
    double* t = storage + 8 * static_cast<std::size_t>(k - 1);
    const RecurrenceCoefficients c = recurrence_step(k, alpha, beta, sq);
    const RecurrenceCoefficients c1 = recurrence_step(k, alpha1, beta1, sq1);
    t[0] = c.a2;
    t[1] = c.a3;
    t[2] = c.a4;
    t[3] = 1.0 / c.a1;
    t[4] = c1.a2;
    t[5] = c1.a3;
    t[6] = c1.a4;
    t[7] = 1.0 / c1.a1;
  }
}

JacobiPair PairTable::operator()(double x) const {
  if (n_ <= 1) return jacobi_and_shifted(x, n_, alpha_, beta_);
  const double alpha1 = alpha_ + 1.0;
  const double beta1 = beta_ + 1.0;
  double p_prev = 1.0, p_cur = degree_one(x, alpha_, beta_);
  double q_prev = 1.0, q_cur = degree_one(x, alpha1, beta1);
  const double* t = tab_;
  for (int k = 1; k < n_ - 1; ++k, t += 8) {
    const double p_next = ((t[0] + t[1] * x) * p_cur - t[2] * p_prev) * t[3];
    const double q_next = ((t[4] + t[5] * x) * q_cur - t[6] * q_prev) * t[7];
    p_prev = p_cur;
    p_cur = p_next;
    q_prev = q_cur;
    q_cur = q_next;
  }
  JacobiPair r;
  r.p = ((t[0] + t[1] * x) * p_cur - t[2] * p_prev) * t[3];
  r.shifted = q_cur;
  return r;
}

}  // namespace velquad
