// Columns go W at a time through vector lanes; the remainder of a row goes
// through the scalar form of the same expression. -tol < d < tol is |d| < tol
// without the absolute value, NaN failing both.
#include "interpolant_rows.h"

#include <cmath>

#include "../jacobi/simd.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

VELQUAD_INLINE double entry(double xi, double num, double zj, double qj) {
  const double d = xi - zj;
  return std::fabs(d) < kCoincidence ? 1.0 : num / (qj * d);
}

template <class V>
VELQUAD_INLINE void rows_vec(std::size_t rows, const double* x, const double* num, std::size_t cols,
                             const double* z, const double* qprime, double* I, std::size_t stride) {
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

template <class V>
VELQUAD_INLINE void quotients_vec(std::size_t m, const double* z, const double* v, double* D) {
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

void quotients_portable(std::size_t m, const double* z, const double* v, double* D) {
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < m; ++j) D[i * m + j] = (v[i] / v[j]) / (z[i] - z[j]);
}

void rows_portable(std::size_t rows, const double* x, const double* num, std::size_t cols,
                   const double* z, const double* qprime, double* I, std::size_t stride) {
  for (std::size_t i = 0; i < rows; ++i)
    for (std::size_t j = 0; j < cols; ++j) I[i * stride + j] = entry(x[i], num[i], z[j], qprime[j]);
}

#if defined(VELQUAD_X86_PATHS)
void rows_sse2(std::size_t rows, const double* x, const double* num, std::size_t cols,
               const double* z, const double* qprime, double* I, std::size_t stride) {
  rows_vec<Vec2>(rows, x, num, cols, z, qprime, I, stride);
}
__attribute__((target("avx2"))) void rows_avx2(std::size_t rows, const double* x, const double* num,
                                               std::size_t cols, const double* z,
                                               const double* qprime, double* I,
                                               std::size_t stride) {
  rows_vec<Vec4>(rows, x, num, cols, z, qprime, I, stride);
}
__attribute__((target("avx512f"))) void rows_avx512(std::size_t rows, const double* x,
                                                    const double* num, std::size_t cols,
                                                    const double* z, const double* qprime,
                                                    double* I, std::size_t stride) {
  rows_vec<Vec8>(rows, x, num, cols, z, qprime, I, stride);
}
void quotients_sse2(std::size_t m, const double* z, const double* v, double* D) {
  quotients_vec<Vec2>(m, z, v, D);
}
__attribute__((target("avx2"))) void quotients_avx2(std::size_t m, const double* z, const double* v,
                                                    double* D) {
  quotients_vec<Vec4>(m, z, v, D);
}
__attribute__((target("avx512f"))) void quotients_avx512(std::size_t m, const double* z,
                                                         const double* v, double* D) {
  quotients_vec<Vec8>(m, z, v, D);
}
#endif

}  // namespace

void interpolant_rows(Isa isa, std::size_t rows, const double* x, const double* num,
                      std::size_t cols, const double* z, const double* qprime, double* I,
                      std::size_t stride) {
  switch (isa) {
#if defined(VELQUAD_X86_PATHS)
    case Isa::sse2:
      return rows_sse2(rows, x, num, cols, z, qprime, I, stride);
    case Isa::avx2:
      return rows_avx2(rows, x, num, cols, z, qprime, I, stride);
    case Isa::avx512:
      return rows_avx512(rows, x, num, cols, z, qprime, I, stride);
#endif
    default:
      return rows_portable(rows, x, num, cols, z, qprime, I, stride);
  }
}

}  // namespace velquad

namespace velquad {

void quotient_rows(Isa isa, std::size_t m, const double* z, const double* v, double* D) {
  switch (isa) {
#if defined(VELQUAD_X86_PATHS)
    case Isa::sse2:
      return quotients_sse2(m, z, v, D);
    case Isa::avx2:
      return quotients_avx2(m, z, v, D);
    case Isa::avx512:
      return quotients_avx512(m, z, v, D);
#endif
    default:
      return quotients_portable(m, z, v, D);
  }
}

}  // namespace velquad
