// The .Call entry points of the package: name and number of arguments, in
// the order of the registration table. This list is the one place that
// names them; it declares them and builds the table.
#ifndef VELQUAD_HOST_ENTRY_POINTS_H
#define VELQUAD_HOST_ENTRY_POINTS_H

#include <R_ext/Visibility.h>
#include <Rinternals.h>

#define VELQUAD_ENTRY_POINTS(X) \
  X(R_jacobi, 4)                \
  X(R_djacobi, 4)               \
  X(R_jacobi_zeros, 3)          \
  X(R_zeros_gj, 3)              \
  X(R_zeros_glj, 3)             \
  X(R_zeros_grjm, 3)            \
  X(R_zeros_grjp, 3)            \
  X(R_weights_gj, 3)            \
  X(R_weights_glj, 3)           \
  X(R_weights_grjm, 3)          \
  X(R_weights_grjp, 3)          \
  X(R_diffmat_gj, 3)            \
  X(R_diffmat_glj, 3)           \
  X(R_diffmat_grjm, 3)          \
  X(R_diffmat_grjp, 3)          \
  X(R_interpmat_gj, 4)          \
  X(R_interpmat_glj, 4)         \
  X(R_interpmat_grjm, 4)        \
  X(R_interpmat_grjp, 4)        \
  X(R_lagrange_gj, 5)           \
  X(R_lagrange_glj, 5)          \
  X(R_lagrange_grjm, 5)         \
  X(R_lagrange_grjp, 5)         \
  X(R_rule_gj, 4)               \
  X(R_rule_glj, 4)              \
  X(R_rule_grjm, 4)             \
  X(R_rule_grjp, 4)             \
  X(R_weight_mass, 2)           \
  X(R_prob_rule_gj, 3)          \
  X(R_prob_rule_glj, 3)         \
  X(R_prob_rule_grjm, 3)        \
  X(R_prob_rule_grjp, 3)        \
  X(R_barycentric_weights, 1)   \
  X(R_barycentric_interpmat, 3) \
  X(R_barycentric_diffmat, 2)   \
  X(R_barycentric_interpolate, 4)

#define VELQUAD_DECLARE_ENTRY_POINT(name, nargs) attribute_visible SEXP name(VELQUAD_ARGS_##nargs);
#define VELQUAD_ARGS_1 SEXP
#define VELQUAD_ARGS_2 SEXP, SEXP
#define VELQUAD_ARGS_3 SEXP, SEXP, SEXP
#define VELQUAD_ARGS_4 SEXP, SEXP, SEXP, SEXP
#define VELQUAD_ARGS_5 SEXP, SEXP, SEXP, SEXP, SEXP

extern "C" {
VELQUAD_ENTRY_POINTS(VELQUAD_DECLARE_ENTRY_POINT)
}

#endif
