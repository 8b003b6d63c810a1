/* A large Gauss-Legendre rule over all cores with OpenMP: each thread
 * computes its own slice of the rule with jac_rule_gj_part, which holds the
 * same bits as the whole rule whatever the slices; then the rule
 * integrates cos(x) over [-1, 1] (exactly 2 sin 1). Usage: slices_omp [Q]. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#ifdef _OPENMP
#include <omp.h>
#endif

#include <velquad.h>

int main(int argc, char** argv) {
  const int Q = argc > 1 ? atoi(argv[1]) : 10000000;
  if (Q < 1) return EXIT_FAILURE;
  double* z = malloc((size_t)Q * sizeof *z);
  double* w = malloc((size_t)Q * sizeof *w);
  if (!z || !w) return EXIT_FAILURE;
  int failed = 0;
#pragma omp parallel reduction(| : failed)
  {
    int threads = 1, t = 0;
#ifdef _OPENMP
    threads = omp_get_num_threads();
    t = omp_get_thread_num();
#endif
    /* Thread t takes nodes [Q t / threads, Q (t + 1) / threads). */
    const int first = (int)((long long)Q * t / threads);
    const int last = (int)((long long)Q * (t + 1) / threads);
    failed |= jac_rule_gj_part(z + first, w + first, Q, 0.0, 0.0, first, last - first) != 0;
  }
  if (failed) {
    fprintf(stderr, "a slice of the rule of %d nodes failed\n", Q);
    return EXIT_FAILURE;
  }
  double sum = 0.0;
  for (int i = 0; i < Q; ++i) sum += w[i] * cos(z[i]);
  printf("Q = %d: integral error %.3e\n", Q, fabs(sum - 2.0 * sin(1.0)));
  free(z);
  free(w);
  return EXIT_SUCCESS;
}
