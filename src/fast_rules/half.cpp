// Which method finds which zeros of a half. The zeros nearest the end are
// marched from the differential equation (march.cpp), exact in 1 - x; the
// others are found independently by Newton's method, on the recurrence for
// small n and on the interior expansion for large n. Where the starting
// estimates cannot be trusted (large a or b), one zero is isolated by Sturm
// counts and the march takes every other.
#include "half.h"

#include <algorithm>
#include <cmath>

#include "methods.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

// Degrees up to which Newton's method runs on the recurrence (O(n) per
// evaluation), and beyond which it is not tried even where the expansion
// covers no zero.
constexpr std::size_t kRecurrenceDegree = 64;
constexpr std::size_t kRecurrenceLimit = 2000;
// Degrees up to which the marched zeros of large parameters are polished
// by Newton's method on the recurrence.
constexpr std::size_t kPolishDegree = 64;
// Parameters up to which the starts are good enough for Newton's method
// on every zero at once.
constexpr double kModerate = 6.0;
// Parameters up to which the interior expansion serves, and where: at
// rho t >= max(30, 2 a^2) and rho (pi - t) >= max(30, 2 b^2) its terms fall
// at once below the last bit within a few dozen.
constexpr double kExpansionParameter = 30.0;
double expansion_reach(double a) { return std::fmax(30.0, 1.0 * a * a); }

bool ascending(const double* t, std::size_t m) {
  for (std::size_t k = 0; k < m; ++k) {
    if (!(t[k] > 0.0 && t[k] < kPi)) return false;
    if (k > 0 && !(t[k] > t[k - 1])) return false;
  }
  return true;
}

// One zero isolated, the rest marched from it.
int robust(const Half& h, double* t, double* g) {
  const std::size_t last = h.m - 1;
  double lo = 0.0;
  if (h.middle) {
    t[last] = 0.5 * kPi;
    lo = kHalfPiLow;
    g[last] = recurrence_middle_slope(h);
  } else {
    t[last] = interior_start(last + 1, h.n, h.a, h.b);
    const int status = isolated_zero(h, last, t, g, &lo);
    if (status != JAC_SUCCESS) return status;
  }
  return march_to_end(h, last, lo, t, g);
}

// Newton's method on the expansion for the zeros it covers; the march from
// the first of them for those nearer the end. Returns -1 when the
// expansion covers none.
int by_expansion(const Half& h, double* t, double* g) {
  const double rho = static_cast<double>(h.n) + ((h.a + h.b) + 1.0) * 0.5;
  const std::size_t free_end = h.middle ? h.m - 1 : h.m;
  for (std::size_t k = 0; k < free_end; ++k) t[k] = interior_start(k + 1, h.n, h.a, h.b);
  const double reach = expansion_reach(h.a);
  std::size_t first = 0;
  while (first < free_end && rho * t[first] < reach) ++first;
  if (first >= free_end || rho * (kPi - t[free_end - 1]) < expansion_reach(h.b)) return -1;
  double lo = 0.0;
  int status = expansion_newton(h, first, free_end, t, g, &lo);
  if (status != JAC_SUCCESS) return status;
  if (h.middle) {
    t[h.m - 1] = 0.5 * kPi;
    g[h.m - 1] = expansion_slope(h, 0.5 * kPi);
  }
  return march_to_end(h, first, lo, t, g);
}

// The starts of Newton's method on the recurrence, and the middle zero.
std::size_t recurrence_starts(const Half& h, double* t, double* g) {
  const std::size_t free_end = h.middle ? h.m - 1 : h.m;
  for (std::size_t k = 0; k < free_end; ++k) t[k] = interior_start(k + 1, h.n, h.a, h.b);
  if (h.middle) {
    t[h.m - 1] = 0.5 * kPi;
    g[h.m - 1] = recurrence_middle_slope(h);
  }
  return free_end;
}

int by_recurrence(const Half& h, double* t, double* g) {
  return recurrence_newton(h, 0, recurrence_starts(h, t, g), t, g);
}

// Below degree 64 the recurrence is faster; it loses a few digits more
// at the end of a parameter near -1, where the expansion goes first. Both
// choices are symmetric in a and b, so both halves make them alike.
bool expansion_first(const Half& h) {
  const bool near_minus_one = h.a < -0.5 || h.b < -0.5;
  return (h.n > kRecurrenceDegree || near_minus_one) && std::fabs(h.a) <= kExpansionParameter &&
         std::fabs(h.b) <= kExpansionParameter;
}
bool recurrence_serves(const Half& h) {
  return std::fabs(h.a) <= kModerate && std::fabs(h.b) <= kModerate && h.n <= kRecurrenceLimit;
}

}  // namespace

std::size_t zeros_below_middle(std::size_t n, double a, double b) {
  // K_k = pi/2 at k = (2n + b - a + 2) / 4; the correction term moves the
  // count by a few at most.
  const double guess = (((2.0 * static_cast<double>(n) + b) - a) + 2.0) * 0.25;
  std::size_t k = 0;
  if (guess >= static_cast<double>(n))
    k = n;
  else if (guess > 0.0)
    k = static_cast<std::size_t>(guess);
  while (k < n && interior_start(k + 1, n, a, b) < 0.5 * kPi) ++k;
  while (k > 0 && !(interior_start(k, n, a, b) < 0.5 * kPi)) --k;
  return k;
}

namespace {

// solve_half, where recurrence_tried says that Newton's method on the
// recurrence has already failed on this half.
int solve_from(const Half& h, double* t, double* g, bool recurrence_tried) {
  if (h.m == 0) return JAC_SUCCESS;
  if (expansion_first(h)) {
    const int status = by_expansion(h, t, g);
    if (status == JAC_SUCCESS && ascending(t, h.m)) return status;
    if (status == JAC_EINTR) return status;
  }
  if (!recurrence_tried && recurrence_serves(h)) {
    const int status = by_recurrence(h, t, g);
    if (status == JAC_SUCCESS && ascending(t, h.m)) return status;
    if (status == JAC_EINTR) return status;
  }
  int status = robust(h, t, g);
  if (status == JAC_SUCCESS && !ascending(t, h.m)) return JAC_ERANGE;
  if (status != JAC_SUCCESS || h.n > kPolishDegree) return status;
  // At small degrees the march's zeros start Newton's method on the
  // recurrence, zero by zero, which sheds what the march carried from its
  // seed; kept only where it keeps the zeros in order.
  double pt[kPolishDegree], pq[kPolishDegree];
  const std::size_t free_end = h.middle ? h.m - 1 : h.m;
  for (std::size_t k = 0; k < h.m; ++k) {
    pt[k] = t[k];
    pq[k] = g[k];
  }
  if (recurrence_newton(h, 0, free_end, pt, pq) != JAC_SUCCESS) return status;
  // The form normalised at x = 1 keeps 1 - x exact near the end but, for
  // large a, loses digits where P_n(x) is far below P_n(1): away from the
  // end (x < 1/2) Newton's method on the plain recurrence, exact in x to
  // its roundings, takes the zero from there.
  for (std::size_t k = 0; k < free_end; ++k) {
    if (!(std::cos(pt[k]) < 0.5)) continue;
    double lo = 0.0;
    const double keep_t = pt[k], keep_g = pq[k];
    if (isolated_zero(h, k, pt, pq, &lo) != JAC_SUCCESS) {
      pt[k] = keep_t;
      pq[k] = keep_g;
    }
  }
  if (ascending(pt, h.m)) {
    for (std::size_t k = 0; k < free_end; ++k) {
      t[k] = pt[k];
      g[k] = pq[k];
    }
  }
  return status;
}

}  // namespace

int solve_half(const Half& h, double* t, double* g) { return solve_from(h, t, g, false); }

int solve_halves(const Half& minus, double* tm, double* gm, const Half& plus, double* tp,
                 double* gp) {
  const bool together = !expansion_first(plus) && recurrence_serves(plus);
  if (together) {
    const ZeroRange ranges[2] = {{&minus, 0, recurrence_starts(minus, tm, gm), tm, gm},
                                 {&plus, 0, recurrence_starts(plus, tp, gp), tp, gp}};
    const int status = recurrence_newton(ranges, 2);
    if (status == JAC_EINTR) return status;
    if (status == JAC_SUCCESS && ascending(tm, minus.m) && ascending(tp, plus.m)) return status;
  }
  const int status = solve_from(minus, tm, gm, together);
  return status == JAC_SUCCESS ? solve_from(plus, tp, gp, together) : status;
}

}  // namespace rules
}  // namespace velquad
