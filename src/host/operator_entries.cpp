// Differentiation matrices, interpolation matrices and Lagrange interpolants.
#include "frames.h"

using velquad::host::diffmat_frame;
using velquad::host::interpmat_frame;
using velquad::host::lagrange_frame;

SEXP R_diffmat_gj(SEXP z, SEXP a, SEXP b) { return diffmat_frame<jac_diffmat_gj>(z, a, b); }
SEXP R_diffmat_glj(SEXP z, SEXP a, SEXP b) { return diffmat_frame<jac_diffmat_glj>(z, a, b); }
SEXP R_diffmat_grjm(SEXP z, SEXP a, SEXP b) { return diffmat_frame<jac_diffmat_grjm>(z, a, b); }
SEXP R_diffmat_grjp(SEXP z, SEXP a, SEXP b) { return diffmat_frame<jac_diffmat_grjp>(z, a, b); }
SEXP R_interpmat_gj(SEXP x, SEXP z, SEXP a, SEXP b) {
  return interpmat_frame<jac_interpmat_gj>(x, z, a, b);
}
SEXP R_interpmat_glj(SEXP x, SEXP z, SEXP a, SEXP b) {
  return interpmat_frame<jac_interpmat_glj>(x, z, a, b);
}
SEXP R_interpmat_grjm(SEXP x, SEXP z, SEXP a, SEXP b) {
  return interpmat_frame<jac_interpmat_grjm>(x, z, a, b);
}
SEXP R_interpmat_grjp(SEXP x, SEXP z, SEXP a, SEXP b) {
  return interpmat_frame<jac_interpmat_grjp>(x, z, a, b);
}
SEXP R_lagrange_gj(SEXP i, SEXP x, SEXP z, SEXP a, SEXP b) {
  return lagrange_frame<jac_lagrange_gj>(i, x, z, a, b);
}
SEXP R_lagrange_glj(SEXP i, SEXP x, SEXP z, SEXP a, SEXP b) {
  return lagrange_frame<jac_lagrange_glj>(i, x, z, a, b);
}
SEXP R_lagrange_grjm(SEXP i, SEXP x, SEXP z, SEXP a, SEXP b) {
  return lagrange_frame<jac_lagrange_grjm>(i, x, z, a, b);
}
SEXP R_lagrange_grjp(SEXP i, SEXP x, SEXP z, SEXP a, SEXP b) {
  return lagrange_frame<jac_lagrange_grjp>(i, x, z, a, b);
}
