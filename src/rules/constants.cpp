// Gamma quotients by gamma_ratio, which forms neither gamma value; logs of
// gamma only where even the quotients leave the double range.
#include "constants.h"

#include <cmath>

#include "../jacobi/gamma_ratio.h"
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

}  // namespace

double shift_ratio(double z, double d) {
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
  const double z = static_cast<double>(n) + 1.0;
  const double ra = shift_ratio(z, a);
  const double rb = shift_ratio(z, b);
  // Legendre's duplication formula takes 2^(2n+a+b+1) / G(2n+a+b+2) to
  // 1 / (sqrt(pi) G(m) G(m + 1/2)) with m = n + 1 + (a+b)/2.
  const double amplitude =
      (ra / shift_ratio(z, (a + b) * 0.5)) * (rb / shift_ratio(z, ((a + b) + 1.0) * 0.5)) / kSqrtPi;
  const double cw = std::pow(2.0, (a + b) + 1.0) * (ra * (rb / shift_ratio(z, a + b)));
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
  const double v = shift_ratio(static_cast<double>(n) + 1.0, a) / gsl_sf_gamma(a + 1.0);
  if (normal(v)) return v;
  return std::exp(log_value_at_one(n, a));
}

double log_value_at_one(std::size_t n, double a) {
  const double dn = static_cast<double>(n);
  return (std::lgamma((dn + a) + 1.0) - std::lgamma(dn + 1.0)) - std::lgamma(a + 1.0);
}

double end_weight(std::size_t n, double alpha, double beta, double p_alpha) {
  // 2^(alpha+beta+1) G(beta+1) G(beta+2) G(n+1) G(n+a'+1) / (G(n+beta+2) G(n+a'+beta+2))
  const double z = static_cast<double>(n) + 1.0;
  const double g = gsl_sf_gamma(beta + 1.0) * gsl_sf_gamma(beta + 2.0);
  const double r = shift_ratio(z, p_alpha) /
                   (shift_ratio(z, beta + 1.0) * shift_ratio(z, (p_alpha + beta) + 1.0));
  const double w = std::pow(2.0, (alpha + beta) + 1.0) * g * r;
  if (normal(w)) return w;
  const double dn = static_cast<double>(n);
  return std::exp(((alpha + beta) + 1.0) * std::log(2.0) + std::lgamma(beta + 1.0) +
                  std::lgamma(beta + 2.0) + std::lgamma(dn + 1.0) +
                  std::lgamma((dn + p_alpha) + 1.0) - std::lgamma((dn + beta) + 2.0) -
                  std::lgamma(((dn + p_alpha) + beta) + 2.0));
}

}  // namespace rules
}  // namespace velquad
