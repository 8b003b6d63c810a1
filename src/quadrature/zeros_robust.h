// The zero finder that needs no good starting guesses, for the parameters
// where Newton's method with deflation loses its way.
#ifndef VELQUAD_QUADRATURE_ZEROS_ROBUST_H
#define VELQUAD_QUADRATURE_ZEROS_ROBUST_H

#include <cstddef>

namespace velquad {

// All n zeros of P_n^(alpha,beta), in ascending order, into z[0..n-1].
// For alpha, beta > -1 returns 0 (JAC_SUCCESS); returns -2 (JAC_EMAXITER) only
// when no n distinct zeros in (-1, 1) can be found (parameters outside the
// classical range) or the method itself fails. Allocates nothing; O(n^2).
int robust_jacobi_zeros(double* z, std::size_t n, double alpha, double beta);

}  // namespace velquad

#endif
