// Arithmetic of the per-node kernels, written once for V = double and for
// the vectors of src/simd/vector.h: masks and selections, rounding to whole
// numbers, error-free sums and products, sin and cos. Every function does
// the same operations in the same order in every lane as the scalar path,
// with no library call whose bits might differ between instruction sets,
// so a lane's result depends on nothing but its own inputs.
//
// sin and cos: the angle (hi + lo, |hi| < 2^30) is reduced by the nearest
// multiple q of pi/2 with pi/2 in three parts of 23, 23 and 53 bits: q times
// each of the first two is exact, the first difference is exact and the
// reduced angle r in [-pi/4, pi/4] carries only its last roundings, or
// (sin_cos_precise) the second difference is carried in two parts and r is
// known to twice the precision, r + r_lo. Then the Taylor series,
// sin r = r + r^3 P(r^2) to r^17 and cos r = 1 - r^2/2 + r^4 C(r^2) to
// r^18 (their next terms are below 1e-19 at pi/4), r_lo taken in by the
// first derivatives, with the quadrant's signs and exchange: so the precise
// sin near a multiple of pi (cos near an odd multiple of pi/2) is within
// about half an ulp of itself however small, as the nodes near x = 0 need.
#ifndef VELQUAD_FAST_RULES_LANES_H
#define VELQUAD_FAST_RULES_LANES_H

#include <cmath>
#include <cstddef>
#include <cstring>

#include "../numbers/twofold.h"
#include "../simd/sqrt.h"
#include "../simd/vector.h"

#include "../strict_fp.h"

namespace velquad {
namespace lanes {

template <class V>
constexpr int width() {
  return static_cast<int>(sizeof(V) / sizeof(double));
}

// Masks: bool for V = double; for a vector, the integer vector of its
// comparisons, every bit of a lane set or clear. Vector comparisons and ?:
// are lowered lane by lane, with branches, in the paths that only a target
// attribute compiles for their instruction set, while integer and bit
// operations are not: so the masks here come from the sign of a difference
// and select by bit operations.
template <class V>
using Mask = decltype(V() < V());

template <class I>
VELQUAD_INLINE void broadcast_bits(I& v, long long s) {
  long long l[sizeof(I) / sizeof(long long)];
  for (long long& x : l) x = s;
  std::memcpy(&v, l, sizeof v);
}

// a < b, for finite a and b (the sign of a - b; a - b is -0 only for
// a = -0, b = +0).
VELQUAD_INLINE bool less(double a, double b) { return a < b; }
template <class V>
VELQUAD_INLINE Mask<V> less(V a, V b) {
  return reinterpret_cast<Mask<V>>(a - b) >> 63;
}
template <class V>
VELQUAD_INLINE Mask<V> less(V a, double b) {
  V bv;
  broadcast(bv, b);
  return less(a, bv);
}
template <class V>
VELQUAD_INLINE Mask<V> less(double a, V b) {
  V av;
  broadcast(av, a);
  return less(av, b);
}

// Whether x is finite: its exponent field below all ones.
VELQUAD_INLINE bool finite(double x) { return x - x == 0.0; }
template <class V>
VELQUAD_INLINE Mask<V> finite(V x) {
  Mask<V> exponent;
  broadcast_bits(exponent, 0x7ff0000000000000LL);
  return ((reinterpret_cast<Mask<V>>(x) & exponent) - exponent) >> 63;
}

// m ? a : b lane by lane.
VELQUAD_INLINE double select(bool m, double a, double b) { return m ? a : b; }
template <class V>
VELQUAD_INLINE V select(Mask<V> m, V a, V b) {
  return reinterpret_cast<V>((m & reinterpret_cast<Mask<V>>(a)) |
                             (~m & reinterpret_cast<Mask<V>>(b)));
}

// The algebra of masks.
VELQUAD_INLINE bool both(bool a, bool b) { return a && b; }
VELQUAD_INLINE bool either(bool a, bool b) { return a || b; }
VELQUAD_INLINE bool flip(bool m) { return !m; }
template <class M>
VELQUAD_INLINE M both(M a, M b) {
  return a & b;
}
template <class M>
VELQUAD_INLINE M either(M a, M b) {
  return a | b;
}
template <class M>
VELQUAD_INLINE M flip(M m) {
  return ~m;
}
// m holds no lane (filled by reference, as no vector is returned from a
// function without vector arguments).
template <class M>
VELQUAD_INLINE void clear(M& m) {
  broadcast_bits(m, 0);
}
VELQUAD_INLINE void clear(bool& m) { m = false; }

// Whether any lane of m holds.
VELQUAD_INLINE bool any(bool m) { return m; }
template <class M>
VELQUAD_INLINE bool any(M m) {
  long long l[sizeof(M) / sizeof(long long)];
  std::memcpy(l, &m, sizeof l);
  long long r = 0;
  for (long long x : l) r |= x;
  return r != 0;
}

VELQUAD_INLINE double abs(double x) { return x < 0.0 ? -x : x; }
template <class V>
VELQUAD_INLINE V abs(V x) {
  Mask<V> magnitude;
  broadcast_bits(magnitude, 0x7fffffffffffffffLL);
  return reinterpret_cast<V>(reinterpret_cast<Mask<V>>(x) & magnitude);
}

// The nearest whole number, ties to even, for |x| < 2^51.
template <class V>
VELQUAD_INLINE V round_whole(V x) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
  return (x + kShift) - kShift;
}

// Knuth's and Dekker's error-free transformations, lane by lane: the ones
// of numbers/twofold.h.
using velquad::fast_two_sum;
using velquad::two_prod;
using velquad::two_sum;

// cos and sin of phi - l pi/2 from cp = cos phi and sp = sin phi.
template <class V>
VELQUAD_INLINE void quarter_turns(int l, const V& cp, const V& sp, V& cosv, V& sinv) {
  switch (l & 3) {
    case 0:
      cosv = cp;
      sinv = sp;
      break;
    case 1:
      cosv = sp;
      sinv = -cp;
      break;
    case 2:
      cosv = -cp;
      sinv = -sp;
      break;
    default:
      cosv = -sp;
      sinv = cp;
      break;
  }
}

// p(z) by Horner's rule, c[0] the highest coefficient: p = p z + c[i].
template <class V, std::size_t N>
VELQUAD_INLINE void horner(const V& z, const double (&c)[N], V& p) {
  broadcast(p, c[0]);
  for (std::size_t i = 1; i < N; ++i) p = p * z + c[i];
}

// The Taylor coefficients of sin and cos, (-1)^k / k!, rounded.
constexpr double kSinTaylor[] = {2.8114572543455206e-15, -7.647163731819816e-13,    // 1/17!, 1/15!
                                 1.6059043836821613e-10, -2.505210838544172e-08,    // 1/13!, 1/11!
                                 2.7557319223985893e-06, -1.984126984126984e-04,    // 1/9!, 1/7!
                                 8.333333333333333e-03,  -1.6666666666666666e-01};  // 1/5!, 1/3!
constexpr double kCosTaylor[] = {-1.5619206968586225e-16, 4.779477332387385e-14,    // 1/18!, 1/16!
                                 -1.1470745597729725e-11, 2.08767569878681e-09,     // 1/14!, 1/12!
                                 -2.755731922398589e-07,  2.48015873015873e-05,     // 1/10!, 1/8!
                                 -1.388888888888889e-03,  4.1666666666666664e-02};  // 1/6!, 1/4!

// sin and cos of r, |r| <= pi/4.
template <class V>
VELQUAD_INLINE void sin_cos_reduced(V r, V& s, V& c) {
  const V z = r * r;
  V ps, pc;
  horner(z, kSinTaylor, ps);
  s = r + (r * z) * ps;
  horner(z, kCosTaylor, pc);
  // 1 - z/2 with its rounding carried into the small terms.
  const V hz = 0.5 * z;
  const V w = 1.0 - hz;
  c = w + (((1.0 - w) - hz) + (z * z) * pc);
}

// sin and cos of r + r_lo, |r| <= pi/4, |r_lo| <= ulp(r).
template <class V>
VELQUAD_INLINE void sin_cos_reduced(V r, V r_lo, V& s, V& c) {
  const V z = r * r;
  V ps, pc;
  horner(z, kSinTaylor, ps);
  s = r + ((r * z) * ps + r_lo * (1.0 - 0.5 * z));
  horner(z, kCosTaylor, pc);
  const V hz = 0.5 * z;
  const V w = 1.0 - hz;
  c = w + ((((1.0 - w) - hz) + (z * z) * pc) - r * r_lo);
}

// sin and cos of r + r_lo as above, each with the part below its double
// (s + s_lo, c + c_lo, to some 0.1 ulp): r^2 and the last sums carried in
// two parts, the small terms' roundings left.
template <class V>
VELQUAD_INLINE void sin_cos_reduced_parts(V r, V r_lo, V& s, V& s_lo, V& c, V& c_lo) {
  V z, z_lo;
  two_prod<V>(r, r, z, z_lo);
  V ps, pc;
  horner(z, kSinTaylor, ps);
  fast_two_sum<V>(r, (r * z) * ps + r_lo * (1.0 - 0.5 * z), s, s_lo);
  horner(z, kCosTaylor, pc);
  const V hz = 0.5 * z;
  const V w = 1.0 - hz;
  fast_two_sum<V>(w, (((1.0 - w) - hz) + (z * z) * pc) - (0.5 * z_lo + r * r_lo), c, c_lo);
}

// sin and cos from those of the reduced angle and the quadrant q mod 4 =
// 2h + o, by exact arithmetic on whole numbers: o exchanges sin and cos, h
// negates sin, h xor o negates cos.
template <class V>
VELQUAD_INLINE void in_quadrant(const V& q, const V& sr, const V& cr, V& s, V& c) {
  const V m = q - 4.0 * round_whole<V>(0.25 * q - 0.375);
  const V h = round_whole<V>(0.5 * m - 0.25);
  const V o = m - 2.0 * h;
  const V sa = o * cr + (1.0 - o) * sr;
  const V ca = o * sr + (1.0 - o) * cr;
  s = (1.0 - 2.0 * h) * sa;
  c = (1.0 - 2.0 * ((h + o) - 2.0 * (h * o))) * ca;
}

constexpr double kTwoOverPi = 0.63661977236758134;
constexpr double kP1 = 1.570796251296997;      // pi/2 to 23 bits
constexpr double kP2 = 7.549789415861596e-08;  // the next 23 bits
constexpr double kP3 = 5.390302858158119e-15;  // the rest

// sin and cos of hi + lo, |hi| < 2^30, |lo| <= ulp(hi), each within about
// an ulp of the larger of the two (the phases of the expansion).
template <class V>
VELQUAD_INLINE void sin_cos(V hi, V lo, V& s, V& c) {
  const V q = round_whole<V>(hi * kTwoOverPi);
  const V r = (((hi - q * kP1) - q * kP2) - q * kP3) + lo;
  V sr, cr;
  sin_cos_reduced(r, sr, cr);
  in_quadrant(q, sr, cr, s, c);
}

// The same, each within about half an ulp of itself (the nodes cos t): the
// reduced angle in two parts.
template <class V>
VELQUAD_INLINE void sin_cos_precise(V hi, V lo, V& s, V& c) {
  const V q = round_whole<V>(hi * kTwoOverPi);
  V d, d_lo, r, r_lo;
  two_sum<V>(hi - q * kP1, -(q * kP2), d, d_lo);
  two_sum<V>(d, d_lo + (lo - q * kP3), r, r_lo);
  V sr, cr;
  sin_cos_reduced(r, r_lo, sr, cr);
  in_quadrant(q, sr, cr, s, c);
}

// x^p for a rule's fixed p: by squarings and square roots where 4p is a
// small whole number (every quarter-integer parameter, Legendre's 1/2
// among them), else std::pow lane by lane. Both round alike in every lane.
// parts() takes x in two parts, x^floor(p) by squarings in twofold.
struct Power {
  double p;
  bool quarters;
  int whole;    // floor(p)
  int quarter;  // 4 (p - floor(p)) where quarters
  double rest;  // p - floor(p)

  explicit Power(double exponent) : p(exponent) {
    const double f = std::floor(exponent);
    const double q = 4.0 * (exponent - f);
    quarters = std::fabs(exponent) <= 64.0 && q == std::floor(q);
    whole = std::fabs(f) <= 1024.0 ? static_cast<int>(f) : 0;
    quarter = quarters ? static_cast<int>(q) : 0;
    rest = exponent - f;
  }

  // x^e lane by lane.
  template <class V>
  static VELQUAD_INLINE V pow_lanes(V x, double e) {
    constexpr int w = lanes::width<V>();
    double l[w];
    std::memcpy(l, &x, sizeof l);
    for (double& v : l) v = std::pow(v, e);
    std::memcpy(&x, l, sizeof l);
    return x;
  }

  // x^(p - floor(p)): its square roots where quarters, else pow.
  template <class V>
  VELQUAD_INLINE V fraction(V x) const {
    if (!quarters) return pow_lanes(x, rest);
    V frac;
    broadcast(frac, 1.0);
    if (quarter != 0) {
      V root = x;
      sqrt_lanes(root);
      if (quarter == 2) frac = root;
      if (quarter & 1) {
        V fourth = root;
        sqrt_lanes(fourth);
        frac = quarter == 1 ? fourth : root * fourth;
      }
    }
    return frac;
  }

  template <class V>
  VELQUAD_INLINE V operator()(V x) const {
    if (!quarters) return pow_lanes(x, p);
    // x^whole by squarings, whole >= -1 (p > -1/2).
    V base = whole < 0 ? 1.0 / x : x;
    int e = whole < 0 ? -whole : whole;
    V acc = fraction(x);
    while (e > 0) {
      if (e & 1) acc = acc * base;
      e >>= 1;
      if (e > 0) base = base * base;
    }
    return acc;
  }

  // (x + x_lo)^p, x_lo below the last bit of x: x^floor(p) by squarings in
  // twofold (each rounding some eps^2), the fraction of p as above, and
  // x_lo to first order in it; below p = 1 x^p (1 + p x_lo / x).
  template <class V>
  VELQUAD_INLINE V parts(V x, V x_lo) const {
    if (whole < 1) return (*this)(x) * (1.0 + p * (x_lo / x));
    V acc_hi, acc_lo, base_hi = x, base_lo = x_lo;
    broadcast(acc_hi, 1.0);
    broadcast(acc_lo, 0.0);
    for (int e = whole; e > 0;) {
      V hi, lo;
      if (e & 1) {
        mul<V>(acc_hi, acc_lo, base_hi, base_lo, hi, lo);
        acc_hi = hi;
        acc_lo = lo;
      }
      e >>= 1;
      if (e > 0) {
        mul<V>(base_hi, base_lo, base_hi, base_lo, hi, lo);
        base_hi = hi;
        base_lo = lo;
      }
    }
    return (acc_hi * fraction(x)) * (1.0 + (acc_lo / acc_hi + rest * (x_lo / x)));
  }
};

// Parameters past which a slope's amplitude s^A c^B is formed from s and
// c in two parts (amplitude_parts).
constexpr double kWideParameter = 30.0;

inline bool wide_parameters(double a, double b) {
  return std::fabs(a) > kWideParameter || std::fabs(b) > kWideParameter;
}

// s^A c^B (pa, pb: A and B) at the angle t + t_lo itself, 0 < t <= pi/2,
// s and c of t / 2: s and c rounded to doubles, and their powers by
// squarings, would leave some A and B times half an ulp (3e-14 at 80), so
// s and c are taken in two parts (Power::parts).
template <class V>
VELQUAD_INLINE V amplitude_parts(const Power& pa, const Power& pb, V t, V t_lo) {
  V s, s_lo, c, c_lo;
  sin_cos_reduced_parts<V>(0.5 * t, 0.5 * t_lo, s, s_lo, c, c_lo);
  return pa.parts(s, s_lo) * pb.parts(c, c_lo);
}

}  // namespace lanes
}  // namespace velquad

#endif
