/* velquad in one program with the GNU Scientific Library, built by
 * tools/check-install.sh in three ways:
 *   -DWITH_GSL        includes GSL's headers beside velquad.h and links GSL;
 *                     GSL's gsl_sf_fact takes an unsigned int and must give
 *                     GSL's answers, velquad's rules velquad's;
 *   -DWITH_GSL_NAMES  links libvelquad_gsl instead, velquad's double-taking
 *                     functions under the same names;
 *   neither           velquad alone, the reference the other builds' output
 *                     (and runs with GSL preloaded) must match to the bit.
 * Prints the rule's nodes and weights in hexadecimal; exits 1 on a wrong
 * answer. At alpha = 200 the weights' gamma values overflow: a call that
 * landed in GSL's gamma would stop the program in GSL's error handler. */
#include <math.h>
#include <stdio.h>
#include <velquad.h>
#if defined(WITH_GSL)
#include <gsl/gsl_pow_int.h>
#include <gsl/gsl_sf_gamma.h>
#elif defined(WITH_GSL_NAMES)
#include <velquad_gsl.h>
#endif

static int failures = 0;

static void expect(int ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "beside_gsl: %s\n", what);
    ++failures;
  }
}

int main(void) {
#if defined(WITH_GSL)
  unsigned five = 5;
  expect(gsl_sf_fact(five) == 120.0, "GSL's gsl_sf_fact(5) is not 120");
  expect(gsl_sf_fact(0) == 1.0, "GSL's gsl_sf_fact(0) is not 1");
  expect(gsl_sf_gamma(5.0) == 24.0, "GSL's gsl_sf_gamma(5) is not 24");
  expect(gsl_pow_int(2.0, 10) == 1024.0, "GSL's gsl_pow_int(2, 10) is not 1024");
#elif defined(WITH_GSL_NAMES)
  expect(gsl_sf_fact(5.0) == 120.0, "gsl_sf_fact(5) is not 120");
  expect(fabs(gsl_sf_fact(5.5) / tgamma(6.5) - 1.0) < 1e-14, "gsl_sf_fact(5.5) is not Gamma(6.5)");
  expect(isinf(gsl_sf_gamma(200.0)), "gsl_sf_gamma(200) does not overflow to Inf");
  expect(gsl_pow_int(2.0, -3) == 0.125, "gsl_pow_int(2, -3) is not 1/8");
#endif
  enum { Q = 24 };
  const double alpha = 200.0, beta = 0.0;
  double z[Q], w[Q], zr[Q], D[Q * Q];
  expect(jac_zeros_gj(z, Q, alpha, beta) == JAC_SUCCESS, "jac_zeros_gj failed");
  expect(jac_weights_gj(z, w, Q, alpha, beta, NULL) == JAC_SUCCESS, "jac_weights_gj failed");
  /* The weights of P_Q^(200,0) sum to the integral of (1 - x)^200 over
   * [-1, 1], 2^201 / 201; the nodes lie inside (-1, 1), in the order the
   * zero finder meets them. */
  double sum = 0.0;
  for (int i = 0; i < Q; ++i) {
    sum += w[i];
    expect(-1.0 < z[i] && z[i] < 1.0 && w[i] > 0.0, "a node or weight is out of place");
  }
  expect(fabs(sum / (ldexp(1.0, 201) / 201.0) - 1.0) < 1e-12,
         "the weights do not sum to 2^201/201");
  /* Radau's end value takes a factorial. */
  expect(jac_zeros_grjp(zr, Q, alpha, beta) == JAC_SUCCESS, "jac_zeros_grjp failed");
  expect(jac_diffmat_grjp(zr, D, Q, alpha, beta, NULL) == JAC_SUCCESS, "jac_diffmat_grjp failed");
  for (int i = 0; i < Q; ++i) printf("%a %a %a\n", z[i], w[i], D[i * Q + Q - 1]);
  return failures == 0 ? 0 : 1;
}
