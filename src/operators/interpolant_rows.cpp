// Columns go W at a time through vector lanes (one at a time on the
// portable path); the remainder of a row goes through the same expression
// on single doubles. -tol < d < tol is |d| < tol without the absolute
// value, NaN failing both.
#include "interpolant_rows.h"

#include "../simd/dispatch.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

// out[i*stride + j] for i < rows, j < cols: W columns at a time through the
// lanes of V, the rest of a row one at a time (W = double), each entry by
// the same expression. Entry::row(i) holds what a row shares;
// its at<W>(j, dst) writes the entries from column j on.
template <class V, class Entry>
VELQUAD_INLINE void each_entry(const Entry& e, std::size_t rows, std::size_t cols, double* out,
                               std::size_t stride) {
  constexpr std::size_t w = sizeof(V) / sizeof(double);
  for (std::size_t i = 0; i < rows; ++i) {
    const typename Entry::Row r = e.row(i);
    double* dst = out + i * stride;
    std::size_t j = 0;
    for (; j + w <= cols; j += w) r.template at<V>(j, dst + j);
    for (; j < cols; ++j) r.template at<double>(j, dst + j);
  }
}

// |d| < kCoincidence ? 1 : num / (qprime * d), written -tol < d < tol.
struct Interpolant {
  const double *x, *num, *z, *qprime;
  struct Row {
    double xi, ni;
    const double *z, *qprime;
    template <class W>
    VELQUAD_INLINE void at(std::size_t j, double* dst) const {
      W zv, qv, one;
      load(zv, z + j);
      load(qv, qprime + j);
      broadcast(one, 1.0);
      const W d = xi - zv;
      const W q = ni / (qv * d);
      const W r = ((d < kCoincidence) & (d > -kCoincidence)) ? one : q;
      store(dst, r);
    }
  };
  Row row(std::size_t i) const { return {x[i], num[i], z, qprime}; }
};

// (vr / v) / (zr - z).
struct Quotient {
  const double *zr, *vr, *z, *v;
  struct Row {
    double zi, vi;
    const double *z, *v;
    template <class W>
    VELQUAD_INLINE void at(std::size_t j, double* dst) const {
      W zv, vv;
      load(zv, z + j);
      load(vv, v + j);
      const W q = (vi / vv) / (zi - zv);
      store(dst, q);
    }
  };
  Row row(std::size_t i) const { return {zr[i], vr[i], z, v}; }
};

struct RowsKernel {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t rows, const double* x, const double* num,
                                 std::size_t cols, const double* z, const double* qprime, double* I,
                                 std::size_t stride) {
    each_entry<V>(Interpolant{x, num, z, qprime}, rows, cols, I, stride);
  }
};

struct QuotientsKernel {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t rows, const double* zr, const double* vr,
                                 std::size_t m, const double* z, const double* v, double* D) {
    each_entry<V>(Quotient{zr, vr, z, v}, rows, m, D, m);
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
