// The entries of interpolation- and differentiation-matrix rows, vectorised
// across columns on the path chosen at run time; each entry is rounded as the
// straightforward entry-by-entry loop rounds it.
#ifndef VELQUAD_OPERATORS_INTERPOLANT_ROWS_H
#define VELQUAD_OPERATORS_INTERPOLANT_ROWS_H

#include <cstddef>

#include "../simd/isa.h"

namespace velquad {

// A point this close to a node is the node itself.
constexpr double kCoincidence = 300.0 * 2.220446049250313e-16;  // 300 * 2^-52

// For each row i < rows and column j < cols, with d = x[i] - z[j]:
//   I[i*stride + j] = |d| < kCoincidence ? 1 : num[i] / (qprime[j] * d).
void interpolant_rows(Isa isa, std::size_t rows, const double* x, const double* num,
                      std::size_t cols, const double* z, const double* qprime, double* I,
                      std::size_t stride);

// Rows of the off-diagonal form of a differentiation matrix of m nodes z
// with values v: for i < rows and j < m, with row i at node zr[i] = z[r + i]
// and vr[i] = v[r + i],
//   D[i*m + j] = (vr[i] / v[j]) / (zr[i] - z[j]).
// The diagonal comes out as that expression too; the caller overwrites it.
void quotient_rows(Isa isa, std::size_t rows, const double* zr, const double* vr, std::size_t m,
                   const double* z, const double* v, double* D);

}  // namespace velquad

#endif
