// Newton's method on the three-term recurrence, in the angle t of the
// zero's own half (x = cos t, u = 1 - x = 2 sin^2(t/2)). The recurrence runs
// in its form normalised at x = 1 (../jacobi/recurrence.h), e_k =
// P_k(x)/P_k(1) carried in differences d_k = e_k - e_{k-1}, so that the
// zeros nearest the end keep their relative accuracy in u (the plain form
// acts like an absolute perturbation of x, which costs n^2 eps / j^2 there),
// and e_k stays near 1 where P_k(1) itself overflows. With
//   (2n+a+b)(1-x^2) P_n' = n ((a-b) - (2n+a+b) x) P_n + 2(n+a)(n+b) P_{n-1}
//                        = n P_n(1) (-2(n+b) d_n + (2n+a+b) u e_n) =: n P_n(1) D
// the derivative in t is dP/dt = -n P_n(1) D / ((2n+a+b) sin t).
//
// The iteration is Newton's method on the reduced function
// f = s^A c^B P_n, s = sin(t/2), c = cos(t/2), A = a + 1/2, B = b + 1/2,
// which solves f'' + Phi f = 0 with
//   Phi = rho^2 + (1/4 - a^2) / (4 s^2) + (1/4 - b^2) / (4 c^2),
//   rho = n + (a + b + 1) / 2.
// So f'' vanishes at a zero and the error e of an iterate goes to
// -Phi e^3 / 3 in one step: from the starts two evaluations give every
// zero to the last bit. Zeros are iterated side by side in blocks, each
// lane on its own.
#include <algorithm>
#include <cmath>

#include "../jacobi/normal_form.h"
#include "../jacobi/recurrence.h"
#include "../numbers/twofold.h"
#include "../interrupt.h"
#include "constants.h"
#include "methods.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

constexpr std::size_t kLanes = 8;
// Ranges iterated side by side: the two halves of one polynomial.
constexpr std::size_t kMaxRanges = 2;
constexpr int kMaxIterations = 40;
// Newton's method on P_n itself, for the isolated zero, stops once its
// step is below this part of the angle: the step after it would be below
// 1e-20 relative, and the slope taken at the last iterate is exact to
// second order.
constexpr double kStepTolerance = 1e-10;
// The part of the slope at which its change over the last step counts.
constexpr double kSecondOrder = 1e-17;

// The coefficients of the steps k = 1 .. n-1, formed once per half up to
// this degree: at small degrees their divisions would otherwise cost more
// than the few lanes they serve. Beyond it each evaluation forms them.
constexpr std::size_t kStoredSteps = 64;
// With them, what each evaluation needs of the polynomial (see above).
struct HalfPolynomial {
  void form(const Half& half) {
    h = &half;
    stored = half.n <= kStoredSteps;
    mu0 = normalised_mu0(half.a, half.b);
    if (stored)
      for (std::size_t k = 1; k < half.n; ++k) steps[k] = step(k);
    const double dn = static_cast<double>(half.n);
    two_n = (2.0 * dn + half.a) + half.b;
    two_nb = 2.0 * (dn + half.b);
    n_over_two_n = dn / two_n;
    A = half.a + 0.5;
    B = half.b + 0.5;
    const double rho = normal_rho(half.n, half.a, half.b);
    rho2 = rho * rho;
    ea = 0.25 - half.a * half.a;
    eb = 0.25 - half.b * half.b;
  }
  NormalisedStep step(std::size_t k) const {
    return normalised_step(static_cast<double>(k), h->a, h->b);
  }
  NormalisedStep at(std::size_t k) const { return stored ? steps[k] : step(k); }
  const Half* h;
  bool stored;
  double mu0;
  NormalisedStep steps[kStoredSteps];
  // 2n+a+b, 2(n+b), n/(2n+a+b); A, B; rho^2 and the end terms of Phi,
  // Phi = rho^2 + (ea c^2 + eb s^2) / sin^2 t.
  double two_n, two_nb, n_over_two_n, A, B, rho2, ea, eb;
};

// e_n and d_n at the first `lanes` u, n >= 1, lane l on the polynomial of
// poly[which[l]]; every range has the same degree n.
void normalised_at(std::size_t n, const HalfPolynomial* poly, std::size_t ranges,
                   const std::size_t* which, std::size_t lanes, const double* __restrict u,
                   double* __restrict e, double* __restrict d) {
  for (std::size_t l = 0; l < lanes; ++l) {
    d[l] = -(poly[which[l]].mu0 * u[l]);
    e[l] = 1.0 + d[l];
  }
  double gamma[kMaxRanges], mu[kMaxRanges];
  for (std::size_t k = 1; k < n; ++k) {
    for (std::size_t r = 0; r < ranges; ++r) {
      const NormalisedStep s = poly[r].at(k);
      gamma[r] = s.gamma;
      mu[r] = s.mu;
    }
    for (std::size_t l = 0; l < lanes; ++l)
      NormalisedStep{gamma[which[l]], mu[which[l]]}.advance(u[l], e[l], d[l]);
  }
}

// The reduced function at t from e_n and d_n, over s^A c^B P_n(1), each
// quantity times sin t, so that a Newton step costs one division; s and c
// of t/2.
struct Reduced {
  double slope;  // (dP/dt + L P) / P_n(1) sin t, L = (ln s^A c^B)' = A c/(2s) - B s/(2c)
  double L;      // L sin t
  double s, c, sin_t;
};
Reduced reduced(const HalfPolynomial& p, double s, double c, double e, double d) {
  Reduced r;
  r.s = s;
  r.c = c;
  r.sin_t = 2.0 * s * c;
  const double cc = c * c, ss = s * s;
  const double D = p.two_n * (2.0 * ss) * e - p.two_nb * d;
  r.L = p.A * cc - p.B * ss;
  r.slope = e * r.L - p.n_over_two_n * D;
  return r;
}

// Stop once Phi |step|^3, three times the error left after the step, is
// below this part of the angle. Phi's terms may cancel (a or b beyond
// +-1/2), leaving the next order, -Phi' e^4 / 4, to the error: the test
// takes their magnitudes instead.
constexpr double kCubicTolerance = 1e-18;
bool converged(const HalfPolynomial& p, const Reduced& r, double step, double t) {
  const double sin2 = r.sin_t * r.sin_t;
  const double bound = p.rho2 * sin2 + (std::fabs(p.ea * r.c * r.c) + std::fabs(p.eb * r.s * r.s));
  return bound * (step * step * std::fabs(step)) <= kCubicTolerance * t * sin2;
}

// g = C_n / |dP/dt| at the zero t + step, from the last evaluation at t.
// At the zero, |dP/dt| = |f'| / (s^A c^B); to second order in the step,
// ln s^A c^B grows by L step + L' step^2 / 2, L' = -A/(4 s^2) - B/(4 c^2),
// and, as f'' = -Phi f, the slope f' by the factor 1 + Phi step^2 / 2.
// scale is P_n(1) / C_n, or ln(P_n(1) / C_n) when log_scale is set
// (P_n(1) overflows for large a).
double inverse_slope(const HalfPolynomial& p, const Reduced& r, double scale, bool log_scale,
                     double step) {
  const double inv = 1.0 / r.sin_t, inv2 = inv * inv;
  const double cc = r.c * r.c, ss = r.s * r.s;
  const double slope = r.slope * inv, L = r.L * inv;
  const double dL = -(p.A * cc + p.B * ss) * inv2;
  const double phi = p.rho2 + (p.ea * cc + p.eb * ss) * inv2;
  const double sq = step * step;
  if (log_scale)
    return std::exp((L * step + (dL - phi) * sq * 0.5) - scale - std::log(std::fabs(slope)));
  const double growth = (1.0 + L * step) + (L * L + dL) * sq * 0.5;
  return growth / (std::fabs(scale * slope) * (1.0 + phi * sq * 0.5));
}

// P_n(1) / C_n, or its logarithm where it overflows; with the powers of
// two of the half (half.h), P_n(1) / (amplitude 2^slope_exponent).
struct EndScale {
  double value;
  bool log;
};
EndScale end_scale(const Half& h) {
  const double v = value_at_one(h.n, h.a) / h.amplitude;
  const std::int64_t e = slope_exponent(h);
  if (!h.scaled && std::isfinite(v)) return {v, false};
  if (h.scaled && std::isnormal(v)) {
    const double scaled = times_two_to(v, -e);
    if (std::isnormal(scaled)) return {scaled, false};
  }
  return {(log_value_at_one(h.n, h.a) - std::log(h.amplitude)) - static_cast<double>(e) * kLn2,
          true};
}

}  // namespace

int recurrence_newton(const ZeroRange* ranges, std::size_t count) {
  if (count > kMaxRanges) return JAC_ERANGE;
  HalfPolynomial poly[kMaxRanges];
  EndScale scale[kMaxRanges];
  std::size_t total = 0;
  for (std::size_t r = 0; r < count; ++r) {
    poly[r].form(*ranges[r].half);
    scale[r] = end_scale(*ranges[r].half);
    total += ranges[r].last - ranges[r].first;
  }
  const std::size_t n = count > 0 ? ranges[0].half->n : 0;
  // The zeros of every range one after another, in blocks of kLanes.
  std::size_t range = 0, next = count > 0 ? ranges[0].first : 0;
  for (std::size_t b = 0; b < total; b += kLanes) {
    const std::size_t lanes = std::min(kLanes, total - b);
    std::size_t which[kLanes], index[kLanes];
    double th[kLanes], step[kLanes], u[kLanes], e[kLanes], d[kLanes], sl[kLanes], cl[kLanes];
    Reduced red[kLanes];
    for (std::size_t l = 0; l < lanes; ++l) {
      while (next >= ranges[range].last) next = ranges[++range].first;
      which[l] = range;
      index[l] = next++;
      th[l] = ranges[range].t[index[l]];
    }
    bool done = false;
    for (int it = 0; it < kMaxIterations && !done; ++it) {
      for (std::size_t l = 0; l < lanes; ++l) {
        sl[l] = std::sin(0.5 * th[l]);
        cl[l] = std::cos(0.5 * th[l]);
        u[l] = 2.0 * sl[l] * sl[l];
      }
      normalised_at(n, poly, count, which, lanes, u, e, d);
      done = true;
      for (std::size_t l = 0; l < lanes; ++l) {
        const HalfPolynomial& p = poly[which[l]];
        red[l] = reduced(p, sl[l], cl[l], e[l], d[l]);
        step[l] = -(e[l] * red[l].sin_t) / red[l].slope;
        if (!std::isfinite(step[l])) return JAC_ERANGE;
        if (!converged(p, red[l], step[l], th[l])) done = false;
        th[l] += step[l];
        if (!(th[l] > 0.0 && th[l] < kPi)) return JAC_ERANGE;
      }
    }
    if (!done) return JAC_ERANGE;
    // g from the last evaluation, at the iterate before the step.
    for (std::size_t l = 0; l < lanes; ++l) {
      const ZeroRange& z = ranges[which[l]];
      const EndScale& sc = scale[which[l]];
      z.t[index[l]] = th[l];
      z.g[index[l]] = inverse_slope(poly[which[l]], red[l], sc.value, sc.log, step[l]);
      if (!std::isfinite(z.g[index[l]])) return JAC_ERANGE;
    }
    if (should_stop(kLanes * 8 * n)) return JAC_EINTR;
  }
  return JAC_SUCCESS;
}

int recurrence_newton(const Half& h, std::size_t first, std::size_t last, double* t, double* g) {
  const ZeroRange range{&h, first, last, t, g};
  return recurrence_newton(&range, 1);
}

namespace {

// e_n and d_n at u (see the top) with the steps' coefficients and the
// recurrence carried in twofold arithmetic: at large n the roundings of
// the n coefficients, which the slope at a zero multiplies together, are
// what limits the plain form.
void normalised_twofold(const Half& h, double u, Twofold* e_out, Twofold* d_out) {
  const Twofold one{1.0, 0.0}, two{2.0, 0.0};
  const Twofold b1 = two_sum(h.b, 1.0);
  const Twofold a1 = two_sum(h.a, 1.0);
  // mu_0 = (a + b + 2) / (2 (a + 1)).
  const Twofold mu0 = div(add(a1, b1), mul(two, a1));
  Twofold d = neg(mul(mu0, Twofold{u, 0.0}));
  Twofold e = add(one, d);
  for (std::size_t j = 1; j < h.n; ++j) {
    const double dj = static_cast<double>(j);
    const Twofold ka = two_sum(dj, h.a), kb = two_sum(dj, h.b);
    const Twofold t = add(ka, kb), s = add(ka, b1), ka1 = add(ka, one);
    const Twofold t2 = add(t, two), st = mul(mul(s, t), ka1);
    const Twofold gamma = div(mul(mul(Twofold{dj, 0.0}, kb), t2), st);
    const Twofold mu = div(mul(add(t, one), t2), mul(mul(two, s), ka1));
    d = add(mul(gamma, d), neg(mul(mul(mu, Twofold{u, 0.0}), e)));
    e = add(e, d);
  }
  *e_out = e;
  *d_out = d;
}

}  // namespace

int recurrence_newton_twofold(const Half& h, std::size_t k, double* t, double* g) {
  HalfPolynomial p;
  p.form(h);
  const EndScale sc = end_scale(h);
  double th = t[k];
  for (int it = 0; it < kMaxIterations; ++it) {
    const double s = std::sin(0.5 * th), c = std::cos(0.5 * th);
    Twofold e, d;
    normalised_twofold(h, 2.0 * s * s, &e, &d);
    const Reduced r = reduced(p, s, c, e.hi, d.hi);
    const double step = -(e.hi * r.sin_t) / r.slope;
    if (!std::isfinite(step)) return JAC_ERANGE;
    const bool done = converged(p, r, step, th);
    th += step;
    if (!(th > 0.0 && th < kPi)) return JAC_ERANGE;
    if (done) {
      t[k] = th;
      g[k] = inverse_slope(p, r, sc.value, sc.log, step);
      return std::isfinite(g[k]) ? JAC_SUCCESS : JAC_ERANGE;
    }
    if (should_stop(64 * h.n)) return JAC_EINTR;
  }
  return JAC_ERANGE;
}

namespace {

// The plain recurrence in the scalar grouping, brought back by
// 2^-500 whenever P_k passes 2^500.
using PlainRescale = Rescale<500, false, false>;

// One pass of the plain recurrence to degree n, its sums grouped as the
// positive terms do where a + b is near -2 (normalised_step's reason).
template <bool Count, bool Derivative = false>
Pass plain_pass(const Half& h, double x) {
  if (near_minus_two(h.a, h.b))
    return Recurrence<Grouping::scalar, Terms::positive>(h.a, h.b)
        .pass<PlainRescale, Count, Derivative>(x, h.n);
  return Recurrence<Grouping::scalar>(h.a, h.b).pass<PlainRescale, Count, Derivative>(x, h.n);
}

// P_n and P_{n-1} at x by the plain recurrence, times 2^-exponent, for the
// zero isolated in the middle of a half, where 1 - x is not small and the
// plain form is the accurate one over any number of steps.
Pass plain_pair(const Half& h, double x) { return plain_pass<false>(h, x); }

// P_n(x) and P_n'(x) times 2^-exponent by the plain recurrence and its
// derivative carried in twofold arithmetic, coefficients included,
//   2(k+1)(k+a+b+1) t P_{k+1} = (t+1)(t(t+2) x + (a-b)(a+b)) P_k - 2(k+a)(k+b)(t+2) P_{k-1},
// t = 2k+a+b: for the slope at a scaled half's isolated zero, which
// every zero marched from it inherits, where the plain form's roundings,
// some sqrt(n) eps, would pass 1e-14.
struct TwofoldPass {
  Twofold p, dp;
  std::int64_t exponent;
};
TwofoldPass plain_twofold(const Half& h, double x) {
  const Twofold one{1.0, 0.0}, two{2.0, 0.0}, X{x, 0.0};
  const Twofold ab = two_sum(h.a, h.b);
  const Twofold diff = mul(two_sum(h.a, -h.b), ab);  // a^2 - b^2
  // P_0 = 1, P_1 = ((a+b+2) x + (a-b)) / 2.
  const Twofold ab2 = add(ab, two);
  Twofold prev = one, cur = times(add(mul(ab2, X), two_sum(h.a, -h.b)), 0.5);
  Twofold dprev{0.0, 0.0}, dcur = times(ab2, 0.5);
  std::int64_t e = 0;
  for (std::size_t k = 1; k < h.n; ++k) {
    const double dk = static_cast<double>(k);
    const Twofold t = add(Twofold{2.0 * dk, 0.0}, ab);
    const Twofold t1 = add(t, one), t2 = add(t, two);
    const Twofold ka = two_sum(dk, h.a), kb = two_sum(dk, h.b);
    const Twofold c1 = mul(times(add(ab, Twofold{dk + 1.0, 0.0}), 2.0 * (dk + 1.0)), t);
    const Twofold A = mul(t1, mul(t, t2));
    const Twofold lin = add(mul(A, X), mul(t1, diff));
    const Twofold C = mul(times(mul(ka, kb), 2.0), t2);
    const Twofold next = div(add(mul(lin, cur), neg(mul(C, prev))), c1);
    const Twofold dnext = div(add(add(mul(lin, dcur), mul(A, cur)), neg(mul(C, dprev))), c1);
    prev = cur;
    cur = next;
    dprev = dcur;
    dcur = dnext;
    if (std::fabs(cur.hi) > 0x1p500 || std::fabs(dcur.hi) > 0x1p500) {
      const double f = 0x1p-500;
      prev = Twofold{prev.hi * f, prev.lo * f};
      cur = Twofold{cur.hi * f, cur.lo * f};
      dprev = Twofold{dprev.hi * f, dprev.lo * f};
      dcur = Twofold{dcur.hi * f, dcur.lo * f};
      e += 500;
    }
  }
  return {cur, dcur, e};
}

}  // namespace

std::size_t zeros_below(const Half& h, double t) {
  return plain_pass<true>(h, std::cos(t)).changes;
}

double recurrence_middle_slope(const Half& h, std::int64_t* exponent) {
  if (exponent) *exponent = 0;
  // At x = 0 the plain recurrence is exact but for its roundings, and
  // P_n(0) = 0: (2n+a+b) P_n'(0) = 2 (n+a)(n+b) P_{n-1}(0), dP/dt = -P'(0).
  const Pass v = plain_pair(h, 0.0);
  const double dn = static_cast<double>(h.n);
  const double two_n = (2.0 * dn + h.a) + h.b;
  const double dp = 2.0 * (dn + h.a) * (dn + h.b) * v.pm1 / two_n;
  const double g = h.amplitude / std::fabs(dp);
  const std::int64_t e = slope_exponent(h);
  if (!h.scaled) {
    if (v.exponent == 0 && std::isnormal(g)) return g;
    return std::exp(std::log(h.amplitude) -
                    (std::log(std::fabs(dp)) + static_cast<double>(v.exponent) * kLn2));
  }
  // P'(0) to twice the precision: the slope every zero of the half is
  // marched from.
  const TwofoldPass w = plain_twofold(h, 0.0);
  const double precise = h.amplitude / std::fabs(w.dp.hi);
  if (std::isnormal(precise) && exponent) {
    *exponent = e - w.exponent;
    return precise;
  }
  if (std::isnormal(g) && exponent) {
    *exponent = e - v.exponent;
    return g;
  }
  if (std::isnormal(g)) return times_two_to(g, e - v.exponent);
  return std::exp((std::log(h.amplitude) + static_cast<double>(e) * kLn2) -
                  (std::log(std::fabs(dp)) + static_cast<double>(v.exponent) * kLn2));
}

int isolated_zero(const Half& h, std::size_t k, double* t, double* g, double* low,
                  std::int64_t* exponent) {
  if (exponent) *exponent = 0;
  // Bracket [lo, hi] with exactly k zeros below lo and k + 1 below hi.
  double lo = 0.0, hi = kPi;
  const double est = t[k];
  const double spacing = kPi / (static_cast<double>(h.n) + 1.0);
  if (est > 0.0 && est < kPi) {
    const double l = std::max(est - 0.5 * spacing, 0.0);
    const double u = std::min(est + 0.5 * spacing, kPi);
    if ((l == 0.0 || zeros_below(h, l) == k) && zeros_below(h, u) == k + 1) {
      lo = l;
      hi = u;
    }
  }
  if (hi - lo > spacing) {
    for (int it = 0; it < 200 && !(zeros_below(h, lo) == k && zeros_below(h, hi) == k + 1 &&
                                   hi - lo < 0.25 * spacing);
         ++it) {
      const double mid = 0.5 * (lo + hi);
      if (zeros_below(h, mid) <= k)
        lo = mid;
      else
        hi = mid;
    }
  }
  // Newton from the middle of the bracket, held in it by bisection.
  const double dn = static_cast<double>(h.n);
  const double two_n = (2.0 * dn + h.a) + h.b;
  double th = 0.5 * (lo + hi);
  // The slope at the last iterate is exact to first order in the step
  // only: |dP/dt| changes by about rho^2 step^2 / 2 over it, as much as
  // 1e-8 at n = 1e6 for a step of 1e-10 t. So where that term passes the
  // last bit one more step is taken, whose own is far below it.
  const double rho = normal_rho(h.n, h.a, h.b);
  bool final_step = false;
  for (int it = 0; it < 100; ++it) {
    const double s = std::sin(0.5 * th);
    const double c = std::cos(0.5 * th);
    const double x = std::cos(th);
    const double sin_t = 2.0 * s * c;
    // (2n+a+b)(1-x^2) P' = n((a-b) - (2n+a+b) x) P_n + 2(n+a)(n+b) P_{n-1}.
    // Past the oscillating region of large parameters the two terms cancel
    // to below their roundings: for the halves of scaled constants, P'
    // from the recurrence differentiated.
    const Pass v = h.scaled ? plain_pass<false, true>(h, x) : plain_pair(h, x);
    const double D =
        h.scaled ? two_n * (sin_t * sin_t) * v.dp
                 : dn * ((h.a - h.b) - two_n * x) * v.p + 2.0 * (dn + h.a) * (dn + h.b) * v.pm1;
    const double step = v.p * two_n * sin_t / D;
    if (!std::isfinite(step)) return JAC_ERANGE;
    // Between the zeros nearest the end of large parameters P_n falls by
    // orders of magnitude, and Newton's method may head for the next zero:
    // for the halves of scaled constants every iterate narrows the bracket.
    if (h.scaled) {
      if (zeros_below(h, th) <= k)
        lo = std::max(lo, th);
      else
        hi = std::min(hi, th);
    }
    // A step below the tolerance is taken even where it leaves the
    // bracket: the counts at a bracket's end are only as good as the signs
    // there, and a zero may sit within rounding of it.
    const double slack = 1e-6 * spacing;
    const bool small = std::fabs(step) <= kStepTolerance * th;
    // For the halves of scaled constants, also where the amplitude's
    // first order, L step, leaves a second order above the last bit (L
    // grows with the parameters: 2e-12 at a = 2e4).
    const double Ls = h.scaled ? log_amplitude_slope(h.a + 0.5, h.b + 0.5, s, c) * step : 0.0;
    if (small && !final_step &&
        ((rho * step) * (rho * step) > kSecondOrder || Ls * Ls > kSecondOrder)) {
      final_step = true;
      th += step;
      continue;
    }
    if (small && th + step > lo - slack && th + step < hi + slack) {
      const Twofold sum = two_sum(th, step);
      t[k] = sum.hi;
      *low = sum.lo;
      // g = C_n / |dP/dt| at the zero, as in inverse_slope, in logarithms:
      // P_n itself may leave the double range.
      const double dp = -D / (two_n * sin_t);
      const double L = log_amplitude_slope(h.a + 0.5, h.b + 0.5, s, c);
      const std::int64_t e = slope_exponent(h);
      // With powers of two (large parameters), the quotient of the two
      // normal doubles scaled once, without the logarithms' error of
      // eps ln |dP/dt| (which would reach every zero marched from this one).
      double q = (h.amplitude * (1.0 + L * step)) / std::fabs(dp + v.p * L);
      std::int64_t qe = e - v.exponent;
      if (h.scaled) {
        // dP/dt + L P at th to twice the precision.
        const TwofoldPass w = plain_twofold(h, x);
        const Twofold slope = add(times(w.dp, -sin_t), times(w.p, L));
        const double precise = (h.amplitude * (1.0 + L * step)) / std::fabs(slope.hi);
        if (std::isnormal(precise)) {
          q = precise;
          qe = e - w.exponent;
        }
      }
      if (h.scaled && std::isnormal(q) && exponent) {
        g[k] = q;
        *exponent = qe;
      } else if (h.scaled && std::isnormal(q)) {
        g[k] = times_two_to(q, qe);
      } else
        g[k] = std::exp(
            (std::log1p(L * step) + std::log(h.amplitude) + static_cast<double>(e) * kLn2) -
            (std::log(std::fabs(dp + v.p * L)) + static_cast<double>(v.exponent) * kLn2));
      return std::isfinite(g[k]) ? JAC_SUCCESS : JAC_ERANGE;
    }
    double next = th + step;
    if (!(next > lo && next < hi)) {
      if (zeros_below(h, th) <= k)
        lo = th;
      else
        hi = th;
      next = 0.5 * (lo + hi);
    }
    th = next;
  }
  return JAC_ERANGE;
}

}  // namespace rules
}  // namespace velquad
