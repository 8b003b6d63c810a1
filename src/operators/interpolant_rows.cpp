// Columns go W at a time through vector lanes (one at a time on the
// portable path); the remainder of a row goes through the scalar form of
// the same expression. -tol < d < tol is |d| < tol
// without the absolute value, NaN failing both.
#include "interpolant_rows.h"

#include <cmath>

#include "../simd/dispatch.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

VELQUAD_INLINE double entry(double xi, double num, double zj, double qj) {
  const double d = xi - zj;
  return std::fabs(d) < kCoincidence ? 1.0 : num / (qj * d);
}

struct RowsKernel {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t rows, const double* x, const double* num,
                                 std::size_t cols, const double* z, const double* qprime, double* I,
                                 std::size_t stride) {
    constexpr std::size_t w = sizeof(V) / sizeof(double);
    double ones_lanes[w];
    for (std::size_t l = 0; l < w; ++l) ones_lanes[l] = 1.0;
    V ones;
    load(ones, ones_lanes);
    for (std::size_t i = 0; i < rows; ++i) {
      const double xi = x[i], ni = num[i];
      double* row = I + i * stride;
      std::size_t j = 0;
      for (; j + w <= cols; j += w) {
        V zv, qv;
        load(zv, z + j);
        load(qv, qprime + j);
        const V d = xi - zv;
        const V q = ni / (qv * d);
        const V r = ((d < kCoincidence) & (d > -kCoincidence)) ? ones : q;
        store(row + j, r);
      }
      for (; j < cols; ++j) row[j] = entry(xi, ni, z[j], qprime[j]);
    }
  }
};

struct QuotientsKernel {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t m, const double* z, const double* v, double* D) {
    constexpr std::size_t w = sizeof(V) / sizeof(double);
    for (std::size_t i = 0; i < m; ++i) {
      const double zi = z[i], vi = v[i];
      double* row = D + i * m;
      std::size_t j = 0;
      for (; j + w <= m; j += w) {
        V zv, vv;
        load(zv, z + j);
        load(vv, v + j);
        store(row + j, (vi / vv) / (zi - zv));
      }
      for (; j < m; ++j) row[j] = (vi / v[j]) / (zi - z[j]);
    }
  }
};

}  // namespace

void interpolant_rows(Isa isa, std::size_t rows, const double* x, const double* num,
                      std::size_t cols, const double* z, const double* qprime, double* I,
                      std::size_t stride) {
  dispatch<RowsKernel>(isa, rows, x, num, cols, z, qprime, I, stride);
}

void quotient_rows(Isa isa, std::size_t m, const double* z, const double* v, double* D) {
  dispatch<QuotientsKernel>(isa, m, z, v, D);
}

}  // namespace velquad
