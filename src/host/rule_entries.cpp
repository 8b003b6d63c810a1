// Zeros, nodes and weights of the quadrature rules, one line each per family
// of VELQUAD_FAMILIES.
#include "frames.h"

using velquad::host::nodes_frame;
using velquad::host::rule_frame;
using velquad::host::weights_frame;

// The last argument is the name the frame's errors show: a count of 20000 stops with `n`, not `Q`,
// must be at most 16384.
SEXP R_jacobi_zeros(SEXP n, SEXP a, SEXP b) { return nodes_frame<jac_jacobi_zeros>(n, a, b, "n"); }

// Q = 20000 is past the limit of R_zeros_ but not of R_rule_, which has no such cap; l equal to 1
// adds lambda to its list.
#define VELQUAD_NODE_ENTRIES(f)                                                                  \
  SEXP R_zeros_##f(SEXP Q, SEXP a, SEXP b) { return nodes_frame<jac_zeros_##f>(Q, a, b, "Q"); }  \
  SEXP R_weights_##f(SEXP z, SEXP a, SEXP b) { return weights_frame<jac_weights_##f>(z, a, b); } \
  SEXP R_rule_##f(SEXP Q, SEXP a, SEXP b, SEXP l) {                                              \
    return rule_frame<jac_rule_barycentric_##f>(Q, a, b, l);                                     \
  }
VELQUAD_FAMILIES(VELQUAD_NODE_ENTRIES)
#undef VELQUAD_NODE_ENTRIES
