// M = 2^(a+b+1) Γ(a+1) Γ(b+1) / Γ(a+b+2) from its logarithm carried to
// twice the precision: ln Γ by Stirling's series beyond 40 (below, shifted
// up by a product of the whole steps), the logarithm and the exponential
// by Newton's step on the double's and by a reduced Taylor series. The
// parameters enter as given (a + 1, b + 1 and a + b + 2 are exact
// unevaluated sums), the exponent apart, and the mantissa is rounded once:
// M is the double nearest the mass but for ties within about 1e-22.
#include "weight_mass.h"

#include <cmath>

#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

constexpr double kArgumentLimit = 0x1p52;
constexpr Twofold kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr Twofold kHalfLn2Pi{0x1.d67f1c864beb5p-1, -0x1.65b5a1b7ff5dfp-55};
// Stirling's series from here on, to 2^-110 of ln Γ with these terms.
constexpr double kStirlingFrom = 40.0;
// B_2k / (2k (2k - 1)) = numerator / denominator, k = 1 .. 11.
constexpr double kStirling[11][2] = {
    {1, 12},  {-1, 360},       {1, 1260},       {-1, 1680},        {1, 1188},    {-691, 360360},
    {1, 156}, {-3617, 122400}, {43867, 244188}, {-174611, 125400}, {77683, 5796}};

Twofold plus(Twofold u, double v) { return add(u, Twofold{v, 0.0}); }
Twofold times(Twofold u, double v) { return mul(u, Twofold{v, 0.0}); }

// e^t for |t| below a few hundred: t = k ln 2 + r, e^(r / 2^10) - 1 by its
// Taylor series, then ten times (1 + E)^2 - 1 = E (2 + E), which keeps E
// to its relative precision where squaring 1 + E would lose ten bits; the
// result is e^t / 2^k, k in *k.
Twofold reduced_exp(Twofold t, double* k) {
  *k = std::nearbyint(t.hi / kLn2.hi);
  const Twofold r = add(t, neg(times(kLn2, *k)));
  const Twofold s{std::ldexp(r.hi, -10), std::ldexp(r.lo, -10)};
  Twofold sum{1.0, 0.0};  // 1 + s/2 + s^2/6 + ... = (e^s - 1) / s
  for (int j = 10; j >= 2; --j)
    sum = plus(mul(div(s, Twofold{static_cast<double>(j), 0.0}), sum), 1.0);
  Twofold e = mul(s, sum);
  for (int j = 0; j < 10; ++j) e = mul(e, plus(e, 2.0));
  return plus(e, 1.0);
}

// ln u for u > 0 (normal): one Newton step from the double logarithm.
Twofold log_of_twofold(Twofold u) {
  const double y = std::log(u.hi);
  double k = 0.0;
  const Twofold e = reduced_exp(Twofold{-y, 0.0}, &k);  // e^-y 2^-k
  const Twofold scaled_u{std::ldexp(u.hi, static_cast<int>(k)),
                         std::ldexp(u.lo, static_cast<int>(k))};
  return plus(plus(mul(scaled_u, e), -1.0), y);
}

// ln Γ(z) for z >= 1 held to twice the precision.
Twofold log_gamma(Twofold z) {
  Twofold shift{0.0, 0.0};
  if (z.hi < kStirlingFrom) {
    Twofold product = z;
    z = plus(z, 1.0);
    while (z.hi < kStirlingFrom) {
      product = mul(product, z);
      z = plus(z, 1.0);
    }
    shift = log_of_twofold(product);
  }
  const Twofold inverse = div(Twofold{1.0, 0.0}, z);
  const Twofold inverse2 = mul(inverse, inverse);
  Twofold series{0.0, 0.0};
  for (int k = 10; k >= 0; --k)
    series = add(mul(series, inverse2), div(Twofold{kStirling[k][0], 0.0}, {kStirling[k][1], 0.0}));
  const Twofold main = add(mul(plus(z, -0.5), log_of_twofold(z)), neg(z));
  return add(add(add(main, kHalfLn2Pi), mul(series, inverse)), neg(shift));
}

}  // namespace

ScaledTwofold weight_mass_twofold(double a, double b, Twofold* log) {
  if (log != nullptr) *log = Twofold{NAN, 0.0};
  if (!(a > -1.0 && b > -1.0)) return {{NAN, 0.0}, 0};
  const Twofold x = two_sum(a, 1.0);
  const Twofold y = two_sum(b, 1.0);
  if (!(x.hi < kArgumentLimit && y.hi < kArgumentLimit)) return {{NAN, 0.0}, 0};
  const Twofold s = add(x, y);
  const Twofold power = mul(plus(s, -1.0), kLn2);
  // ln Γ(v) for v < 1 from ln Γ(v + 1) - ln v.
  auto log_gamma_any = [](Twofold v) {
    return v.hi < 1.0 ? add(log_gamma(plus(v, 1.0)), neg(log_of_twofold(v))) : log_gamma(v);
  };
  const Twofold log_mass =
      add(add(power, add(log_gamma_any(x), log_gamma_any(y))), neg(log_gamma(s)));
  // The whole multiples of ln 2 first, so that the reduced exponential sees
  // a few units at most.
  const double whole = std::nearbyint(log_mass.hi / kLn2.hi);
  double k = 0.0;
  const Twofold m = reduced_exp(add(log_mass, neg(times(kLn2, whole))), &k);
  if (log != nullptr) *log = log_mass;
  return {m, static_cast<std::int64_t>(whole + k)};
}

Scaled weight_mass(double a, double b, double* log_mass) {
  Twofold log;
  const ScaledTwofold m = weight_mass_twofold(a, b, &log);
  if (log_mass != nullptr) *log_mass = log.hi;
  return scaled(m.m.hi, m.e);
}

}  // namespace velquad

extern "C" {

int jac_weight_mass(double alpha, double beta, double* mass, double* log_mass) {
  *mass = velquad::to_double(velquad::weight_mass(alpha, beta, log_mass));
  if (!std::isfinite(*log_mass)) return JAC_EDOM;
  return std::isfinite(*mass) ? JAC_SUCCESS : JAC_ERANGE;
}

}  // extern "C"
