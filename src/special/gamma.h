// Gamma, the factorial and integer powers under the library's own names.
// Every call inside the library goes here, never to an exported C name, so
// that another library loaded in the same process (the GNU Scientific
// Library exports gsl_sf_gamma, gsl_sf_fact and gsl_pow_int) cannot take
// these calls over, and so that none of them is exported.
#ifndef VELQUAD_SPECIAL_GAMMA_H
#define VELQUAD_SPECIAL_GAMMA_H

namespace velquad {

// Gamma(x), R's gamma function: the interpreter's in the R module,
// libRmath's gammafn (the same bits wherever finite) in the native library.
double gamma(double x);

// Gamma(x + 1), so that factorial(k) = k! for whole k >= 0.
double factorial(double x);

// x^n by repeated squaring, of 1/x for n < 0.
double pow_int(double x, int n);

}  // namespace velquad

#endif
