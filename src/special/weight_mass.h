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

// ln(2^(x+y-1) B(x, y)) to twice the precision (within about 2^-88 +
// (x + y) 2^-94 relative, as the mass's logarithm) for x, y >= 1 (and
// x = y = 1/2, ln pi) below 2^52 given as unevaluated sums (NaN beyond),
// so that gamma quotients of large arguments keep every digit:
// 2^(x+y-1) B(x, y) = M with a = x - 1, b = y - 1.
Twofold log_scaled_beta(Twofold x, Twofold y);

// ln(Γ(x) / Γ(y)) to twice the precision (within about 2^-88 + (x + y)
// 2^-94 absolute) for x, y > 0 given as unevaluated sums, x.hi and y.hi
// normal and below 2^52: quotients of gamma values of large arguments
// whose double logarithms would leave eps ln Γ of them.
Twofold log_gamma_quotient(Twofold x, Twofold y);

// e^t = m 2^e, m in [1/2, 1) rounded once, for |t| below 2^40 (NaN beyond);
// v ln 2 to twice the precision, for the powers of two of such logarithms.
Scaled exp_scaled(Twofold t);
Twofold times_ln2(Twofold v);

// x^p y^q 2^e for x, y in (0, 1] given to twice the precision (x.hi, y.hi
// normal), from the logarithms carried to twice the precision, so that a
// product far below the double range brought back by 2^e is rounded once
// (within about an ulp; where it is still below the range, the subnormal
// or 0). NaN for other x, y.
double scaled_power_product(Twofold x, double p, Twofold y, double q, std::int64_t e);

}  // namespace velquad

#endif
