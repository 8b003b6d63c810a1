// The quotient of two gamma values without forming either, for the weight
// constants and end values whose gamma factors overflow long before their
// ratio does.
#ifndef VELQUAD_SPECIAL_GAMMA_RATIO_H
#define VELQUAD_SPECIAL_GAMMA_RATIO_H

#include <initializer_list>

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

// Γ(z + d) / Γ(z) for whole z >= 1 and z + d > 0, with d kept exact
// (forming z + d first would cost ln(z) ulp of it): a short product where
// 2d is whole, else the Stirling series of the quotient; ±inf/0 where it
// leaves the double range.
double gamma_shift_ratio(double z, double d);

// The same with an exponent of its own, for the constants of rules at large
// degrees and parameters whose factors Γ(n + a + b + 1) / Γ(n + 1) leave
// the range where their quotients do not: from the quotient's logarithm to
// twice the precision, within about an ulp for z + d > 0, z below 2^52
// (from log-gamma beyond).
Scaled gamma_shift_ratio_scaled(double z, double d);

// start + ln Γ(up_1) + ln Γ(up_2) + ... - ln Γ(down_1) - ln Γ(down_2) - ...,
// from log-gamma and summed left to right: the one fall-back for quotients
// far outside the range of the forms above, where its error is of no
// consequence.
double log_gamma_sum(double start, std::initializer_list<double> up,
                     std::initializer_list<double> down = {});

}  // namespace velquad

#endif
