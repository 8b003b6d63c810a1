// The frames of the .Call entry points. Every entry point has one of a few
// shapes; each shape is written once here, over the core routine it calls,
// and an entry point is one line that names its frame and its routine.
//
// A frame converts each argument with Rf_coerceVector and protects it at
// once, in the order fixed for its shape, takes sizes and scalars from the
// converted vectors, allocates and protects the result, hands the core the
// data pointers (scratch from R_alloc, reclaimed by R when .Call ends) and
// runs the core under R's interrupt check (interrupt.h), turns a status
// that says the results are out of double precision's reach into an error,
// discards the core's other statuses and unprotects what it protected.
// Argument vectors are never written: conversion may hand back the
// caller's own.
#ifndef VELQUAD_HOST_FRAMES_H
#define VELQUAD_HOST_FRAMES_H

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "entry_points.h"
#include "interrupt.h"
#include "velquad.h"

namespace velquad {
namespace host {

inline SEXP as_real(SEXP v) { return Rf_protect(Rf_coerceVector(v, REALSXP)); }
inline SEXP as_integer(SEXP v) { return Rf_protect(Rf_coerceVector(v, INTSXP)); }

// Scalars are the first element of their converted vector; further
// elements are ignored. An empty vector has none to give.
inline double real_scalar(SEXP v, const char* name) {
  if (Rf_length(v) < 1) Rf_error("`%s` must have length >= 1.", name);
  return REAL(v)[0];
}
inline int integer_scalar(SEXP v, const char* name) {
  if (Rf_length(v) < 1) Rf_error("`%s` must have length >= 1.", name);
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
  double* work = scratch(np, 2);
  interruptible([&] { return evaluate(np, REAL(x), degree, REAL(result), a, b, work); });
  Rf_unprotect(5);
  return result;
}

// ---- Nodes of a rule or zeros of a polynomial: (count, alpha, beta) --------
using NodesFn = int (*)(double*, int, double, double);

// The most nodes that the Newton iteration computes: its work grows with the
// square of the count (2^14 nodes take half a minute), and a count near
// INT_MAX would take 16 GB. The R functions refuse more with the same
// message (R/checks.R).
constexpr int kMaxNodes = 16384;

// name: the count's argument, Q or n.
template <NodesFn nodes>
SEXP nodes_frame(SEXP count, SEXP alpha, SEXP beta, const char* name) {
  count = as_integer(count);
  alpha = as_real(alpha);
  beta = as_real(beta);
  const int Q = integer_scalar(count, name);
  if (Q > kMaxNodes) {
    Rf_error(
        "`%s` must be at most %d for the Newton iteration, whose work grows with the square "
        "of the count; quadrature_rule(..., method = \"fast\") computes larger rules.",
        name, kMaxNodes);
  }
  const double a = real_scalar(alpha, "alpha");
  const double b = real_scalar(beta, "beta");
  SEXP result = Rf_protect(Rf_allocVector(REALSXP, Q));
  // A root that does not converge leaves the rest unwritten: NaN, not
  // whatever the allocator left there.
  fill_nan(result);
  interruptible([&] { return nodes(REAL(result), Q, a, b); });
  Rf_unprotect(4);
  return result;
}

// ---- Weights and differentiation matrices at given nodes: (z, alpha, beta) -
// Weights are a vector of Q; a differentiation matrix is Q x Q, filled row
// by row by the core and read column by column by R, which therefore sees
// its transpose: element [r, s] is h_r'(z_s).
using AtNodesFn = int (*)(const double*, double*, int, double, double, double*);

// A result that double precision cannot hold is an error naming the
// parameter that puts it out of reach (the larger one, or both).
inline void out_of_range(int status, const char* results, int Q, double a, double b) {
  if (status != JAC_ERANGE && status != JAC_EDOM) return;
  const bool both = std::fabs(a) == std::fabs(b);
  const bool alpha = std::fabs(a) > std::fabs(b);
  char names[64];
  if (both)
    std::snprintf(names, sizeof names, "`alpha` = %g and `beta` = %g are", a, b);
  else
    std::snprintf(names, sizeof names, "`%s` = %g is", alpha ? "alpha" : "beta", alpha ? a : b);
  if (status == JAC_ERANGE)
    Rf_errorcall(R_NilValue, "%s too large for %d nodes: %s leave the double range.", names, Q,
                 results);
  Rf_errorcall(R_NilValue, "%s too large: %s cannot be formed in double precision.", names,
               results);
}

template <AtNodesFn compute, std::size_t scratch_per_node, bool square>
SEXP at_nodes_frame(SEXP z, SEXP alpha, SEXP beta) {
  alpha = as_real(alpha);
  beta = as_real(beta);
  z = as_real(z);
  const int Q = Rf_length(z);
  const double a = real_scalar(alpha, "alpha");
  const double b = real_scalar(beta, "beta");
  double* work = scratch(Q, scratch_per_node);
  SEXP result = Rf_protect(square ? Rf_allocMatrix(REALSXP, Q, Q) : Rf_allocVector(REALSXP, Q));
  const int status = interruptible([&] { return compute(REAL(z), REAL(result), Q, a, b, work); });
  out_of_range(status, square ? "the entries of the differentiation matrix" : "the weights", Q, a,
               b);
  Rf_unprotect(4);
  return result;
}

template <AtNodesFn weights>
SEXP weights_frame(SEXP z, SEXP alpha, SEXP beta) {
  return at_nodes_frame<weights, 2, false>(z, alpha, beta);
}

template <AtNodesFn diffmat>
SEXP diffmat_frame(SEXP z, SEXP alpha, SEXP beta) {
  return at_nodes_frame<diffmat, 3, true>(z, alpha, beta);
}

// ---- Interpolation matrices: (x, z, alpha, beta) ----------------------------
// Allocated Q x np, so that R sees the transpose of the core's np x Q
// matrix: element [r, s] is h_r(x_s).
using InterpmatFn = int (*)(double*, const double*, int, const double*, int, double, double);

template <InterpmatFn interpmat>
SEXP interpmat_frame(SEXP x, SEXP z, SEXP alpha, SEXP beta) {
  alpha = as_real(alpha);
  beta = as_real(beta);
  z = as_real(z);
  x = as_real(x);
  const int Q = Rf_length(z);
  const int np = Rf_length(x);
  const double a = real_scalar(alpha, "alpha");
  const double b = real_scalar(beta, "beta");
  SEXP result = Rf_protect(Rf_allocMatrix(REALSXP, Q, np));
  interruptible([&] { return interpmat(REAL(result), REAL(x), np, REAL(z), Q, a, b); });
  Rf_unprotect(5);
  return result;
}

// ---- One Lagrange interpolant at a vector of points: (i, x, z, alpha, beta) -
using LagrangeFn = double (*)(int, double, int, const double*, double, double);

template <LagrangeFn lagrange>
SEXP lagrange_frame(SEXP i, SEXP x, SEXP z, SEXP alpha, SEXP beta) {
  x = as_real(x);
  z = as_real(z);
  alpha = as_real(alpha);
  beta = as_real(beta);
  i = as_integer(i);
  const int Q = Rf_length(z);
  const int np = Rf_length(x);
  const int node = integer_scalar(i, "i");
  const double a = real_scalar(alpha, "alpha");
  const double b = real_scalar(beta, "beta");
  // NA is INT_MIN and fails this test too.
  if (node < 1 || node > Q) Rf_error("i should be 1 < i <= Q");
  SEXP result = Rf_protect(Rf_allocVector(REALSXP, np));
  const double* px = REAL(x);
  const double* pz = REAL(z);
  double* out = REAL(result);
  const int every = calls_per_look(Q);
  for (int s = 0; s < np; ++s) {
    if (s % every == every - 1) R_CheckUserInterrupt();
    out[s] = lagrange(node - 1, px[s], Q, pz, a, b);
  }
  Rf_unprotect(6);
  return result;
}

// ---- Barycentric operator matrices with a parameter: (z, lambda, p) ---------
// The Q x Q matrix of an operator of any distinct nodes z and their weights
// lambda with one scalar parameter (an order k, a lower limit), as R sees
// the core's row-major matrix: transposed. R has checked the nodes and the
// parameter; what the core refuses all the same is an error naming them.
template <class P>
using NodeMatrixFn = int (*)(const double*, double*, int, const double*, P, double*);

template <class P, NodeMatrixFn<P> compute, std::size_t scratch_per_node>
SEXP node_matrix_frame(SEXP z, SEXP lambda, SEXP param, const char* name) {
  z = as_real(z);
  lambda = as_real(lambda);
  param = std::is_same<P, int>::value ? as_integer(param) : as_real(param);
  const int Q = Rf_length(z);
  if (Rf_length(lambda) != Q) Rf_error("`lambda` must have the length of `z`.");
  P value;
  if constexpr (std::is_same<P, int>::value)
    value = integer_scalar(param, name);
  else
    value = real_scalar(param, name);
  double* work = scratch(Q + 1, scratch_per_node);
  SEXP result = Rf_protect(Rf_allocMatrix(REALSXP, Q, Q));
  const int status =
      interruptible([&] { return compute(REAL(z), REAL(result), Q, REAL(lambda), value, work); });
  if (status != JAC_SUCCESS)
    Rf_error("`z` must hold distinct finite nodes and `%s` must be valid for them.", name);
  Rf_unprotect(4);
  return result;
}

// ---- A rule at any size: (Q, alpha, beta, with_lambda) ----------------------
// list(nodes, weights) or list(nodes, weights, lambda) from one call of
// jac_rule_barycentric_*, which knows its family's fewest nodes; only
// memory bounds Q. A rule that double precision cannot hold is an error
// naming the arguments.
using RuleFn = int (*)(double*, double*, double*, int, double, double);

// Q, alpha and beta of a rule's entry point, each converted and protected
// (three protections, which the frame releases with its own).
struct RuleArguments {
  int Q;
  double a, b;
};
inline RuleArguments rule_arguments(SEXP count, SEXP alpha, SEXP beta) {
  count = as_integer(count);
  alpha = as_real(alpha);
  beta = as_real(beta);
  const RuleArguments r{integer_scalar(count, "Q"), real_scalar(alpha, "alpha"),
                        real_scalar(beta, "beta")};
  if (r.Q < 1) Rf_error("'Q' must be at least 1");
  return r;
}

// R's allocator, when it cannot give a vector, stops with the size of that
// vector alone; asking the C library for all of them first lets the
// message say what the rule needs.
inline void check_room(int Q, int vectors) {
  const std::size_t bytes =
      static_cast<std::size_t>(vectors) * sizeof(double) * static_cast<std::size_t>(Q);
  void* room = std::malloc(bytes);
  if (room == nullptr)
    Rf_errorcall(R_NilValue,
                 "`Q` = %d nodes need %.3g GB for %d vectors, which could not be allocated.", Q,
                 static_cast<double>(bytes) / 1e9, vectors);
  std::free(room);
}

// The error of a rule's status, after the frame has released what it
// protected. The routines refuse too few nodes for their family and
// parameters out of range alike; the parameters say which it was.
inline void rule_status_error(int status, const RuleArguments& r) {
  if (status == JAC_EDOM && std::isfinite(r.a) && std::isfinite(r.b) && r.a > -1.0 && r.b > -1.0)
    Rf_error("'Q' = %d is too few nodes for this rule", r.Q);
  if (status == JAC_EDOM) Rf_error("'alpha' and 'beta' must be finite numbers > -1");
  if (status == JAC_ENOMEM)
    Rf_error("the scratch of the rule of %d nodes could not be allocated", r.Q);
  if (status != JAC_SUCCESS)
    Rf_error(
        "the rule of %d nodes for alpha = %g, beta = %g cannot be represented in double "
        "precision: a weight leaves the double range or two nodes round to one double",
        r.Q, r.a, r.b);
}

// The same for a rule with probabilities for weights (jac_prob_rule_*),
// refused where the mass is past jac_weight_mass's arguments or, past 1000
// nodes, where the weights are not doubles.
inline void prob_status_error(int status, const RuleArguments& r) {
  if (status == JAC_EDOM) Rf_error("'alpha' and 'beta' must be numbers in (-1, 2^52 - 1)");
  if (status == JAC_ENOMEM)
    Rf_error("the scratch of the rule of %d nodes could not be allocated", r.Q);
  if (status != JAC_SUCCESS)
    Rf_error(
        "the probabilities of the rule of %d nodes for alpha = %g, beta = %g cannot be "
        "computed: past 1000 nodes its weights must be doubles",
        r.Q, r.a, r.b);
}

template <RuleFn rule>
SEXP rule_frame(SEXP count, SEXP alpha, SEXP beta, SEXP with_lambda) {
  const RuleArguments args = rule_arguments(count, alpha, beta);
  with_lambda = as_integer(with_lambda);
  const int Q = args.Q;
  const double a = args.a, b = args.b;
  const bool want = integer_scalar(with_lambda, "lambda") == 1;
  const int vectors = want ? 3 : 2;
  check_room(Q, vectors);
  SEXP result = Rf_protect(Rf_allocVector(VECSXP, vectors));
  SEXP nodes = Rf_allocVector(REALSXP, Q);
  SET_VECTOR_ELT(result, 0, nodes);
  SEXP weights = Rf_allocVector(REALSXP, Q);
  SET_VECTOR_ELT(result, 1, weights);
  double* lambda = nullptr;
  if (want) {
    SEXP l = Rf_allocVector(REALSXP, Q);
    SET_VECTOR_ELT(result, 2, l);
    lambda = REAL(l);
  }
  SEXP names = Rf_protect(Rf_allocVector(STRSXP, vectors));
  SET_STRING_ELT(names, 0, Rf_mkChar("nodes"));
  SET_STRING_ELT(names, 1, Rf_mkChar("weights"));
  if (want) SET_STRING_ELT(names, 2, Rf_mkChar("lambda"));
  Rf_setAttrib(result, R_NamesSymbol, names);
  double* z = REAL(nodes);
  double* w = REAL(weights);
  const int status = interruptible([&] { return rule(z, w, lambda, Q, a, b); });
  Rf_unprotect(6);
  rule_status_error(status, args);
  return result;
}

}  // namespace host
}  // namespace velquad

#endif
