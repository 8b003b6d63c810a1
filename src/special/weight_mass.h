// The mass of the Jacobi weight, M = 2^(a+b+1) B(a+1, b+1), the integral of
// (1 - x)^a (1 + x)^b over [-1, 1], with an exponent of its own: the rules'
// weights are M times probabilities, and M leaves the double range long
// before they do.
#ifndef VELQUAD_SPECIAL_WEIGHT_MASS_H
#define VELQUAD_SPECIAL_WEIGHT_MASS_H

#include "../numbers/scaled.h"
#include "../numbers/twofold.h"

namespace velquad {

// M for the exact binary64 parameters, -1 < a, b and a + 1, b + 1 < 2^52:
// to a few ulp while min(a, b) + 1 < 2^20, to about (a + b) 2^-53 relative
// beyond. NaN (with exponent 0) outside those arguments.
Scaled weight_mass(double a, double b);

// ln M from the scaled value: finite wherever M is defined.
double log_of(Scaled v);

}  // namespace velquad

#endif
