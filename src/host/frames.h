// The frames of the .Call entry points. Every entry point has one of a few
// shapes; each shape is written once here, over the core routine it calls,
// and an entry point is one line that names its frame and its routine.
//
// A frame converts each argument with Rf_coerceVector and protects it at
// once, in the order fixed for its shape, takes sizes and scalars from the
// converted vectors, allocates and protects the result, hands the core the
// data pointers (scratch from R_alloc, reclaimed by R when .Call ends),
// discards the core's status and unprotects what it protected. Argument
// vectors are never written: conversion may hand back the caller's own.
#ifndef VELQUAD_HOST_FRAMES_H
#define VELQUAD_HOST_FRAMES_H

#include <cstddef>

#include "entry_points.h"
#include "velquad.h"

namespace velquad {
namespace host {

inline SEXP as_real(SEXP v) { return Rf_protect(Rf_coerceVector(v, REALSXP)); }
inline SEXP as_integer(SEXP v) { return Rf_protect(Rf_coerceVector(v, INTSXP)); }

// Scalars are the first element of their converted vector; further
// elements are ignored. An empty vector has none to give.
inline double real_scalar(SEXP v, const char* name) {
  if (Rf_length(v) < 1) Rf_error("'%s' must have length >= 1", name);
  return REAL(v)[0];
}
inline int integer_scalar(SEXP v, const char* name) {
  if (Rf_length(v) < 1) Rf_error("'%s' must have length >= 1", name);
  return INTEGER(v)[0];
}

// k doubles of scratch per element; NULL for a length of 0.
inline double* scratch(int length, std::size_t k) {
  return reinterpret_cast<double*>(R_alloc(k * static_cast<std::size_t>(length), sizeof(double)));
}

inline void fill_nan(SEXP v) {
  double* p = REAL(v);
  const R_xlen_t m = Rf_xlength(v);
  for (R_xlen_t t = 0; t < m; ++t) p[t] = R_NaN;
}

// ---- Polynomial values at a vector of points: (x, n, alpha, beta) ----------
using ManyPointFn = int (*)(int, const double*, int, double*, double, double, double*);

template <ManyPointFn evaluate>
SEXP polynomial_frame(SEXP x, SEXP n, SEXP alpha, SEXP beta) {
  x = as_real(x);
  alpha = as_real(alpha);
  beta = as_real(beta);
  n = as_integer(n);
  const int np = Rf_length(x);
  const int degree = integer_scalar(n, "n");
  const double a = real_scalar(alpha, "alpha");
  const double b = real_scalar(beta, "beta");
  SEXP result = Rf_protect(Rf_allocVector(REALSXP, np));
  evaluate(np, REAL(x), degree, REAL(result), a, b, scratch(np, 2));
  Rf_unprotect(5);
  return result;
}

}  // namespace host
}  // namespace velquad

#endif
