// The inner loops of barycentric interpolation and differentiation,
// vectorised across nodes on the path chosen at run time. Every sum over
// the nodes has one fixed grouping, whatever the path: lane r = j mod 8
// adds its terms in increasing j from +0, and the lanes are then combined
// as ((l0 + l1) + (l2 + l3)) + ((l4 + l5) + (l6 + l7)). Each term is
// rounded as the plain expression written below rounds it.
#ifndef VELQUAD_BARYCENTRIC_KERNELS_H
#define VELQUAD_BARYCENTRIC_KERNELS_H

#include <cstddef>

#include "../simd/isa.h"

namespace velquad {
namespace barycentric {

constexpr std::size_t kLanes = 8;

// Whether a sum s is one whose reciprocal is normal, |s| in
// [2^-1022, 2^1022], to scale a row by.
inline bool invertible(double s) {
  const double a = s < 0 ? -s : s;
  return a >= 0x1p-1022 && a <= 0x1p+1022;
}

// With t_j = lambda[j] / (x - z[j]) for j < Q and s their sum: *sum = s,
// and row[j] = t_j * (1 / s) when invertible(s), row[j] = t_j otherwise.
void row(Isa isa, double x, std::size_t Q, const double* z, const double* lambda, double* row,
         double* sum);

// With the same t_j, not stored: *num = sum of t_j * f[j], *den = sum of t_j.
void sums(Isa isa, double x, std::size_t Q, const double* z, const double* lambda, const double* f,
          double* num, double* den);

// Row i of a differentiation matrix off its diagonal,
//   row[j] = lambda[j] / (lambda[i] * (z[i] - z[j]))   (j != i),
// and *sum = the sum of those entries; row[i] is not written.
void diff_row(Isa isa, std::size_t i, std::size_t Q, const double* z, const double* lambda,
              double* row, double* sum);

// *sum = sum over j != i of the same entries times (f[j] - f[i]).
void diff_apply(Isa isa, std::size_t i, std::size_t Q, const double* z, const double* lambda,
                const double* f, double* sum);

// The sum of v[j] over j < Q, j != skip, in the grouping above.
double lane_sum(std::size_t Q, const double* v, std::size_t skip);

// Row i of the first-derivative matrix off its diagonal through the
// reciprocal differences of node i: recip[j] = 1 / (z[i] - z[j]) and
// row[j] = first[j] = (lambda[j] * recip[j]) * (1 / lambda[i]) (j != i),
// and *sum the sum of those entries; element i of the three is not written.
void first_row(Isa isa, std::size_t i, std::size_t Q, const double* z, const double* lambda,
               double* recip, double* row, double* first, double* sum);

// Row i of the derivative matrix of order `level` from that of order
// level - 1 held in row (Welfert's recursion), first the row of order 1 and
// recip the reciprocal differences of node i:
//   row[j] = level * (first[j] * diag - row[j] * recip[j])   (j != i),
// diag the diagonal of order level - 1, and *sum = the sum of the new
// entries; row[i] is not written.
void higher_row(Isa isa, std::size_t i, std::size_t Q, const double* recip, const double* first,
                double diag, double level, double* row, double* sum);

}  // namespace barycentric
}  // namespace velquad

#endif
