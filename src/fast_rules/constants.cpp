// Gamma quotients by gamma_ratio, which forms neither gamma value; logs of
// gamma only where even the quotients leave the double range.
#include "constants.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "../special/gamma.h"
#include "../special/gamma_ratio.h"
#include "../special/moderate_gamma.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

constexpr double kSqrtPi = 1.7724538509055160273;

bool normal(double v) { return std::isnormal(v) && v > 0.0; }

// The log of the Stirling factor, ln Gamma(z) - ((z - 1/2) ln z - z + ln sqrt(2 pi)),
// for z >= 9, where the series below is within 1e-17.
double stirling_tail(double z) {
  const double r = 1.0 / (z * z);
  double p = 1.0 / 156.0;
  p = p * r - 691.0 / 360360.0;
  p = p * r + 1.0 / 1188.0;
  p = p * r - 1.0 / 1680.0;
  p = p * r + 1.0 / 1260.0;
  p = p * r - 1.0 / 360.0;
  p = p * r + 1.0 / 12.0;
  return p / z;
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

// Factors up to which a quotient of gamma values at whole or half-whole
// shifts is taken as its finite product: at most this many roundings,
// below the Stirling route's error and far cheaper at small degrees.
constexpr double kProductFactors = 16.0;

bool whole(double v) { return v == std::floor(v); }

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
  if (!whole(z) || !(frac == 0.0 || frac == 0.5) || z + m <= 0.0) return NAN;
  if (!(std::fabs(m) + (frac == 0.5 ? z + m : 0.0) <= kProductFactors)) return NAN;
  // Gamma(z + m) / Gamma(z), then the half step from z + m.
  double r = 1.0;
  for (double j = 0.0; j < m; j += 1.0) r *= z + j;
  for (double j = 1.0; j <= -m; j += 1.0) r /= z - j;
  return frac == 0.5 ? r * half_shift(z + m) : r;
}

// prod_{j=first}^{last} (x + j), each factor rounded once; 1 when empty.
double product_over(double x, std::size_t first, std::size_t last) {
  double p = 1.0;
  for (std::size_t j = first; j <= last; ++j) p *= x + static_cast<double>(j);
  return p;
}

// Gamma(x), exact from the factorial at small whole x; a few ulp at
// moderate x.
double gamma_of(double x) {
  if (whole(x) && x >= 1.0 && x <= kProductFactors + 1.0)
    return product_over(0.0, 1, static_cast<std::size_t>(x) - 1);
  if (x > 0.0 && x <= kModerateGammaLimit) return moderate_gamma(x);
  return velquad::gamma(x);
}

// 2^e, exact for whole e: set in the exponent field where it is normal.
double two_to(double e) {
  if (!(whole(e) && std::fabs(e) < 1000.0)) return std::exp2(e);
  const std::uint64_t bits = static_cast<std::uint64_t>(static_cast<int>(e) + 1023) << 52;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Up to this degree the constants below are short products over three
// gamma values of the parameters alone: Gamma(x + n) = Gamma(x) (x)_n. A
// few dozen roundings at most, and far cheaper than shifting every
// quotient into the range of the Stirling series.
constexpr std::size_t kProductDegree = 16;

// Arguments at which gamma_of is good to a few ulp.
bool accurate_gamma(double x) {
  return x > 0.0 && (x <= kModerateGammaLimit || (whole(x) && x <= kProductFactors + 1.0));
}

// Gamma(x) Gamma(y) / Gamma(z) where all three are accurate_gamma; NaN
// otherwise.
double gamma_quotient(double x, double y, double z) {
  if (!(accurate_gamma(x) && accurate_gamma(y) && accurate_gamma(z))) return NAN;
  return gamma_of(x) * gamma_of(y) / gamma_of(z);
}

// The constants of gauss_constants by products, or finite = false where
// they do not apply. With G = Gamma(a+1) Gamma(b+1) / Gamma(a+b+2),
//   C_w = 2^(a+b+1) G (a+1)_n (b+1)_n / ((a+b+2)_{n-1} n!),
//   C_n = 2^(2n+a+b+1) G (a+1)_n (b+1)_n / (pi (a+b+2)_{2n}).
GaussConstants product_constants(std::size_t n, double a, double b) {
  GaussConstants c{NAN, NAN, false};
  if (n == 0 || n > kProductDegree) return c;
  const double ab = a + b;
  const double G = gamma_quotient(a + 1.0, b + 1.0, ab + 2.0);
  if (!normal(G)) return c;
  const double pab = product_over(a, 1, n) * product_over(b, 1, n);
  const double low = product_over(ab, 2, n);
  const double high = low * product_over(ab, n + 1, 2 * n + 1);
  const double scale = two_to(ab + 1.0) * G;
  const double cw = scale * pab / (low * product_over(0.0, 1, n));
  c.amplitude = scale * two_to(2.0 * static_cast<double>(n)) * pab / (kPi * high);
  c.kappa = std::sqrt(cw) / c.amplitude;
  c.finite = normal(cw) && normal(c.amplitude) && normal(c.kappa);
  return c;
}

}  // namespace

double shift_ratio(double z, double d) {
  const double product = product_ratio(z, d);
  if (!std::isnan(product)) return product;
  // Far beyond any usual parameter the shift below would take too many
  // steps: log-gamma, whose error there is of no consequence.
  if (!(std::fabs(d) <= 1e3)) return std::exp(std::lgamma(z + d) - std::lgamma(z));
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

GaussConstants gauss_constants(std::size_t n, double a, double b) {
  const GaussConstants small = product_constants(n, a, b);
  if (small.finite) return small;
  const double z = static_cast<double>(n) + 1.0;
  const double ra = shift_ratio(z, a);
  const double rb = shift_ratio(z, b);
  // Legendre's duplication formula takes 2^(2n+a+b+1) / G(2n+a+b+2) to
  // 1 / (sqrt(pi) G(m) G(m + 1/2)) with m = n + 1 + (a+b)/2.
  const double amplitude =
      (ra / shift_ratio(z, (a + b) * 0.5)) * (rb / shift_ratio(z, ((a + b) + 1.0) * 0.5)) / kSqrtPi;
  const double cw = two_to((a + b) + 1.0) * (ra * (rb / shift_ratio(z, a + b)));
  GaussConstants c{amplitude, std::sqrt(cw) / amplitude, true};
  if (normal(c.amplitude) && normal(c.kappa)) return c;
  // Far outside the usual parameters: the same quotients from log-gamma.
  const double dn = static_cast<double>(n);
  const double m = (dn + 1.0) + (a + b) * 0.5;
  const double la = (std::lgamma((dn + a) + 1.0) + std::lgamma((dn + b) + 1.0)) -
                    (std::lgamma(m) + std::lgamma(m + 0.5)) - std::log(kSqrtPi);
  const double lw = ((a + b) + 1.0) * std::log(2.0) + std::lgamma((dn + a) + 1.0) +
                    std::lgamma((dn + b) + 1.0) - std::lgamma(((dn + a) + b) + 1.0) -
                    std::lgamma(dn + 1.0);
  c.amplitude = std::exp(la);
  c.kappa = std::exp(0.5 * lw - la);
  c.finite = normal(c.amplitude) && normal(c.kappa);
  return c;
}

double value_at_one(std::size_t n, double a) {
  // (a+1)_n / n!
  if (n <= kProductDegree) {
    const double v = product_over(a, 1, n) / product_over(0.0, 1, n);
    if (normal(v)) return v;
  }
  const double v = shift_ratio(static_cast<double>(n) + 1.0, a) / gamma_of(a + 1.0);
  if (normal(v)) return v;
  return std::exp(log_value_at_one(n, a));
}

double log_value_at_one(std::size_t n, double a) {
  const double dn = static_cast<double>(n);
  return (std::lgamma((dn + a) + 1.0) - std::lgamma(dn + 1.0)) - std::lgamma(a + 1.0);
}

double end_weight(std::size_t n, double alpha, double beta, double p_alpha) {
  // 2^(alpha+beta+1) G(beta+1) G(beta+2) G(n+1) G(n+a'+1) / (G(n+beta+2) G(n+a'+beta+2))
  if (n <= kProductDegree) {
    // 2^(alpha+beta+1) G(beta+1) G(a'+1) / G(a'+beta+2)
    //   * n! (a'+1)_n / ((beta+2)_n (a'+beta+2)_n)
    const double ab = p_alpha + beta;
    const double G = gamma_quotient(beta + 1.0, p_alpha + 1.0, ab + 2.0);
    const double w = two_to((alpha + beta) + 1.0) * G *
                     (product_over(0.0, 1, n) * product_over(p_alpha, 1, n)) /
                     (product_over(beta, 2, n + 1) * product_over(ab, 2, n + 1));
    if (normal(w)) return w;
  }
  const double z = static_cast<double>(n) + 1.0;
  const double g = gamma_of(beta + 1.0) * gamma_of(beta + 2.0);
  const double r = shift_ratio(z, p_alpha) /
                   (shift_ratio(z, beta + 1.0) * shift_ratio(z, (p_alpha + beta) + 1.0));
  const double w = two_to((alpha + beta) + 1.0) * g * r;
  if (normal(w)) return w;
  const double dn = static_cast<double>(n);
  return std::exp(((alpha + beta) + 1.0) * std::log(2.0) + std::lgamma(beta + 1.0) +
                  std::lgamma(beta + 2.0) + std::lgamma(dn + 1.0) +
                  std::lgamma((dn + p_alpha) + 1.0) - std::lgamma((dn + beta) + 2.0) -
                  std::lgamma(((dn + p_alpha) + beta) + 2.0));
}

}  // namespace rules
}  // namespace velquad
