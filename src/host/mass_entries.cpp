// The mass of the weight on [-1, 1], for the rule objects: c(mass, log_mass),
// the mass +Inf where it passes the largest double, its logarithm finite.
#include "frames.h"

SEXP R_weight_mass(SEXP alpha, SEXP beta) {
  using velquad::host::as_real;
  using velquad::host::real_scalar;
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
