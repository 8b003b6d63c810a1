// The orthonormal Jacobi polynomials p_n = P_n / sqrt(h_n), with
//   h_n = 2^(a+b+1) G(n+a+1) G(n+b+1) / ((2n+a+b+1) n! G(n+a+b+1)),
// by their own three-term recurrence
//   x p_n = a_{n+1} p_{n+1} + b_n p_n + a_n p_{n-1},  p_{-1} = 0,
// whose entries are those of the Jacobi matrix of the weight
//   a_n = 2/(2n+a+b) sqrt(n (n+a) (n+b) (n+a+b) / ((2n+a+b-1)(2n+a+b+1))),
//   b_n = (b^2 - a^2) / ((2n+a+b)(2n+a+b+2)),
// with a_1 and b_0 in the forms that stay finite at a + b = -1 and 0. The
// values stay of moderate size whatever n and the parameters, where h_n
// itself leaves the double range. For a, b > -1.
#ifndef VELQUAD_JACOBI_ORTHONORMAL_H
#define VELQUAD_JACOBI_ORTHONORMAL_H

#include <cmath>
#include <cstdint>

#include "recurrence.h"

#include "../strict_fp.h"

namespace velquad {

// a_n for n >= 1.
inline double orthonormal_a(double dn, double alpha, double beta) {
  const double s = alpha + beta;
  if (dn == 1.0) return (2.0 / (s + 2.0)) * std::sqrt(((alpha + 1.0) * (beta + 1.0)) / (s + 3.0));
  const double t = 2.0 * dn + s;
  const double num = ((dn * (dn + alpha)) * (dn + beta)) * (dn + s);
  return (2.0 / t) * std::sqrt(num / ((t - 1.0) * (t + 1.0)));
}

// b_n for n >= 0.
inline double orthonormal_b(double dn, double alpha, double beta) {
  const double s = alpha + beta;
  if (dn == 0.0) return (beta - alpha) / (s + 2.0);
  const double t = 2.0 * dn + s;
  return square_difference(beta, alpha) / (t * (t + 2.0));
}

// p_0 = 1 / sqrt(h_0), h_0 = 2^(a+b+1) B(a+1, b+1): from gamma values
// while they stay in range, from their logarithms beyond.
double orthonormal_p0(double alpha, double beta);

// The step from p_k to p_{k+1} in the array form of recurrence.h,
//   p_{k+1} = (c3 x + c2) p_k - c4 p_{k-1},
// c3 = 1/a_{k+1}, c2 = -b_k/a_{k+1}, c4 = a_k/a_{k+1} (0 at k = 0).
inline Step<Grouping::array> orthonormal_step(std::int64_t k, double alpha, double beta) {
  const double dk = static_cast<double>(k);
  const double next = orthonormal_a(dk + 1.0, alpha, beta);
  const double c4 = k == 0 ? 0.0 : orthonormal_a(dk, alpha, beta) / next;
  return {(0.0 - orthonormal_b(dk, alpha, beta)) / next, 1.0 / next, c4};
}

}  // namespace velquad

#endif
