// Numbers with an exponent of their own, for the constants and values that
// leave the double range on the way to a result inside it: m 2^e with a
// 64-bit e. Scaling by powers of two is exact, so a product or quotient of
// scaled numbers rounds only as the product or quotient of the mantissas.
#ifndef VELQUAD_NUMBERS_SCALED_H
#define VELQUAD_NUMBERS_SCALED_H

#include <cmath>
#include <cstdint>

#include "../strict_fp.h"

namespace velquad {

struct Scaled {
  double m;        // 0, non-finite, or 0.5 <= |m| < 1
  std::int64_t e;  // the value is m 2^e
};

inline Scaled scaled(double v) {
  int k = 0;
  const double m = std::frexp(v, &k);
  return {m, k};
}

// Exponents saturate at +-2^60, far past both ends of the range, so that
// sums of two of them never overflow whatever the inputs.
constexpr std::int64_t kExponentLimit = std::int64_t(1) << 60;
inline std::int64_t saturated(std::int64_t e) {
  return e > kExponentLimit ? kExponentLimit : (e < -kExponentLimit ? -kExponentLimit : e);
}

// m 2^e for any finite m: its own exponent joins e.
inline Scaled scaled(double m, std::int64_t e) {
  const Scaled s = scaled(m);
  return {s.m, s.m == 0.0 || !std::isfinite(s.m) ? 0 : saturated(s.e + saturated(e))};
}

inline Scaled operator*(Scaled a, Scaled b) { return scaled(a.m * b.m, a.e + b.e); }
// The smaller term is brought to the larger one's exponent first; one that
// falls below its last bit adds nothing.
inline Scaled operator+(Scaled a, Scaled b) {
  if (a.m == 0.0) return b;
  if (b.m == 0.0) return a;
  const std::int64_t e = a.e > b.e ? a.e : b.e;
  const std::int64_t da = e - a.e > 1100 ? 1100 : e - a.e;
  const std::int64_t db = e - b.e > 1100 ? 1100 : e - b.e;
  return scaled(std::ldexp(a.m, static_cast<int>(-da)) + std::ldexp(b.m, static_cast<int>(-db)), e);
}
inline Scaled operator/(Scaled a, Scaled b) { return scaled(a.m / b.m, a.e - b.e); }

// The nearest double, by one rounding: +-inf above the range, and the
// subnormal or zero that ldexp gives below it.
inline double to_double(Scaled a) {
  constexpr std::int64_t kBeyond = 4000;  // past both ends of the range
  const std::int64_t e = a.e > kBeyond ? kBeyond : (a.e < -kBeyond ? -kBeyond : a.e);
  return std::ldexp(a.m, static_cast<int>(e));
}

// Whether a double holds v without loss: finite and normal.
inline bool is_ordinary(Scaled v) {
  return std::isfinite(v.m) && v.m != 0.0 && v.e > -1021 && v.e <= 1024;
}

// 2^x: the whole part goes to the exponent, so only 2^f, 0 <= f < 1, is
// rounded. A NaN or infinite x (from NaN or infinite parameters) gives what
// pow gives, with no exponent to convert.
inline Scaled pow2(double x) {
  if (!std::isfinite(x)) return scaled(std::pow(2.0, x), 0);
  const double whole = std::floor(x);
  const double limit = static_cast<double>(kExponentLimit);
  const double e = whole > limit ? limit : (whole < -limit ? -limit : whole);
  return scaled(std::pow(2.0, x - whole), static_cast<std::int64_t>(e));
}

// A double that remembers whether every value it was formed from, itself
// included, is finite and normal: where it is, the plain grouping has
// lost nothing to the ends of the range and its bits stand; where it is
// not, the value is formed again in scaled numbers.
struct Tracked {
  double v;
  bool ok;
};

inline Tracked tracked(double v) { return {v, std::isnormal(v)}; }
inline Tracked operator*(Tracked a, Tracked b) {
  const Tracked r = tracked(a.v * b.v);
  return {r.v, r.ok && a.ok && b.ok};
}
inline Tracked operator/(Tracked a, Tracked b) {
  const Tracked r = tracked(a.v / b.v);
  return {r.v, r.ok && a.ok && b.ok};
}

inline Scaled operator-(Scaled a) { return {-a.m, a.e}; }
inline Scaled operator-(Scaled a, Scaled b) { return a + -b; }

// A double as any of the number types, for formulas written once over them.
template <class T>
T number(double v);
template <>
inline double number<double>(double v) {
  return v;
}
template <>
inline Tracked number<Tracked>(double v) {
  return tracked(v);
}
template <>
inline Scaled number<Scaled>(double v) {
  return scaled(v);
}

}  // namespace velquad

#endif
