// Γ(x)/Γ(y) from an expansion of the ratio itself: neither gamma value is
// formed, and no two large log-gammas are subtracted.
#include "gamma_ratio.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "../numbers/constants.h"
#include "../numbers/scaled.h"
#include "../numbers/twofold.h"
#include "moderate_gamma.h"
#include "stirling.h"
#include "weight_mass.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

// Row m - 1 holds B_{2m+1}(1/2 + t) / (m (2m + 1)) / t as a polynomial in
// t^2, highest power first, from
//   B_{2m+1}(1/2 + t) = sum over even j of C(2m+1, j) (2^{1-j} - 1) B_j t^{2m+1-j}.
constexpr int kTerms = 9;
constexpr double kSeries[kTerms][kTerms + 1] = {
    {0x1.5555555555555p-2, -0x1.5555555555555p-4},
    {0x1.999999999999ap-4, -0x1.5555555555555p-4, 0x1.ddddddddddddep-7},
    {0x1.8618618618618p-5, -0x1.5555555555555p-4, 0x1.8e38e38e38e39p-5, -0x1.f7df7df7df7dfp-8},
    {0x1.c71c71c71c71cp-6, -0x1.5555555555555p-4, 0x1.a222222222222p-4, -0x1.b8e38e38e38e4p-5,
     0x1.0eeeeeeeeeeefp-7},
    {0x1.29e4129e4129ep-6, -0x1.5555555555555p-4, 0x1.6666666666666p-3, -0x1.8cccccccccccdp-3,
     0x1.9666666666666p-4, -0x1.ef83e0f83e0f8p-7},
    {0x1.a41a41a41a41ap-7, -0x1.5555555555555p-4, 0x1.11c71c71c71c7p-2, -0x1.03cf3cf3cf3cfp-1,
     0x1.1766666666666p-1, -0x1.1be38e38e38e4p-2, 0x1.596a66a66a66ap-5},
    {0x1.3813813813814p-7, -0x1.5555555555555p-4, 0x1.8444444444444p-2, -0x1.1975d75d75d76p+0,
     0x1.03715f15f15f1p+1, -0x1.14caaaaaaaaabp+1, 0x1.18a6736736736p+0, -0x1.554aaaaaaaaabp-3},
    {0x1.e1e1e1e1e1e1ep-8, -0x1.5555555555555p-4, 0x1.0555555555555p-1, -0x1.0caaaaaaaaaabp+1,
     0x1.7a5aaaaaaaaabp+2, -0x1.59fd555555555p+3, 0x1.705a777777777p+3, -0x1.7549aaaaaaaabp+2,
     0x1.c5e25a1a1a1a2p-1},
    {0x1.7f405fd017f40p-8, -0x1.5555555555555p-4, 0x1.527d27d27d27dp-1, -0x1.d471c71c71c72p+1,
     0x1.d3c8888888889p+3, -0x1.46c497b425ed1p+5, 0x1.2a30da9da9daap+6, -0x1.3d4b6aaaaaaabp+6,
     0x1.41805527d27d2p+5, -0x1.86e7364601918p+2},
};

constexpr double kMaxStep = 32.0;

// x - y is exact (Sterbenz) and short enough for the expansion.
bool near_pair(double x, double y) {
  return x <= 2.0 * y && y <= 2.0 * x && std::fabs(x - y) <= kMaxStep;
}

// Γ(x)/Γ(y) for a near pair, x != y.
//
// With d = x - y, z = y + (d - 1)/2 and a = (1 + d)/2, x = z + a and
// y = z + 1 - a. As B_n(1 - a) = (-1)^n B_n(a), the two Stirling series
// cancel in every even term, leaving
//   ln Γ(x)/Γ(y) = d ln z - sum_{m>=1} 2 B_{2m+1}(a) / (2m (2m + 1) z^{2m}),
// so Γ(x)/Γ(y) = z^d (1 + expm1(E)) with E, the sum, small. For
// z >= max(12, 4|d|) nine terms leave less than 1e-19. A smaller z is first
// raised by an integer shift n, Γ(v + n) = Γ(v) prod_{j<n} (v + j):
//   Γ(x)/Γ(y) = Γ(x + n)/Γ(y + n) prod_{j<n} (y + j)/(x + j),
// with the products held to twice the precision so that the shift costs no
// accuracy. The result carries its exponent apart: z^d alone leaves the
// double range for z near 2^53.
Scaled ratio_near(double x, double y) {
  const double d = x - y;
  const double z_min = std::fmax(12.0, 4.0 * std::fabs(d));
  const double z_rough = 0.5 * ((x + y) - 1.0);
  const double shift = z_rough < z_min ? std::ceil(z_min - z_rough) : 0.0;

  // 2z = x + y - 1 + 2 shift to twice the precision: z^d multiplies a
  // relative error in z by d.
  const Twofold sum = two_sum(x, y);
  const Twofold sum1 = two_sum(sum.hi, 2.0 * shift - 1.0);
  const Twofold z2 = fast_two_sum(sum1.hi, sum1.lo + sum.lo);
  const double z_hi = 0.5 * z2.hi;
  const double z_lo = 0.5 * z2.lo;

  Twofold shift_factor{1.0, 0.0};
  if (shift > 0.0) {
    // Only the first factors can be tiny; one power of two for both keeps
    // the products out of the subnormal range.
    const double scale = std::fmin(x, y) < 0x1p-500 ? 0x1p600 : 1.0;
    Twofold px{x * scale, 0.0};
    Twofold py{y * scale, 0.0};
    const int n = static_cast<int>(shift);
    for (int j = 1; j < n; ++j) {
      px = mul(px, two_sum(x, double(j)));
      py = mul(py, two_sum(y, double(j)));
      if (px.hi > 0x1p600 || py.hi > 0x1p600) {
        px = {px.hi * 0x1p-600, px.lo * 0x1p-600};
        py = {py.hi * 0x1p-600, py.lo * 0x1p-600};
      }
    }
    shift_factor = div(py, px);
  }

  const double t = 0.5 * d;
  const double u = t * t;
  const double w = 1.0 / (z_hi * z_hi);
  double series = 0.0;
  for (int m = kTerms; m >= 1; --m) {
    const double* c = kSeries[m - 1];
    double poly = c[0];
    for (int i = 1; i <= m; ++i) poly = poly * u + c[i];
    series = series * w + poly;
  }
  // (z_hi + z_lo)^d = z_hi^d exp(d z_lo / z_hi) to first order in z_lo.
  const double e = d * (z_lo / z_hi) - (t * series) * w;
  const double e_minus_1 = std::expm1(e);

  double power = std::pow(z_hi, d);
  std::int64_t exponent = 0;
  if (!(power < HUGE_VAL) || power == 0.0) {
    // Only an unshifted z is large enough for this. With z = m 2^k,
    // z^d = m^d 2^(kd), kd to twice the precision and its whole part apart.
    int k;
    const double m = std::frexp(z_hi, &k);
    const Twofold kd = two_prod(static_cast<double>(k), d);
    const double whole = std::floor(kd.hi);
    power = std::pow(m, d) * std::pow(2.0, (kd.hi - whole) + kd.lo);
    exponent = static_cast<std::int64_t>(whole);
  }
  // Powers of two keep two_prod's split from overflowing and its error term
  // from underflowing.
  if (power > 0x1p900) {
    power *= 0x1p-200;
    exponent += 200;
  } else if (power < 0x1p-900) {
    power *= 0x1p200;
    exponent -= 200;
  }
  const Twofold p = two_prod(power, shift_factor.hi);
  const double p_lo = p.lo + power * shift_factor.lo;
  return scaled(p.hi + (p.hi * e_minus_1 + p_lo), exponent);
}

// ψ(v) for 1 <= v <= 2 to within 1e-3, from ψ(v) = ψ(v + 1) - 1/v and the
// first terms of the asymptotic series at v + 1. It only weighs a rounding
// error of at most 2^-53.
double digamma_rough(double v) {
  const double w = v + 1.0;
  return ((std::log(w) - 0.5 / w) - 1.0 / (12.0 * w * w)) - 1.0 / v;
}

// Past this binary exponent of the whole-step product nothing else can
// bring the ratio back into a double: the near ratio of two arguments >= 1
// is at least Γ's minimum 0.88, and the lift of a tiny argument at most
// 2^1075.
constexpr std::int64_t kStepsExponentLimit = 2400;
// The scaled ratio takes at most this many whole steps (a few ms).
constexpr double kMaxSteps = 0x1p20;

// Γ(x)/Γ(y) for a pair below 2^53 that is not near.
//
// An argument below 1 is lifted by Γ(v) = Γ(v + 1)/v; v + 1 rounds to
// v1 = v + 1 - δ, and Γ(v + 1) = Γ(v1) (1 + ψ(v1) δ) to first order. If the
// pair is still not near, the larger argument v comes down by whole steps,
// Γ(v) = Γ(v - n) prod_{j<n} (v - n + j), every factor exact below 2^53 and
// the product held to twice the precision with its binary exponent apart.
// What is left is one near ratio. For a double result the product is
// abandoned as an infinite or zero ratio past kStepsExponentLimit; a scaled one
// takes at most kMaxSteps steps, and is NaN beyond.
Scaled ratio_far(double x, double y, bool for_double) {
  double xe = x;
  double ye = y;
  double first_order = 0.0;
  if (x < 1.0) {
    const Twofold s = two_sum(x, 1.0);
    xe = s.hi;
    first_order += digamma_rough(xe) * s.lo;
  }
  if (y < 1.0) {
    const Twofold s = two_sum(y, 1.0);
    ye = s.hi;
    first_order -= digamma_rough(ye) * s.lo;
  }

  const bool x_larger = xe > ye;
  double& larger = x_larger ? xe : ye;
  const double smaller = x_larger ? ye : xe;
  Twofold steps{1.0, 0.0};
  std::int64_t steps_exponent = 0;
  if (!near_pair(xe, ye)) {
    // smaller >= 1 here, so [smaller, top] holds a whole step.
    const double top = std::fmin(2.0 * smaller, smaller + kMaxStep);
    double n = std::ceil(larger - top);
    while (!near_pair(larger - n, smaller)) n += 1.0;
    const double base = larger - n;
    for (double j = 0.0; j < n; j += 1.0) {
      steps = mul(steps, {base + j, 0.0});
      if (steps.hi > 0x1p500) {
        steps = {steps.hi * 0x1p-500, steps.lo * 0x1p-500};
        steps_exponent += 500;
        if (for_double && steps_exponent > kStepsExponentLimit)
          return {x_larger ? HUGE_VAL : 0.0, 0};
      }
      if (j > kMaxSteps) return {NAN, 0};
    }
    larger = base;
  }

  const Scaled near = ratio_near(xe, ye);
  const double near_mantissa = near.m;
  std::int64_t exponent = near.e;
  Twofold value;
  if (x_larger) {
    value = mul({near_mantissa, 0.0}, steps);
    exponent += steps_exponent;
  } else {
    value = div({near_mantissa, 0.0}, steps);
    exponent -= steps_exponent;
  }
  int e;
  if (x < 1.0) {
    value = div(value, {std::frexp(x, &e), 0.0});
    exponent -= e;
  }
  if (y < 1.0) {
    value = mul(value, {std::frexp(y, &e), 0.0});
    exponent += e;
  }
  return scaled(value.hi + (value.hi * first_order + value.lo), exponent);
}

Scaled ratio(double x, double y, bool for_double) {
  if (!(x > 0.0) || !(y > 0.0)) return {NAN, 0};
  if (x == y) return {x < HUGE_VAL ? 0.5 : NAN, x < HUGE_VAL ? 1 : 0};
  if (x == HUGE_VAL) return {HUGE_VAL, 0};
  if (y == HUGE_VAL) return {0.0, 0};
  if (near_pair(x, y)) return ratio_near(x, y);
  // From 2^53 on, a pair that is not near is a factor 2 apart or both above
  // 2^52 and more than 32 apart: either way the ratio is beyond 2^±1600,
  // and more than kMaxSteps whole steps apart.
  if (std::fmax(x, y) >= 0x1p53) return {for_double ? (x > y ? HUGE_VAL : 0.0) : NAN, 0};
  return ratio_far(x, y, for_double);
}

// (1 + u) log(1 + u) - u, by its series where the closed form cancels.
double phi(double u) {
  if (std::fabs(u) >= 0.1) return (1.0 + u) * std::log1p(u) - u;
  // sum_{j>=1} (-1)^(j+1) u^(j+1) / (j (j+1))
  double sum = 0.0;
  for (int j = 16; j >= 1; --j) {
    const double dj = j;
    sum = u * (1.0 / (dj * (dj + 1.0)) - sum);
  }
  return u * sum;
}

// A quotient of gamma values at whole or half-whole shifts is taken as its
// finite product up to kProductFactors factors: at most that many
// roundings, below the Stirling route's error and far cheaper at small
// degrees.

// Gamma(y + 1/2) / Gamma(y) for whole y in [1, kProductFactors + 1]:
// (sqrt(pi) / 2) prod_{j=1}^{y-1} (2j + 1) / (2j), as two products of
// whole numbers (exact up to y = 15, one rounding each beyond) and one
// quotient.
double half_shift(double y) {
  double odd = 1.0, even = 1.0;
  for (double j = 1.0; j < y; j += 1.0) {
    odd *= 2.0 * j + 1.0;
    even *= 2.0 * j;
  }
  return (odd / even) * (0.5 * kSqrtPi);
}

// Gamma(z + d) / Gamma(z) for whole z >= 1 as a product where 2 d is
// whole and it is short; NaN where it is not.
double product_ratio(double z, double d) {
  if (d == 0.0) return 1.0;
  const double m = std::floor(d);
  const double frac = d - m;
  if (!is_whole(z) || !(frac == 0.0 || frac == 0.5) || z + m <= 0.0) return NAN;
  if (!(std::fabs(m) + (frac == 0.5 ? z + m : 0.0) <= kProductFactors)) return NAN;
  // Gamma(z + m) / Gamma(z), then the half step from z + m.
  double r = 1.0;
  for (double j = 0.0; j < m; j += 1.0) r *= z + j;
  for (double j = 1.0; j <= -m; j += 1.0) r /= z - j;
  return frac == 0.5 ? r * half_shift(z + m) : r;
}

}  // namespace

double gamma_ratio(double x, double y) { return to_double(ratio(x, y, true)); }

Scaled gamma_ratio_scaled(double x, double y) { return ratio(x, y, false); }

Scaled gamma_shift_ratio_scaled(double z, double d) {
  // The logarithm of the quotient to twice the precision, z + d exact as
  // an unevaluated sum, and its exponential rounded once: within about an
  // ulp at any size of z and d, where a power z^d from its squarings
  // would cost some 2^k ulp and a shift up to 4|d| one rounding a step.
  const Twofold log = log_gamma_quotient(two_sum(z, d), Twofold{z, 0.0});
  if (std::isfinite(log.hi)) return exp_scaled(log);
  return pow2(log_gamma_sum(0.0, {z + d}, {z}) / kLn2);
}

// With s = x + y and u = (x - y)/s, Stirling's series for the three gamma
// values gives
//   ln (2^(s-1) B(x, y)) = (s/2) G(u) + (1/2) ln(pi s / (2 x y)) + S(x) + S(y) - S(s),
//   G(u) = (1 + u) ln(1 + u) + (1 - u) ln(1 - u) = sum_k u^(2k) / (k (2k - 1)),
// S(v) = 1/(12 v) - 1/(360 v^3) + ..., where the large terms of the three
// log-gammas cancel in closed form and every term left is small or
// positive. The power of two is kept exact.
Scaled beta_scaled(double x, double y) {
  if (!(x >= 0x1p20 && y >= 0x1p20 && x < 0x1p52 && y < 0x1p52)) return {NAN, 0};
  const double s = x + y;
  const double u = (x - y) / s;
  double G;
  if (std::fabs(u) < 0.5) {
    // Terms fall by at least u^2 < 1/4 each: 30 of them reach 2^-60.
    const double uu = u * u;
    double power = uu, sum = 0.0;
    for (int k = 1; k <= 30; ++k, power *= uu) sum += power / (k * (2.0 * k - 1.0));
    G = sum;
  } else {
    G = (1.0 + u) * std::log1p(u) + (1.0 - u) * std::log1p(-u);
  }
  const double E =
      0.5 * s * G + ((stirling_tail_short(x) + stirling_tail_short(y)) - stirling_tail_short(s));
  const double root = std::sqrt((kPi * s) / (2.0 * x * y));
  return pow2(1.0 - s) * pow2(E / kLn2) * scaled(root);
}

double log_gamma_sum(double start, std::initializer_list<double> up,
                     std::initializer_list<double> down) {
  double sum = start;
  for (double x : up) sum = sum + std::lgamma(x);
  for (double y : down) sum = sum - std::lgamma(y);
  return sum;
}

double gamma_shift_ratio(double z, double d) {
  const double product = product_ratio(z, d);
  if (!std::isnan(product)) return product;
  // Far beyond any usual parameter the shift below would take too many
  // steps: log-gamma, whose error there is of no consequence.
  if (!(std::fabs(d) <= 1e3)) return std::exp(log_gamma_sum(0.0, {z + d}, {z}));
  // Shifted up until the expansion holds, with exact steps z -> z + 1:
  // Gamma(z+d)/Gamma(z) = (z/(z+d)) Gamma(z+1+d)/Gamma(z+1).
  const double reach = std::fmax(10.0, 4.0 * std::fabs(d));
  double shifted = 1.0;
  double zz = z;
  while (zz - 1.0 < reach || (zz - 1.0) + d < 10.0) {
    shifted *= zz / (zz + d);
    zz += 1.0;
  }
  // ln(Gamma(z0+1+d)/Gamma(z0+1)) = d ln z0 + log1p(d/z0)/2 + z0 phi(d/z0)
  //                                 + tail(z0+d) - tail(z0).
  const double z0 = zz - 1.0;
  const double u = d / z0;
  const double rest =
      0.5 * std::log1p(u) + z0 * phi(u) + (stirling_tail(z0 + d) - stirling_tail(z0));
  return std::pow(z0, d) * std::exp(rest) * shifted;
}

}  // namespace velquad
