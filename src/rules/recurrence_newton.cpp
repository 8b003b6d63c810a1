// Newton's method on the three-term recurrence, in the angle. At a point
// x = cos t the recurrence gives P = P_n and P_{n-1}; with
//   (2n+a+b) (1-x^2) P_n' = n ((a-b) - (2n+a+b) x) P_n + 2 (n+a)(n+b) P_{n-1} =: D
// the derivative in t is dP/dt = -D / ((2n+a+b) sin t), and nothing is
// divided by the small 1 - x^2 of a rounded x. Zeros are iterated side by
// side in blocks, each lane on its own.
#include <algorithm>
#include <cmath>

#include "../jacobi/recurrence.h"
#include "methods.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

constexpr std::size_t kLanes = 8;
constexpr int kMaxIterations = 40;
// Stop once every step is below this part of its angle: the step after it
// would be below 1e-20 relative, and the slope taken at the last iterate
// is exact to second order.
constexpr double kStepTolerance = 1e-10;

// P_{n-1} and P_n at the lanes' points x, n >= 1.
void pair_at(const Half& h, const double* x, double* pm1, double* p) {
  const double sq = square_difference(h.a, h.b);
  double prev[kLanes], cur[kLanes];
  for (std::size_t l = 0; l < kLanes; ++l) {
    prev[l] = 1.0;
    cur[l] = degree_one(x[l], h.a, h.b);
  }
  for (std::size_t k = 1; k < h.n; ++k) {
    const RecurrenceCoefficients c = recurrence_step(static_cast<int>(k), h.a, h.b, sq);
    const double inv_a1 = 1.0 / c.a1;
    for (std::size_t l = 0; l < kLanes; ++l) {
      const double next = ((c.a2 + c.a3 * x[l]) * cur[l] - c.a4 * prev[l]) * inv_a1;
      prev[l] = cur[l];
      cur[l] = next;
    }
  }
  for (std::size_t l = 0; l < kLanes; ++l) {
    pm1[l] = prev[l];
    p[l] = cur[l];
  }
}

struct Slope {
  double step;  // Newton's correction of t
  double g;     // the reduced slope at t
};

// From P and P_{n-1} at t: the Newton step, and the slope of the reduced
// function f = s^A c^B P / C_n, f' = s^A c^B (dP/dt + P (A c/(2s) - B s/(2c))),
// whose second derivative vanishes at a zero, so that f' at the last
// iterate is exact to second order in its distance to the zero.
Slope slope_at(const Half& h, double t, double x, double p, double pm1) {
  const double dn = static_cast<double>(h.n);
  const double two_n = (2.0 * dn + h.a) + h.b;
  const double d =
      dn * ((h.a - h.b) - two_n * x) * p + 2.0 * (dn + h.a) * (dn + h.b) * pm1;
  const double sin_t = std::sin(t);
  const double dp = -d / (two_n * sin_t);
  const double s = std::sin(0.5 * t);
  const double c = std::cos(0.5 * t);
  const double A = h.a + 0.5;
  const double B = h.b + 0.5;
  const double reduced = std::pow(s, A) * std::pow(c, B);
  const double f1 = reduced * (dp + p * (A * c / (2.0 * s) - B * s / (2.0 * c)));
  return {p * two_n * sin_t / d, std::fabs(f1) / h.amplitude};
}

bool usable(double v) { return std::isfinite(v); }

}  // namespace

int recurrence_newton(const Half& h, std::size_t first, std::size_t last, double* t, double* g) {
  for (std::size_t k0 = first; k0 < last; k0 += kLanes) {
    const std::size_t count = std::min(kLanes, last - k0);
    double th[kLanes], x[kLanes], p[kLanes], pm1[kLanes], gl[kLanes];
    // Short blocks repeat their last zero in the spare lanes.
    for (std::size_t l = 0; l < kLanes; ++l) th[l] = t[k0 + std::min(l, count - 1)];
    bool done = false;
    for (int it = 0; it < kMaxIterations && !done; ++it) {
      for (std::size_t l = 0; l < kLanes; ++l) x[l] = std::cos(th[l]);
      pair_at(h, x, pm1, p);
      done = true;
      for (std::size_t l = 0; l < kLanes; ++l) {
        const Slope sl = slope_at(h, th[l], x[l], p[l], pm1[l]);
        if (!usable(sl.step) || !usable(sl.g)) return JAC_ERANGE;
        th[l] += sl.step;
        gl[l] = sl.g;
        if (!(th[l] > 0.0 && th[l] < kPi)) return JAC_ERANGE;
        if (std::fabs(sl.step) > kStepTolerance * th[l]) done = false;
      }
    }
    if (!done) return JAC_ERANGE;
    for (std::size_t l = 0; l < count; ++l) {
      t[k0 + l] = th[l];
      g[k0 + l] = gl[l];
    }
  }
  return JAC_SUCCESS;
}

double recurrence_middle_slope(const Half& h) {
  double x[kLanes] = {0.0}, p[kLanes], pm1[kLanes];
  pair_at(h, x, pm1, p);
  return slope_at(h, 0.5 * kPi, 0.0, 0.0, pm1[0]).g;
}

std::size_t zeros_below(const Half& h, double t) {
  // Orthogonal polynomials with positive leading coefficients: the sign
  // changes of P_0(x), ..., P_n(x) count the zeros of P_n above x. The
  // values are rescaled by powers of two, which keeps their signs.
  const double x = std::cos(t);
  const double sq = square_difference(h.a, h.b);
  double prev = 1.0;
  double cur = degree_one(x, h.a, h.b);
  std::size_t changes = (cur < 0.0) ? 1 : 0;
  for (std::size_t k = 1; k < h.n; ++k) {
    const RecurrenceCoefficients c = recurrence_step(static_cast<int>(k), h.a, h.b, sq);
    const double next = scalar_step(c, x, cur, prev);
    if ((next < 0.0 && cur > 0.0) || (next > 0.0 && cur < 0.0)) ++changes;
    prev = cur;
    cur = next;
    if (std::fabs(cur) > 0x1p500) {
      cur = std::ldexp(cur, -500);
      prev = std::ldexp(prev, -500);
    }
  }
  return changes;
}

int isolated_zero(const Half& h, std::size_t k, double* t, double* g) {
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
  double th = 0.5 * (lo + hi);
  for (int it = 0; it < 100; ++it) {
    double x[kLanes], p[kLanes], pm1[kLanes];
    for (std::size_t l = 0; l < kLanes; ++l) x[l] = std::cos(th);
    pair_at(h, x, pm1, p);
    const Slope sl = slope_at(h, th, x[0], p[0], pm1[0]);
    if (!usable(sl.g)) return JAC_ERANGE;
    double next = th + sl.step;
    if (!(next > lo && next < hi) || !usable(next)) {
      if (zeros_below(h, th) <= k)
        lo = th;
      else
        hi = th;
      next = 0.5 * (lo + hi);
    } else if (std::fabs(sl.step) <= kStepTolerance * th) {
      t[k] = next;
      g[k] = sl.g;
      return JAC_SUCCESS;
    }
    th = next;
  }
  return JAC_ERANGE;
}

}  // namespace rules
}  // namespace velquad
