// M = 2^(a+b+1) Γ(a+1) Γ(b+1) / Γ(a+b+2) as a product of scaled ratios of
// gamma values: no gamma value and no power of two is formed on its own.
#include "weight_mass.h"

#include <cmath>

#include "gamma_ratio.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

constexpr double kLn2 = 0.6931471805599453;
// Past this many whole steps the scaled gamma ratio gives up; the Stirling
// form of the beta function takes over.
constexpr double kStepLimit = 0x1p20;
constexpr double kArgumentLimit = 0x1p52;

// ψ(v) for v > 0 to about 1e-12 relative: shifted up to v >= 8, then the
// asymptotic series. It only weighs the rounding error of an argument.
double digamma(double v) {
  double shift = 0.0;
  while (v < 8.0) {
    shift -= 1.0 / v;
    v += 1.0;
  }
  const double w = 1.0 / (v * v);
  const double series = w * (1.0 / 12.0 - w * (1.0 / 120.0 - w * (1.0 / 252.0 - w / 240.0)));
  return shift + (std::log(v) - 0.5 / v) - series;
}

}  // namespace

// With x = min + 1, y = max + 1 and s = x + y, each formed as a rounded
// double and its rounding error: Γ(x)Γ(y)/Γ(s) = Γ(x)/Γ(1) · Γ(y)/Γ(s) for
// x below the step limit (x whole steps at most in each ratio), B from
// Stirling's form above it. The roundings of x, y and s enter to first
// order, ln Γ(v + d) = ln Γ(v) + ψ(v) d, and that of a + b + 1 as a power
// of two, so that M is the mass of the parameters as given.
Scaled weight_mass(double a, double b) {
  if (!(a > -1.0 && b > -1.0)) return {NAN, 0};
  const double p = std::fmin(a, b);
  const double q = std::fmax(a, b);
  const Twofold x = two_sum(p, 1.0);
  const Twofold y = two_sum(q, 1.0);
  if (!(y.hi < kArgumentLimit)) return {NAN, 0};
  const Twofold s0 = two_sum(x.hi, y.hi);
  const Twofold s = fast_two_sum(s0.hi, s0.lo + (x.lo + y.lo));
  const Twofold e0 = two_sum(a, b);
  const Twofold e1 = two_sum(e0.hi, 1.0);
  const Twofold e = fast_two_sum(e1.hi, e1.lo + e0.lo);

  Scaled beta;
  if (x.hi < kStepLimit) {
    beta = (x.hi == 1.0 ? scaled(1.0) : gamma_ratio_scaled(x.hi, 1.0)) *
           gamma_ratio_scaled(y.hi, s.hi);
  } else {
    beta = beta_scaled(x.hi, y.hi);
  }
  const double first_order =
      ((digamma(x.hi) * x.lo + digamma(y.hi) * y.lo) - digamma(s.hi) * s.lo) + kLn2 * e.lo;
  return pow2(e.hi) * beta * scaled(std::exp(first_order));
}

double log_of(Scaled v) {
  if (!(v.m > 0.0)) return std::log(v.m);
  return std::log(v.m) + static_cast<double>(v.e) * kLn2;
}

}  // namespace velquad

extern "C" {

int jac_weight_mass(double alpha, double beta, double* mass, double* log_mass) {
  const velquad::Scaled m = velquad::weight_mass(alpha, beta);
  *log_mass = velquad::log_of(m);
  *mass = velquad::to_double(m);
  if (!std::isfinite(*log_mass)) return JAC_EDOM;
  return std::isfinite(*mass) ? JAC_SUCCESS : JAC_ERANGE;
}

}  // extern "C"
