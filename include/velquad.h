/* velquad: Jacobi polynomials, Gauss-type quadrature rules and the nodal
 * operators of spectral methods on [-1, 1].
 *
 * P_n^(a,b) is the Jacobi polynomial of degree n, orthogonal on [-1, 1]
 * under the weight (1 - x)^a (1 + x)^b (a, b > -1). Four rule families,
 * named by suffix, share one construction:
 *   gj    Gauss-Jacobi:            the Q zeros of P_Q^(a,b)
 *   glj   Gauss-Lobatto-Jacobi:    -1, the zeros of P_{Q-2}^(a+1,b+1), +1
 *   grjm  Gauss-Radau-Jacobi (-1): -1, the zeros of P_{Q-1}^(a,b+1)
 *   grjp  Gauss-Radau-Jacobi (+1): the zeros of P_{Q-1}^(a+1,b), +1
 *
 * Conventions. Arrays belong to the caller and outputs must not overlap
 * inputs. Matrices are dense and row-major: element (i, j) of a matrix with
 * c columns is at index i*c + j. A work argument is scratch of the stated
 * size, or NULL to let the routine take it from the heap for the duration
 * of the call. No routine keeps state; all may run concurrently on
 * separate arrays. Arguments are not validated: values outside the usual
 * ranges go through IEEE arithmetic. */
#ifndef VELQUAD_H
#define VELQUAD_H

#if defined(_WIN32)
#define VELQUAD_API
#elif defined(__GNUC__)
#define VELQUAD_API __attribute__((visibility("default")))
#else
#define VELQUAD_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses, with the values of the GNU Scientific Library. */
enum {
  JAC_SUCCESS = 0,  /* success */
  JAC_ENOMEM = 8,   /* no work array was given and the heap request failed */
  JAC_EMAXITER = -2 /* the zero finder did not converge on a root */
};

/* Value and error estimate of the status-returning evaluators; err is
 * always 0. */
typedef struct {
  double val;
  double err;
} jac_result;

/* ---- Jacobi polynomials ------------------------------------------------
 * P_n^(a,b)(x) by the three-term recurrence in the degree, started from
 * P_0 = 1 and P_1 = ((a - b) + (a + b + 2) x) / 2. A negative degree has no
 * value: the plain forms give NaN. The _e forms always return 0. */
VELQUAD_API double jac_jacobi(double x, int n, double alpha, double beta);
VELQUAD_API int jac_jacobi_e(double x, int n, double alpha, double beta, jac_result* r);
VELQUAD_API double jac_jacobi_P0(double x, double alpha, double beta);
VELQUAD_API double jac_jacobi_P1(double x, double alpha, double beta);
VELQUAD_API int jac_jacobi_P0_e(double x, double alpha, double beta, jac_result* r);
VELQUAD_API int jac_jacobi_P1_e(double x, double alpha, double beta, jac_result* r);

/* out[j] = P_n^(a,b)(x[j]), j < np. work: 2*np doubles or NULL (used for
 * n >= 2 only). Returns 0, or JAC_ENOMEM with out untouched. The scalar and
 * many-point forms round differently and agree to within rounding. */
VELQUAD_API int jac_jacobi_array(int np, const double* x, int n, double* out, double alpha,
                                 double beta, double* work);

/* First derivatives, from d/dx P_n^(a,b) = ((n + a + b + 1)/2) P_{n-1}^(a+1,b+1). */
VELQUAD_API double jac_djacobi(double x, int n, double alpha, double beta);
VELQUAD_API int jac_djacobi_e(double x, int n, double alpha, double beta, jac_result* r);
VELQUAD_API double jac_djacobi_P0(double x, double alpha, double beta);
VELQUAD_API double jac_djacobi_P1(double x, double alpha, double beta);
VELQUAD_API int jac_djacobi_P0_e(double x, double alpha, double beta, jac_result* r);
VELQUAD_API int jac_djacobi_P1_e(double x, double alpha, double beta, jac_result* r);
/* work: 2*np doubles or NULL (used for n >= 3 only). */
VELQUAD_API int jac_djacobi_array(int np, const double* x, int n, double* out, double alpha,
                                  double beta, double* work);

#ifdef __cplusplus
}
#endif

#endif /* VELQUAD_H */
