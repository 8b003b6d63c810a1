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

#define VELQUAD_ZEROS(f)                                    \
  int jac_zeros_##f(double* z, int Q, double a, double b) { \
    return layout<velquad::by_name::f>(z, Q, a, b);         \
  }
extern "C" {
VELQUAD_FAMILIES(VELQUAD_ZEROS)
}
#undef VELQUAD_ZEROS
