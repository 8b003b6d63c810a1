// The .Call entry points of the package: name and number of arguments, in
// the order of the registration table (src/init.cpp). These two lists are
// the one place that names them; they declare them and build the table.
#ifndef VELQUAD_HOST_ENTRY_POINTS_H
#define VELQUAD_HOST_ENTRY_POINTS_H

#include <R_ext/Visibility.h>
#include <Rinternals.h>

#include "velquad.h"

// The entry points of no family.
#define VELQUAD_ENTRY_POINTS(X)   \
  X(R_jacobi, 4)                  \
  X(R_djacobi, 4)                 \
  X(R_jacobi_zeros, 3)            \
  X(R_weight_mass, 2)             \
  X(R_barycentric_weights, 1)     \
  X(R_barycentric_interpmat, 3)   \
  X(R_barycentric_diffmat, 2)     \
  X(R_barycentric_interpolate, 4) \
  X(R_barycentric_diffmat_k, 3)   \
  X(R_barycentric_intmat, 3)      \
  X(R_jacobi_matrix, 6)           \
  X(R_jacobi_series, 5)           \
  X(R_jacobi_coefficients, 6)

// The entry points of family f, for each family of VELQUAD_FAMILIES
// (include/velquad.h).
#define VELQUAD_FAMILY_ENTRY_POINTS(X, f) \
  X(R_zeros_##f, 3)                       \
  X(R_weights_##f, 3)                     \
  X(R_diffmat_##f, 3)                     \
  X(R_interpmat_##f, 4)                   \
  X(R_lagrange_##f, 5)                    \
  X(R_rule_##f, 4)                        \
  X(R_rule_threads_##f, 4)                \
  X(R_prob_rule_##f, 3)                   \
  X(R_prob_rule_threads_##f, 5)

#define VELQUAD_DECLARE_ENTRY_POINT(name, nargs) attribute_visible SEXP name(VELQUAD_ARGS_##nargs);
#define VELQUAD_ARGS_1 SEXP
#define VELQUAD_ARGS_2 SEXP, SEXP
#define VELQUAD_ARGS_3 SEXP, SEXP, SEXP
#define VELQUAD_ARGS_4 SEXP, SEXP, SEXP, SEXP
#define VELQUAD_ARGS_5 SEXP, SEXP, SEXP, SEXP, SEXP
#define VELQUAD_ARGS_6 SEXP, SEXP, SEXP, SEXP, SEXP, SEXP

#define VELQUAD_DECLARE_FAMILY(f) VELQUAD_FAMILY_ENTRY_POINTS(VELQUAD_DECLARE_ENTRY_POINT, f)

extern "C" {
VELQUAD_ENTRY_POINTS(VELQUAD_DECLARE_ENTRY_POINT)
VELQUAD_FAMILIES(VELQUAD_DECLARE_FAMILY)
}

#endif
