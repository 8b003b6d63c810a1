// Every degree of one basis at many points: the Jacobi polynomials P_k or
// the orthonormal p_k (orthonormal.h), both run as the array form of the
// recurrence from degree 0,
//   v_0 = 1 or p_0,  v_{-1} = 0,  v_{k+1} = (c3_k x + c2_k) v_k - c4_k v_{k-1}.
// For P_k the step at k = 0 is the closed form of degree 1 as
// (slope/2) x + offset/2, which rounds as (slope x + offset)/2 does, and
// the steps beyond are those of jac_jacobi_array: every column of P_k
// equals that routine's values to the bit.
#ifndef VELQUAD_JACOBI_ALL_DEGREES_H
#define VELQUAD_JACOBI_ALL_DEGREES_H

#include <cstddef>
#include <cstdint>

#include "../simd/isa.h"
#include "recurrence.h"

namespace velquad {

struct BasisSteps {
  bool orthonormal;
  double alpha, beta;
  Recurrence<Grouping::array> jacobi;
  double p0;  // the value of degree 0

  BasisSteps(bool orthonormal, double alpha, double beta);
  Step<Grouping::array> step(std::int64_t k) const;
};

// out[k * stride + j] = v_k(x[j]) for k <= n and j < m (n >= 0), on the
// path of isa. Every lane of the vector paths does the operations of the
// plain loop in its order. Returns 0 or JAC_EINTR.
int all_degrees(Isa isa, std::size_t m, const double* x, int n, double* out, std::size_t stride,
                const BasisSteps& basis);

}  // namespace velquad

#endif
