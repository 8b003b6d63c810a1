// The gamma function is R's. In the R module it is the interpreter's
// Rf_gammafn; in a build without R (MATHLIB_STANDALONE) it is gammafn from
// R's standalone math library, the same code with the same bits wherever
// the value is finite. This file is the one place that makes that choice.
#include "gamma.h"

#include <Rmath.h>

#include "../strict_fp.h"

namespace velquad {

double gamma(double x) { return gammafn(x); }

double factorial(double x) { return gammafn(x + 1.0); }

}  // namespace velquad
