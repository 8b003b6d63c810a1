// The quotient of two gamma values without forming either, for the weight
// constants and end values whose gamma factors overflow long before their
// ratio does.
#ifndef VELQUAD_SPECIAL_GAMMA_RATIO_H
#define VELQUAD_SPECIAL_GAMMA_RATIO_H

#include "../numbers/scaled.h"

namespace velquad {

// Γ(x) / Γ(y) for x, y > 0, accurate to a few ulp also where Γ(x) and Γ(y)
// themselves overflow; returns ±inf/0 only when the ratio itself leaves the
// double range. NaN for a NaN or non-positive argument and for Γ(∞)/Γ(∞).
double gamma_ratio(double x, double y);

// The same ratio with an exponent of its own, so that it never leaves the
// range: for x, y > 0 at most 2^20 whole steps apart (their distance beyond
// the factor 2 and the 32 taken at once), NaN further apart.
Scaled gamma_ratio_scaled(double x, double y);

// B(x, y) = Γ(x)Γ(y)/Γ(x + y) with an exponent of its own, for x, y from
// 2^20 to 2^52, where the ratios above take too many steps: to a few ulp
// where x and y are close, and in general to about |ln(2^(x+y) B(x, y))|
// ulp. NaN outside those arguments.
Scaled beta_scaled(double x, double y);

}  // namespace velquad

#endif
