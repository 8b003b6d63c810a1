// The hand-written limit the many-point evaluation is compared with.
#ifndef VELQUAD_BENCH_LIMIT_H
#define VELQUAD_BENCH_LIMIT_H

#include <cstddef>

// P_n^(a,b) at m points by the same recurrence and grouping as the library's
// many-point form, written as plainly as possible. c holds 3(n - 1)
// coefficients, cur and prev m doubles each.
void limit_recurrence(std::size_t m, const double* x, int n, double* out, double alpha, double beta,
                      const double* c, double* cur, double* prev);

// The same, written in blocks of 16 points that run the whole degree loop
// (the compiler keeps a block in registers): the stricter limit. Needs no
// scratch.
void limit_blocked_recurrence(std::size_t m, const double* x, int n, double* out, double alpha,
                              double beta, const double* c);

// The coefficient table c2, c3, c4 per degree step, 3(n - 1) doubles.
void limit_coefficients(int n, double alpha, double beta, double* c);

#endif
