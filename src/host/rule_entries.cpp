// Zeros, nodes and weights of the quadrature rules.
#include "frames.h"

using velquad::host::nodes_frame;
using velquad::host::rule_frame;
using velquad::host::weights_frame;

SEXP R_jacobi_zeros(SEXP n, SEXP a, SEXP b) { return nodes_frame<jac_jacobi_zeros>(n, a, b, "n"); }
SEXP R_zeros_gj(SEXP Q, SEXP a, SEXP b) { return nodes_frame<jac_zeros_gj>(Q, a, b, "Q"); }
SEXP R_zeros_glj(SEXP Q, SEXP a, SEXP b) { return nodes_frame<jac_zeros_glj>(Q, a, b, "Q"); }
SEXP R_zeros_grjm(SEXP Q, SEXP a, SEXP b) { return nodes_frame<jac_zeros_grjm>(Q, a, b, "Q"); }
SEXP R_zeros_grjp(SEXP Q, SEXP a, SEXP b) { return nodes_frame<jac_zeros_grjp>(Q, a, b, "Q"); }
SEXP R_weights_gj(SEXP z, SEXP a, SEXP b) { return weights_frame<jac_weights_gj>(z, a, b); }
SEXP R_weights_glj(SEXP z, SEXP a, SEXP b) { return weights_frame<jac_weights_glj>(z, a, b); }
SEXP R_weights_grjm(SEXP z, SEXP a, SEXP b) { return weights_frame<jac_weights_grjm>(z, a, b); }
SEXP R_weights_grjp(SEXP z, SEXP a, SEXP b) { return weights_frame<jac_weights_grjp>(z, a, b); }
SEXP R_rule_gj(SEXP Q, SEXP a, SEXP b, SEXP l) {
  return rule_frame<jac_rule_barycentric_gj, 1>(Q, a, b, l);
}
SEXP R_rule_glj(SEXP Q, SEXP a, SEXP b, SEXP l) {
  return rule_frame<jac_rule_barycentric_glj, 2>(Q, a, b, l);
}
SEXP R_rule_grjm(SEXP Q, SEXP a, SEXP b, SEXP l) {
  return rule_frame<jac_rule_barycentric_grjm, 1>(Q, a, b, l);
}
SEXP R_rule_grjp(SEXP Q, SEXP a, SEXP b, SEXP l) {
  return rule_frame<jac_rule_barycentric_grjp, 1>(Q, a, b, l);
}
