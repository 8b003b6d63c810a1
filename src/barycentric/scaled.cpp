// The running product stays between 2^-400 and 2^400; a factor within the
// same bounds multiplies into it without leaving the normal range, and any
// other factor (or a product that strays) is brought to mantissa and
// exponent first. Every step is exact except the one rounding of each
// multiplication, so the result does not depend on when the product is
// brought back.
#include "scaled.h"

#include <cmath>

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

Scaled normalised(double v) {
  if (!std::isfinite(v) || v == 0.0) return {v, 0};
  int e = 0;
  const double m = std::frexp(v, &e);
  return {m, e};
}

}  // namespace

Scaled difference(double a, double b) {
  if (std::fabs(a) < kWide && std::fabs(b) < kWide) return normalised(a - b);
  Scaled h = normalised(a * 0.5 - b * 0.5);
  if (h.m != 0.0 && std::isfinite(h.m)) h.e += 1;
  return h;
}

Scaled product_of_differences(double a, std::size_t Q, const double* z, std::size_t skip) {
  double p = 1.0;
  long long e = 0;
  for (std::size_t j = 0; j < Q; ++j) {
    if (j == skip) continue;
    const double d = a - z[j];
    if (in_range(d)) {
      p *= d;
    } else {
      const Scaled f = difference(a, z[j]);
      const Scaled s = normalised(p);
      p = s.m * f.m;
      e += s.e + f.e;
    }
    if (!in_range(p)) {
      const Scaled s = normalised(p);
      if (s.m == 0.0 || !std::isfinite(s.m)) return {s.m, 0};
      p = s.m;
      e += s.e;
    }
  }
  const Scaled s = normalised(p);
  return {s.m, e + s.e};
}

}  // namespace barycentric
}  // namespace velquad
