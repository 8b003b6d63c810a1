// The three-term recurrence of the Jacobi polynomials in the degree,
//   a1 P_{k+1} = (a2 + a3 x) P_k - a4 P_{k-1},
// shared by the scalar and the many-point evaluators. Each product and sum
// is written in the order that fixes its rounding.
#ifndef VELQUAD_JACOBI_RECURRENCE_H
#define VELQUAD_JACOBI_RECURRENCE_H

#include "../strict_fp.h"

namespace velquad {

struct RecurrenceCoefficients {
  double a1, a2, a3, a4;
};

// Coefficients of the step from degree k to k + 1. sq_diff is alpha*alpha -
// beta*beta, formed once per evaluation from the two squares (not as
// (alpha - beta)(alpha + beta), which rounds differently).
inline RecurrenceCoefficients recurrence_step(int k, double alpha, double beta, double sq_diff) {
  const double dk = k;
  const double t = 2.0 * dk + alpha + beta;
  RecurrenceCoefficients c;
  c.a1 = 2.0 * (dk + 1.0) * (dk + alpha + beta + 1.0) * t;
  c.a2 = (t + 1.0) * sq_diff;
  c.a3 = (t + 1.0) * t * (t + 2.0);
  c.a4 = 2.0 * (dk + alpha) * (dk + beta) * (t + 2.0);
  return c;
}

inline double square_difference(double alpha, double beta) {
  const double aa = alpha * alpha;
  const double bb = beta * beta;
  return aa - bb;
}

// The closed form of degree 1, with the grouping of the scalar evaluators.
inline double degree_one(double x, double alpha, double beta) {
  return ((alpha - beta) + (alpha + beta + 2.0) * x) * 0.5;
}

// One step of the scalar evaluators: the bracket times 1/a1.
inline double scalar_step(const RecurrenceCoefficients& c, double x, double current,
                          double previous) {
  const double inv_a1 = 1.0 / c.a1;
  return ((c.a2 + c.a3 * x) * current - c.a4 * previous) * inv_a1;
}

}  // namespace velquad

#endif
