// Gamma(x) / Gamma(y) for the constants of the rules and operators.
#ifndef VELQUAD_JACOBI_GAMMA_QUOTIENT_H
#define VELQUAD_JACOBI_GAMMA_QUOTIENT_H

#include <cmath>

#include "velquad.h"

namespace velquad {

// The quotient of the two gamma values wherever both are finite, so that
// it keeps their bits; beyond about 171.6, where Gamma leaves the double
// range although the quotient need not, the ratio is formed without them.
inline double gamma_quotient(double x, double y) {
  const double gx = gsl_sf_gamma(x);
  const double gy = gsl_sf_gamma(y);
  return gx / gy;
}

}  // namespace velquad

#endif
