// Blocks of points run the whole degree loop with P_k and P_{k-1} in
// registers; the per-degree coefficients are formed once per call, a table
// of kSteps degrees at a time (when the degree needs more, the state of each
// point goes through the work array between tables). A short last block is
// run as single vectors and single points, with the same per-lane code.
#include "recurrence_kernel.h"

#include <algorithm>
#include <cstdint>

#include "recurrence.h"
#include "simd.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

constexpr std::size_t kSteps = 128;  // degrees per coefficient table

// Coefficients of steps k0 .. k0 + count - 1: three (array) or four (scalar)
// per step, each formed exactly as the straightforward loops form them.
// Inlined into each path, so that it is encoded for that path's instruction
// set.
VELQUAD_INLINE void fill_table(Grouping g, std::int64_t k0, std::size_t count, double alpha,
                               double beta, double sq_diff, double* tab) {
  for (std::size_t s = 0; s < count; ++s) {
    const RecurrenceCoefficients c =
        recurrence_step(static_cast<int>(k0 + static_cast<std::int64_t>(s)), alpha, beta, sq_diff);
    if (g == Grouping::array) {
      tab[3 * s] = c.a2 / c.a1;
      tab[3 * s + 1] = c.a3 / c.a1;
      tab[3 * s + 2] = c.a4 / c.a1;
    } else {
      tab[4 * s] = c.a2;
      tab[4 * s + 1] = c.a3;
      tab[4 * s + 2] = c.a4;
      tab[4 * s + 3] = 1.0 / c.a1;
    }
  }
}

// kVecs vectors of V (V is double or a vector of doubles). With first the
// state starts from P_0 = 1 and P_1; otherwise it is read from cur/prev. With
// last P_n goes to out; otherwise the state goes back to cur/prev.
template <class V, int kVecs, Grouping G>
VELQUAD_INLINE void block(const double* x, double* cur_io, double* prev_io, double* out,
                          const double* tab, std::size_t steps, bool first, bool last,
                          double p1_slope, double p1_offset) {
  constexpr std::size_t w = sizeof(V) / sizeof(double);
  double ones[w];
  std::fill(ones, ones + w, 1.0);
  V xv[kVecs], cur[kVecs], prev[kVecs];
  VELQUAD_UNROLL for (int v = 0; v < kVecs; ++v) {
    load(xv[v], x + v * w);
    if (first) {
      load(prev[v], ones);
      cur[v] = (G == Grouping::array ? (p1_slope * xv[v] + p1_offset) * 0.5
                                     : (p1_offset + p1_slope * xv[v]) * 0.5);
    } else {
      load(cur[v], cur_io + v * w);
      load(prev[v], prev_io + v * w);
    }
  }
  for (std::size_t s = 0; s < steps; ++s) {
    if (G == Grouping::array) {
      const double c2 = tab[3 * s], c3 = tab[3 * s + 1], c4 = tab[3 * s + 2];
      VELQUAD_UNROLL for (int v = 0; v < kVecs; ++v) {
        const V next = (c3 * xv[v] + c2) * cur[v] - c4 * prev[v];
        prev[v] = cur[v];
        cur[v] = next;
      }
    } else {
      const double a2 = tab[4 * s], a3 = tab[4 * s + 1], a4 = tab[4 * s + 2], r = tab[4 * s + 3];
      VELQUAD_UNROLL for (int v = 0; v < kVecs; ++v) {
        const V next = ((a2 + a3 * xv[v]) * cur[v] - a4 * prev[v]) * r;
        prev[v] = cur[v];
        cur[v] = next;
      }
    }
  }
  VELQUAD_UNROLL for (int v = 0; v < kVecs; ++v) {
    if (last) {
      store(out + v * w, cur[v]);
    } else {
      store(cur_io + v * w, cur[v]);
      store(prev_io + v * w, prev[v]);
    }
  }
}

template <class V, int kVecs, Grouping G>
VELQUAD_INLINE void run(std::size_t m, const double* x, int n, double* out, double alpha,
                        double beta, double* work) {
  constexpr std::size_t w = sizeof(V) / sizeof(double);
  constexpr std::size_t b = w * kVecs;  // points per full block
  constexpr std::size_t kCoef = G == Grouping::array ? 3 : 4;
  double tab[kCoef * kSteps];
  // The closed form of degree 1, with the grouping of each evaluator.
  const double p1_slope = alpha + beta + 2.0;
  const double p1_offset = alpha - beta;
  const double sq_diff = square_difference(alpha, beta);
  double* cur = work;
  double* prev = work + m;
  const std::int64_t last_k = static_cast<std::int64_t>(n) - 1;  // steps k = 1 .. n - 1
  for (std::int64_t k0 = 1; k0 <= last_k; k0 += static_cast<std::int64_t>(kSteps)) {
    const std::size_t steps = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(kSteps), last_k - k0 + 1));
    fill_table(G, k0, steps, alpha, beta, sq_diff, tab);
    const bool first = k0 == 1;
    const bool last = k0 + static_cast<std::int64_t>(steps) > last_k;
    // Full blocks, then single vectors, then single points: no lane is
    // wasted and nothing outside the arrays is read or written.
    std::size_t j = 0;
    for (; j + b <= m; j += b)
      block<V, kVecs, G>(x + j, cur + j, prev + j, out + j, tab, steps, first, last, p1_slope,
                         p1_offset);
    for (; j + w <= m; j += w)
      block<V, 1, G>(x + j, cur + j, prev + j, out + j, tab, steps, first, last, p1_slope,
                     p1_offset);
    for (; j < m; ++j)
      block<double, 1, G>(x + j, cur + j, prev + j, out + j, tab, steps, first, last, p1_slope,
                          p1_offset);
  }
}

template <class V, int kVecs>
VELQUAD_INLINE void run_grouping(Grouping g, std::size_t m, const double* x, int n, double* out,
                                 double alpha, double beta, double* work) {
  if (g == Grouping::array)
    run<V, kVecs, Grouping::array>(m, x, n, out, alpha, beta, work);
  else
    run<V, kVecs, Grouping::scalar>(m, x, n, out, alpha, beta, work);
}

void points_portable(Grouping g, std::size_t m, const double* x, int n, double* out, double alpha,
                     double beta, double* work) {
  run_grouping<double, 4>(g, m, x, n, out, alpha, beta, work);
}

#if defined(VELQUAD_X86_PATHS)
// SSE2 is part of x86-64; the wider paths are compiled for their own
// instruction sets (never with FMA, which would round a*b+c once).
void points_sse2(Grouping g, std::size_t m, const double* x, int n, double* out, double alpha,
                 double beta, double* work) {
  run_grouping<Vec2, 4>(g, m, x, n, out, alpha, beta, work);
}
__attribute__((target("avx2"))) void points_avx2(Grouping g, std::size_t m, const double* x, int n,
                                                 double* out, double alpha, double beta,
                                                 double* work) {
  run_grouping<Vec4, 4>(g, m, x, n, out, alpha, beta, work);
}
__attribute__((target("avx512f"))) void points_avx512(Grouping g, std::size_t m, const double* x,
                                                      int n, double* out, double alpha, double beta,
                                                      double* work) {
  run_grouping<Vec8, 4>(g, m, x, n, out, alpha, beta, work);
}
#endif

Isa detect() {
#if defined(VELQUAD_X86_PATHS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return Isa::avx512;
  if (__builtin_cpu_supports("avx2")) return Isa::avx2;
  return Isa::sse2;
#else
  return Isa::portable;
#endif
}

}  // namespace

bool isa_available(Isa isa) {
  switch (isa) {
    case Isa::portable:
      return true;
#if defined(VELQUAD_X86_PATHS)
    case Isa::sse2:
      return true;
    case Isa::avx2:
      return best_isa() == Isa::avx2 || best_isa() == Isa::avx512;
    case Isa::avx512:
      return best_isa() == Isa::avx512;
#endif
    default:
      return false;
  }
}

// Asked anew on every call: the processor model is a few loads once
// __builtin_cpu_init has run, and keeping no cached copy leaves the library
// without global state and its archive without a need for the C++ runtime
// (a function-local static would take a guard from it).
Isa best_isa() { return detect(); }

const char* isa_name(Isa isa) {
  switch (isa) {
    case Isa::sse2:
      return "sse2";
    case Isa::avx2:
      return "avx2";
    case Isa::avx512:
      return "avx512";
    default:
      return "portable";
  }
}

void recurrence_points(Isa isa, Grouping g, std::size_t m, const double* x, int n, double* out,
                       double alpha, double beta, double* work) {
  switch (isa) {
#if defined(VELQUAD_X86_PATHS)
    case Isa::sse2:
      return points_sse2(g, m, x, n, out, alpha, beta, work);
    case Isa::avx2:
      return points_avx2(g, m, x, n, out, alpha, beta, work);
    case Isa::avx512:
      return points_avx512(g, m, x, n, out, alpha, beta, work);
#endif
    default:
      return points_portable(g, m, x, n, out, alpha, beta, work);
  }
}

}  // namespace velquad
