// First derivatives through
//   d/dx P_n^(a,b)(x) = ((n + a + b + 1) / 2) P_{n-1}^(a+1,b+1)(x):
// every derivative evaluator is its value evaluator at the shifted degree
// and parameters, times the factor, with the groupings below.
#ifndef VELQUAD_JACOBI_DERIVATIVE_H
#define VELQUAD_JACOBI_DERIVATIVE_H

#include "../strict_fp.h"

namespace velquad {

inline double derivative_scale(int n, double alpha, double beta) {
  return ((alpha + beta) + n + 1.0) * 0.5;
}

// Degree of the shifted polynomial. Any negative degree behaves alike, so a
// negative n maps to -1 rather than letting n - 1 wrap at INT_MIN.
inline int shifted_degree(int n) { return n > 0 ? n - 1 : -1; }

// The derivative from the shifted value.
inline double from_shifted(double shifted, int n, double alpha, double beta) {
  return shifted * derivative_scale(n, alpha, beta);
}

// P_1' = (a + b + 2) / 2 as the plain scalar evaluator returns it; the
// identity would round ((a + b) + 1) + 1 instead, as the _e and many-point
// forms do.
inline double degree_one_derivative(double alpha, double beta) {
  return ((alpha + beta) + 2.0) * 0.5;
}

// P_n' for n >= 1 from the shifted value, as jac_djacobi forms it.
inline double scalar_derivative(double shifted, int n, double alpha, double beta) {
  return n == 1 ? degree_one_derivative(alpha, beta) : from_shifted(shifted, n, alpha, beta);
}

}  // namespace velquad

#endif
