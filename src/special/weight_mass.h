// The mass of the Jacobi weight, M = 2^(a+b+1) B(a+1, b+1), the integral of
// (1 - x)^a (1 + x)^b over [-1, 1], with an exponent of its own: the rules'
// weights are M times probabilities, and M leaves the double range long
// before they do.
#ifndef VELQUAD_SPECIAL_WEIGHT_MASS_H
#define VELQUAD_SPECIAL_WEIGHT_MASS_H

#include "../numbers/scaled.h"
#include "../numbers/twofold.h"

namespace velquad {

// M = m 2^e with m to twice the precision (m within a factor sqrt(2) of
// 1), for the exact binary64 parameters, -1 < a, b and a + 1, b + 1 <
// 2^52: within about 1e-22 relative up to 1e8, (a + b) 2^-106 beyond; into
// log (if not null) ln M to twice the precision. NaN (with exponent 0)
// outside those arguments.
struct ScaledTwofold {
  Twofold m;
  std::int64_t e;
};
ScaledTwofold weight_mass_twofold(double a, double b, Twofold* log = nullptr);

// M rounded once to the mantissa of a double: the nearest double to the
// mass where it is normal; into log_mass (if not null) the double nearest
// ln M, finite wherever M is defined.
Scaled weight_mass(double a, double b, double* log_mass = nullptr);

}  // namespace velquad

#endif
