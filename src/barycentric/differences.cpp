// Each difference is formed exactly, as a rounded double and its rounding
// error (Knuth's two-sum), and the product is kept to twice the precision
// (Dekker's product, numbers/twofold.h): the few units in the last place
// that Q rounded factors and Q rounded products would lose stay in its low
// part, and the product is rounded once at the end, as accurate as one
// rounding whatever Q. Its high part stays between 2^-400 and 2^400 so that
// no step leaves the normal range (Dekker's split needs it below 2^995); a
// factor outside those bounds is brought to mantissa and exponent first,
// and each rescaling is by a power of two, exact for both parts alike.
#include "differences.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "../numbers/twofold.h"

#include "../strict_fp.h"

namespace velquad {
namespace barycentric {
namespace {

constexpr double kHigh = 0x1p+400;
constexpr double kLow = 0x1p-400;

bool in_range(double v) {
  const double a = std::fabs(v);
  return a >= kLow && a <= kHigh;
}

// An unevaluated sum v.hi + v.lo times 2^e.
struct Wide {
  Twofold v;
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
  if (std::fabs(a) < kWide && std::fabs(b) < kWide) return {two_sum(a, -b), 0};
  return {two_sum(a * 0.5, -(b * 0.5)), 1};
}

}  // namespace

Scaled difference(double a, double b) {
  const Wide d = exact_difference(a, b);
  return scaled(d.v.hi, d.e);
}

Scaled product_of_differences(double a, std::size_t Q, const double* z, std::size_t skip) {
  Wide p{{1.0, 0.0}, 0};
  for (std::size_t j = 0; j < Q; ++j) {
    if (j == skip) continue;
    Wide d = exact_difference(a, z[j]);
    if (!in_range(d.v.hi)) {
      // Zero, infinite or NaN: so is the product.
      if (d.v.hi == 0.0 || !std::isfinite(d.v.hi)) return {d.v.hi, 0};
      d.normalise();
      p.normalise();
    }
    p.v = mul(p.v, d.v);
    p.e += d.e;
    if (!in_range(p.v.hi)) p.normalise();
  }
  return scaled(p.v.hi + p.v.lo, p.e);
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
