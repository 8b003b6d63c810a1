// Newton's method on the three-term recurrence, in the angle t of the
// zero's own half (x = cos t, u = 1 - x = 2 sin^2(t/2)). The recurrence runs
// in the form of Reinsch: normalised at x = 1, e_k = P_k(x)/P_k(1), and
// carried in differences d_k = e_k - e_{k-1},
//   d_{k+1} = gamma_k d_k - mu_k u e_k,   e_{k+1} = e_k + d_{k+1},
//   gamma_k = k (k+b) (t+2) / ((k+a+b+1) t (k+a+1)),   t = 2k + a + b,
//   mu_k = (t+1)(t+2) / (2 (k+a+b+1)(k+a+1)),
// the steps of a1 P_{k+1} = (a2 + a3 x) P_k - a4 P_{k-1} with x = 1 - u. No
// 1 - u is ever formed: every rounding perturbs u relatively, so that the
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

#include "../jacobi/recurrence.h"
#include "../jacobi/twofold.h"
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
constexpr int kMaxIterations = 40;
// Newton's method on P_n itself, for the isolated zero, stops once its
// step is below this part of the angle: the step after it would be below
// 1e-20 relative, and the slope taken at the last iterate is exact to
// second order.
constexpr double kStepTolerance = 1e-10;

// The step coefficients gamma_k, mu_k of the recurrence above.
void step_coefficients(const Half& h, std::size_t k, double* gamma, double* mu) {
  const double dk = static_cast<double>(k);
  const double t = (2.0 * dk + h.a) + h.b;
  const double s = (dk + h.a + h.b) + 1.0;
  const double ka1 = (dk + h.a) + 1.0;
  *gamma = dk * (dk + h.b) * (t + 2.0) / (s * t * ka1);
  *mu = (t + 1.0) * (t + 2.0) / (2.0 * s * ka1);
}

// The coefficients of the steps k = 1 .. n-1, formed once per half up to
// this degree: at small degrees their divisions would otherwise cost more
// than the few lanes they serve. Beyond it each evaluation forms them.
constexpr std::size_t kStoredSteps = 64;
struct Steps {
  explicit Steps(const Half& h) : stored(h.n <= kStoredSteps) {
    mu0 = ((h.a + h.b) + 2.0) / (2.0 * (h.a + 1.0));
    if (stored)
      for (std::size_t k = 1; k < h.n; ++k) step_coefficients(h, k, &gamma[k], &mu[k]);
  }
  bool stored;
  double mu0;
  double gamma[kStoredSteps], mu[kStoredSteps];
};

// e_n and d_n at the first `lanes` u, n >= 1.
void normalised_at(const Half& h, const Steps& steps, std::size_t lanes, const double* __restrict u,
                   double* __restrict e, double* __restrict d) {
  for (std::size_t l = 0; l < lanes; ++l) {
    d[l] = -(steps.mu0 * u[l]);
    e[l] = 1.0 + d[l];
  }
  for (std::size_t k = 1; k < h.n; ++k) {
    double gamma, mu;
    if (steps.stored) {
      gamma = steps.gamma[k];
      mu = steps.mu[k];
    } else {
      step_coefficients(h, k, &gamma, &mu);
    }
    for (std::size_t l = 0; l < lanes; ++l) {
      d[l] = gamma * d[l] - mu * u[l] * e[l];
      e[l] = e[l] + d[l];
    }
  }
}

// The reduced function at t from e_n and d_n, over s^A c^B P_n(1); s and
// c of t/2. The Newton step needs only its slope and the stopping test's
// bound on Phi; the slope at the zero (inverse_slope) the rest.
struct Reduced {
  double slope;  // (dP/dt + L P) / P_n(1), L = (ln s^A c^B)' = A c/(2s) - B s/(2c)
  double L;
  double bound;  // Phi with the magnitudes of its terms
  double s, c, inv_sin;
};
Reduced reduced(const Half& h, double s, double c, double e, double d) {
  const double dn = static_cast<double>(h.n);
  const double two_n = (2.0 * dn + h.a) + h.b;
  const double rho = dn + ((h.a + h.b) + 1.0) * 0.5;
  const double cc = c * c, ss = s * s;
  Reduced r;
  r.s = s;
  r.c = c;
  r.inv_sin = 1.0 / (2.0 * s * c);
  const double D = two_n * (2.0 * ss) * e - 2.0 * (dn + h.b) * d;
  const double dp = -(dn * D) / two_n * r.inv_sin;
  r.L = ((h.a + 0.5) * cc - (h.b + 0.5) * ss) * r.inv_sin;
  const double terms = std::fabs((0.25 - h.a * h.a) * cc) + std::fabs((0.25 - h.b * h.b) * ss);
  r.bound = rho * rho + terms * (r.inv_sin * r.inv_sin);
  r.slope = dp + e * r.L;
  return r;
}

// Stop once Phi |step|^3, three times the error left after the step, is
// below this part of the angle. Phi's terms may cancel (a or b beyond
// +-1/2), leaving the next order, -Phi' e^4 / 4, to the error: the test
// takes their magnitudes instead.
constexpr double kCubicTolerance = 1e-18;

// q = C_n / |dP/dt| at the zero t + step, from the last evaluation at t.
// At the zero, |dP/dt| = |f'| / (s^A c^B); to second order in the step,
// ln s^A c^B grows by L step + L' step^2 / 2, L' = -A/(4 s^2) - B/(4 c^2),
// and, as f'' = -Phi f, the slope f' by the factor 1 + Phi step^2 / 2.
// scale is P_n(1) / C_n, or ln(P_n(1) / C_n) when log_scale is set
// (P_n(1) overflows for large a).
double inverse_slope(const Half& h, const Reduced& r, double scale, bool log_scale, double step) {
  const double dn = static_cast<double>(h.n);
  const double rho = dn + ((h.a + h.b) + 1.0) * 0.5;
  const double cc = r.c * r.c, ss = r.s * r.s, inv2 = r.inv_sin * r.inv_sin;
  const double dL = -((h.a + 0.5) * cc + (h.b + 0.5) * ss) * inv2;
  const double phi = rho * rho + ((0.25 - h.a * h.a) * cc + (0.25 - h.b * h.b) * ss) * inv2;
  const double sq = step * step;
  if (log_scale)
    return std::exp((r.L * step + (dL - phi) * sq * 0.5) - scale - std::log(std::fabs(r.slope)));
  const double growth = (1.0 + r.L * step) + (r.L * r.L + dL) * sq * 0.5;
  return growth / (std::fabs(scale * r.slope) * (1.0 + phi * sq * 0.5));
}

// P_n(1) / C_n, or its logarithm where it overflows.
struct EndScale {
  double value;
  bool log;
};
EndScale end_scale(const Half& h) {
  const double v = value_at_one(h.n, h.a) / h.amplitude;
  if (std::isfinite(v)) return {v, false};
  return {log_value_at_one(h.n, h.a) - std::log(h.amplitude), true};
}

bool usable(double v) { return std::isfinite(v); }

}  // namespace

int recurrence_newton(const Half& h, std::size_t first, std::size_t last, double* t, double* g) {
  const EndScale scale = end_scale(h);
  const Steps steps(h);
  for (std::size_t k0 = first; k0 < last; k0 += kLanes) {
    const std::size_t count = std::min(kLanes, last - k0);
    double th[kLanes], step[kLanes], u[kLanes], e[kLanes], d[kLanes], sl[kLanes], cl[kLanes];
    Reduced r[kLanes];
    for (std::size_t l = 0; l < count; ++l) th[l] = t[k0 + l];
    bool done = false;
    for (int it = 0; it < kMaxIterations && !done; ++it) {
      for (std::size_t l = 0; l < count; ++l) {
        sl[l] = std::sin(0.5 * th[l]);
        cl[l] = std::cos(0.5 * th[l]);
        u[l] = 2.0 * sl[l] * sl[l];
      }
      normalised_at(h, steps, count, u, e, d);
      done = true;
      for (std::size_t l = 0; l < count; ++l) {
        r[l] = reduced(h, sl[l], cl[l], e[l], d[l]);
        step[l] = -e[l] / r[l].slope;
        if (!usable(step[l])) return JAC_ERANGE;
        if (!(r[l].bound * step[l] * step[l] * std::fabs(step[l]) <= kCubicTolerance * th[l]))
          done = false;
        th[l] += step[l];
        if (!(th[l] > 0.0 && th[l] < kPi)) return JAC_ERANGE;
      }
    }
    if (!done) return JAC_ERANGE;
    // q from the last evaluation, at the iterate before the step.
    for (std::size_t l = 0; l < count; ++l) {
      t[k0 + l] = th[l];
      g[k0 + l] = inverse_slope(h, r[l], scale.value, scale.log, step[l]);
      if (!usable(g[k0 + l])) return JAC_ERANGE;
    }
    if (should_stop(kLanes * 8 * h.n)) return JAC_EINTR;
  }
  return JAC_SUCCESS;
}

std::size_t zeros_below(const Half& h, double t) {
  // Orthogonal polynomials with positive leading coefficients: the sign
  // changes of P_0(x), ..., P_n(x) count the zeros of P_n above x. The
  // values are rescaled by powers of two, which keeps their signs.
  const double x = std::cos(t);
  const Recurrence<Grouping::scalar> rec(h.a, h.b);
  Chain<double> chain = rec.start(x);
  double cur = chain.cur;
  std::size_t changes = (cur < 0.0) ? 1 : 0;
  for (std::size_t k = 1; k < h.n; ++k) {
    chain.advance(rec.step(static_cast<int>(k)), x);
    const double next = chain.cur;
    if ((next < 0.0 && cur > 0.0) || (next > 0.0 && cur < 0.0)) ++changes;
    cur = next;
    if (std::fabs(cur) > 0x1p500) {
      chain.cur = std::ldexp(chain.cur, -500);
      chain.prev = std::ldexp(chain.prev, -500);
      cur = chain.cur;
    }
  }
  return changes;
}

namespace {

// P_n and P_{n-1} at x by the plain recurrence, scaled by 2^(-500 e), for
// the zero isolated in the middle of a half, where 1 - x is not small and
// the plain form is the accurate one over any number of steps.
struct PlainPair {
  double p, pm1;
  int e;
};
PlainPair plain_pair(const Half& h, double x) {
  const Recurrence<Grouping::scalar> rec(h.a, h.b);
  Chain<double> chain = rec.start(x);
  int e = 0;
  for (std::size_t k = 1; k < h.n; ++k) {
    chain.advance(rec.step(static_cast<int>(k)), x);
    if (std::fabs(chain.cur) > 0x1p500) {
      chain.cur = std::ldexp(chain.cur, -500);
      chain.prev = std::ldexp(chain.prev, -500);
      ++e;
    }
  }
  return {chain.cur, chain.prev, e};
}

}  // namespace

double recurrence_middle_slope(const Half& h) {
  // At x = 0 the plain recurrence is exact but for its roundings, and
  // P_n(0) = 0: (2n+a+b) P_n'(0) = 2 (n+a)(n+b) P_{n-1}(0), dP/dt = -P'(0).
  const PlainPair v = plain_pair(h, 0.0);
  const double dn = static_cast<double>(h.n);
  const double two_n = (2.0 * dn + h.a) + h.b;
  const double dp = 2.0 * (dn + h.a) * (dn + h.b) * v.pm1 / two_n;
  return std::exp(std::log(h.amplitude) -
                  (std::log(std::fabs(dp)) + 500.0 * v.e * 0.69314718055994530942));
}

int isolated_zero(const Half& h, std::size_t k, double* t, double* g, double* low) {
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
  for (int it = 0; it < 100; ++it) {
    const double s = std::sin(0.5 * th);
    const double c = std::cos(0.5 * th);
    const double x = std::cos(th);
    const PlainPair v = plain_pair(h, x);
    // (2n+a+b)(1-x^2) P' = n((a-b) - (2n+a+b) x) P_n + 2(n+a)(n+b) P_{n-1}
    const double D = dn * ((h.a - h.b) - two_n * x) * v.p + 2.0 * (dn + h.a) * (dn + h.b) * v.pm1;
    const double sin_t = 2.0 * s * c;
    const double step = v.p * two_n * sin_t / D;
    if (!usable(step)) return JAC_ERANGE;
    // A step below the tolerance is taken even where it leaves the
    // bracket: the counts at a bracket's end are only as good as the signs
    // there, and a zero may sit within rounding of it.
    const double slack = 1e-6 * spacing;
    if (std::fabs(step) <= kStepTolerance * th && th + step > lo - slack &&
        th + step < hi + slack) {
      const Twofold sum = two_sum(th, step);
      t[k] = sum.hi;
      *low = sum.lo;
      // q = C_n / |dP/dt| at the zero, as in inverse_slope, in logarithms:
      // P_n itself may leave the double range.
      const double dp = -D / (two_n * sin_t);
      const double L = (h.a + 0.5) * c / (2.0 * s) - (h.b + 0.5) * s / (2.0 * c);
      g[k] = std::exp((std::log1p(L * step) + std::log(h.amplitude)) -
                      (std::log(std::fabs(dp + v.p * L)) + 500.0 * v.e * 0.69314718055994530942));
      return usable(g[k]) ? JAC_SUCCESS : JAC_ERANGE;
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
