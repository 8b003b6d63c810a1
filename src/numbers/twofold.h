// Numbers held to twice the precision of a double, hi + lo, by the
// error-free transformations of Knuth and Dekker, written without fused
// multiply-add so that they keep their bits whatever the build.
#ifndef VELQUAD_NUMBERS_TWOFOLD_H
#define VELQUAD_NUMBERS_TWOFOLD_H

#include "../simd/vector.h"

#include "../strict_fp.h"

namespace velquad {

// hi + lo unevaluated, |lo| <= ulp(hi) / 2.
struct Twofold {
  double hi, lo;
};

// Each transformation once, for V = double and, lane by lane, for the
// vectors of src/simd/vector.h (the per-node kernels, the barycentric
// products): the same operations in the same order, so every path gives
// the bits of the scalar one. The outputs may be the inputs.

// Knuth's error-free sum: s + e = a + b exactly.
template <class V>
VELQUAD_INLINE void two_sum(const V& a, const V& b, V& s, V& e) {
  const V sum = a + b;
  const V b_part = sum - a;
  const V a_part = sum - b_part;
  e = (a - a_part) + (b - b_part);
  s = sum;
}

// Dekker's error-free sum, for |a| >= |b|.
template <class V>
VELQUAD_INLINE void fast_two_sum(const V& a, const V& b, V& s, V& e) {
  const V sum = a + b;
  e = b - (sum - a);
  s = sum;
}

// Dekker's split of a into 26-bit halves, hi + lo = a exactly (for |a|
// below 2^995).
template <class V>
VELQUAD_INLINE void split(const V& a, V& hi, V& lo) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const V c = kSplitter * a;
  hi = c - (c - a);
  lo = a - hi;
}

// Dekker's product of a and b given their splits: every partial product is
// exact, so p + e is a*b exactly. No fused multiply-add: the library builds
// without contraction.
template <class V>
VELQUAD_INLINE void two_prod_split(const V& a, const V& a_hi, const V& a_lo, const V& b,
                                   const V& b_hi, const V& b_lo, V& p, V& e) {
  const V product = a * b;
  e = (((a_hi * b_hi - product) + a_hi * b_lo) + a_lo * b_hi) + a_lo * b_lo;
  p = product;
}

template <class V>
VELQUAD_INLINE void two_prod(const V& a, const V& b, V& p, V& e) {
  V a_hi, a_lo, b_hi, b_lo;
  split(a, a_hi, a_lo);
  split(b, b_hi, b_lo);
  two_prod_split(a, a_hi, a_lo, b, b_hi, b_lo, p, e);
}

// The product of two unevaluated sums, renormalised, the splits of their
// leading parts given (a loop that meets a value twice splits it once).
template <class V>
VELQUAD_INLINE void mul_split(const V& a_hi, const V& a_lo, const V& a_hi_hi, const V& a_hi_lo,
                              const V& b_hi, const V& b_lo, const V& b_hi_hi, const V& b_hi_lo,
                              V& hi, V& lo) {
  V p, e;
  two_prod_split(a_hi, a_hi_hi, a_hi_lo, b_hi, b_hi_hi, b_hi_lo, p, e);
  const V cross = a_hi * b_lo + a_lo * b_hi;
  fast_two_sum(p, e + cross, hi, lo);
}

// The product of two unevaluated sums, renormalised.
template <class V>
VELQUAD_INLINE void mul(const V& a_hi, const V& a_lo, const V& b_hi, const V& b_lo, V& hi, V& lo) {
  V ah, al, bh, bl;
  split(a_hi, ah, al);
  split(b_hi, bh, bl);
  mul_split(a_hi, a_lo, ah, al, b_hi, b_lo, bh, bl, hi, lo);
}

// The quotient of two unevaluated sums.
template <class V>
VELQUAD_INLINE void div(const V& a_hi, const V& a_lo, const V& b_hi, const V& b_lo, V& hi, V& lo) {
  const V q = a_hi / b_hi;
  V p, e;
  two_prod(q, b_hi, p, e);
  // a_hi - p is exact: the two agree in their leading bits.
  const V rest = (((a_hi - p) - e) + a_lo) - q * b_lo;
  fast_two_sum(q, rest / b_hi, hi, lo);
}

// The sum of two unevaluated sums.
template <class V>
VELQUAD_INLINE void add(const V& a_hi, const V& a_lo, const V& b_hi, const V& b_lo, V& hi, V& lo) {
  V s, e;
  two_sum(a_hi, b_hi, s, e);
  fast_two_sum(s, e + (a_lo + b_lo), hi, lo);
}

// The scalar forms, as one Twofold.
template <void (*Transformation)(const double&, const double&, double&, double&)>
inline Twofold as_twofold(double a, double b) {
  Twofold r;
  Transformation(a, b, r.hi, r.lo);
  return r;
}
inline Twofold two_sum(double a, double b) { return as_twofold<two_sum<double>>(a, b); }
inline Twofold fast_two_sum(double a, double b) { return as_twofold<fast_two_sum<double>>(a, b); }
inline Twofold two_prod(double a, double b) { return as_twofold<two_prod<double>>(a, b); }

inline Twofold mul(Twofold a, Twofold b) {
  Twofold r;
  mul<double>(a.hi, a.lo, b.hi, b.lo, r.hi, r.lo);
  return r;
}

inline Twofold div(Twofold a, Twofold b) {
  Twofold r;
  div<double>(a.hi, a.lo, b.hi, b.lo, r.hi, r.lo);
  return r;
}

inline Twofold add(Twofold a, Twofold b) {
  Twofold r;
  add<double>(a.hi, a.lo, b.hi, b.lo, r.hi, r.lo);
  return r;
}

inline Twofold neg(Twofold a) { return {-a.hi, -a.lo}; }

// a + b and a b for a double b, exact in b.
inline Twofold plus(Twofold a, double b) { return add(a, Twofold{b, 0.0}); }
inline Twofold times(Twofold a, double b) { return mul(a, Twofold{b, 0.0}); }

}  // namespace velquad

#endif
