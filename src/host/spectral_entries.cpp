// Derivative matrices of any order and integration matrices of any nodes
// (one frame of frames.h), every degree of a basis at many points, Jacobi
// series and the coefficients of interpolants. R checks every argument
// (R/spectral.R); the last three shapes serve one entry point each, so each
// is its own frame in the manner of frames.h. The matrices of degrees come
// back as R reads them: the core's (n + 1) x np row-major matrix is R's
// np x (n + 1), one column per degree.
#include <climits>

#include "frames.h"

using velquad::host::as_integer;
using velquad::host::as_real;
using velquad::host::integer_scalar;
using velquad::host::interruptible;
using velquad::host::node_matrix_frame;
using velquad::host::real_scalar;
using velquad::host::scratch;

SEXP R_barycentric_diffmat_k(SEXP z, SEXP lambda, SEXP k) {
  return node_matrix_frame<int, jac_barycentric_diffmat_k, 2>(z, lambda, k, "k");
}

SEXP R_barycentric_intmat(SEXP z, SEXP lambda, SEXP from) {
  return node_matrix_frame<double, jac_barycentric_intmat, 18>(z, lambda, from, "from");
}

namespace {
void refused(int status, const char* what) {
  if (status == JAC_EDOM) Rf_error("%s", what);
}

// The basis of the last three shapes: alpha, beta and normalized converted
// and protected in that order (three protections, the caller's to release).
struct Basis {
  double a, b;
  int normalized;
};
Basis basis_arguments(SEXP alpha, SEXP beta, SEXP normalized) {
  alpha = as_real(alpha);
  beta = as_real(beta);
  normalized = as_integer(normalized);
  return {real_scalar(alpha, "alpha"), real_scalar(beta, "beta"),
          integer_scalar(normalized, "normalized")};
}
}  // namespace

SEXP R_jacobi_matrix(SEXP x, SEXP n, SEXP alpha, SEXP beta, SEXP normalized, SEXP derivative) {
  x = as_real(x);
  n = as_integer(n);
  const Basis p = basis_arguments(alpha, beta, normalized);
  derivative = as_integer(derivative);
  const int np = Rf_length(x);
  const int degree = integer_scalar(n, "n");
  if (degree < 0 || degree == INT_MAX)
    Rf_error("`n` must be a whole number from 0 to %d.", INT_MAX - 1);
  const int d = integer_scalar(derivative, "derivative");
  SEXP result = Rf_protect(Rf_allocMatrix(REALSXP, np, degree + 1));
  const int status = interruptible([&] {
    return jac_jacobi_matrix(np, REAL(x), degree, REAL(result), p.a, p.b, p.normalized, d);
  });
  refused(status,
          "`alpha` and `beta` must be > -1 for the orthonormal polynomials, and "
          "`derivative` 0 or 1.");
  Rf_unprotect(7);
  return result;
}

// coef: one series, or a matrix with one series per column; the result has
// one value per point, or one column per series.
SEXP R_jacobi_series(SEXP x, SEXP coef, SEXP alpha, SEXP beta, SEXP normalized) {
  x = as_real(x);
  SEXP c = as_real(coef);
  const Basis p = basis_arguments(alpha, beta, normalized);
  const int np = Rf_length(x);
  const bool matrix = Rf_isMatrix(coef);
  const int N = matrix ? Rf_nrows(coef) : Rf_length(c);
  const int series = matrix ? Rf_ncols(coef) : 1;
  if (N < 1) Rf_error("`coef` must hold at least one coefficient.");
  SEXP result =
      Rf_protect(matrix ? Rf_allocMatrix(REALSXP, np, series) : Rf_allocVector(REALSXP, np));
  double* work = scratch(N, 3);
  const int status = interruptible([&] {
    for (int s = 0; s < series; ++s) {
      const std::size_t at = static_cast<std::size_t>(s);
      const int st = jac_jacobi_series(np, REAL(x), N, REAL(c) + at * static_cast<std::size_t>(N),
                                       REAL(result) + at * static_cast<std::size_t>(np), p.a, p.b,
                                       p.normalized, work);
      if (st != JAC_SUCCESS) return st;
    }
    return static_cast<int>(JAC_SUCCESS);
  });
  refused(status, "`alpha` and `beta` must be > -1 for the series.");
  Rf_unprotect(6);
  return result;
}

// f: nf vectors of Q values, one after the other (an R matrix with a column
// per function); the result has the shape of f.
SEXP R_jacobi_coefficients(SEXP z, SEXP w, SEXP f, SEXP alpha, SEXP beta, SEXP normalized) {
  z = as_real(z);
  w = as_real(w);
  SEXP values = as_real(f);
  const Basis p = basis_arguments(alpha, beta, normalized);
  const int Q = Rf_length(z);
  const bool matrix = Rf_isMatrix(f);
  if (Q < 1 || Rf_length(w) != Q || Rf_xlength(values) % Q != 0 || (matrix && Rf_nrows(f) != Q))
    Rf_error("`f` must hold one value per node of the rule.");
  const R_xlen_t nf = Rf_xlength(values) / Q;
  if (nf > INT_MAX) Rf_error("`f` has too many columns.");
  SEXP result = Rf_protect(matrix ? Rf_allocMatrix(REALSXP, Q, static_cast<int>(nf))
                                  : Rf_allocVector(REALSXP, Rf_xlength(values)));
  double* work = scratch(Q, static_cast<std::size_t>(Q) + 1);
  const int status = interruptible([&] {
    return jac_jacobi_coefficients(Q, REAL(z), REAL(w), static_cast<int>(nf), REAL(values),
                                   REAL(result), p.a, p.b, p.normalized, work);
  });
  refused(status, "`alpha` and `beta` must be > -1 for the orthonormal polynomials.");
  Rf_unprotect(7);
  return result;
}
