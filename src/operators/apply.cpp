// Quadrature sums and matrix-vector products over nodal values. Every sum
// starts from 0 and adds in increasing index, so results do not depend on
// the compiler's choices.
#include "velquad.h"

#include <cstddef>

#include "../strict_fp.h"

namespace {

double dot(std::size_t m, const double* f, const double* v) {
  double sum = 0.0;
  for (std::size_t k = 0; k < m; ++k) sum += f[k] * v[k];
  return sum;
}

// Rows of length Q, one result per row. Each row's sum is a chain of
// dependent additions; four rows at a time run four independent chains,
// each still adding in increasing index from 0.
void rows_times(std::size_t rows, std::size_t Q, const double* M, const double* f, double* out) {
  std::size_t i = 0;
  for (; i + 4 <= rows; i += 4) {
    const double* m0 = M + i * Q;
    const double* m1 = m0 + Q;
    const double* m2 = m1 + Q;
    const double* m3 = m2 + Q;
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    for (std::size_t k = 0; k < Q; ++k) {
      const double fk = f[k];
      s0 += fk * m0[k];
      s1 += fk * m1[k];
      s2 += fk * m2[k];
      s3 += fk * m3[k];
    }
    out[i] = s0;
    out[i + 1] = s1;
    out[i + 2] = s2;
    out[i + 3] = s3;
  }
  for (; i < rows; ++i) out[i] = dot(Q, f, M + i * Q);
}

std::size_t count(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

}  // namespace

extern "C" {

double jac_integrate(int Q, const double* f, const double* w) { return dot(count(Q), f, w); }

int jac_differentiate(int Q, const double* f, const double* D, double* df) {
  rows_times(count(Q), count(Q), D, f, df);
  return JAC_SUCCESS;
}

int jac_interpolate(int Q, int np, const double* I, const double* f, double* fi) {
  if (Q < 0) return JAC_SUCCESS;
  rows_times(count(np), count(Q), I, f, fi);
  return JAC_SUCCESS;
}

}  // extern "C"
