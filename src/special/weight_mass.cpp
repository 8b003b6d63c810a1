// M = 2^(a+b+1) Γ(a+1) Γ(b+1) / Γ(a+b+2) from its logarithm carried to
// twice the precision. The parameters enter as given (a + 1, b + 1 and
// a + b + 2 are exact unevaluated sums), the exponent apart, and the
// mantissa is rounded once. Two ways to the same sums: the quick one, ln Γ
// by Stirling's series from 12 on with the three shifts' products under
// one logarithm, the logarithm and the exponential reduced by tables; and,
// where the quick result lies too near a rounding boundary of M or of
// ln M for its error bound, the careful one, Stirling's series from 40 on,
// the logarithm by Newton's step on the double's and the exponential by a
// reduced Taylor series. M is the double nearest the mass but for ties
// within about 1e-22.
#include "weight_mass.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "velquad.h"
#include "weight_mass_tables.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

using mass_tables::kHalfLn2Pi;
using mass_tables::kLn2;

constexpr double kArgumentLimit = 0x1p52;

// t = whole ln 2 + rest, |rest| within ln 2 / 2 and a rounding: once more
// where t / ln 2 in doubles is too coarse for the whole number (|t| past
// some 2^40, as for the mass at parameters near 2^52).
Twofold by_ln2(Twofold t, double* whole) {
  *whole = std::nearbyint(t.hi / kLn2.hi);
  Twofold rest = add(t, neg(times(kLn2, *whole)));
  const double more = std::nearbyint(rest.hi / kLn2.hi);
  if (more != 0.0 && std::isfinite(more)) {
    *whole += more;
    rest = add(rest, neg(times(kLn2, more)));
  }
  return rest;
}

// The careful way.
namespace careful {

// Stirling's series from here on, to 2^-110 of ln Γ with these terms.
constexpr double kStirlingFrom = 40.0;
// B_2k / (2k (2k - 1)) = numerator / denominator, k = 1 .. 11.
constexpr double kStirling[11][2] = {
    {1, 12},  {-1, 360},       {1, 1260},       {-1, 1680},        {1, 1188},    {-691, 360360},
    {1, 156}, {-3617, 122400}, {43867, 244188}, {-174611, 125400}, {77683, 5796}};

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

}  // namespace careful

// The quick way.
namespace quick {

// ln u for u > 0 (normal): u = 2^e m, m in [1, 2), c = 1 + i/64 nearest m
// and ln m = ln c + 2 atanh(w), w = (m - c) / (m + c) below 2^-8, whose
// series to w^13 leaves 2^-110 out.
Twofold log_of_twofold(Twofold u) {
  // u.hi = 2^e times [1, 2), and 2^-e a normal double for the u here
  // (the products and the arguments of ln Γ, far inside the range).
  std::uint64_t bits = 0;
  std::memcpy(&bits, &u.hi, sizeof bits);
  const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  const std::uint64_t inverse_bits = static_cast<std::uint64_t>(1023 - e) << 52;
  double inverse = 0.0;
  std::memcpy(&inverse, &inverse_bits, sizeof inverse);
  const Twofold m{u.hi * inverse, u.lo * inverse};
  const int i = static_cast<int>(std::nearbyint((m.hi - 1.0) * 64.0));
  const double c = 1.0 + i / 64.0;
  const Twofold w = div(plus(m, -c), plus(m, c));
  const Twofold w2 = mul(w, w);
  const double v = w2.hi;
  const double tail = 1.0 / 7.0 + v * (1.0 / 9.0 + v * (1.0 / 11.0 + v * (1.0 / 13.0)));
  Twofold p = add(mass_tables::kFifth, Twofold{v * tail, 0.0});
  p = add(mass_tables::kThird, mul(w2, p));
  p = plus(mul(w2, p), 1.0);
  const Twofold wp = mul(w, p);
  const Twofold atanh2{2.0 * wp.hi, 2.0 * wp.lo};
  return add(add(times(kLn2, e), mass_tables::kLog[i]), atanh2);
}

// e^t for |t| below 1/2, as 2^n times a value within 2^(1/4) of 1: t =
// (64 n + j) ln 2 / 64 + r, |r| below 2^-7.5, e^r by its series to r^10.
Twofold exp_of_twofold(Twofold t) {
  const Twofold ln2_64{kLn2.hi / 64.0, kLn2.lo / 64.0};
  const double k = std::nearbyint(t.hi / ln2_64.hi);
  const Twofold r = add(t, neg(times(ln2_64, k)));
  const double d = r.hi;
  const double tail =
      1.0 / 720.0 +
      d * (1.0 / 5040.0 + d * (1.0 / 40320.0 + d * (1.0 / 362880.0 + d * (1.0 / 3628800.0))));
  Twofold p = add(mass_tables::kHundredTwentieth, Twofold{d * tail, 0.0});
  p = add(mass_tables::kTwentyFourth, mul(r, p));
  p = add(mass_tables::kSixth, mul(r, p));
  p = plus(mul(r, p), 0.5);
  p = plus(mul(r, p), 1.0);
  const Twofold em1 = mul(r, p);  // e^r - 1
  const int whole = static_cast<int>(k);
  const int j = whole < 0 ? whole + 64 : whole;
  const Twofold base = mass_tables::kExp2[j];
  const Twofold value = add(base, mul(base, em1));
  return whole < 0 ? Twofold{0.5 * value.hi, 0.5 * value.lo} : value;
}

// v raised by whole steps to kStirlingFrom at least; the product of the
// steps v (v + 1) ... multiplied into *product.
Twofold shifted(Twofold v, Twofold* product) {
  while (v.hi < mass_tables::kStirlingFrom) {
    *product = mul(*product, v);
    v = plus(v, 1.0);
  }
  return v;
}

// ln Γ(z) for z >= kStirlingFrom to twice the precision.
Twofold log_gamma(Twofold z) {
  const Twofold inverse = div(Twofold{1.0, 0.0}, z);
  const Twofold inverse2 = mul(inverse, inverse);
  const double v = inverse2.hi;
  constexpr std::size_t kHead = sizeof(mass_tables::kStirlingHead) / sizeof(Twofold);
  // The cut for this z: the head's terms to twice the precision, the rest
  // (each below 2^-60) in doubles, and none below 1e-33.
  const mass_tables::StirlingCut* cut = mass_tables::kStirlingCuts;
  while (cut + 1 != std::end(mass_tables::kStirlingCuts) && z.hi >= cut[1].from) ++cut;
  const std::size_t head = cut->head;
  auto coefficient = [](std::size_t k) {
    return k < kHead ? mass_tables::kStirlingHead[k].hi : mass_tables::kStirlingTail[k - kHead];
  };
  double tail = 0.0;
  for (std::size_t k = cut->terms; k-- > head;) tail = tail * v + coefficient(k);
  Twofold series = add(mass_tables::kStirlingHead[head - 1], Twofold{tail * v, 0.0});
  for (std::size_t k = head - 1; k-- > 0;)
    series = add(mul(series, inverse2), mass_tables::kStirlingHead[k]);
  const Twofold main = add(mul(plus(z, -0.5), log_of_twofold(z)), neg(z));
  return add(add(main, kHalfLn2Pi), mul(series, inverse));
}

// ln M for x = a + 1, y = b + 1, s = x + y.
Twofold log_mass(Twofold x, Twofold y, Twofold s) {
  const Twofold power = mul(plus(s, -1.0), kLn2);
  Twofold up{1.0, 0.0}, down{1.0, 0.0};
  x = shifted(x, &up);
  y = shifted(y, &up);
  s = shifted(s, &down);
  Twofold sum = add(add(power, add(log_gamma(x), log_gamma(y))), neg(log_gamma(s)));
  if (up.hi != 1.0 || down.hi != 1.0) sum = add(sum, neg(log_of_twofold(div(up, down))));
  return sum;
}

}  // namespace quick

// Whether v rounds to v.hi whatever its error within bound: |v.lo| that
// far from half the gap to the neighbour on its side.
bool rounds_clear(Twofold v, double bound) {
  if (v.lo == 0.0) return true;
  const double next = std::nextafter(v.hi, v.lo > 0.0 ? INFINITY : -INFINITY);
  const double half_gap = 0.5 * std::fabs(next - v.hi);
  return std::fabs(std::fabs(v.lo) - half_gap) > bound;
}

}  // namespace

ScaledTwofold weight_mass_twofold(double a, double b, Twofold* log) {
  if (log != nullptr) *log = Twofold{NAN, 0.0};
  if (!(a > -1.0 && b > -1.0)) return {{NAN, 0.0}, 0};
  const Twofold x = two_sum(a, 1.0);
  const Twofold y = two_sum(b, 1.0);
  if (!(x.hi < kArgumentLimit && y.hi < kArgumentLimit)) return {{NAN, 0.0}, 0};
  const Twofold s = add(x, y);
  // The whole multiples of ln 2 first, so that the exponential sees a
  // fraction of a unit.
  Twofold log_mass = quick::log_mass(x, y, s);
  double whole = 0.0;
  Twofold m = quick::exp_of_twofold(by_ln2(log_mass, &whole));
  // The quick sums' error, generously: 2^-88 and 2^-94 for each unit of
  // a + b + 2 (the reduction by ln 2 and ln Γ's size grow with it).
  const double error = 0x1p-88 + s.hi * 0x1p-94;
  if (!rounds_clear(m, error * std::fabs(m.hi)) ||
      !rounds_clear(log_mass, error * (1.0 + std::fabs(log_mass.hi)))) {
    // ln Γ(v) for v < 1 from ln Γ(v + 1) - ln v.
    auto log_gamma_any = [](Twofold v) {
      return v.hi < 1.0 ? add(careful::log_gamma(plus(v, 1.0)), neg(careful::log_of_twofold(v)))
                        : careful::log_gamma(v);
    };
    const Twofold power = mul(plus(s, -1.0), kLn2);
    log_mass = add(add(power, add(log_gamma_any(x), log_gamma_any(y))), neg(careful::log_gamma(s)));
    double k = 0.0;
    m = careful::reduced_exp(by_ln2(log_mass, &whole), &k);
    whole += k;
  }
  if (log != nullptr) *log = log_mass;
  return {m, static_cast<std::int64_t>(whole)};
}

Scaled weight_mass(double a, double b, double* log_mass) {
  Twofold log;
  const ScaledTwofold m = weight_mass_twofold(a, b, &log);
  if (log_mass != nullptr) *log_mass = log.hi;
  return scaled(m.m.hi, m.e);
}

Twofold log_scaled_beta(Twofold x, Twofold y) {
  // The mass's own arguments; beyond, ln Γ's reduction leaves the range.
  if (!(x.hi > 0.0 && y.hi > 0.0 && x.hi < kArgumentLimit && y.hi < kArgumentLimit))
    return {NAN, 0.0};
  return quick::log_mass(x, y, add(x, y));
}

Twofold log_gamma_quotient(Twofold x, Twofold y) {
  if (!(std::isnormal(x.hi) && std::isnormal(y.hi) && x.hi > 0.0 && y.hi > 0.0 &&
        x.hi < kArgumentLimit && y.hi < kArgumentLimit))
    return {NAN, 0.0};
  // Γ(v) = Γ(v + k) / (v (v + 1) ... (v + k - 1)): both products under
  // one logarithm.
  Twofold px{1.0, 0.0}, py{1.0, 0.0};
  x = quick::shifted(x, &px);
  y = quick::shifted(y, &py);
  Twofold sum = add(quick::log_gamma(x), neg(quick::log_gamma(y)));
  if (px.hi != 1.0 || py.hi != 1.0) sum = add(sum, neg(quick::log_of_twofold(div(px, py))));
  return sum;
}

Scaled exp_scaled(Twofold t) {
  // Past 2^40 the quotient t / ln 2 no longer rounds to the whole number
  // that leaves the series below 1/2 (its ulp grows with t); such a
  // number, 2^(1.5e12) or more, is of no rule anyway.
  if (!(std::fabs(t.hi) < 0x1p40)) return {NAN, 0};
  double whole = 0.0;
  const Twofold rest = by_ln2(t, &whole);
  if (!(std::fabs(rest.hi) < 0.5)) return {NAN, 0};
  const Twofold m = quick::exp_of_twofold(rest);
  return scaled(m.hi, static_cast<std::int64_t>(whole));
}

Twofold times_ln2(Twofold v) { return mul(v, kLn2); }

double scaled_power_product(Twofold x, double p, Twofold y, double q, std::int64_t e) {
  if (!(std::isnormal(x.hi) && std::isnormal(y.hi) && x.hi <= 1.0 && y.hi <= 1.0)) return NAN;
  // ln of the product over ln 2's whole multiples; the rest, below ln 2 / 2
  // in size, to the exponential.
  const Twofold log = add(add(mul(Twofold{p, 0.0}, quick::log_of_twofold(x)),
                              mul(Twofold{q, 0.0}, quick::log_of_twofold(y))),
                          times(kLn2, static_cast<double>(e)));
  double whole = 0.0;
  const Twofold rest = by_ln2(log, &whole);
  if (std::isnan(whole)) return NAN;
  if (!(whole < 4000.0)) return INFINITY;
  if (!(whole > -4000.0)) return 0.0;
  const Twofold v = quick::exp_of_twofold(rest);
  return std::ldexp(v.hi, static_cast<int>(whole));
}

}  // namespace velquad

extern "C" {

int jac_weight_mass(double alpha, double beta, double* mass, double* log_mass) {
  *mass = velquad::to_double(velquad::weight_mass(alpha, beta, log_mass));
  if (!std::isfinite(*log_mass)) return JAC_EDOM;
  return std::isfinite(*mass) ? JAC_SUCCESS : JAC_ERANGE;
}

}  // extern "C"
