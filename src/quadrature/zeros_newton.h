// The zero finder's primary method on its own, for the benchmark that sets
// its time against the cost of the evaluations it makes.
#ifndef VELQUAD_QUADRATURE_ZEROS_NEWTON_H
#define VELQUAD_QUADRATURE_ZEROS_NEWTON_H

#include <cstddef>

namespace velquad {

// The first attempt of jac_jacobi_zeros (n >= 1): Newton's iteration with
// deflation. Returns 0 (JAC_SUCCESS) when all n roots were accepted, -2
// (JAC_EMAXITER) when one was not, JAC_EINTR when the thread's interrupt
// check stopped it; the roots before it stay written. With
// evaluations not NULL, *evaluations grows by the number of evaluations of
// the polynomial pair made.
int newton_jacobi_zeros(double* z, int n, double alpha, double beta, std::size_t* evaluations);

}  // namespace velquad

#endif
