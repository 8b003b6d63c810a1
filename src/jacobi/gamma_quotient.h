// Gamma(x) / Gamma(y) for the constants of the rules and operators.
#ifndef VELQUAD_JACOBI_GAMMA_QUOTIENT_H
#define VELQUAD_JACOBI_GAMMA_QUOTIENT_H

#include <cmath>

#include "gamma_ratio.h"
#include "velquad.h"

namespace velquad {

// The quotient of the two gamma values wherever both are finite, so that it
// keeps their bits. Beyond about 171.6 Gamma leaves the double range while
// the quotient of two such values need not; there the ratio is formed
// without them. (An overflowing denominator alone would give a false 0.)
inline double gamma_quotient(double x, double y) {
  const double gx = gsl_sf_gamma(x);
  const double gy = gsl_sf_gamma(y);
  if ((std::isfinite(gx) && std::isfinite(gy)) || !(x > 0.0 && y > 0.0)) return gx / gy;
  return gamma_ratio(x, y);
}

}  // namespace velquad

#endif
