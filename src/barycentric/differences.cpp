// Each difference is formed exactly, as a rounded double and its rounding
// error (Knuth's two-sum), and the product is kept to twice the precision
// (Dekker's product): the few units in the last place that Q rounded
// factors and Q rounded products would lose stay in its low part, and the
// product is rounded once at the end, as accurate as one rounding whatever
// Q. Its high part stays between 2^-400 and 2^400 so that no step leaves the
// normal range (Dekker's split needs it below 2^995); a factor outside those
// bounds is brought to mantissa and exponent first, and each rescaling is by
// a power of two, exact for both parts alike.
//
// The products at every node run kBlock nodes side by side, lane by lane
// through the vectors of the path chosen at run time: every lane does the
// operations of the one-node product in the same order, and a step where
// some lane's factor or product leaves the bounds goes lane by lane through
// the one-node step, so that every path gives that product's bits.
#include "differences.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "../numbers/twofold.h"
#include "../simd/dispatch.h"

#include "../strict_fp.h"

namespace velquad {
namespace barycentric {
namespace {

constexpr double kHigh = 0x1p+400;
constexpr double kLow = 0x1p-400;
constexpr std::size_t kBlock = kProductBlock;

bool in_range(double v) {
  const double a = std::fabs(v);
  return a >= kLow && a <= kHigh;
}

// hi + lo unevaluated, lane by lane, for double and the vectors alike.
template <class V>
struct Pair {
  V hi, lo;
};

// p = p * d to twice the precision: Dekker's product of the high parts
// with the cross terms, renormalised (numbers/twofold.h).
template <class V>
VELQUAD_INLINE void multiply_pairs(Pair<V>& p, const Pair<V>& d) {
  mul(p.hi, p.lo, d.hi, d.lo, p.hi, p.lo);
}

// An unevaluated sum v.hi + v.lo times 2^e.
struct Wide {
  Pair<double> v;
  std::int64_t e;
  // Brings v.hi to [0.5, 1), v.lo along by the same power of two.
  void normalise() {
    int k = 0;
    v.hi = std::frexp(v.hi, &k);
    v.lo = std::ldexp(v.lo, -k);
    e += k;
  }
};

// a - b exactly, halves first where a - b may overflow.
Wide exact_difference(double a, double b) {
  Wide d{{0.0, 0.0}, 0};
  if (std::fabs(a) < kWide && std::fabs(b) < kWide) {
    two_sum(a, -b, d.v.hi, d.v.lo);
  } else {
    two_sum(a * 0.5, -(b * 0.5), d.v.hi, d.v.lo);
    d.e = 1;
  }
  return d;
}

// p = p * (a - b). False, with p.v.hi that factor, where the factor is
// zero, infinite or NaN: so is the product, which ends there.
bool multiply(Wide& p, double a, double b) {
  Wide d = exact_difference(a, b);
  if (!in_range(d.v.hi)) {
    if (d.v.hi == 0.0 || !std::isfinite(d.v.hi)) {
      p.v.hi = d.v.hi;
      return false;
    }
    d.normalise();
    p.normalise();
  }
  multiply_pairs(p.v, d.v);
  p.e += d.e;
  if (!in_range(p.v.hi)) p.normalise();
  return true;
}

Scaled result(const Wide& p, bool ended) {
  if (ended) return {p.v.hi, 0};
  return scaled(p.v.hi + p.v.lo, p.e);
}

// The vector of half the lanes of V.
template <class V>
struct Half;
#if defined(VELQUAD_X86_PATHS)
template <>
struct Half<Vec8> {
  typedef Vec4 Type;
};
template <>
struct Half<Vec4> {
  typedef Vec2 Type;
};
template <>
struct Half<Vec2> {
  typedef double Type;
};
#endif

// The smallest and largest magnitudes of the lanes seen, kept lane by lane
// (selects compile to plain vector instructions on every path, where lane
// masks may not). A NaN is not seen, but the vectorised steps meet none:
// their nodes are finite and their products are kept within the bounds.
template <class V>
struct Extremes {
  V least, most;
  VELQUAD_INLINE void clear() {
    broadcast(least, kHigh);
    broadcast(most, kLow);
  }
  VELQUAD_INLINE void see(const V& v) {
    constexpr std::uint64_t kMagnitude = 0x7fffffffffffffffULL;
    typedef std::uint64_t U __attribute__((vector_size(sizeof(V))));
    U u;
    std::memcpy(&u, &v, sizeof u);
    u = u & kMagnitude;
    V m;
    std::memcpy(&m, &u, sizeof m);
    least = m < least ? m : least;
    most = m > most ? m : most;
  }
  // Whether every lane seen is within the bounds: the lanes' extremes
  // folded by halves.
  VELQUAD_INLINE bool within() const {
    typedef typename Half<V>::Type H;
    Extremes<H> half;
    H other;
    std::memcpy(&half.least, &least, sizeof(H));
    std::memcpy(&other, reinterpret_cast<const char*>(&least) + sizeof(H), sizeof(H));
    half.least = other < half.least ? other : half.least;
    std::memcpy(&half.most, &most, sizeof(H));
    std::memcpy(&other, reinterpret_cast<const char*>(&most) + sizeof(H), sizeof(H));
    half.most = other > half.most ? other : half.most;
    return half.within();
  }
};
template <>
VELQUAD_INLINE void Extremes<double>::see(const double& v) {
  const double m = std::fabs(v);
  least = m < least ? m : least;
  most = m > most ? m : most;
}
template <>
VELQUAD_INLINE bool Extremes<double>::within() const {
  return least >= kLow && most <= kHigh;
}

// The products at nodes k0 .. k0 + kBlock - 1, all nodes finite and below
// kWide in magnitude; factors_within says that every factor is known to be
// within the bounds, so that only the products are watched. Lane l holds
// node k0 + l; its exponent changes only in the lane-by-lane steps, so it
// is kept there.
struct BlockProducts {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t k0, bool factors_within, std::size_t Q,
                                 const double* z, Scaled* out) {
    constexpr std::size_t w = width<V>();
    constexpr std::size_t kVecs = kBlock / w;
    V a[kVecs];
    Pair<V> p[kVecs];
    double hi[kBlock], lo[kBlock];
    std::int64_t e[kBlock] = {};
    bool ended[kBlock] = {};
    bool any_ended = false;
    for (std::size_t l = 0; l < kBlock; ++l) hi[l] = 1.0, lo[l] = 0.0;
    const auto to_lanes = [&] {
      VELQUAD_UNROLL for (std::size_t v = 0; v < kVecs; ++v) {
        store(hi + v * w, p[v].hi);
        store(lo + v * w, p[v].lo);
      }
    };
    const auto from_lanes = [&] {
      VELQUAD_UNROLL for (std::size_t v = 0; v < kVecs; ++v) {
        load(p[v].hi, hi + v * w);
        load(p[v].lo, lo + v * w);
      }
    };
    VELQUAD_UNROLL for (std::size_t v = 0; v < kVecs; ++v) load(a[v], z + k0 + v * w);
    from_lanes();
    // Step j of every lane through the one-node step, from the lanes.
    const auto lane_by_lane = [&](std::size_t j) {
      for (std::size_t l = 0; l < kBlock; ++l) {
        if (ended[l] || j == k0 + l) continue;
        Wide s{{hi[l], lo[l]}, e[l]};
        ended[l] = !multiply(s, z[k0 + l], z[j]);
        any_ended = any_ended || ended[l];
        hi[l] = s.v.hi, lo[l] = s.v.lo, e[l] = s.e;
      }
    };
    for (std::size_t j = 0; j < Q; ++j) {
      // The block's own nodes, each skipped in its lane, and every step
      // once a lane has ended (a repeated node), go lane by lane.
      if (any_ended || (j >= k0 && j < k0 + kBlock)) {
        to_lanes();
        lane_by_lane(j);
        from_lanes();
        continue;
      }
      V minus_z;
      broadcast(minus_z, -z[j]);
      Pair<V> d[kVecs];
      Extremes<V> factors;
      factors.clear();
      VELQUAD_UNROLL for (std::size_t v = 0; v < kVecs; ++v) {
        two_sum(a[v], minus_z, d[v].hi, d[v].lo);
        if (!factors_within) factors.see(d[v].hi);
      }
      if (!factors_within && !factors.within()) {
        // A factor outside the bounds: the whole step lane by lane.
        to_lanes();
        lane_by_lane(j);
        from_lanes();
        continue;
      }
      Extremes<V> products;
      products.clear();
      VELQUAD_UNROLL for (std::size_t v = 0; v < kVecs; ++v) {
        multiply_pairs(p[v], d[v]);
        products.see(p[v].hi);
      }
      if (products.within()) continue;
      // Products outside the bounds: brought back in, the rest as they are.
      to_lanes();
      for (std::size_t l = 0; l < kBlock; ++l) {
        Wide s{{hi[l], lo[l]}, e[l]};
        if (!in_range(s.v.hi)) s.normalise();
        hi[l] = s.v.hi, lo[l] = s.v.lo, e[l] = s.e;
      }
      from_lanes();
    }
    to_lanes();
    for (std::size_t l = 0; l < kBlock; ++l) out[l] = result(Wide{{hi[l], lo[l]}, e[l]}, ended[l]);
  }
};

}  // namespace

Scaled difference(double a, double b) {
  const Wide d = exact_difference(a, b);
  return scaled(d.v.hi, d.e);
}

Scaled product_of_differences(double a, std::size_t Q, const double* z, std::size_t skip) {
  Wide p{{1.0, 0.0}, 0};
  for (std::size_t j = 0; j < Q; ++j) {
    if (j == skip) continue;
    if (!multiply(p, a, z[j])) return result(p, true);
  }
  return result(p, false);
}

NodeSurvey survey_nodes(std::size_t Q, const double* z, double* scratch) {
  NodeSurvey survey{true, false};
  for (std::size_t j = 0; j < Q; ++j) survey.plain = survey.plain && std::fabs(z[j]) < kWide;
  if (!survey.plain || Q == 0) return survey;
  // Every difference of two nodes rounds to at least the least gap between
  // neighbours and at most the span: within the bounds when those are.
  std::copy(z, z + Q, scratch);
  std::sort(scratch, scratch + Q);
  bool within = std::fabs(scratch[0]) <= kHigh * 0.5 && std::fabs(scratch[Q - 1]) <= kHigh * 0.5;
  for (std::size_t j = 1; j < Q && within; ++j) within = scratch[j] - scratch[j - 1] >= kLow;
  survey.factors_within = within;
  return survey;
}

void products_at_nodes(Isa isa, const NodeSurvey& survey, std::size_t first, std::size_t count,
                       std::size_t Q, const double* z, Scaled* out) {
  std::size_t k = first;
  if (survey.plain)
    for (; k + kBlock <= first + count; k += kBlock)
      dispatch<BlockProducts>(isa, k, survey.factors_within, Q, z, out + (k - first));
  for (; k < first + count; ++k) out[k - first] = product_of_differences(z[k], Q, z, k);
}

bool distinct_finite(const double* z, std::size_t Q, double* scratch) {
  for (std::size_t j = 0; j < Q; ++j) {
    if (!std::isfinite(z[j])) return false;
    scratch[j] = z[j];
  }
  std::sort(scratch, scratch + Q);
  for (std::size_t j = 1; j < Q; ++j)
    if (scratch[j] == scratch[j - 1]) return false;
  return true;
}

}  // namespace barycentric
}  // namespace velquad
