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
// evaluation).
constexpr std::size_t kRecurrenceDegree = 100;
// Parameters up to which the starts are good enough for Newton's method
// on every zero at once.
constexpr double kModerate = 6.0;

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
  if (h.middle) {
    t[last] = 0.5 * kPi;
    g[last] = recurrence_middle_slope(h);
  } else {
    t[last] = interior_start(last + 1, h.n, h.a, h.b);
    const int status = isolated_zero(h, last, t, g);
    if (status != JAC_SUCCESS) return status;
  }
  return march_to_end(h, last, t, g);
}

int by_recurrence(const Half& h, double* t, double* g) {
  const std::size_t free_end = h.middle ? h.m - 1 : h.m;
  for (std::size_t k = 0; k < free_end; ++k) t[k] = interior_start(k + 1, h.n, h.a, h.b);
  if (h.middle) {
    t[h.m - 1] = 0.5 * kPi;
    g[h.m - 1] = recurrence_middle_slope(h);
  }
  return recurrence_newton(h, 0, free_end, t, g);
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

int solve_half(const Half& h, double* t, double* g) {
  if (h.m == 0) return JAC_SUCCESS;
  const bool moderate = std::fabs(h.a) <= kModerate && std::fabs(h.b) <= kModerate;
  if (moderate) {
    const int status = by_recurrence(h, t, g);
    if (status == JAC_SUCCESS && ascending(t, h.m)) return status;
  }
  const int status = robust(h, t, g);
  if (status == JAC_SUCCESS && !ascending(t, h.m)) return JAC_ERANGE;
  return status;
}

}  // namespace rules
}  // namespace velquad
