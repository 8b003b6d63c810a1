// Node layouts: the fixed end nodes of each family, and the zeros of its
// polynomial p in the positions between them. The zero finder sees only the
// part of the array it fills, so the end nodes take no part in its
// deflation or its starting values.
#include "velquad.h"

#include "../family.h"

namespace {

template <class F>
int layout(double* z, int Q, double alpha, double beta) {
  if (Q < 1) return JAC_SUCCESS;
  // For glj with Q = 1 both ends are the one element; +1 is written last.
  if (F::fixed_minus) z[0] = -1.0;
  if (F::fixed_plus) z[Q - 1] = 1.0;
  return jac_jacobi_zeros(z + F::first_zero, F::p_degree(Q), F::p_alpha(alpha), F::p_beta(beta));
}

}  // namespace

extern "C" {
int jac_zeros_gj(double* z, int Q, double a, double b) { return layout<velquad::Gj>(z, Q, a, b); }
int jac_zeros_glj(double* z, int Q, double a, double b) { return layout<velquad::Glj>(z, Q, a, b); }
int jac_zeros_grjm(double* z, int Q, double a, double b) {
  return layout<velquad::Grjm>(z, Q, a, b);
}
int jac_zeros_grjp(double* z, int Q, double a, double b) {
  return layout<velquad::Grjp>(z, Q, a, b);
}
}
