// The mass of the weight on [-1, 1] and the rules with probabilities for
// weights, for the rule objects and the distributions' rules.
#include "frames.h"

using velquad::host::as_integer;
using velquad::host::as_real;
using velquad::host::integer_scalar;
using velquad::host::real_scalar;

// c(mass, log_mass): the mass +Inf where it passes the largest double, its
// logarithm finite.
SEXP R_weight_mass(SEXP alpha, SEXP beta) {
  alpha = as_real(alpha);
  beta = as_real(beta);
  const double a = real_scalar(alpha, "alpha");
  const double b = real_scalar(beta, "beta");
  SEXP result = Rf_protect(Rf_allocVector(REALSXP, 2));
  const int status = jac_weight_mass(a, b, REAL(result), REAL(result) + 1);
  Rf_unprotect(3);
  if (status == JAC_EDOM) Rf_error("'alpha' and 'beta' must be numbers in (-1, 2^52 - 1)");
  return result;
}

namespace {

using ProbRule = int (*)(double*, double*, int, double, double, double*);

// list(nodes, weights, log_mass), the weights probabilities. The R
// function has checked the arguments.
template <ProbRule rule>
SEXP prob_rule_frame(SEXP count, SEXP alpha, SEXP beta) {
  count = as_integer(count);
  alpha = as_real(alpha);
  beta = as_real(beta);
  const int Q = integer_scalar(count, "Q");
  const double a = real_scalar(alpha, "alpha");
  const double b = real_scalar(beta, "beta");
  if (Q < 0) Rf_error("'Q' must be at least 0");
  SEXP result = Rf_protect(Rf_allocVector(VECSXP, 3));
  SEXP nodes = Rf_allocVector(REALSXP, Q);
  SET_VECTOR_ELT(result, 0, nodes);
  SEXP weights = Rf_allocVector(REALSXP, Q);
  SET_VECTOR_ELT(result, 1, weights);
  SEXP log_mass = Rf_allocVector(REALSXP, 1);
  SET_VECTOR_ELT(result, 2, log_mass);
  SEXP names = Rf_protect(Rf_allocVector(STRSXP, 3));
  SET_STRING_ELT(names, 0, Rf_mkChar("nodes"));
  SET_STRING_ELT(names, 1, Rf_mkChar("weights"));
  SET_STRING_ELT(names, 2, Rf_mkChar("log_mass"));
  Rf_setAttrib(result, R_NamesSymbol, names);
  double* z = REAL(nodes);
  double* p = REAL(weights);
  double* l = REAL(log_mass);
  const int status = velquad::host::interruptible([&] { return rule(z, p, Q, a, b, l); });
  Rf_unprotect(5);
  velquad::host::prob_status_error(status, {Q, a, b});
  return result;
}

}  // namespace

#define VELQUAD_PROB_RULE_ENTRY(f)                      \
  SEXP R_prob_rule_##f(SEXP Q, SEXP a, SEXP b) {        \
    return prob_rule_frame<jac_prob_rule_##f>(Q, a, b); \
  }
VELQUAD_FAMILIES(VELQUAD_PROB_RULE_ENTRY)
#undef VELQUAD_PROB_RULE_ENTRY
