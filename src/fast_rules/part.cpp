// Slices of the fast rules (part.h). The Gauss part's zeros split as in
// gauss_rule.h: the first minus_count from -1 (the half of P_n^(b,a), or
// the mirror of the half of +1 where a = b), the others from +1 in reverse;
// a slice asks each half for the indices it covers, in chunks that keep
// the scratch bounded, and assembles every node from its own zero alone.
#include "part.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "../family.h"
#include "../jacobi/normal_form.h"
#include "assemble.h"
#include "constants.h"
#include "expansion.h"
#include "half.h"
#include "interior_lanes.h"
#include "lanes.h"
#include "methods.h"
#include "refine.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

// The expansion's reach at each end (refine.h): rho t >= max(30, a^2) up
// to |a| = 30, some fifteen zeros left to the march for |a| <= 6 and 290 at
// 30; beyond, the wide reach a^2 / 4, where the terms fall like 2^l / l!
// (below the last bit within some 26 of the kernel's 40), about
// a^2 / (4 pi) zeros: 510 at |a| = 80, the region's bound (half.cpp).
double reach(double a) { return expansion_reach(a, true); }
constexpr std::size_t kMaxMarch = 512;
// Zeros per chunk of the slices' scratch.
constexpr std::size_t kChunk = 512;

// The zeros [k0, k1) of one half, at [k - k0] of the chunk's arrays.
struct Chunk {
  double t[kChunk], g[kChunk], x[kChunk], s[kChunk], c[kChunk];
};

struct HalfPlan {
  Half h;
  std::size_t reached;   // the first zero the expansion covers
  std::size_t free_end;  // the zeros before the middle one
};

HalfPlan plan(std::size_t n, double a, double b, double amplitude, std::size_t m, bool middle) {
  HalfPlan p{Half{n, a, b, amplitude, m, middle}, 0, middle ? m - 1 : m};
  const double rho = normal_rho(n, a, b);
  while (p.reached < p.free_end && rho * interior_start(p.reached + 1, n, a, b) < reach(a))
    ++p.reached;
  return p;
}

// Whether every zero of the half but the marched ones is in the
// expansion's reach, with room for the march.
bool plannable(const HalfPlan& p) {
  if (p.h.m == 0) return true;
  const double rho = normal_rho(p.h.n, p.h.a, p.h.b);
  return p.reached < p.free_end && p.reached <= kMaxMarch &&
         rho * (kPi - interior_start(p.free_end, p.h.n, p.h.a, p.h.b)) >= reach(p.h.b);
}

// x, s, c of a zero that is not the kernel's.
void outputs_of(double t, double lo, double* x, double* s, double* c) {
  double sx;
  lanes::sin_cos_precise<double>(t, lo, sx, *x);
  lanes::sin_cos_reduced<double>(0.5 * t + 0.5 * lo, *s, *c);
}

// The zeros [k0, k1) of the half, k1 - k0 <= kChunk, into the chunk; s
// and c only where halves is set (the divisors of Lobatto and Radau).
int half_range(const HalfPlan& p, std::size_t k0, std::size_t k1, bool halves, Chunk* out) {
  const Half& h = p.h;
  // The march, for the zeros before the expansion's first.
  if (k0 < p.reached) {
    double t[kMaxMarch + 1], g[kMaxMarch + 1], x, s, c, lo = 0.0;
    const ZeroOutputs seed{t + p.reached, g + p.reached, nullptr, nullptr, nullptr};
    int status = interior_zeros(h, p.reached, p.reached + 1, seed, &lo);
    if (status != JAC_SUCCESS) return status;
    status = march_to_end(h, p.reached, lo, t, g);
    if (status != JAC_SUCCESS) return status;
    for (std::size_t k = k0; k < std::min(k1, p.reached); ++k) {
      outputs_of(t[k], 0.0, &x, &s, &c);
      const std::size_t i = k - k0;
      out->t[i] = t[k];
      out->g[i] = g[k];
      out->x[i] = x;
      out->s[i] = s;
      out->c[i] = c;
    }
  }
  const std::size_t from = std::max(k0, p.reached), to = std::min(k1, p.free_end);
  if (from < to) {
    const std::size_t i = from - k0;
    const ZeroOutputs z{out->t + i, out->g + i, out->x + i, halves ? out->s + i : nullptr,
                        halves ? out->c + i : nullptr};
    const int status = interior_zeros(h, from, to, z, nullptr);
    if (status != JAC_SUCCESS) return status;
  }
  if (h.middle && k1 == h.m) {
    const std::size_t i = h.m - 1 - k0;
    out->t[i] = 0.5 * kPi;
    out->g[i] = expansion_slope(h, 0.5 * kPi);
    double x;
    outputs_of(0.5 * kPi, kHalfPiLow, &x, out->s + i, out->c + i);
    out->x[i] = 0.0;
  }
  return JAC_SUCCESS;
}

// The node and weight of a zero: x from its half's end, the weight
// (kappa q)^2 over the family's divisor (assemble.h); where lam is not
// null, the barycentric weight's magnitude q 2 s c / divisor (assemble.h)
// times sign.
template <class F>
void assemble(const Chunk& ch, std::size_t i, bool minus, double kappa, double* z, double* w,
              double* lam, double sign) {
  const double kr = kappa * ch.g[i];
  *z = minus ? -ch.x[i] : ch.x[i];
  if (!F::fixed_minus && !F::fixed_plus) {
    *w = kr * kr;
    if (lam) *lam = sign * (ch.g[i] * (2.0 * ch.s[i] * ch.c[i]) / 1.0);
    return;
  }
  const double near = 2.0 * ch.s[i] * ch.s[i], far = 2.0 * ch.c[i] * ch.c[i];
  double divisor = 1.0;
  if (F::fixed_minus && F::fixed_plus)
    divisor = near * far;
  else if (F::fixed_minus)
    divisor = minus ? near : far;
  else if (F::fixed_plus)
    divisor = minus ? far : near;
  *w = kr * kr / divisor;
  if (lam) *lam = sign * (ch.g[i] * (2.0 * ch.s[i] * ch.c[i]) / divisor);
}

// Gauss entries [i0, split) of the half of -1 (zero k = i) and [split, i1)
// of the half of +1 (zero k = n - 1 - i), into z[i - i0], w[i - i0]. The
// halves of a mirrored rule are one: each of its zeros, found once, gives
// the entries of both that the slice holds.
// lam, where not null, the signed barycentric magnitudes, entry i of the
// Gauss part having the sign of Q - 1 - (i + first_zero) = odd_from - i.
template <class F>
int gauss_entries(const HalfPlan& minus, const HalfPlan& plus, bool mirrored, std::size_t n,
                  std::size_t i0, std::size_t split, std::size_t i1, double kappa, double* z,
                  double* w, double* lam, std::size_t odd_from) {
  const bool halves = F::fixed_minus || F::fixed_plus || lam != nullptr;
  auto sign = [odd_from](std::size_t i) { return (odd_from - i) % 2 == 0 ? 1.0 : -1.0; };
  // The zeros of each half that the slice needs.
  const std::size_t m0 = i0, m1 = split, p0 = n - i1, p1 = n - split;
  // 20 KB of stack, so that a slice asks nothing of the heap.
  Chunk chunk;
  Chunk* ch = &chunk;
  int status = JAC_SUCCESS;
  auto pass = [&](const HalfPlan& h, std::size_t k0, std::size_t k1, bool as_minus, bool as_plus) {
    for (std::size_t k = k0; k < k1 && status == JAC_SUCCESS; k += kChunk) {
      const std::size_t e = std::min(k1, k + kChunk);
      status = half_range(h, k, e, halves, ch);
      for (std::size_t r = k; r < e && status == JAC_SUCCESS; ++r) {
        if (as_minus && r >= m0 && r < m1)
          assemble<F>(*ch, r - k, true, kappa, z + (r - i0), w + (r - i0),
                      lam ? lam + (r - i0) : nullptr, sign(r));
        if (as_plus && r >= p0 && r < p1) {
          const std::size_t i = n - 1 - r;
          assemble<F>(*ch, r - k, false, kappa, z + (i - i0), w + (i - i0),
                      lam ? lam + (i - i0) : nullptr, sign(i));
        }
      }
    }
  };
  if (mirrored && m0 < m1 && p0 < p1) {
    pass(plus, std::min(m0, p0), std::max(m1, p1), true, true);
  } else {
    if (m0 < m1) pass(minus, m0, m1, true, false);
    if (p0 < p1) pass(plus, p0, p1, false, true);
  }
  return status;
}

// The whole rule by the method table, and the slice copied from it.
template <class F>
int from_whole_rule(std::size_t Q, double alpha, double beta, std::size_t first, std::size_t count,
                    double* z, double* w) {
  double* zz = static_cast<double*>(std::malloc(Q * sizeof(double)));
  double* ww = static_cast<double*>(std::malloc(Q * sizeof(double)));
  int status = JAC_ENOMEM;
  if (zz && ww) {
    status = fast_rule<F>(Q, alpha, beta, zz, ww, nullptr);
    if (status != JAC_EINTR) {
      std::copy(zz + first, zz + first + count, z);
      std::copy(ww + first, ww + first + count, w);
    }
  }
  std::free(zz);
  std::free(ww);
  return status;
}

// Unevaluated sums, for the step below.
Twofold operator*(Twofold x, Twofold y) {
  Twofold r;
  mul<double>(x.hi, x.lo, y.hi, y.lo, r.hi, r.lo);
  return r;
}
Twofold operator+(Twofold x, Twofold y) {
  Twofold r;
  add<double>(x.hi, x.lo, y.hi, y.lo, r.hi, r.lo);
  return r;
}
Twofold operator-(Twofold x) { return {-x.hi, -x.lo}; }
Twofold reciprocal(Twofold x) {
  Twofold r;
  div<double>(1.0, 0.0, x.hi, x.lo, r.hi, r.lo);
  return r;
}

// The series' terms from m = 2 on at the angle of s, c = sin, cos (t/2),
// phi_0 that of cp, sp, until they fall below 1e-36 (the twofold terms'
// own last bits); *reached false where they do not within its terms.
double terms_from_two(const ExpansionTerms& e, double s, double c, double cp, double sp,
                      bool* reached) {
  *reached = false;
  const double inv_s = 1.0 / s, inv_c = 1.0 / c;
  double sum = 0.0, inv_cm = 1.0;
  for (int m = 0; m < ExpansionTerms::kTerms; ++m) {
    if (m >= 2) {
      double term = 0.0, size = 0.0, ratio = 1.0;
      for (int l = 0; l <= m; ++l) {
        const double coef = e.ca[l] * e.cb[m - l] * ratio;
        double cosv, sinv;
        lanes::quarter_turns<double>(l, cp, sp, cosv, sinv);
        term += coef * cosv;
        size += std::fabs(coef);
        ratio *= c * inv_s;
      }
      const double k = e.scale[m] * inv_cm;
      sum += k * term;
      if (k * size < 1e-36) {
        *reached = true;
        break;
      }
    }
    inv_cm *= inv_c;
    const double cn = cp * c - sp * s;
    sp = sp * c + cp * s;
    cp = cn;
  }
  return sum;
}
// The node near x = 0 of P_n^(a,b) from a node x within some
// (a^2 + b^2) / rho^2 of it, in O(terms): one Newton step on the
// expansion at t = acos x, f in the form
//   f = cos phi_0 + k_1 (cb_1 cos phi_1 / c + ca_1 sin phi_1 / s) + rest,
// its first two terms in twofold, where the doubles' roundings (eps times
// their size, some (a^2 + b^2) / rho) would move the zero by more than an
// ulp of the node; the rest, of the size of their square, in doubles.
// Near t = pi/2, with v = (t - pi/2) / 2, s and c are sqrt(1/2) (cos v
// +- sin v) and phi_0 lies within some (a^2 + b^2) / rho of an odd
// multiple of pi/2: both reduce to short series in small arguments. False
// where phi_0 does not (the caller takes the twofold recurrence).
constexpr double kSmallPhase = 0.05;
constexpr Twofold kSqrtHalf = {0.70710678118654757, -4.8336466567264567e-17};
bool node_near_zero(const Expansion& e, double a, double b, double x, double* out) {
  const double t = std::acos(x);
  // v = (t - pi/2) / 2, t - kHalfPi exact.
  const Twofold v = two_sum(0.5 * (t - kHalfPi), -0.5 * kHalfPiLow);
  // cos v +- sin v = 1 +- v + (cos v - 1) +- (sin v - v), by the series
  // of lanes.h.
  const double v2 = v.hi * v.hi;
  double ps, pc;
  lanes::horner(v2, lanes::kSinTaylor, ps);
  lanes::horner(v2, lanes::kCosTaylor, pc);
  const double even = v2 * (-0.5 + v2 * pc), odd = (v.hi * v2) * ps;
  const Twofold s = kSqrtHalf * (two_sum(1.0, v.hi) + Twofold{v.lo + (even + odd), 0.0});
  const Twofold c = kSqrtHalf * (two_sum(1.0, -v.hi) + Twofold{-v.lo + (even - odd), 0.0});
  // phi_0 = rho t - A pi/2 as in the kernel, reduced by q pi/2.
  const Twofold rt = two_prod(e.rho, t);
  const Twofold quarter = two_prod(e.A, kHalfPi);
  const Twofold lead = two_sum(rt.hi, -quarter.hi);
  const double rest = ((rt.lo - quarter.lo) + e.rho_lo * t) - (e.A * kHalfPiLow + e.A_lo * kHalfPi);
  const Twofold phase = fast_two_sum(lead.hi, lead.lo + rest);
  const double q = lanes::round_whole<double>(phase.hi * lanes::kTwoOverPi);
  const Twofold d = two_sum(phase.hi - q * lanes::kP1, -(q * lanes::kP2));
  const Twofold r = two_sum(d.hi, d.lo + (phase.lo - q * lanes::kP3));
  const double quadrant = q - 4.0 * std::floor(0.25 * q);  // q mod 4
  if (!(std::fabs(r.hi) <= kSmallPhase) || !(quadrant == 1.0 || quadrant == 3.0)) return false;
  // sin r and cos r by the series of lanes.h, the terms past r and 1 -
  // r^2/2 in doubles.
  const Twofold rr = two_prod(r.hi, r.hi);
  lanes::horner(rr.hi, lanes::kSinTaylor, ps);
  lanes::horner(rr.hi, lanes::kCosTaylor, pc);
  const Twofold sin_r = fast_two_sum(r.hi, (r.hi * rr.hi) * ps + r.lo * (1.0 - 0.5 * rr.hi));
  const Twofold cos_r =
      two_sum(1.0, -0.5 * rr.hi) + Twofold{(rr.hi * rr.hi) * pc - (0.5 * rr.lo + r.hi * r.lo), 0.0};
  // cos and sin of phi_0 = q pi/2 + r, q odd.
  const Twofold cos0 = quadrant == 1.0 ? -sin_r : sin_r;
  const Twofold sin0 = quadrant == 1.0 ? cos_r : -cos_r;
  // phi_1 = phi_0 + t/2.
  const Twofold cos1 = cos0 * c + -(sin0 * s);
  const Twofold sin1 = sin0 * c + cos0 * s;
  // ca_1 = A (1 - A), cb_1 likewise, k_1 = 1 / (2 (2n + a + b + 2)).
  const Twofold A{e.A, e.A_lo};
  const Twofold B = two_sum(b, 0.5);
  const Twofold ca = A * (two_sum(1.0, -A.hi) + Twofold{-A.lo, 0.0});
  const Twofold cb = B * (two_sum(1.0, -B.hi) + Twofold{-B.lo, 0.0});
  const Twofold ab = two_sum(a, b);
  const Twofold n2 = (two_sum(2.0 * e.n, ab.hi) + Twofold{ab.lo, 0.0}) + Twofold{2.0, 0.0};
  const Twofold k1 = reciprocal(n2 + n2);
  const Twofold first = k1 * (cb * cos1 * reciprocal(c) + ca * sin1 * reciprocal(s));
  // The terms from m = 2 in doubles, and f' from the plain evaluation.
  double f_all, fp;
  e.evaluate(t, 0.0, &f_all, &fp);
  bool reached = false;
  const double later = terms_from_two(e, s.hi, c.hi, cos0.hi, sin0.hi, &reached);
  if (!reached) return false;
  const Twofold f = (cos0 + first) + Twofold{later, 0.0};
  const Twofold angle = two_sum(t, -f.hi / fp);
  double sx, cx;
  lanes::sin_cos_precise<double>(angle.hi, angle.lo, sx, cx);
  *out = cx;
  return true;
}

// The expansion's terms round to eps times a^2 / (rho t) (refine.h): the
// zeros within kNearZeroReach (a^2 + b^2) / rho^2 of 0 would be more than
// an ulp off, a bounded number (some (a^2 + b^2) / rho). Each such node of
// the Gauss entries x[0..count), i = i0 + j, but the middle one, takes a
// last step by itself, so that a slice holds the whole rule's bits: the
// expansion's with its first terms in twofold (node_near_zero, O(terms);
// its doubles' roundings, of the size of the second terms, move the zero
// by some eps ((a^2 + b^2) / rho)^2 / rho, more than an ulp only within
// kNearZeroReach times that of 0), else the twofold recurrence's (O(n)).
// A symmetric rule's node is its mirror's, negated.
constexpr double kNearZeroReach = 8.0;
void refine_near_zero(std::size_t n, double a, double b, std::size_t i0, std::size_t middle,
                      double* x, std::size_t count) {
  const double rho = normal_rho(n, a, b);
  const double reach = (a * a + b * b) / rho;
  const double near = kNearZeroReach * reach / rho, nearer = kNearZeroReach * reach * reach / rho;
  // The nodes ascend: those in (-near, near) are a run, found by bisection.
  std::size_t j = static_cast<std::size_t>(std::upper_bound(x, x + count, -near) - x);
  std::optional<Expansion> e;
  while (j < count && x[j] < near) {
    double block[kRefineBlock];
    std::size_t at[kRefineBlock], m = 0;
    for (; j < count && x[j] < near && m < kRefineBlock; ++j) {
      if (i0 + j == middle) continue;
      if (!(std::fabs(x[j]) < nearer)) {
        if (!e) e.emplace(Half{n, a, b, 1.0, n, false});
        const bool mirror = a == b && x[j] < 0.0;
        double node;
        if (node_near_zero(*e, a, b, mirror ? -x[j] : x[j], &node)) {
          x[j] = mirror ? -node : node;
          continue;
        }
      }
      at[m] = j;
      block[m++] = x[j];
    }
    if (m == 0) continue;
    refine_zeros(n, a, b, nullptr, block, m);
    for (std::size_t k = 0; k < m; ++k) x[at[k]] = block[k];
  }
}

}  // namespace

template <class F>
int per_node_slice(std::size_t Q, double alpha, double beta, std::size_t first, std::size_t count,
                   double* z, double* w, double* lam) {
  const std::size_t n = Q - static_cast<std::size_t>(F::degree_shift);
  const double a = F::p_alpha(alpha), b = F::p_beta(beta);
  const GaussConstants k = gauss_constants(n, a, b);
  if (!k.finite) return JAC_EDOM;
  const bool mirrored = a == b;
  const std::size_t below = n / 2;
  const std::size_t plus_count = mirrored ? below + n % 2 : zeros_below_middle(n, a, b);
  const std::size_t minus_count = n - plus_count;
  const HalfPlan plus = plan(n, a, b, k.amplitude, plus_count, mirrored && n % 2 == 1);
  const HalfPlan minus = mirrored ? plus : plan(n, b, a, k.amplitude, minus_count, false);
  if (!plannable(plus) || !plannable(minus)) return JAC_EDOM;
  // Gauss entries i = j - first_zero of the slice's entries j.
  const std::size_t lo_j = std::max(first, F::first_zero);
  const std::size_t hi_j = std::min(first + count, F::first_zero + n);
  if (lo_j < hi_j) {
    const std::size_t i0 = lo_j - F::first_zero, i1 = hi_j - F::first_zero;
    double* zg = z + (lo_j - first);
    double* wg = w + (lo_j - first);
    const std::size_t split = std::min(std::max(i0, minus_count), i1);
    double* lg = lam ? lam + (lo_j - first) : nullptr;
    const int status = gauss_entries<F>(minus, plus, mirrored, n, i0, split, i1, k.kappa, zg, wg,
                                        lg, Q - 1 - F::first_zero);
    // A zero that the method could not find: not this method's rule.
    if (status == JAC_ERANGE) return JAC_EDOM;
    if (status != JAC_SUCCESS) return status;
    refine_near_zero(n, a, b, i0, mirrored && n % 2 == 1 ? n / 2 : n, zg, i1 - i0);
  }
  // The fixed ends' barycentric magnitudes, |q'(+-1)| = |p(+-1)| (times 2
  // for Lobatto), as assemble.h's.
  const double factor = (F::fixed_minus && F::fixed_plus) ? 2.0 : 1.0;
  if (F::fixed_minus && first == 0) {
    z[0] = -1.0;
    w[0] = end_weight(n, alpha, beta, a);
    if (lam)
      lam[0] = ((Q - 1) % 2 == 0 ? 1.0 : -1.0) * (k.amplitude / (factor * value_at_one(n, b)));
  }
  if (F::fixed_plus && first + count == Q) {
    z[count - 1] = 1.0;
    w[count - 1] = end_weight(n, beta, alpha, b);
    if (lam) lam[count - 1] = k.amplitude / (factor * value_at_one(n, a));
  }
  if (lam) {
    for (std::size_t j = 0; j < count; ++j)
      if (!(std::isnormal(lam[j]) && std::isfinite(lam[j]))) return JAC_EDOM;
  }
  return check_rule(z, w, count);
}

}  // namespace rules

template <class F>
int fast_rule_part(std::size_t Q, double alpha, double beta, std::size_t first, std::size_t count,
                   double* z, double* w, double* lam) {
  if (!(std::isfinite(alpha) && std::isfinite(beta) && alpha > -1.0 && beta > -1.0))
    return JAC_EDOM;
  if ((Q != 0 && Q < static_cast<std::size_t>(F::min_nodes)) || first > Q || count > Q - first)
    return JAC_EDOM;
  if (count == 0) return JAC_SUCCESS;
  const std::size_t n = Q - static_cast<std::size_t>(F::degree_shift);
  const bool region =
      rules::in_region(rules::Method::per_node, n, F::p_alpha(alpha), F::p_beta(beta));
  if (region) {
    const int status = rules::per_node_slice<F>(Q, alpha, beta, first, count, z, w, lam);
    if (status != JAC_EDOM) return status;
  }
  // The magnitudes come only from the per-node path.
  if (lam) return JAC_ERANGE;
  return rules::from_whole_rule<F>(Q, alpha, beta, first, count, z, w);
}

#define VELQUAD_RULE_PART_INSTANCE(f)                                                            \
  template int fast_rule_part<by_name::f>(std::size_t, double, double, std::size_t, std::size_t, \
                                          double*, double*, double*);                            \
  template int rules::per_node_slice<by_name::f>(std::size_t, double, double, std::size_t,       \
                                                 std::size_t, double*, double*, double*);
VELQUAD_FAMILIES(VELQUAD_RULE_PART_INSTANCE)
#undef VELQUAD_RULE_PART_INSTANCE

}  // namespace velquad

namespace {

template <class F>
int part(double* z, double* w, double* lam, int Q, double a, double b, int first, int count) {
  if (Q < 0 || first < 0 || count < 0) return JAC_EDOM;
  return velquad::fast_rule_part<F>(static_cast<std::size_t>(Q), a, b,
                                    static_cast<std::size_t>(first),
                                    static_cast<std::size_t>(count), z, w, lam);
}

}  // namespace

#define VELQUAD_RULE_PART(f)                                                                       \
  int jac_rule_##f##_part(double* z, double* w, int Q, double a, double b, int first, int count) { \
    return part<velquad::by_name::f>(z, w, nullptr, Q, a, b, first, count);                        \
  }                                                                                                \
  int jac_rule_##f##_part_lambda(double* z, double* w, double* lambda, int Q, double a, double b,  \
                                 int first, int count) {                                           \
    return part<velquad::by_name::f>(z, w, lambda, Q, a, b, first, count);                         \
  }
extern "C" {
VELQUAD_FAMILIES(VELQUAD_RULE_PART)
}
#undef VELQUAD_RULE_PART
