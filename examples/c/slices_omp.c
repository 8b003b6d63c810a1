/* A large Gauss-Legendre rule over all cores with OpenMP: each thread
 * computes its own slice of the rule with jac_rule_gj_part, which holds the
 * same bits as the whole rule whatever the slices; then the rule
 * integrates cos(x) over [-1, 1] (exactly 2 sin 1). The same for the
 * probability rule of Beta(2, 3) with jac_prob_rule_gj_part, whose weights
 * sum to 1: E[X] = 2/5. Usage: slices_omp [Q]. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#ifdef _OPENMP
#include <omp.h>
#endif

#include <velquad.h>

/* This thread's nodes [*first, *last) of Q: [Q t / threads, Q (t + 1) / threads). */
static void my_slice(int Q, int* first, int* last) {
  int threads = 1, t = 0;
#ifdef _OPENMP
  threads = omp_get_num_threads();
  t = omp_get_thread_num();
#endif
  *first = (int)((long long)Q * t / threads);
  *last = (int)((long long)Q * (t + 1) / threads);
}

int main(int argc, char** argv) {
  const int Q = argc > 1 ? atoi(argv[1]) : 10000000;
  if (Q < 1) return EXIT_FAILURE;
  double* z = malloc((size_t)Q * sizeof *z);
  double* w = malloc((size_t)Q * sizeof *w);
  if (!z || !w) return EXIT_FAILURE;
  int failed = 0;
#pragma omp parallel reduction(| : failed)
  {
    int first, last;
    my_slice(Q, &first, &last);
    failed |= jac_rule_gj_part(z + first, w + first, Q, 0.0, 0.0, first, last - first) != 0;
  }
  double sum = 0.0;
  for (int i = 0; i < Q; ++i) sum += w[i] * cos(z[i]);
  printf("Q = %d: integral error %.3e\n", Q, fabs(sum - 2.0 * sin(1.0)));
  /* Beta(2, 3) on [0, 1] is the weight (1 - t)^2 (1 + t)^1 on [-1, 1] over
   * its mass, with x = (1 + t) / 2. */
#pragma omp parallel reduction(| : failed)
  {
    int first, last;
    double log_mass;
    my_slice(Q, &first, &last);
    failed |= jac_prob_rule_gj_part(z + first, w + first, Q, 2.0, 1.0, first, last - first,
                                    &log_mass) != 0;
  }
  double mean = 0.0;
  for (int i = 0; i < Q; ++i) mean += w[i] * (1.0 + z[i]) / 2.0;
  if (failed) {
    fprintf(stderr, "a slice of the rules of %d nodes failed\n", Q);
    return EXIT_FAILURE;
  }
  printf("Q = %d: Beta(2, 3) mean error %.3e\n", Q, fabs(mean - 0.4));
  free(z);
  free(w);
  return EXIT_SUCCESS;
}
