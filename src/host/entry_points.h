// The .Call entry points of the package: name and number of arguments, in
// the order of the registration table. This list is the one place that
// names them; it declares them and builds the table.
#ifndef VELQUAD_HOST_ENTRY_POINTS_H
#define VELQUAD_HOST_ENTRY_POINTS_H

#include <R_ext/Visibility.h>
#include <Rinternals.h>

#define VELQUAD_ENTRY_POINTS(X) \
  X(R_jacobi, 4)                \
  X(R_djacobi, 4)

#define VELQUAD_DECLARE_ENTRY_POINT(name, nargs) attribute_visible SEXP name(VELQUAD_ARGS_##nargs);
#define VELQUAD_ARGS_3 SEXP, SEXP, SEXP
#define VELQUAD_ARGS_4 SEXP, SEXP, SEXP, SEXP
#define VELQUAD_ARGS_5 SEXP, SEXP, SEXP, SEXP, SEXP

extern "C" {
VELQUAD_ENTRY_POINTS(VELQUAD_DECLARE_ENTRY_POINT)
}

#endif
