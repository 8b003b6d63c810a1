// The zeros nearest the end, one after another, from the differential
// equation (1-x^2) y'' + (b - a - (a+b+2) x) y' + n(n+a+b+1) y = 0 of
// P_n^(a,b) (Glaser, Liu and Rokhlin). About a zero x0 = 1 - u0 the Taylor
// coefficients c_k = P^(k)(x0)/k! satisfy
//   (1-x0^2)(k+1)(k+2) c_{k+2} = ((2k+a+b+2) x0 + a - b)(k+1) c_{k+1}
//                                + (k(k+a+b+1) - n(n+a+b+1)) c_k,
// written here in u0, with 1 - x0^2 = u0 (2 - u0), so that nothing depends
// on a rounded x near the end. The series is that of a polynomial and
// converges at any distance; with x = x0 + tH it is scaled to c_1 H = 1.
//
// Summed over a whole spacing the series cancels to about a tenth of its
// terms, and each step starts from the last: so the zero u and the slope
// are carried to twice the precision (twofold.h), and so are the leading
// coefficients, those whose roundings in doubles would reach the sum; the
// rest (past the first ten to twenty, some half of them) run in doubles, as
// does the start of Newton's method on the series. The slope at each zero
// is the seed's times the product of the steps' ratios.
#include <cmath>

#include "../interrupt.h"
#include "../jacobi/normal_form.h"
#include "../numbers/twofold.h"
#include "methods.h"
#include "refine.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

constexpr int kMaxTerms = 80;

Twofold twofold(double v) { return {v, 0.0}; }
// a / b for a double b.
Twofold divided(Twofold a, double b) {
  const double q = a.hi / b;
  const Twofold p = two_prod(q, b);
  return fast_two_sum(q, (((a.hi - p.hi) - p.lo) + a.lo) / b);
}

// The local frequency w of the normal form (../jacobi/normal_form.h),
// kept from 0 where w^2 dips below a hundredth of rho^2.
double frequency(const Half& h, double t) {
  const double rho = normal_rho(h.n, h.a, h.b);
  const double w2 = frequency_squared(rho, h.a, h.b, std::sin(0.5 * t), std::cos(0.5 * t));
  const double floor = 0.01 * rho * rho;
  return std::sqrt(w2 > floor ? w2 : floor);
}

// f(t) = sum_{j=1}^{terms} a_j t^j, f'(t) and f''(t) by Horner's rule,
// the terms from `tail` on in doubles (d), those before in twofold (a).
void series(const Twofold* a, const double* d, int tail, int terms, double t, Twofold* f,
            Twofold* fp, double* fpp) {
  double v_d = 0.0, d_d = 0.0, dd_d = 0.0;
  for (int j = terms; j >= tail; --j) {
    dd_d = dd_d * t + (j - 1) * (j * d[j]);
    d_d = d_d * t + j * d[j];
    v_d = v_d * t + d[j];
  }
  Twofold v = twofold(v_d), dv = twofold(d_d);
  for (int j = tail - 1; j >= 1; --j) {
    v = add(times(v, t), a[j]);
    dv = add(times(dv, t), times(a[j], j));
    if (j >= 2) dd_d = dd_d * t + (j - 1) * (j * d[j]);
  }
  *f = times(v, t);
  *fp = dv;
  *fpp = dd_d;
}

// u = 1 - cos t = sum_{k>=1} (-1)^(k+1) t^(2k) / (2k)! for t = hi + lo up to
// pi/2 and a little beyond, to twice the precision (sin and cos of a double
// are only as good as the double).
Twofold one_minus_cos(double hi, double lo) {
  const Twofold t = fast_two_sum(hi, lo);
  const Twofold t2 = mul(t, t);
  Twofold sum{0.0, 0.0};
  for (int k = 22; k >= 1; --k) {
    // sum = t^2/((2k-1)(2k)) (1/1 - sum) going down: Horner in t^2.
    const double dk = k;
    sum = div(mul(t2, add(twofold(1.0), neg(sum))), twofold((2.0 * dk - 1.0) * (2.0 * dk)));
  }
  return sum;
}

// 1 - x to twice the precision.
Twofold one_minus(Twofold x) { return add(two_sum(1.0, -x.hi), twofold(-x.lo)); }

}  // namespace

Twofold zero_node(const Half& h, double t, double t_lo) {
  return refined_zero(h.n, h.a, h.b, std::cos(t) - std::sin(t) * t_lo);
}

int march_to_end(const Half& h, std::size_t k0, double seed_lo, double* t, double* g,
                 std::int64_t seed_exponent, double node_lo) {
  const double dn = static_cast<double>(h.n);
  const Twofold ab = two_sum(h.a, h.b);
  // lambda = n (n + a + b + 1)
  const Twofold lambda = times(add(twofold(dn + 1.0), ab), dn);
  // P_n is a polynomial of degree n: beyond it the recurrence would only
  // grow the rounding of the vanishing terms.
  const int most = h.n < static_cast<std::size_t>(kMaxTerms) ? static_cast<int>(h.n) : kMaxTerms;
  Twofold coef[kMaxTerms + 1];
  double lead[kMaxTerms + 1];

  // The seed, its angle t[k0] + seed_lo, and u0 = 1 - cos t to twice the
  // precision.
  // g = C_n / |dP/dt|, dP/dt = -sin t P'(x), sin t = 2 s c: the seed's
  // times (s c)_seed / (s c) over the product of the steps' ratios.
  double sc_seed = std::sin(0.5 * t[k0]) * std::cos(0.5 * t[k0]);
  double g_seed = g[k0];
  // A seed whose node is known to its last bit starts from it: 1 - x is
  // then exact, and every zero marched from it holds its node as well.
  const bool seed_node = h.nodes && !std::isnan(h.nodes[k0]);
  Twofold u0 = seed_node ? one_minus(Twofold{h.nodes[k0], node_lo}) : one_minus_cos(t[k0], seed_lo);
  // P'(x_k) / P'(x_seed) = slope 2^slope_exponent: for large a it grows
  // past the double range towards the end, where the weights underflow.
  Twofold slope{1.0, 0.0};
  std::int64_t slope_exponent = -seed_exponent;
  if (seed_exponent != 0) g[k0] = times_two_to(g_seed, seed_exponent);
  // Zero k - 1 isolated in place of a step that failed, and the march
  // from it (only for the halves of scaled constants, where nothing else
  // would find the rule).
  auto reseed = [&](std::size_t k) -> int {
    if (!h.scaled) return JAC_ERANGE;
    double lo = 0.0;
    std::int64_t exponent = 0;
    t[k - 1] = t[k] - kPi / frequency(h, t[k]);
    const int status = isolated_zero(h, k - 1, t, g, &lo, &exponent);
    if (status != JAC_SUCCESS) return status;
    if (!(t[k - 1] < t[k])) return JAC_ERANGE;
    sc_seed = std::sin(0.5 * t[k - 1]) * std::cos(0.5 * t[k - 1]);
    g_seed = g[k - 1];
    g[k - 1] = times_two_to(g_seed, exponent);
    u0 = one_minus_cos(t[k - 1], lo);
    if (seed_node) {
      // Its node to twice the precision, as the seed's (half.cpp): the
      // isolated angle, near the end of the oscillating region, may be
      // far from it.
      const Twofold x = zero_node(h, t[k - 1], lo);
      h.nodes[k - 1] = x.hi;
      u0 = one_minus(x);
    }
    // Counted where zeros are still to be marched from it.
    if (h.restarts && k > 1) ++*h.restarts;
    slope = Twofold{1.0, 0.0};
    slope_exponent = -exponent;
    return JAC_SUCCESS;
  };
  // The part of the recurrence fixed by n, a and b:
  // e_j = (j (j + a + b + 1) - lambda) / ((j + 1)(j + 2)).
  // With them 1 / (j + 2), so that no division waits in the recurrence.
  Twofold fixed[kMaxTerms + 1], inverse[kMaxTerms + 1];
  double fixed_d[kMaxTerms + 1], inverse_d[kMaxTerms + 1];
  double reach[kMaxTerms + 1];  // 1.5^j: the terms at t up to 1.5
  reach[0] = 1.0;
  for (int j = 1; j <= kMaxTerms; ++j) reach[j] = 1.5 * reach[j - 1];
  for (int j = 0; j + 2 <= most; ++j) {
    const double dj = j;
    fixed[j] =
        divided(add(times(add(twofold(dj + 1.0), ab), dj), neg(lambda)), (dj + 1.0) * (dj + 2.0));
    inverse[j] = divided(twofold(1.0), dj + 2.0);
    fixed_d[j] = fixed[j].hi;
    inverse_d[j] = inverse[j].hi;
  }
  for (std::size_t k = k0; k > 0; --k) {
    if (k % 1024 == 0 && should_stop(1024 * 20000)) return JAC_EINTR;
    const double t0 = t[k];
    // The next zero is half a period of the normal form further out.
    double tp = t0 - kPi / frequency(h, t0 - kHalfPi / frequency(h, t0));
    if (!(tp > 0.05 * t0)) tp = 0.05 * t0;
    const double sp = std::sin(0.5 * tp);
    const double H = u0.hi - 2.0 * sp * sp;  // x moves towards +1 by about H
    // c_{j+2} = P b_j / (j + 2) c_{j+1} + P H e_j c_j, P = H / (u0 (2 - u0)),
    // b_j = (2a + 2) - (a + b + 2) u0 + 2j (1 - u0). First in doubles, the
    // terms that reach a double (those past 2^-60 at t up to 1.5) and
    // Newton's method on them; then to twice the precision the terms whose
    // roundings in doubles would reach the sum at the root, and in doubles
    // from them the rest, to those that reach twice the precision.
    const double P_d = H / (u0.hi * (2.0 - u0.hi)), PH_d = P_d * H;
    const double b_step_d = 2.0 * (1.0 - u0.hi);
    double bj_d = (2.0 * h.a + 2.0) - (ab.hi + 2.0) * u0.hi;
    // Term j + 2 in doubles and b_{j+1}; true when it and term j + 1 weigh
    // less than `small` at t up to 1.5.
    auto term_in_doubles = [&](int j, double small) {
      lead[j + 2] = (P_d * bj_d * inverse_d[j]) * lead[j + 1] + (PH_d * fixed_d[j]) * lead[j];
      bj_d += b_step_d;
      return (std::fabs(lead[j + 2]) + std::fabs(lead[j + 1])) * reach[j + 2] < small;
    };
    lead[0] = 0.0;
    lead[1] = 1.0;
    int near_terms = most;
    for (int j = 0; j + 2 <= most; ++j) {
      if (term_in_doubles(j, 0x1p-60) && j >= 6) {
        near_terms = j + 2;
        break;
      }
    }
    const double t_max = u0.hi / H;
    double tt = 1.0, last_step = INFINITY;
    bool converged = false;
    for (int it = 0; it < 60 && !converged; ++it) {
      double f = lead[near_terms];
      double d = near_terms * lead[near_terms];
      for (int i = near_terms - 1; i >= 1; --i) {
        f = f * tt + lead[i];
        d = d * tt + i * lead[i];
      }
      f = f * tt;
      const double step = f / d;
      double next = tt - step;
      if (!std::isfinite(next)) break;
      if (next <= 0.0) next = 0.5 * tt;
      if (next >= t_max) next = 0.5 * (tt + t_max);
      // Done at full precision, or where the steps stop falling at the
      // level of the series' rounding.
      const double size = std::fabs(step);
      converged = size <= 0x1p-52 * tt || (size < 1e-12 * tt && size >= 0.5 * last_step);
      last_step = size;
      tt = next;
    }
    if (!converged) {
      const int status = reseed(k);
      if (status != JAC_SUCCESS) return status;
      continue;
    }
    // The terms in twofold up to the first two in a row under 2^-42 of the
    // sum at tt (their roundings in doubles then stay below 2^-94 of it).
    const Twofold P = times(div(twofold(1.0), mul(u0, add(twofold(2.0), neg(u0)))), H);
    const Twofold PH = times(P, H);
    const Twofold b_step = times(add(twofold(1.0), neg(u0)), 2.0);
    Twofold bj = add(add(two_prod(2.0, h.a), neg(mul(plus(ab, 2.0), u0))), twofold(2.0));
    coef[0] = twofold(0.0);
    coef[1] = twofold(1.0);
    int tail = most + 1;
    double power = tt;
    for (int j = 0; j + 2 <= most; ++j) {
      const Twofold next = mul(mul(bj, P), inverse[j]), last = mul(fixed[j], PH);
      coef[j + 2] = add(mul(next, coef[j + 1]), mul(last, coef[j]));
      bj = add(bj, b_step);
      power *= tt;
      if (j >= 6 && (std::fabs(coef[j + 2].hi) + std::fabs(coef[j + 1].hi)) * power < 0x1p-42) {
        tail = j + 3;
        break;
      }
    }
    // The terms past them in doubles from the twofold ones (the first
    // pass's roundings of the leading terms, some 2^-53 of the sum, would
    // stay in them). Past the phase of the step the terms fall faster than
    // geometrically: stop when two in a row are negligible at t up to 1.5.
    int terms = tail - 1;
    for (int j = 0; j < tail; ++j) lead[j] = coef[j].hi;
    bj_d = bj.hi;
    for (int j = tail - 2; j + 2 <= most; ++j) {
      terms = j + 2;
      if (term_in_doubles(j, 1e-26)) break;
    }
    // f and f' at tt to twice the precision, f'' in doubles; the root is
    // tt - f / f', and f' there f' + f'' (root - tt).
    Twofold f, fp;
    double fpp;
    series(coef, lead, tail, terms, tt, &f, &fp, &fpp);
    const Twofold delta = div(f, fp);
    const Twofold root = add(twofold(tt), neg(delta));
    fp = add(fp, twofold(-fpp * delta.hi));
    // u = u0 - t H
    const Twofold u = add(u0, neg(mul(root, twofold(H))));
    if (!(u.hi > 0.0 && u.hi < u0.hi)) {
      const int status = reseed(k);
      if (status != JAC_SUCCESS) return status;
      continue;
    }
    slope = mul(slope, fp);
    if (std::fabs(slope.hi) > 0x1p500) {
      slope = Twofold{slope.hi * 0x1p-500, slope.lo * 0x1p-500};
      slope_exponent += 500;
    } else if (std::fabs(slope.hi) < 0x1p-500) {
      slope = Twofold{slope.hi * 0x1p500, slope.lo * 0x1p500};
      slope_exponent -= 500;
    }
    // s = sqrt(u/2) to full precision, from the low part's first order.
    const double s_hi = std::sqrt(0.5 * u.hi);
    const double s = s_hi + (0.25 * u.lo) / s_hi;
    const double c = std::sqrt(1.0 - 0.5 * u.hi);
    const double tk = 2.0 * std::asin(s);
    // g = C_n / |dP/dt| with dP/dt = -sin t P'(x), sin t = 2 s c: the seed's g
    // times (s c)_seed / (s c) over P'(x_k) / P'(x_seed).
    t[k - 1] = tk;
    if (seed_node) h.nodes[k - 1] = add(twofold(1.0), neg(u)).hi;
    // Below the range g is the subnormal or 0 its weight rounds to.
    g[k - 1] = times_two_to(g_seed * (sc_seed / (s * c)) / std::fabs(slope.hi), -slope_exponent);
    // Past the range above (scaled halves only) g is that of a weight past
    // it, which the rule's status reports; the march goes on from the seed.
    const bool in_range = std::isfinite(g[k - 1]) || (h.scaled && g[k - 1] == INFINITY);
    if (!(in_range && g[k - 1] >= 0.0 && tk < t0)) return JAC_ERANGE;
    u0 = u;
  }
  return JAC_SUCCESS;
}

}  // namespace rules
}  // namespace velquad
