// Barycentric weights, interpolation and differentiation matrices, and
// interpolation without the matrix. R checks the nodes (distinct, finite)
// and the weights; the lengths that the core relies on are checked here
// too. Each shape serves one entry point, so the entry point is its own
// frame, in the manner of frames.h: arguments converted and protected in
// order, the result allocated, the core run under R's interrupt check.
// Matrices come back transposed, as the other matrices of the package do.
#include "frames.h"

using velquad::host::as_real;
using velquad::host::interruptible;
using velquad::host::scratch;

namespace {
// The core reads Q elements of each; a shorter vector would be read past
// its end.
void check_length(SEXP v, int Q, const char* name) {
  if (Rf_length(v) != Q) Rf_error("`%s` must have the length of `z`.", name);
}
}  // namespace

SEXP R_barycentric_weights(SEXP z) {
  z = as_real(z);
  const int Q = Rf_length(z);
  double* work = scratch(Q, 1);
  SEXP result = Rf_protect(Rf_allocVector(REALSXP, Q));
  const int status =
      interruptible([&] { return jac_barycentric_weights(REAL(z), REAL(result), Q, work); });
  if (status == JAC_EDOM) Rf_error("`z` must be a numeric vector of distinct finite nodes.");
  Rf_unprotect(2);
  return result;
}

// Allocated Q x np: R sees the transpose of the core's np x Q matrix.
SEXP R_barycentric_interpmat(SEXP x, SEXP z, SEXP lambda) {
  x = as_real(x);
  z = as_real(z);
  lambda = as_real(lambda);
  const int np = Rf_length(x), Q = Rf_length(z);
  check_length(lambda, Q, "lambda");
  SEXP result = Rf_protect(Rf_allocMatrix(REALSXP, Q, np));
  interruptible([&] {
    return jac_barycentric_interpmat(REAL(result), REAL(x), np, REAL(z), Q, REAL(lambda));
  });
  Rf_unprotect(4);
  return result;
}

SEXP R_barycentric_diffmat(SEXP z, SEXP lambda) {
  z = as_real(z);
  lambda = as_real(lambda);
  const int Q = Rf_length(z);
  check_length(lambda, Q, "lambda");
  SEXP result = Rf_protect(Rf_allocMatrix(REALSXP, Q, Q));
  interruptible([&] { return jac_barycentric_diffmat(REAL(z), REAL(result), Q, REAL(lambda)); });
  Rf_unprotect(3);
  return result;
}

SEXP R_barycentric_interpolate(SEXP x, SEXP z, SEXP f, SEXP lambda) {
  x = as_real(x);
  z = as_real(z);
  f = as_real(f);
  lambda = as_real(lambda);
  const int np = Rf_length(x), Q = Rf_length(z);
  check_length(f, Q, "f");
  check_length(lambda, Q, "lambda");
  SEXP result = Rf_protect(Rf_allocVector(REALSXP, np));
  interruptible([&] {
    return jac_barycentric_apply(Q, np, REAL(z), REAL(lambda), REAL(f), REAL(x), REAL(result));
  });
  Rf_unprotect(5);
  return result;
}
