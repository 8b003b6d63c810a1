// The factor of d/dx P_n^(a,b) = ((n + a + b + 1)/2) P_{n-1}^(a+1,b+1), with
// the grouping of the derivative evaluators.
#ifndef VELQUAD_JACOBI_DERIVATIVE_SCALE_H
#define VELQUAD_JACOBI_DERIVATIVE_SCALE_H

#include "../strict_fp.h"

namespace velquad {

inline double derivative_scale(int n, double alpha, double beta) {
  return ((alpha + beta) + n + 1.0) * 0.5;
}

}  // namespace velquad

#endif
