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

}  // namespace

GaussConstants gauss_constants(std::size_t n, double a, double b) {
  const double dn = static_cast<double>(n);
  // Legendre's duplication formula takes 2^(2n+a+b+1) / G(2n+a+b+2) to
  // 1 / (sqrt(pi) G(m) G(m + 1/2)) with m = n + (a+b)/2 + 1.
  const double m = (dn + 1.0) + (a + b) * 0.5;
  double amplitude =
      gamma_ratio((dn + a) + 1.0, m) * gamma_ratio((dn + b) + 1.0, m + 0.5) / kSqrtPi;
  const double cw = std::pow(2.0, (a + b) + 1.0) * gamma_ratio((dn + a) + 1.0, dn + 1.0) *
                    gamma_ratio((dn + b) + 1.0, ((dn + a) + b) + 1.0);
  GaussConstants c{amplitude, std::sqrt(cw) / amplitude, true};
  if (normal(c.amplitude) && normal(c.kappa)) return c;
  // Far outside the usual parameters: the same quotients from log-gamma.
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

double beta_function(double x, double y) {
  const double lo = x < y ? x : y;
  const double hi = x < y ? y : x;
  const double v = gsl_sf_gamma(lo) * gamma_ratio(hi, x + y);
  if (std::isfinite(v)) return v;
  return std::exp((std::lgamma(x) + std::lgamma(y)) - std::lgamma(x + y));
}

double value_at_one(std::size_t n, double a) {
  const double dn = static_cast<double>(n);
  const double v = gamma_ratio((dn + a) + 1.0, dn + 1.0) / gsl_sf_gamma(a + 1.0);
  if (normal(v)) return v;
  return std::exp((std::lgamma((dn + a) + 1.0) - std::lgamma(dn + 1.0)) - std::lgamma(a + 1.0));
}

double end_weight(std::size_t n, double alpha, double beta, double p_alpha) {
  const double dn = static_cast<double>(n);
  const double b1 = beta_function(beta + 2.0, dn + 1.0);
  const double b2 = beta_function(beta + 1.0, (dn + p_alpha) + 1.0);
  const double scale = std::pow(2.0, (alpha + beta) + 1.0);
  const double w = scale * ((dn + beta) + 2.0) * b1 * b2;
  if (std::isfinite(w) && (w > 0.0 || !(b1 > 0.0 && b2 > 0.0))) return w;
  return std::exp(((alpha + beta) + 1.0) * std::log(2.0) + std::log((dn + beta) + 2.0) +
                  std::log(b1) + std::log(b2));
}

}  // namespace rules
}  // namespace velquad
