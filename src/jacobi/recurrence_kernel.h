// The many-point three-term recurrence, in blocks of points held in
// registers for the whole degree loop and vectorised across points, with the
// instruction set chosen at run time. Every lane does the operations of the
// straightforward point loop in the same order, so the bits do not depend on
// the instruction set or on the block size.
#ifndef VELQUAD_JACOBI_RECURRENCE_KERNEL_H
#define VELQUAD_JACOBI_RECURRENCE_KERNEL_H

#include <cstddef>

namespace velquad {

enum class Isa { portable, sse2, avx2, avx512 };

// Whether this build has a path for isa and this processor can run it.
bool isa_available(Isa isa);
// The widest available path; detected once.
Isa best_isa();
const char* isa_name(Isa isa);

// How a step is rounded:
//   array:  c2 = a2/a1, c3 = a3/a1, c4 = a4/a1 once per degree, then
//           (c3 x + c2) P_k - c4 P_{k-1}            (jac_jacobi_array)
//   scalar: ((a2 + a3 x) P_k - a4 P_{k-1}) (1/a1)   (jac_jacobi)
enum class Grouping { array, scalar };

// out[j] = P_n^(alpha,beta)(x[j]) for j < m, n >= 2, rounded as grouping says.
// work: 2m doubles of scratch, touched only when n - 1 exceeds the steps
// held in one coefficient table. out must not overlap x or work.
void recurrence_points(Isa isa, Grouping grouping, std::size_t m, const double* x, int n,
                       double* out, double alpha, double beta, double* work);

}  // namespace velquad

#endif
