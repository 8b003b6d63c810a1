// The constants of the rules and operators in gamma values: the one place
// that chooses between a constant's documented grouping and its form
// through gamma_ratio.
#ifndef VELQUAD_JACOBI_GAMMA_QUOTIENT_H
#define VELQUAD_JACOBI_GAMMA_QUOTIENT_H

#include <cmath>
#include <initializer_list>

#include "gamma_ratio.h"
#include "velquad.h"

namespace velquad {

// documented() where every gamma value it is formed from is finite, so
// that the constant keeps the bits of its documented grouping; ratio_form()
// otherwise. Beyond about 171.6 Gamma leaves the double range while the
// quotients of such values, which the ratio form builds from gamma_ratio,
// need not. Each form is evaluated only when chosen.
template <class Documented, class RatioForm>
double documented_or_ratio(std::initializer_list<double> gammas, Documented documented,
                           RatioForm ratio_form) {
  for (double g : gammas)
    if (!std::isfinite(g)) return ratio_form();
  return documented();
}

// Gamma(x) / Gamma(y). The ratio form exists for x, y > 0 only; elsewhere
// the quotient of the two values stands. (An overflowing denominator alone
// would give a false 0.)
inline double gamma_quotient(double x, double y) {
  const double gx = gsl_sf_gamma(x);
  const double gy = gsl_sf_gamma(y);
  const auto quotient = [&] { return gx / gy; };
  return documented_or_ratio({gx, gy}, quotient,
                             [&] { return x > 0.0 && y > 0.0 ? gamma_ratio(x, y) : quotient(); });
}

}  // namespace velquad

#endif
