// Columns go W at a time through vector lanes (one at a time on the
// portable path); the remainder of a row goes through the same expression
// on single doubles. -tol < d < tol is |d| < tol without the absolute
// value, NaN failing both.
#include "interpolant_rows.h"

#include "../simd/dispatch.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

// out[i*stride + j] = F(a[i], b[i], p[j], q[j]) for i < rows, j < cols: W
// columns at a time through the lanes of V, the rest of a row one at a
// time (W = double), each entry by the same expression, F::entry<W>.
template <class V, class F>
VELQUAD_INLINE void each_entry(std::size_t rows, const double* a, const double* b, std::size_t cols,
                               const double* p, const double* q, double* out, std::size_t stride) {
  constexpr std::size_t w = sizeof(V) / sizeof(double);
  for (std::size_t i = 0; i < rows; ++i) {
    const double ai = a[i], bi = b[i];
    double* row = out + i * stride;
    std::size_t j = 0;
    for (; j + w <= cols; j += w) F::template entry<V>(ai, bi, p + j, q + j, row + j);
    for (; j < cols; ++j) F::template entry<double>(ai, bi, p + j, q + j, row + j);
  }
}

// |d| < kCoincidence ? 1 : num / (qprime * d) with d = x - z, written as
// -tol < d < tol.
struct Interpolant {
  template <class W>
  static VELQUAD_INLINE void entry(double xi, double ni, const double* z, const double* qprime,
                                   double* dst) {
    W zv, qv, one;
    load(zv, z);
    load(qv, qprime);
    broadcast(one, 1.0);
    const W d = xi - zv;
    const W q = ni / (qv * d);
    const W r = ((d < kCoincidence) & (d > -kCoincidence)) ? one : q;
    store(dst, r);
  }
};

// (vi / v) / (zi - z).
struct Quotient {
  template <class W>
  static VELQUAD_INLINE void entry(double zi, double vi, const double* z, const double* v,
                                   double* dst) {
    W zv, vv;
    load(zv, z);
    load(vv, v);
    const W r = (vi / vv) / (zi - zv);
    store(dst, r);
  }
};

struct RowsKernel {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t rows, const double* x, const double* num,
                                 std::size_t cols, const double* z, const double* qprime, double* I,
                                 std::size_t stride) {
    each_entry<V, Interpolant>(rows, x, num, cols, z, qprime, I, stride);
  }
};

struct QuotientsKernel {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t rows, const double* zr, const double* vr,
                                 std::size_t m, const double* z, const double* v, double* D) {
    each_entry<V, Quotient>(rows, zr, vr, m, z, v, D, m);
  }
};

}  // namespace

void interpolant_rows(Isa isa, std::size_t rows, const double* x, const double* num,
                      std::size_t cols, const double* z, const double* qprime, double* I,
                      std::size_t stride) {
  dispatch<RowsKernel>(isa, rows, x, num, cols, z, qprime, I, stride);
}

void quotient_rows(Isa isa, std::size_t rows, const double* zr, const double* vr, std::size_t m,
                   const double* z, const double* v, double* D) {
  dispatch<QuotientsKernel>(isa, rows, zr, vr, m, z, v, D);
}

}  // namespace velquad
