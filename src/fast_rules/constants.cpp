// Gamma quotients by the gamma-ratio module (../special/gamma_ratio.h),
// which forms neither gamma value, and short products of gamma values
// (../special/moderate_gamma.h) at small degrees; logs of gamma only where
// even the quotients leave the double range.
#include "constants.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "../jacobi/recurrence.h"
#include "../special/gamma_ratio.h"
#include "../special/moderate_gamma.h"
#include "../special/weight_mass.h"
#include "../numbers/constants.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

bool normal(double v) { return std::isnormal(v) && v > 0.0; }

// Gamma(x) to a few ulp at any x > 0: gamma_of where it is that good, the
// gamma-ratio module's Gamma(x) / Gamma(1) beyond (gamma_of's general
// routine is off by 2e-14 at 31.5).
double accurate_gamma_of(double x) { return accurate_gamma(x) ? gamma_of(x) : gamma_ratio(x, 1.0); }

// prod_{j=first}^{last} (ab + j), each factor rounded once as in
// product_over, but for the factor j = 2 taken as ab2 = a + b + 2 formed
// without cancellation (sum_plus_two).
double sum_product(double ab, double ab2, std::size_t first, std::size_t last) {
  double p = 1.0;
  for (std::size_t j = first; j <= last; ++j) p *= j == 2 ? ab2 : ab + static_cast<double>(j);
  return p;
}

// 2^e, exact for whole e: set in the exponent field where it is normal.
double two_to(double e) {
  if (!(is_whole(e) && std::fabs(e) < 1000.0)) return std::exp2(e);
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

// The constants of gauss_constants by products, or finite = false where
// they do not apply. With G = Gamma(a+1) Gamma(b+1) / Gamma(a+b+2),
//   C_w = 2^(a+b+1) G (a+1)_n (b+1)_n / ((a+b+2)_{n-1} n!),
//   C_n = 2^(2n+a+b+1) G (a+1)_n (b+1)_n / (pi (a+b+2)_{2n}).
GaussConstants product_constants(std::size_t n, double a, double b) {
  GaussConstants c{NAN, NAN, false};
  if (n == 0 || n > kProductDegree) return c;
  const double ab = a + b;
  const double ab2 = sum_plus_two(a, b);
  const double G = gamma_product_quotient(a + 1.0, b + 1.0, ab2);
  if (!normal(G)) return c;
  const double pab = product_over(a, 1, n) * product_over(b, 1, n);
  const double low = sum_product(ab, ab2, 2, n);
  const double high = low * sum_product(ab, ab2, n + 1, 2 * n + 1);
  const double scale = two_to(ab + 1.0) * G;
  const double cw = scale * pab / (low * product_over(0.0, 1, n));
  c.amplitude = scale * two_to(2.0 * static_cast<double>(n)) * pab / (kPi * high);
  c.kappa = std::sqrt(cw) / c.amplitude;
  c.finite = normal(cw) && normal(c.amplitude) && normal(c.kappa);
  return c;
}

GaussConstants log_gamma_constants(std::size_t n, double a, double b);

// ln pi to twice the precision (mpmath).
constexpr Twofold kLnPi{0x1.250d048e7a1bdp+0, 0x1.7abf2ad8d5088p-57};

// The constants of gauss_constants from their logarithms to twice the
// precision, each rounded once, for where a factor leaves the range but
// the constants do not: with z = n + 1 and s = a + b (both exact as
// unevaluated sums),
//   ln C_n = ln Γ(z+a)/Γ(z+s/2) + ln Γ(z+b)/Γ(z+(s+1)/2) - ln(pi)/2,
//   ln C_w = (s + 1) ln 2 + ln Γ(z+a)/Γ(z+s) + ln Γ(z+b)/Γ(z).
GaussConstants twofold_log_constants(std::size_t n, double a, double b) {
  const double dz = static_cast<double>(n) + 1.0;
  const Twofold z{dz, 0.0};
  const Twofold s = two_sum(a, b);
  const Twofold za = two_sum(dz, a), zb = two_sum(dz, b);
  const Twofold log_amplitude = add(add(log_gamma_quotient(za, add(z, times(s, 0.5))),
                                        log_gamma_quotient(zb, add(z, times(plus(s, 1.0), 0.5)))),
                                    Twofold{-0.5 * kLnPi.hi, -0.5 * kLnPi.lo});
  const Twofold log_weight = add(times_ln2(plus(s, 1.0)),
                                 add(log_gamma_quotient(za, add(z, s)), log_gamma_quotient(zb, z)));
  const Scaled amplitude = exp_scaled(log_amplitude);
  const Scaled kappa = exp_scaled(add(times(log_weight, 0.5), neg(log_amplitude)));
  GaussConstants c{to_double(amplitude), to_double(kappa), true};
  c.finite = normal(c.amplitude) && normal(c.kappa);
  return c;
}

}  // namespace

GaussConstants gauss_constants(std::size_t n, double a, double b) {
  const GaussConstants small = product_constants(n, a, b);
  if (small.finite) return small;
  const double z = static_cast<double>(n) + 1.0;
  const double ra = gamma_shift_ratio(z, a);
  const double rb = gamma_shift_ratio(z, b);
  // Legendre's duplication formula takes 2^(2n+a+b+1) / G(2n+a+b+2) to
  // 1 / (sqrt(pi) G(m) G(m + 1/2)) with m = n + 1 + (a+b)/2.
  const double amplitude = (ra / gamma_shift_ratio(z, (a + b) * 0.5)) *
                           (rb / gamma_shift_ratio(z, ((a + b) + 1.0) * 0.5)) / kSqrtPi;
  const double cw = two_to((a + b) + 1.0) * (ra * (rb / gamma_shift_ratio(z, a + b)));
  GaussConstants c{amplitude, std::sqrt(cw) / amplitude, true};
  if (normal(c.amplitude) && normal(c.kappa)) return c;
  // Where a factor leaves the range but the constants do not (at large n,
  // (n + 1)^(a + b) passes it from a + b = 62 at n = 10^5): from the
  // logarithms of the quotients to twice the precision, which log-gamma
  // in doubles would give only to eps ln Gamma(n) (1e-9 at n = 10^6).
  {
    const GaussConstants s = twofold_log_constants(n, a, b);
    if (s.finite) return s;
  }
  return log_gamma_constants(n, a, b);
}

GaussConstants scaled_gauss_constants(std::size_t n, double a, double b,
                                      std::int64_t weight_exponent) {
  // With M(x, y) = 2^(x+y-1) B(x, y) (weight_mass.h), whose logarithms
  // keep every digit at any size of the arguments:
  //   C_n = M(n+a+1, n+b+1) / pi,
  //   C_w = 2^(a+b+1) M(n+a+1, n+b+1) / M(n+a+b+1, n+1).
  // and ln pi = ln M(1/2, 1/2).
  const double z = static_cast<double>(n) + 1.0;
  const Twofold za = two_sum(z, a), zb = two_sum(z, b);
  const Twofold m1 = log_scaled_beta(za, zb);
  const Twofold m2 = log_scaled_beta(add(za, Twofold{b, 0.0}), Twofold{z, 0.0});
  const Twofold half{0.5, 0.0};
  const Twofold log_amplitude = add(m1, neg(log_scaled_beta(half, half)));
  // ln sqrt(C_w 2^-weight_exponent)
  const Twofold ab1 = add(two_sum(a, b), Twofold{1.0, 0.0});
  const Twofold log_root =
      times(add(add(times_ln2(add(ab1, Twofold{-static_cast<double>(weight_exponent), 0.0})), m1),
                neg(m2)),
            0.5);
  const Scaled amp = exp_scaled(log_amplitude);
  const Scaled k = exp_scaled(add(log_root, neg(log_amplitude)));
  // kappa = root / (C_n 2^exponent), its mantissa.
  GaussConstants c{NAN, k.m, false};
  c.exponent = k.e;
  if (is_ordinary(amp)) {
    c.amplitude = to_double(amp);
  } else {
    c.amplitude = amp.m;
    c.amplitude_exponent = amp.e;
  }
  c.finite = normal(c.amplitude) && normal(c.kappa);
  return c;
}

namespace {

// Far outside the usual parameters: the constants of gauss_constants from
// log-gamma.
GaussConstants log_gamma_constants(std::size_t n, double a, double b) {
  GaussConstants c{NAN, NAN, false};
  const double dn = static_cast<double>(n);
  const double m = (dn + 1.0) + (a + b) * 0.5;
  const double la = log_gamma_sum(0.0, {(dn + a) + 1.0, (dn + b) + 1.0}) -
                    log_gamma_sum(0.0, {m, m + 0.5}) - std::log(kSqrtPi);
  const double lw = log_gamma_sum(((a + b) + 1.0) * kLn2, {(dn + a) + 1.0, (dn + b) + 1.0},
                                  {((dn + a) + b) + 1.0, dn + 1.0});
  c.amplitude = std::exp(la);
  c.kappa = std::exp(0.5 * lw - la);
  c.finite = normal(c.amplitude) && normal(c.kappa);
  return c;
}

}  // namespace

double value_at_one(std::size_t n, double a) {
  // (a+1)_n / n!
  if (n <= kProductDegree) {
    const double v = product_over(a, 1, n) / product_over(0.0, 1, n);
    if (normal(v)) return v;
  }
  const double v = gamma_shift_ratio(static_cast<double>(n) + 1.0, a) / accurate_gamma_of(a + 1.0);
  if (normal(v)) return v;
  return std::exp(log_value_at_one(n, a));
}

double log_value_at_one(std::size_t n, double a) {
  const double dn = static_cast<double>(n);
  return log_gamma_sum(0.0, {(dn + a) + 1.0}, {dn + 1.0, a + 1.0});
}

double end_weight(std::size_t n, double alpha, double beta, double p_alpha,
                  std::int64_t weight_exponent) {
  // 2^(alpha+beta+1) G(beta+1) G(beta+2) G(n+1) G(n+a'+1) / (G(n+beta+2) G(n+a'+beta+2))
  // With a power of two taken out, only the quotients with exponents of
  // their own or log-gamma below.
  const bool shifted = weight_exponent != 0;
  if (n <= kProductDegree && !shifted) {
    // 2^(alpha+beta+1) G(beta+1) G(a'+1) / G(a'+beta+2)
    //   * n! (a'+1)_n / ((beta+2)_n (a'+beta+2)_n)
    const double ab = p_alpha + beta;
    const double ab2 = sum_plus_two(p_alpha, beta);
    const double G = gamma_product_quotient(beta + 1.0, p_alpha + 1.0, ab2);
    const double w = two_to((alpha + beta) + 1.0) * G *
                     (product_over(0.0, 1, n) * product_over(p_alpha, 1, n)) /
                     (product_over(beta, 2, n + 1) * sum_product(ab, ab2, 2, n + 1));
    if (normal(w)) return w;
  }
  const double z = static_cast<double>(n) + 1.0;
  const double g = accurate_gamma_of(beta + 1.0) * accurate_gamma_of(beta + 2.0);
  const double ra = gamma_shift_ratio(z, p_alpha);
  const double rb = gamma_shift_ratio(z, beta + 1.0);
  const double rab = gamma_shift_ratio(z, (p_alpha + beta) + 1.0);
  const double w = two_to((alpha + beta) + 1.0) * g * (ra / (rb * rab));
  if (normal(w) && !shifted) return w;
  // For large parameters at large n the product of the two divisors
  // overflows where the weight does not: the quotient of the two shifts by
  // a' first, each at most z^(a' + b + 1).
  const double wr = two_to((alpha + beta) + 1.0) * g * ((ra / rab) / rb);
  if (normal(wr) && !shifted) return wr;
  // Where both quotients leave the range (a' + b past some 60 at n =
  // 10^5): the shifts with exponents of their own, which log-gamma would
  // give only to eps ln Gamma(n) (1e-10 for the end weight of (40, 3)).
  {
    const Scaled s = pow2((alpha + beta) + 1.0) * scaled(g) *
                     (gamma_shift_ratio_scaled(z, p_alpha) /
                      (gamma_shift_ratio_scaled(z, beta + 1.0) *
                       gamma_shift_ratio_scaled(z, (p_alpha + beta) + 1.0)));
    const double ws = to_double(Scaled{s.m, s.e - weight_exponent});
    if (normal(ws) || (shifted && std::isfinite(g) && std::isfinite(s.m))) return ws;
  }
  const double dn = static_cast<double>(n);
  return std::exp(
      log_gamma_sum(((alpha + beta) + 1.0 - static_cast<double>(weight_exponent)) * kLn2,
                    {beta + 1.0, beta + 2.0, dn + 1.0, (dn + p_alpha) + 1.0},
                    {(dn + beta) + 2.0, ((dn + p_alpha) + beta) + 2.0}));
}

}  // namespace rules
}  // namespace velquad
