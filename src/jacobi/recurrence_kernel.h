// The many-point three-term recurrence, in blocks of points held in
// registers for the whole degree loop and vectorised across points, on the
// instruction-set path chosen at run time. Every lane does the operations of
// the straightforward point loop in the same order, so the bits do not
// depend on the instruction set or on the block size.
#ifndef VELQUAD_JACOBI_RECURRENCE_KERNEL_H
#define VELQUAD_JACOBI_RECURRENCE_KERNEL_H

#include <cstddef>

#include "../simd/isa.h"
#include "recurrence.h"

namespace velquad {

// out[j] = P_n^(alpha,beta)(x[j]) for j < m, n >= 2, each step rounded as
// grouping says (recurrence.h). work: 2m doubles of scratch, touched only
// when n - 1 exceeds the steps held in one coefficient table. out must not
// overlap x or work.
void recurrence_points(Isa isa, Grouping grouping, std::size_t m, const double* x, int n,
                       double* out, double alpha, double beta, double* work);

}  // namespace velquad

#endif
