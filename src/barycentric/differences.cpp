// Each difference is formed exactly, as a rounded double and its rounding
// error (the sum of two doubles: Knuth's two-sum), and the product is kept
// as an unevaluated sum hi + lo with the error of every multiplication
// carried in lo (Dekker's exact product, which needs no fused
// multiply-add). lo then holds the few units in the last place of hi that
// Q rounded factors and Q rounded products would lose, and hi + lo is
// rounded once at the end: the product is as accurate as one rounding,
// whatever Q. hi stays between 2^-400 and 2^400 so that no step leaves the
// normal range (the split of Dekker's product needs |hi| below 2^996); a
// factor outside those bounds is brought to mantissa and exponent first,
// and each rescaling is by a power of two, exact for hi and lo alike.
#include "differences.h"

#include <cmath>
#include <cstdint>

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

// a + b = s + e exactly.
void two_sum(double a, double b, double& s, double& e) {
  s = a + b;
  const double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// a = h + l with h holding the upper 26 bits.
void split(double a, double& h, double& l) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  h = c - (c - a);
  l = a - h;
}

// a b = p + e exactly, for |a|, |b| within the normal range and below 2^996.
void two_product(double a, double b, double& p, double& e) {
  p = a * b;
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  e = (((ah * bh - p) + ah * bl) + al * bh) + al * bl;
}

// An unevaluated sum hi + lo times 2^e.
struct Wide {
  double hi, lo;
  std::int64_t e;
  // Brings hi to [0.5, 1), lo along by the same power of two.
  void normalise() {
    int k = 0;
    hi = std::frexp(hi, &k);
    lo = std::ldexp(lo, -k);
    e += k;
  }
};

// a - b exactly as hi + lo, halves first where a - b may overflow.
Wide exact_difference(double a, double b) {
  Wide d{0.0, 0.0, 0};
  if (std::fabs(a) < kWide && std::fabs(b) < kWide) {
    two_sum(a, -b, d.hi, d.lo);
  } else {
    two_sum(a * 0.5, -(b * 0.5), d.hi, d.lo);
    d.e = 1;
  }
  return d;
}

}  // namespace

Scaled difference(double a, double b) {
  const Wide d = exact_difference(a, b);
  return scaled(d.hi, d.e);
}

Scaled product_of_differences(double a, std::size_t Q, const double* z, std::size_t skip) {
  Wide p{1.0, 0.0, 0};
  for (std::size_t j = 0; j < Q; ++j) {
    if (j == skip) continue;
    Wide d = exact_difference(a, z[j]);
    if (!in_range(d.hi)) {
      // Zero, infinite or NaN: so is the product.
      if (d.hi == 0.0 || !std::isfinite(d.hi)) return {d.hi, 0};
      d.normalise();
      p.normalise();
    }
    double h, e;
    two_product(p.hi, d.hi, h, e);
    p.lo = e + (p.hi * d.lo + p.lo * d.hi);
    p.hi = h;
    p.e += d.e;
    if (!in_range(p.hi)) p.normalise();
  }
  return scaled(p.hi + p.lo, p.e);
}

}  // namespace barycentric
}  // namespace velquad
