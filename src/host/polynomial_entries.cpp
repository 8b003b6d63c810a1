// Jacobi polynomial values and derivatives at a vector of points.
#include "frames.h"

using velquad::host::polynomial_frame;

SEXP R_jacobi(SEXP x, SEXP n, SEXP a, SEXP b) {
  return polynomial_frame<jac_jacobi_array>(x, n, a, b);
}
SEXP R_djacobi(SEXP x, SEXP n, SEXP a, SEXP b) {
  return polynomial_frame<jac_djacobi_array>(x, n, a, b);
}
