// Built with -O3 -march=native -ffp-contract=off: the compiler vectorises the
// point loop with the widest vectors of this machine and keeps every product
// and sum rounded on its own, as the library does.
#include "limit.h"

// Fills the table both recurrences below read, three entries per step k at c[3(k - 1)], already
// divided by a1 so that the point loops do no division. For alpha = beta = 0 and k = 1, t = 2 and
// a1 = 16 give 0, 1.5 and 0.5, which is P_2 = 1.5 x^2 - 0.5.
void limit_coefficients(int n, double alpha, double beta, double* c) {
  const double sq_diff = alpha * alpha - beta * beta;
  for (int k = 1; k < n; ++k) {
    const double dk = k;
    const double t = 2.0 * dk + alpha + beta;
    const double a1 = 2.0 * (dk + 1.0) * (dk + alpha + beta + 1.0) * t;
    const double a2 = (t + 1.0) * sq_diff;
    const double a3 = (t + 1.0) * t * (t + 2.0);
    const double a4 = 2.0 * (dk + alpha) * (dk + beta) * (t + 2.0);
    c[3 * (k - 1)] = a2 / a1;
    c[3 * (k - 1) + 1] = a3 / a1;
    c[3 * (k - 1) + 2] = a4 / a1;
  }
}

// Needs n >= 1, since cur starts at degree 1, and arrays that do not overlap, as __restrict
// promises.
void limit_recurrence(std::size_t m, const double* __restrict x, int n, double* __restrict out,
                      double alpha, double beta, const double* __restrict c, double* __restrict cur,
                      double* __restrict prev) {
  for (std::size_t j = 0; j < m; ++j) {
    prev[j] = 1.0;
    cur[j] = ((alpha + beta + 2.0) * x[j] + (alpha - beta)) * 0.5;
  }
  // Step k takes cur from degree k to k + 1, so the last one, k = n - 1, leaves degree n.
  for (int k = 1; k < n; ++k) {
    const double c2 = c[3 * (k - 1)], c3 = c[3 * (k - 1) + 1], c4 = c[3 * (k - 1) + 2];
    for (std::size_t j = 0; j < m; ++j) {
      const double next = (c3 * x[j] + c2) * cur[j] - c4 * prev[j];
      // prev must take the old cur before the next line overwrites it.
      prev[j] = cur[j];
      cur[j] = next;
    }
  }
  for (std::size_t j = 0; j < m; ++j) out[j] = cur[j];
}

void limit_blocked_recurrence(std::size_t m, const double* __restrict x, int n,
                              double* __restrict out, double alpha, double beta,
                              const double* __restrict c) {
  constexpr std::size_t b = 16;
  std::size_t j0 = 0;
  // With m = 40, two blocks cover points 0 to 31 and j0 stops at 32.
  for (; j0 + b <= m; j0 += b) {
    double cur[b], prev[b];
    for (std::size_t j = 0; j < b; ++j) {
      prev[j] = 1.0;
      cur[j] = ((alpha + beta + 2.0) * x[j0 + j] + (alpha - beta)) * 0.5;
    }
    for (int k = 1; k < n; ++k) {
      const double c2 = c[3 * (k - 1)], c3 = c[3 * (k - 1) + 1], c4 = c[3 * (k - 1) + 2];
      for (std::size_t j = 0; j < b; ++j) {
        const double next = (c3 * x[j0 + j] + c2) * cur[j] - c4 * prev[j];
        prev[j] = cur[j];
        cur[j] = next;
      }
    }
    for (std::size_t j = 0; j < b; ++j) out[j0 + j] = cur[j];
  }
  // The m % 16 points left over run one by one, with the same grouping of products and sums as in
  // a block.
  for (; j0 < m; ++j0) {
    double cur = ((alpha + beta + 2.0) * x[j0] + (alpha - beta)) * 0.5, prev = 1.0;
    for (int k = 1; k < n; ++k) {
      const double next =
          (c[3 * (k - 1) + 1] * x[j0] + c[3 * (k - 1)]) * cur - c[3 * (k - 1) + 2] * prev;
      prev = cur;
      cur = next;
    }
    out[j0] = cur;
  }
}
