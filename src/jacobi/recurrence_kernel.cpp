// Blocks of points run the whole degree loop with P_k and P_{k-1} in
// registers; the per-degree coefficients are formed once per call, a table
// of kSteps degrees at a time (when the degree needs more, the state of each
// point goes through the work array between tables). A short last block is
// run as single vectors and single points, with the same per-lane code.
#include "recurrence_kernel.h"

#include <algorithm>
#include <cstdint>

#include "../simd/dispatch.h"
#include "recurrence.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

constexpr std::size_t kSteps = 128;  // degrees per coefficient table

// Steps k0 .. k0 + count - 1 in their stored form. Inlined into each path,
// so that it is encoded for that path's instruction set.
template <Grouping G>
VELQUAD_INLINE void fill_table(const Recurrence<G>& r, std::int64_t k0, std::size_t count,
                               double* tab) {
  for (std::size_t s = 0; s < count; ++s)
    r.step(static_cast<int>(k0 + static_cast<std::int64_t>(s))).store(tab + Step<G>::kStored * s);
}

// kVecs vectors of V (V is double or a vector of doubles). With first the
// state starts from P_0 = 1 and P_1; otherwise it is read from cur/prev. With
// last P_n goes to out; otherwise the state goes back to cur/prev.
template <class V, int kVecs, Grouping G>
VELQUAD_INLINE void block(const double* x, double* cur_io, double* prev_io, double* out,
                          const double* tab, std::size_t steps, bool first, bool last,
                          const DegreeOne& one) {
  constexpr std::size_t w = sizeof(V) / sizeof(double);
  double ones[w];
  std::fill(ones, ones + w, 1.0);
  V xv[kVecs];
  Chain<V> c[kVecs];
  VELQUAD_UNROLL for (int v = 0; v < kVecs; ++v) {
    load(xv[v], x + v * w);
    if (first) {
      load(c[v].prev, ones);
      set_degree_one<G>(one, xv[v], c[v].cur);
    } else {
      load(c[v].cur, cur_io + v * w);
      load(c[v].prev, prev_io + v * w);
    }
  }
  for (std::size_t s = 0; s < steps; ++s) {
    const Step<G> step = Step<G>::load(tab + Step<G>::kStored * s);
    VELQUAD_UNROLL for (int v = 0; v < kVecs; ++v) c[v].advance(step, xv[v]);
  }
  VELQUAD_UNROLL for (int v = 0; v < kVecs; ++v) {
    if (last) {
      store(out + v * w, c[v].cur);
    } else {
      store(cur_io + v * w, c[v].cur);
      store(prev_io + v * w, c[v].prev);
    }
  }
}

template <Grouping G>
struct PointsKernel {
  static constexpr int kVecs = 4;  // vectors per full block

  template <class V>
  static VELQUAD_INLINE void run(std::size_t m, const double* x, int n, double* out, double alpha,
                                 double beta, double* work) {
    constexpr std::size_t w = sizeof(V) / sizeof(double);
    constexpr std::size_t b = w * kVecs;  // points per full block
    double tab[Step<G>::kStored * kSteps];
    const Recurrence<G> r(alpha, beta);
    double* cur = work;
    double* prev = work + m;
    const std::int64_t last_k = static_cast<std::int64_t>(n) - 1;  // steps k = 1 .. n - 1
    for (std::int64_t k0 = 1; k0 <= last_k; k0 += static_cast<std::int64_t>(kSteps)) {
      const std::size_t steps = static_cast<std::size_t>(
          std::min<std::int64_t>(static_cast<std::int64_t>(kSteps), last_k - k0 + 1));
      fill_table(r, k0, steps, tab);
      const bool first = k0 == 1;
      const bool last = k0 + static_cast<std::int64_t>(steps) > last_k;
      // Full blocks, then single vectors, then single points: no lane is
      // wasted and nothing outside the arrays is read or written.
      std::size_t j = 0;
      for (; j + b <= m; j += b)
        block<V, kVecs, G>(x + j, cur + j, prev + j, out + j, tab, steps, first, last, r.one);
      for (; j + w <= m; j += w)
        block<V, 1, G>(x + j, cur + j, prev + j, out + j, tab, steps, first, last, r.one);
      for (; j < m; ++j)
        block<double, 1, G>(x + j, cur + j, prev + j, out + j, tab, steps, first, last, r.one);
    }
  }
};

}  // namespace

void recurrence_points(Isa isa, Grouping g, std::size_t m, const double* x, int n, double* out,
                       double alpha, double beta, double* work) {
  if (g == Grouping::array)
    dispatch<PointsKernel<Grouping::array>>(isa, m, x, n, out, alpha, beta, work);
  else
    dispatch<PointsKernel<Grouping::scalar>>(isa, m, x, n, out, alpha, beta, work);
}

}  // namespace velquad
