// Values and first derivatives of P_n^(alpha,beta) at many points, for every
// degree, in either grouping of recurrence.h: the closed forms of degree 0
// and 1, the many-point recurrence beyond, on the widest instruction-set
// path. Grouping::array gives the bits of jac_jacobi_array and
// jac_djacobi_array, Grouping::scalar those of jac_jacobi and jac_djacobi
// point by point.
#ifndef VELQUAD_JACOBI_POINTS_H
#define VELQUAD_JACOBI_POINTS_H

#include <algorithm>
#include <cstddef>

#include "recurrence.h"
#include "../numbers/scaled.h"

namespace velquad {

// The cost of one point of the evaluators below, in the units of
// ../interrupt.h: about a nanosecond per degree on the portable path, some
// five times less in vector lanes.
inline std::size_t points_cost(int n) { return n > 1 ? static_cast<std::size_t>(n) : 1; }
// Each call forms the recurrence's coefficients for every degree, about as
// much work as fifty points take: blocks of 2048 points keep that near 2%
// up to degree 16384 (some 5 ms a block in vector lanes); beyond, fewer
// points keep a block within some tens of milliseconds on the portable path.
inline std::size_t points_per_block(int n) {
  const std::size_t per = (std::size_t{1} << 25) / static_cast<std::size_t>(n > 1 ? n : 1);
  return std::min<std::size_t>(2048, std::max<std::size_t>(64, per));
}

// Whether the evaluators below touch work for this degree.
inline bool values_need_work(int n) { return n < 0 || n >= 2; }
inline bool derivatives_need_work(int n) { return n < 0 || n >= 3; }

// out[j] = P_n(x[j]) for j < m; NaN for n < 0. work: 2m doubles, used only
// where values_need_work(n).
void jacobi_points(Grouping g, std::size_t m, const double* x, int n, double* out, double alpha,
                   double beta, double* work);

// out[j] = P_n'(x[j]) for j < m. work: 2m doubles, used only where
// derivatives_need_work(n).
void djacobi_points(Grouping g, std::size_t m, const double* x, int n, double* out, double alpha,
                    double beta, double* work);

// The frame of jac_jacobi_array (values) and jac_djacobi_array
// (derivatives) in the array grouping: work from the caller, or from the
// heap for the call where the degree needs it, and the points in blocks
// between interrupt checks. np <= 0 does nothing. Returns 0, JAC_ENOMEM
// (out untouched) or JAC_EINTR.
enum class Of { values, derivatives };
int array_routine(Of what, int np, const double* x, int n, double* out, double alpha, double beta,
                  double* work);

// P_n(x) and P_n'(x) at one point with an exponent of their own, each
// rounded as jacobi_points and djacobi_points round it (the same mantissa
// wherever those stay normal), for the points where those leave the range.
Scaled scaled_jacobi(Grouping g, double x, int n, double alpha, double beta);
Scaled scaled_djacobi(Grouping g, double x, int n, double alpha, double beta);

}  // namespace velquad

#endif
