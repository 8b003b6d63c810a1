/* velquad's special functions under the names of the GNU Scientific
 * Library, for programs written against those names without GSL:
 *   gsl_sf_gamma(x) = Gamma(x), R's gamma function (libRmath's gammafn);
 *   gsl_sf_fact(x)  = Gamma(x + 1), so that gsl_sf_fact(k) = k! for whole
 *                     k >= 0 (a double, where GSL's takes an unsigned int);
 *   gsl_pow_int(x, n) = x^n by repeated squaring (of 1/x for n < 0).
 * Arguments go through IEEE arithmetic unchecked: Gamma's poles and
 * overflow give NaN or Inf, never an error handler. They live in their own
 * library, libvelquad_gsl (pkg-config velquad_gsl, CMake
 * velquad::velquad_gsl or velquad::velquad_gsl_static), which needs
 * neither libvelquad nor GSL. libvelquad itself neither exports nor calls
 * these names, so it links beside GSL; a program that links GSL should not
 * link libvelquad_gsl too, nor include this header beside GSL's. The R
 * package's shared object exports them as well. */
#ifndef VELQUAD_GSL_H
#define VELQUAD_GSL_H

#include "velquad.h"

#ifdef __cplusplus
extern "C" {
#endif

VELQUAD_API double gsl_sf_gamma(double x);
VELQUAD_API double gsl_sf_fact(double x);
VELQUAD_API double gsl_pow_int(double x, int n);

#ifdef __cplusplus
}
#endif

#endif
