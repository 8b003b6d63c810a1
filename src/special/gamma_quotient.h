// The constants of the rules and operators in gamma values: the one place
// that chooses between a constant's plain grouping, which keeps its bits,
// and its form in scaled numbers.
#ifndef VELQUAD_SPECIAL_GAMMA_QUOTIENT_H
#define VELQUAD_SPECIAL_GAMMA_QUOTIENT_H

#include <cmath>

#include "gamma.h"
#include "gamma_ratio.h"
#include "../numbers/scaled.h"
#include "velquad.h"

namespace velquad {

// bit_exact() where it and everything it is formed from is finite and
// normal, so that the constant keeps the bits of its plain grouping;
// scaled_form() otherwise. Gamma leaves the double range beyond about
// 171.6, a power of two beyond 1024, while the products and quotients of
// such values need not; and a product of two finite factors can leave the
// range on the way to an ordinary result. bit_exact() returns a Tracked,
// scaled_form() a Scaled built from gamma_ratio_scaled; each is evaluated
// only when chosen.
template <class BitExact, class ScaledForm>
Scaled bit_exact_or_scaled(BitExact bit_exact, ScaledForm scaled_form) {
  const Tracked d = bit_exact();
  if (d.ok) return scaled(d.v);
  return scaled_form();
}

// Gamma(x) / Gamma(y), tracked. Where one of the two values overflows, the
// ratio for x, y > 0 (an overflowing denominator alone would give a false
// 0); elsewhere the quotient of the two values stands.
inline Tracked gamma_quotient(double x, double y) {
  const double gx = velquad::gamma(x);
  const double gy = velquad::gamma(y);
  if ((std::isfinite(gx) && std::isfinite(gy)) || !(x > 0.0 && y > 0.0))
    return tracked(gx) / tracked(gy);
  return tracked(gamma_ratio(x, y));
}

}  // namespace velquad

#endif
