// Values and first derivatives of P_n^(alpha,beta) at many points, for every
// degree, in either grouping of recurrence.h: the closed forms of degree 0
// and 1, the many-point recurrence beyond, on the widest instruction-set
// path. Grouping::array gives the bits of jac_jacobi_array and
// jac_djacobi_array, Grouping::scalar those of jac_jacobi and jac_djacobi
// point by point.
#ifndef VELQUAD_JACOBI_POINTS_H
#define VELQUAD_JACOBI_POINTS_H

#include <cstddef>

#include "recurrence.h"

namespace velquad {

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

}  // namespace velquad

#endif
