// Numbers held to twice the precision of a double, hi + lo, by the
// error-free transformations of Knuth and Dekker, written without fused
// multiply-add so that they keep their bits whatever the build.
#ifndef VELQUAD_NUMBERS_TWOFOLD_H
#define VELQUAD_NUMBERS_TWOFOLD_H

#include "../strict_fp.h"

namespace velquad {

// hi + lo unevaluated, |lo| <= ulp(hi) / 2.
struct Twofold {
  double hi, lo;
};

// Knuth's error-free sum.
inline Twofold two_sum(double a, double b) {
  const double s = a + b;
  const double b_part = s - a;
  const double a_part = s - b_part;
  return {s, (a - a_part) + (b - b_part)};
}

// Dekker's error-free sum, for |a| >= |b|.
inline Twofold fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// Dekker's product: split into 26-bit halves, every partial product is
// exact, so p + err is a*b exactly (for |a|, |b| below 2^995). No fused
// multiply-add: the library builds without contraction.
inline Twofold two_prod(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ca = kSplitter * a;
  const double a_hi = ca - (ca - a);
  const double a_lo = a - a_hi;
  const double cb = kSplitter * b;
  const double b_hi = cb - (cb - b);
  const double b_lo = b - b_hi;
  const double p = a * b;
  const double err = (((a_hi * b_hi - p) + a_hi * b_lo) + a_lo * b_hi) + a_lo * b_lo;
  return {p, err};
}

inline Twofold mul(Twofold a, Twofold b) {
  const Twofold p = two_prod(a.hi, b.hi);
  const double cross = a.hi * b.lo + a.lo * b.hi;
  return fast_two_sum(p.hi, p.lo + cross);
}

inline Twofold div(Twofold a, Twofold b) {
  const double q = a.hi / b.hi;
  const Twofold p = two_prod(q, b.hi);
  // a.hi - p.hi is exact: the two agree in their leading bits.
  const double rest = (((a.hi - p.hi) - p.lo) + a.lo) - q * b.lo;
  return fast_two_sum(q, rest / b.hi);
}

inline Twofold add(Twofold a, Twofold b) {
  const Twofold s = two_sum(a.hi, b.hi);
  return fast_two_sum(s.hi, s.lo + (a.lo + b.lo));
}

inline Twofold neg(Twofold a) { return {-a.hi, -a.lo}; }

}  // namespace velquad

#endif
