// The method table of the fast rules: which method finds the zeros of a
// rule, tried row by row. The first row works on the whole rule, each
// node from its own index (the slices' method); the others on each half.
//
//   per_node    method: every zero of the interior by the expansion in
//                       lanes (interior_lanes.h), at the expansion's
//                       reach up to |a| = 30 and the wide reach beyond;
//                       the zeros nearest each end marched from the first
//                       of them, the few nodes within 8 (a^2 + b^2) / rho^2
//                       of 0 by a last step on the expansion in twofold, or
//                       nearer 0 that of refine.h (part.cpp);
//                       fast_rule (assemble.h) runs it on the whole rule,
//                       fast_rule_part on any slice, with the same bits
//               region: n > 64, |a|, |b| <= 80, past 30 the wide reach
//                       (below) within |x| >= 0.9, and no parameter near -1
//                       whose zeros nearest the end the expansion row takes
//                       again (polishes_nearest_end)
//               check:  the expansion reaches every zero but at most 512
//                       marched ones per half, each zero found, the rule's
//                       constants and barycentric magnitudes in range
//                       (JAC_EDOM where not); then the rule's own check
//                       (check_rule), whose JAC_ERANGE ends the table, as
//                       nodes that round to one double fail every row
//   expansion   method: Newton's method on the interior expansion, the
//                       march from its first zero to the end
//               region: |a|, |b| <= 30, and n > 64 or a or b < -1/2
//               check:  the expansion reaches a zero (JAC_EDOM where it does
//                       not); the angles ascending in (0, pi)
//   wide_expansion
//               method: as expansion, on the zeros at rho t >= a^2 / 4 and
//                       rho (pi - t) >= b^2 / 4, where its terms still fall
//                       below the last bit within some 26; the march from
//                       its first zero to the end (about a^2 / (4 pi) zeros)
//               region: |a| or |b| > 30, n > 2048, and
//                       max(30, a^2 / 4) + max(30, b^2 / 4) <= rho pi / 2
//                       (the expansion takes at least half the zeros)
//               check:  as expansion
//   recurrence  method: Newton's method on the recurrence from the interior
//                       starts, both halves of a polynomial together
//               region: |a|, |b| <= 6, n <= 2000 (first where n <= 64 and
//                       a, b >= -1/2, the expansion's region left out)
//               check:  the angles ascending in (0, pi)
//   isolation   method: one zero isolated by Sturm counts, its node taken to
//                       twice the precision by the twofold recurrence, the
//                       march from it to the end, which gives every node to
//                       its last bit from 1 - x (half.h: nodes); up to n = 64
//                       polished by the recurrence, the polish kept only
//                       where it keeps the angles in order
//               region: every n, a, b
//               check:  the angles ascending in (0, pi)
//
// The rows are tried in this order; the first whose region holds the rule
// or the half runs, and a failed check moves on to the next row whose
// region holds it (from per_node: the rows over each half).
// Every region is symmetric in a and b, so the two halves of a polynomial
// meet the same rows; where both start at the recurrence their zeros are
// iterated together, and where that fails both go on to the isolation.
// Every status is the method's own (JAC_ERANGE for a failed check); an
// interrupt (JAC_EINTR) ends the table at once. The zeros nearest the end
// are always marched from the differential equation (march.cpp), exact in
// 1 - x; the expansion and the recurrence find the others independently.
#include "half.h"

#include <algorithm>
#include <cmath>

#include "../jacobi/normal_form.h"
#include "methods.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

// Degrees up to which the recurrence goes before the expansion (O(n) per
// evaluation), and beyond which it is not tried even where the expansion
// covers no zero.
constexpr std::size_t kRecurrenceDegree = 64;
constexpr std::size_t kRecurrenceLimit = 2000;
// Degrees up to which the zeros of the isolation are polished by Newton's
// method on the recurrence.
constexpr std::size_t kPolishDegree = 64;
// Parameters up to which the starts are good enough for Newton's method
// on every zero at once.
constexpr double kModerate = 6.0;
// Parameters up to which the interior expansion serves first, and where:
// at rho t >= max(30, a^2) and rho (pi - t) >= max(30, b^2) its terms fall
// at once below the last bit within a few dozen.
constexpr double kExpansionParameter = 30.0;
// Beyond them its terms still fall like (a^2 / (2 rho t))^l / l!: at
// rho t >= a^2 / 4 (and rho (pi - t) >= b^2 / 4) like 2^l / l!, below the
// last bit within some 26 of its 40, whatever a and b.
constexpr double kWideReach = 0.25;
double expansion_reach(double a) { return std::fmax(30.0, 1.0 * a * a); }
double wide_reach(double a) { return std::fmax(30.0, kWideReach * a * a); }

bool ascending(const double* t, std::size_t m) {
  for (std::size_t k = 0; k < m; ++k) {
    if (!(t[k] > 0.0 && t[k] < kPi)) return false;
    if (k > 0 && !(t[k] > t[k - 1])) return false;
  }
  return true;
}

// The interior starts of the zeros other than the middle one; their count.
std::size_t interior_starts(const Half& h, double* t) {
  const std::size_t free_end = h.middle ? h.m - 1 : h.m;
  for (std::size_t k = 0; k < free_end; ++k) t[k] = interior_start(k + 1, h.n, h.a, h.b);
  return free_end;
}

// Zeros nearer the end than 1 / rho, which only a parameter a near -1
// brings (t_1 ~ 2 sqrt(a + 1) / rho): the march leaves each with the
// absolute error of its seed, a large part of so small an angle, and the
// weight follows it. Newton's method on the recurrence normalised at the
// end, exact in 1 - x, takes them again, in twofold arithmetic (the plain
// form's n roundings of its coefficients, multiplied together in the
// slope, cost n u): O(n) for one or two zeros, at every degree up to 128
// and beyond where a + 1 < 1e-3, below which the march's error passes
// 1e-14. Kept where it succeeds and keeps the zeros in order.
constexpr std::size_t kNearestEnd = 4;
constexpr std::size_t kNearestEndDegree = 128;
constexpr double kTwofoldBelow = -0.999;
int polish_nearest_end(const Half& h, double* t, double* g) {
  if (!polishes_nearest_end(h.n, h.a)) return JAC_SUCCESS;
  const double rho = normal_rho(h.n, h.a, h.b);
  const std::size_t free_end = h.middle ? h.m - 1 : h.m;
  std::size_t count = 0;
  while (count < free_end && count < kNearestEnd && rho * t[count] < 1.0) ++count;
  if (count == 0) return JAC_SUCCESS;
  double pt[kNearestEnd + 1], pg[kNearestEnd + 1];
  for (std::size_t k = 0; k < count; ++k) {
    pt[k] = t[k];
    pg[k] = g[k];
  }
  int status = JAC_SUCCESS;
  for (std::size_t k = 0; k < count && status == JAC_SUCCESS; ++k)
    status = recurrence_newton_twofold(h, k, pt, pg);
  if (status == JAC_EINTR) return status;
  if (status != JAC_SUCCESS) return JAC_SUCCESS;
  // With the zero after them, where there is one.
  const std::size_t checked = count < h.m ? count + 1 : count;
  if (count < h.m) pt[count] = t[count];
  if (!ascending(pt, checked)) return JAC_SUCCESS;
  for (std::size_t k = 0; k < count; ++k) {
    t[k] = pt[k];
    g[k] = pg[k];
    if (h.nodes) h.nodes[k] = NAN;
  }
  return JAC_SUCCESS;
}

}  // namespace

bool polishes_nearest_end(std::size_t n, double a) {
  return a < -0.5 && (n <= kNearestEndDegree || a < kTwofoldBelow);
}

namespace {

// Rows expansion and wide_expansion, with their reaches. JAC_EDOM where
// the expansion reaches no zero.
int expansion_with(const Half& h, double* t, double* g, double (*reach)(double)) {
  const double rho = normal_rho(h.n, h.a, h.b);
  const std::size_t free_end = interior_starts(h, t);
  std::size_t first = 0;
  while (first < free_end && rho * t[first] < reach(h.a)) ++first;
  if (first >= free_end || rho * (kPi - t[free_end - 1]) < reach(h.b)) return JAC_EDOM;
  double lo = 0.0;
  int status = expansion_newton(h, first, free_end, t, g, &lo);
  if (status != JAC_SUCCESS) return status;
  if (h.middle) {
    t[h.m - 1] = kHalfPi;
    g[h.m - 1] = expansion_slope(h, kHalfPi);
  }
  status = march_to_end(h, first, lo, t, g);
  if (status != JAC_SUCCESS) return status;
  return polish_nearest_end(h, t, g);
}
int by_expansion(const Half& h, double* t, double* g) {
  return expansion_with(h, t, g, expansion_reach);
}
int by_wide_expansion(const Half& h, double* t, double* g) {
  return expansion_with(h, t, g, wide_reach);
}

// The starts of Newton's method on the recurrence, and the middle zero.
std::size_t recurrence_starts(const Half& h, double* t, double* g) {
  const std::size_t free_end = interior_starts(h, t);
  if (h.middle) {
    t[h.m - 1] = kHalfPi;
    g[h.m - 1] = recurrence_middle_slope(h);
  }
  return free_end;
}

// Row recurrence, one half.
int by_recurrence(const Half& h, double* t, double* g) {
  return recurrence_newton(h, 0, recurrence_starts(h, t, g), t, g);
}

// Row recurrence, both halves of one polynomial in the same blocks: at
// small degrees each evaluation's latency, not its work, sets the time.
int by_recurrence_jointly(const HalfArrays& minus, const HalfArrays& plus) {
  const ZeroRange ranges[2] = {
      {minus.h, 0, recurrence_starts(*minus.h, minus.t, minus.g), minus.t, minus.g},
      {plus.h, 0, recurrence_starts(*plus.h, plus.t, plus.g), plus.t, plus.g}};
  return recurrence_newton(ranges, 2);
}

// At small degrees the march's zeros start Newton's method on the
// recurrence, zero by zero, which sheds what the march carried from its
// seed; kept only where it keeps the zeros in order. Its failure leaves
// the isolation's zeros; an interrupt ends the row.
int polish(const Half& h, double* t, double* g) {
  double pt[kPolishDegree], pg[kPolishDegree];
  const std::size_t free_end = h.middle ? h.m - 1 : h.m;
  for (std::size_t k = 0; k < h.m; ++k) {
    pt[k] = t[k];
    pg[k] = g[k];
  }
  const int status = recurrence_newton(h, 0, free_end, pt, pg);
  if (status == JAC_EINTR) return status;
  if (status != JAC_SUCCESS) return JAC_SUCCESS;
  // The form normalised at x = 1 keeps 1 - x exact near the end but, for
  // large a, loses digits where P_n(x) is far below P_n(1): away from the
  // end (x < 1/2) Newton's method on the plain recurrence, exact in x to
  // its roundings, takes the zero from there.
  for (std::size_t k = 0; k < free_end; ++k) {
    if (!(std::cos(pt[k]) < 0.5)) continue;
    double lo = 0.0;
    const double keep_t = pt[k], keep_g = pg[k];
    const int isolated = isolated_zero(h, k, pt, pg, &lo);
    if (isolated == JAC_EINTR) return isolated;
    if (isolated != JAC_SUCCESS) {
      pt[k] = keep_t;
      pg[k] = keep_g;
    }
  }
  if (ascending(pt, h.m)) {
    for (std::size_t k = 0; k < free_end; ++k) {
      t[k] = pt[k];
      g[k] = pg[k];
      if (h.nodes) h.nodes[k] = NAN;
    }
  }
  return JAC_SUCCESS;
}

// Row isolation: one zero isolated, the rest marched from it; polished
// at small degrees.
int by_isolation(const Half& h, double* t, double* g) {
  const std::size_t last = h.m - 1;
  double lo = 0.0;
  std::int64_t seed_exponent = 0;  // of a seed whose weight may be below the range
  double node_lo = 0.0;            // the part of the seed's node below its last bit
  if (h.middle) {
    t[last] = kHalfPi;
    lo = kHalfPiLow;
    g[last] = recurrence_middle_slope(h, &seed_exponent);
    if (h.nodes) h.nodes[last] = 0.0;
  } else {
    t[last] = interior_start(last + 1, h.n, h.a, h.b);
    const int status = isolated_zero(h, last, t, g, &lo, &seed_exponent);
    if (status != JAC_SUCCESS) return status;
    // The seed's node to twice the precision by a last Newton step in x on
    // the twofold recurrence (O(n), once): the march carries the seed's
    // error to every zero after it as an absolute error in x, which near
    // x = 0 is many ulps of a node however small it is of the seed's.
    if (h.nodes) {
      const Twofold x = zero_node(h, t[last], lo);
      h.nodes[last] = x.hi;
      node_lo = x.lo;
    }
  }
  const int status = march_to_end(h, last, lo, t, g, seed_exponent, node_lo);
  if (status != JAC_SUCCESS || !ascending(t, h.m) || h.n > kPolishDegree) return status;
  return polish(h, t, g);
}

// Below degree 64 the recurrence is faster; it loses a few digits more
// at the end of a parameter near -1, where the expansion goes first.
bool expansion_region(const Half& h) {
  const bool near_minus_one = h.a < -0.5 || h.b < -0.5;
  return (h.n > kRecurrenceDegree || near_minus_one) && std::fabs(h.a) <= kExpansionParameter &&
         std::fabs(h.b) <= kExpansionParameter;
}
// Beyond the expansion's parameters the same row serves at its wide reach
// wherever that leaves at least half the zeros to the expansion, the march
// taking the rest (about a^2 / (4 pi) at the end of a). Past that the
// march would cross most of the half anyway, and the isolation goes; and
// up to kWideDegree too, where the expansion's weights would take the
// O(n^2) pass of the twofold recurrence (assemble.h) and the march's take
// one factor per half (1 ms against 3 at (80, 5) with 1000 nodes).
constexpr std::size_t kWideDegree = 2048;
bool wide_expansion_region(const Half& h) {
  const bool moderate =
      std::fabs(h.a) <= kExpansionParameter && std::fabs(h.b) <= kExpansionParameter;
  const double rho = normal_rho(h.n, h.a, h.b);
  return !moderate && h.n > kWideDegree && wide_reach(h.a) + wide_reach(h.b) <= 0.5 * kPi * rho;
}
bool recurrence_region(const Half& h) {
  return std::fabs(h.a) <= kModerate && std::fabs(h.b) <= kModerate && h.n <= kRecurrenceLimit;
}
bool isolation_region(const Half&) { return true; }
// The degrees of the recurrence left out; parameters where the expansion
// leaves at most some 510 zeros per end to the march (a^2 / pi up to
// |a| = 30, a^2 / (4 pi) beyond: part.cpp).
constexpr std::size_t kPerNodeDegree = 64;
constexpr double kPerNodeParameter = 80.0;
// The marched zeros' nodes come from their angles alone, one double each,
// within an ulp where |x| >= 0.9 (t tan t < 0.22): past |a| = 30 the
// wide reach stays there, a^2 / 4 <= rho acos(0.9) (rho >= a^2 / 1.8).
constexpr double kMarchedAngle = 0.45102681179626236;  // acos(0.9)
bool marched_near_end(double a, double rho) {
  return std::fabs(a) <= kExpansionParameter || wide_reach(a) <= kMarchedAngle * rho;
}
bool per_node_region(const Half& h) {
  const double rho = normal_rho(h.n, h.a, h.b);
  return h.n > kPerNodeDegree && std::fabs(h.a) <= kPerNodeParameter &&
         std::fabs(h.b) <= kPerNodeParameter && marched_near_end(h.a, rho) &&
         marched_near_end(h.b, rho) && !polishes_nearest_end(h.n, h.a) &&
         !polishes_nearest_end(h.n, h.b);
}

struct Row {
  Method method;
  bool (*region)(const Half&);
  // Null for the row over the whole rule, which fast_rule runs.
  int (*solve)(const Half&, double* t, double* g);
  // Both halves of a polynomial that start at this row run in one call.
  int (*jointly)(const HalfArrays& minus, const HalfArrays& plus);
};

constexpr Row kTable[] = {
    {Method::per_node, per_node_region, nullptr, nullptr},
    {Method::expansion, expansion_region, by_expansion, nullptr},
    {Method::wide_expansion, wide_expansion_region, by_wide_expansion, nullptr},
    {Method::recurrence, recurrence_region, by_recurrence, by_recurrence_jointly},
    {Method::isolation, isolation_region, by_isolation, nullptr},
};
constexpr std::size_t kRows = sizeof kTable / sizeof kTable[0];
// The first row over each half.
constexpr std::size_t kFirstHalfRow = 1;

// The first row from r on whose region holds h, or kRows.
std::size_t next_row(const Half& h, std::size_t r) {
  while (r < kRows && !kTable[r].region(h)) ++r;
  return r;
}

// The row of a forced method, or the first row from `from` on whose
// region holds h.
std::size_t first_row(const Half& h, Method method, std::size_t from = kFirstHalfRow) {
  if (method == Method::automatic) return next_row(h, from);
  std::size_t r = 0;
  while (kTable[r].method != method) ++r;
  return r;
}

// The row's method and its check.
int run_row(const Row& row, const HalfArrays& a) {
  if (!row.solve) return JAC_EDOM;
  const int status = row.solve(*a.h, a.t, a.g);
  if (status == JAC_SUCCESS && !ascending(a.t, a.h->m)) return JAC_ERANGE;
  return status;
}

// Row r, and where its check fails the rows after it whose region holds
// the half (none where the method is forced).
int run_table(const HalfArrays& a, std::size_t r, Method method) {
  if (a.h->m == 0) return JAC_SUCCESS;
  int status = run_row(kTable[r], a);
  if (method != Method::automatic) return status;
  while (status != JAC_SUCCESS && status != JAC_EINTR && (r = next_row(*a.h, r + 1)) < kRows)
    status = run_row(kTable[r], a);
  return status;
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
  while (k < n && interior_start(k + 1, n, a, b) < kHalfPi) ++k;
  while (k > 0 && !(interior_start(k, n, a, b) < kHalfPi)) --k;
  return k;
}

bool in_region(Method method, std::size_t n, double a, double b) {
  if (method == Method::automatic) return true;
  const Half h{n, a, b, 1.0, n, false};
  return kTable[first_row(h, method)].region(h);
}

Method first_method(std::size_t n, double a, double b) {
  const Half h{n, a, b, 1.0, n, false};
  return kTable[first_row(h, Method::automatic, 0)].method;
}

Method first_half_method(std::size_t n, double a, double b) {
  const Half h{n, a, b, 1.0, n, false};
  return kTable[first_row(h, Method::automatic)].method;
}

int solve_half(const Half& h, double* t, double* g, Method method) {
  return run_table({&h, t, g}, first_row(h, method), method);
}

int solve_halves(const HalfArrays& minus, const HalfArrays& plus, Method method) {
  std::size_t r = first_row(*plus.h, method);
  if (kTable[r].jointly) {
    int status = kTable[r].jointly(minus, plus);
    if (status == JAC_SUCCESS && !(ascending(minus.t, minus.h->m) && ascending(plus.t, plus.h->m)))
      status = JAC_ERANGE;
    if (status == JAC_SUCCESS || status == JAC_EINTR || method != Method::automatic) return status;
    r = next_row(*plus.h, r + 1);
    if (r == kRows) return status;
  }
  const int status = run_table(minus, r, method);
  return status == JAC_SUCCESS ? run_table(plus, r, method) : status;
}

}  // namespace rules
}  // namespace velquad
