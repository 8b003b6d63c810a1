// Differentiation matrices, interpolation matrices and Lagrange interpolants,
// one line each per family of VELQUAD_FAMILIES.
#include "frames.h"

using velquad::host::diffmat_frame;
using velquad::host::interpmat_frame;
using velquad::host::lagrange_frame;

// Pasting f into the core's names picks the routines at compile time: gj gives R_diffmat_gj over
// jac_diffmat_gj. A family must therefore have all three routines with the signatures the frames
// expect, or the build fails.
#define VELQUAD_OPERATOR_ENTRIES(f)                                                              \
  SEXP R_diffmat_##f(SEXP z, SEXP a, SEXP b) { return diffmat_frame<jac_diffmat_##f>(z, a, b); } \
  SEXP R_interpmat_##f(SEXP x, SEXP z, SEXP a, SEXP b) {                                         \
    return interpmat_frame<jac_interpmat_##f>(x, z, a, b);                                       \
  }                                                                                              \
  SEXP R_lagrange_##f(SEXP i, SEXP x, SEXP z, SEXP a, SEXP b) {                                  \
    return lagrange_frame<jac_lagrange_##f>(i, x, z, a, b);                                      \
  }
// The unqualified frame names are looked up where the macro expands, so the using declarations
// must come before this line.
VELQUAD_FAMILIES(VELQUAD_OPERATOR_ENTRIES)
#undef VELQUAD_OPERATOR_ENTRIES
