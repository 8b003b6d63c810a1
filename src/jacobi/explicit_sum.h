// P_n^(alpha,beta) where the three-term recurrence divides by zero. Its a1
// = 2(k + 1)(k + a + b + 1)(2k + a + b) vanishes at a step k when a + b is
// a negative whole number (never for a, b > -1), although the polynomial
// exists there, as everywhere, by the finite sum
//   P_n(x) = sum_s C(n + a, n - s) C(n + b, s) ((x - 1)/2)^s ((x + 1)/2)^(n - s),
// the binomials C(r, j) = r (r - 1) ... (r - j + 1) / j! for any real r.
// The evaluators take the sum for the degrees up to the last such step and
// the recurrence beyond it; everywhere else they do not come here.
#ifndef VELQUAD_JACOBI_EXPLICIT_SUM_H
#define VELQUAD_JACOBI_EXPLICIT_SUM_H

#include "recurrence.h"

namespace velquad {

// The last step k, 1 <= k < n, whose a1 is zero as the evaluators form it;
// 0 when there is none, or when it is beyond kMaxSingularStep: the sum
// costs O(k^2) a point and loses k digits' worth of cancellation, so there
// the recurrence's NaN stands.
constexpr int kMaxSingularStep = 64;
int last_singular_step(int n, double alpha, double beta);

// P_n(x) by the finite sum, n >= 0.
double explicit_sum(double x, int n, double alpha, double beta);

// P_n(x) past the last singular step k: the chain (P_{k+1}, P_k) from the
// sum, then the recurrence's own steps k + 1 .. n - 1 in its grouping.
template <Grouping G>
double past_singular_step(const Recurrence<G>& r, double x, int n, int k) {
  Chain<double> c{explicit_sum(x, k + 1, r.alpha, r.beta), explicit_sum(x, k, r.alpha, r.beta)};
  for (int j = k + 1; j < n; ++j) c.advance(r.step(j), x);
  return c.cur;
}

}  // namespace velquad

#endif
