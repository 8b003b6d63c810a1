/* The Gauss-Lobatto-Legendre rule (alpha = beta = 0) of Q nodes from C:
 * integrate f(x) = exp(x) over [-1, 1] and differentiate it at the nodes,
 * and print both errors, which fall spectrally with Q. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <velquad.h>

int main(void) {
  const double alpha = 0.0, beta = 0.0;
  const double exact = exp(1.0) - exp(-1.0);
  printf("%3s %12s %12s\n", "Q", "int_err", "diff_err");
  for (int Q = 4; Q <= 16; Q += 4) {
    const size_t q = (size_t)Q;
    double* z = malloc(q * sizeof *z);
    double* w = malloc(q * sizeof *w);
    double* D = malloc(q * q * sizeof *D);
    double* f = malloc(q * sizeof *f);
    double* df = malloc(q * sizeof *df);
    if (!z || !w || !D || !f || !df) return EXIT_FAILURE;

    /* NULL work: the routines take their scratch from the heap. */
    if (jac_zeros_glj(z, Q, alpha, beta) != JAC_SUCCESS ||
        jac_weights_glj(z, w, Q, alpha, beta, NULL) != JAC_SUCCESS ||
        jac_diffmat_glj(z, D, Q, alpha, beta, NULL) != JAC_SUCCESS) {
      fprintf(stderr, "glj rule of %d nodes failed\n", Q);
      return EXIT_FAILURE;
    }
    for (size_t i = 0; i < q; ++i) f[i] = exp(z[i]);
    const double int_err = fabs(jac_integrate(Q, f, w) - exact);
    jac_differentiate(Q, f, D, df);
    double diff_err = 0.0; /* f' = f */
    for (size_t i = 0; i < q; ++i) diff_err = fmax(diff_err, fabs(df[i] - f[i]));
    printf("%3d %12.3e %12.3e\n", Q, int_err, diff_err);

    free(z), free(w), free(D), free(f), free(df);
  }
  return EXIT_SUCCESS;
}
