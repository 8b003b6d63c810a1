// The special functions under the GNU Scientific Library's names, for
// callers that want them (include/velquad_gsl.h): in the R module, and in
// the native build as the separate library libvelquad_gsl, never in
// libvelquad itself.
#include "velquad_gsl.h"

#include "gamma.h"

extern "C" {

double gsl_sf_gamma(double x) { return velquad::gamma(x); }

double gsl_sf_fact(double x) { return velquad::factorial(x); }

double gsl_pow_int(double x, int n) { return velquad::pow_int(x, n); }

}  // extern "C"
