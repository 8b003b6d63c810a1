#include "refine.h"

#include <cmath>
#include <cstdlib>

#include "../numbers/twofold.h"
#include "../simd/dispatch.h"
#include "lanes.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

// The coefficients of q_{k+1} = 2 (x - alpha_k) q_k - beta4_k q_{k-1}, q_k =
// 2^k times the monic P_k^(a,b):
//   alpha_k = (b^2 - a^2) / ((2k+a+b) (2k+a+b+2)), alpha_0 = (b - a) / (a+b+2),
//   beta4_k = 16 k (k+a) (k+b) (k+a+b) / ((2k+a+b)^2 (2k+a+b+1) (2k+a+b-1)),
//   beta4_1 = 16 (1+a) (1+b) / ((2+a+b)^2 (3+a+b)),
// each from the doubles a and b exactly up to its last roundings in twofold.

// Steps k >= 2 of those, for the k in the lanes of V.
template <class V>
VELQUAD_INLINE void later_steps(const V& dk, double a, double b, V& alpha_hi, V& alpha_lo,
                                V& beta_hi, V& beta_lo) {
  const Twofold s = two_sum(a, b);
  const Twofold d = two_sum(b, -a);
  V zero, sh, sl, dh, dl, av, bv;
  broadcast(zero, 0.0);
  broadcast(sh, s.hi);
  broadcast(sl, s.lo);
  broadcast(dh, d.hi);
  broadcast(dl, d.lo);
  broadcast(av, a);
  broadcast(bv, b);
  V mh, ml, m2h, m2l, ph, pl, qh, ql;
  add<V>(sh, sl, 2.0 * dk, zero, mh, ml);  // 2k + a + b
  add<V>(mh, ml, zero + 2.0, zero, m2h, m2l);
  mul<V>(dh, dl, sh, sl, ph, pl);
  mul<V>(mh, ml, m2h, m2l, qh, ql);
  div<V>(ph, pl, qh, ql, alpha_hi, alpha_lo);
  V kah, kal, kbh, kbl, ksh, ksl;
  two_sum<V>(dk, av, kah, kal);
  two_sum<V>(dk, bv, kbh, kbl);
  add<V>(sh, sl, dk, zero, ksh, ksl);
  mul<V>(kah, kal, kbh, kbl, ph, pl);
  mul<V>(ph, pl, ksh, ksl, ph, pl);
  mul<V>(16.0 * dk, zero, ph, pl, ph, pl);
  V mm_h, mm_l, uh, ul, lh, ll;
  mul<V>(mh, ml, mh, ml, mm_h, mm_l);
  add<V>(mh, ml, zero + 1.0, zero, uh, ul);
  add<V>(mh, ml, zero - 1.0, zero, lh, ll);
  mul<V>(uh, ul, lh, ll, uh, ul);
  mul<V>(mm_h, mm_l, uh, ul, qh, ql);
  div<V>(ph, pl, qh, ql, beta_hi, beta_lo);
}

// Steps first .. last - 1 (first >= 2) into r, the k side by side on V;
// a last partial vector takes the k beyond as well (their steps are
// finite) and keeps those below last.
struct StepsKernel {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t first, std::size_t last, double a, double b,
                                 RecurrenceStep* r) {
    constexpr std::size_t w = width<V>();
    for (std::size_t k = first; k < last; k += w) {
      double ks[w], ah[w], al[w], bh[w], bl[w];
      for (std::size_t j = 0; j < w; ++j) ks[j] = static_cast<double>(k + j);
      V dk, alpha_hi, alpha_lo, beta_hi, beta_lo;
      load(dk, ks);
      later_steps<V>(dk, a, b, alpha_hi, alpha_lo, beta_hi, beta_lo);
      store(ah, alpha_hi);
      store(al, alpha_lo);
      store(bh, beta_hi);
      store(bl, beta_lo);
      for (std::size_t j = 0; j < w && k + j < last; ++j)
        r[k + j] = {{ah[j], al[j]}, {bh[j], bl[j]}};
    }
  }
};

}  // namespace

RecurrenceStep recurrence_step(std::size_t k, double a, double b) {
  RecurrenceStep r{};
  if (k >= 2) {
    later_steps<double>(static_cast<double>(k), a, b, r.alpha.hi, r.alpha.lo, r.beta4.hi,
                        r.beta4.lo);
    return r;
  }
  const Twofold s = two_sum(a, b);
  const Twofold d = two_sum(b, -a);
  if (k == 0) {
    r.alpha = div(d, plus(s, 2.0));
    return r;
  }
  const Twofold m = plus(s, 2.0);  // 2k + a + b
  r.alpha = div(mul(d, s), mul(m, plus(m, 2.0)));
  const Twofold num = mul(two_sum(1.0, a), two_sum(1.0, b));
  r.beta4 = div(Twofold{16.0 * num.hi, 16.0 * num.lo}, mul(mul(m, m), plus(s, 3.0)));
  return r;
}

void recurrence_steps(std::size_t n, double a, double b, RecurrenceStep* steps, Isa isa) {
  for (std::size_t k = 0; k < n && k < 2; ++k) steps[k] = recurrence_step(k, a, b);
  if (n > 2) dispatch<StepsKernel>(isa, std::size_t{2}, n, a, b, steps);
}

namespace {

// The Newton step of refine_zeros on the vectors V of the dispatch: each
// lane the operations of the plain path in the same order (the lanes past
// count hold x[0]), so every path gives its bits.
struct RefineKernel {
  template <class V>
  static VELQUAD_INLINE void run(std::size_t n, double a, double b, const RecurrenceStep* steps,
                                 double* x, std::size_t count, ZeroValues* values) {
    constexpr std::size_t w = width<V>();
    static_assert(kRefineBlock % 8 == 0, "whole vectors of every path");
    constexpr std::size_t kMost = kRefineBlock / w;
    const std::size_t m = (count + w - 1) / w;
    double lanes_of[kRefineBlock];
    for (std::size_t j = 0; j < m * w; ++j) lanes_of[j] = j < count ? x[j] : x[0];
    // q_k, q_{k-1} and their slopes; the splits of q_k and q_{k-1} (each
    // q split once) and of 2x.
    V xs[kMost], qh[kMost], ql[kMost], ph[kMost], pl[kMost], d[kMost], dp[kMost];
    V q_hi[kMost], q_lo[kMost], p_hi[kMost], p_lo[kMost], x2_hi[kMost], x2_lo[kMost];
    // The powers of two taken out, as the exponent of q's true size.
    V shifted[kMost];
    V one, zero, up, down, raised, lowered;
    broadcast(one, 1.0);
    broadcast(zero, 0.0);
    broadcast(up, 0x1p400);
    broadcast(down, 0x1p-400);
    broadcast(raised, -400.0);
    broadcast(lowered, 400.0);
    for (std::size_t v = 0; v < m; ++v) {
      shifted[v] = zero;
      load(xs[v], lanes_of + v * w);
      qh[v] = one;
      ql[v] = ph[v] = pl[v] = d[v] = dp[v] = zero;
      split(qh[v], q_hi[v], q_lo[v]);
      split(ph[v], p_hi[v], p_lo[v]);
      split<V>(2.0 * xs[v], x2_hi[v], x2_lo[v]);
    }
    for (std::size_t k = 0; k < n; ++k) {
      const RecurrenceStep c = steps ? steps[k] : recurrence_step(k, a, b);
      // Where alpha_k is 0 (a = b), 2 (x - alpha_k) is 2x.
      const bool centred = c.alpha.hi == 0.0 && c.alpha.lo == 0.0;
      double beta_split[2];
      split(c.beta4.hi, beta_split[0], beta_split[1]);
      V alpha_hi, beta_hi, beta_lo, beta_hi_hi, beta_hi_lo;
      broadcast(alpha_hi, -c.alpha.hi);
      broadcast(beta_hi, c.beta4.hi);
      broadcast(beta_lo, c.beta4.lo);
      broadcast(beta_hi_hi, beta_split[0]);
      broadcast(beta_hi_lo, beta_split[1]);
      for (std::size_t v = 0; v < m; ++v) {
        // 2 (x - alpha_k), exact in two parts up to alpha's own last bits.
        V lh = 2.0 * xs[v], ll = zero, lh_hi = x2_hi[v], lh_lo = x2_lo[v];
        if (!centred) {
          V dh, dl;
          two_sum<V>(xs[v], alpha_hi, dh, dl);
          fast_two_sum<V>(2.0 * dh, 2.0 * (dl - c.alpha.lo), lh, ll);
          split(lh, lh_hi, lh_lo);
        }
        V uh, ul, vh, vl, sh, sl, nh, nl;
        mul_split<V>(lh, ll, lh_hi, lh_lo, qh[v], ql[v], q_hi[v], q_lo[v], uh, ul);
        mul_split<V>(beta_hi, beta_lo, beta_hi_hi, beta_hi_lo, ph[v], pl[v], p_hi[v], p_lo[v], vh,
                     vl);
        two_sum<V>(uh, -vh, sh, sl);
        fast_two_sum<V>(sh, sl + (ul - vl), nh, nl);
        const V d_next = (2.0 * qh[v] + lh * d[v]) - beta_hi * dp[v];
        ph[v] = qh[v];
        pl[v] = ql[v];
        p_hi[v] = q_hi[v];
        p_lo[v] = q_lo[v];
        qh[v] = nh;
        ql[v] = nl;
        split(qh[v], q_hi[v], q_lo[v]);
        dp[v] = d[v];
        d[v] = d_next;
      }
      // Every eighth step, powers of two keep the values in range, exactly
      // (a step grows them by at most some factor of 4).
      if (k % 8 != 7) continue;
      for (std::size_t v = 0; v < m; ++v) {
        const V size = lanes::abs(qh[v]) + lanes::abs(ph[v]);
        const V by = lanes::select(size > 0x1p400, down,
                                   lanes::select(lanes::both(size<0x1p-400, size> 0.0), up, one));
        shifted[v] +=
            lanes::select(size > 0x1p400, lowered,
                          lanes::select(lanes::both(size<0x1p-400, size> 0.0), raised, zero));
        qh[v] *= by;
        ql[v] *= by;
        ph[v] *= by;
        pl[v] *= by;
        d[v] *= by;
        dp[v] *= by;
        split(qh[v], q_hi[v], q_lo[v]);
        split(ph[v], p_hi[v], p_lo[v]);
      }
    }
    double hi[kRefineBlock], lo[kRefineBlock], slope[kRefineBlock];
    for (std::size_t v = 0; v < m; ++v) {
      store(hi + v * w, qh[v]);
      store(lo + v * w, ql[v]);
      store(slope + v * w, d[v]);
    }
    if (values) {
      for (std::size_t v = 0; v < m; ++v) {
        store(values->before_hi + v * w, ph[v]);
        store(values->before_lo + v * w, pl[v]);
        store(values->before_slope + v * w, dp[v]);
        store(values->exponent + v * w, shifted[v]);
      }
      for (std::size_t j = 0; j < count; ++j) {
        const double change = (hi[j] + lo[j]) / slope[j];
        values->step[j] = change;
        values->change[j] = std::fabs(change) <= 0x1p-40 ? change : 0.0;
      }
      return;
    }
    for (std::size_t j = 0; j < count; ++j) {
      const double change = (hi[j] + lo[j]) / slope[j];
      // The angles' nodes are within some eps of their zeros: anything
      // larger is not a step towards this zero.
      if (std::fabs(change) <= 0x1p-40) x[j] -= change;
    }
  }
};

}  // namespace

void refine_zeros(std::size_t n, double a, double b, const RecurrenceStep* steps, double* x,
                  std::size_t count, Isa isa) {
  if (count > 0) dispatch<RefineKernel>(isa, n, a, b, steps, x, count, nullptr);
}

Twofold refined_zero(std::size_t n, double a, double b, double x, Isa isa) {
  // Newton's method in doubles while its steps are not small (an isolated
  // zero near the end of the oscillating region may be far from its own),
  // a few at most; the last step kept apart.
  ZeroValues values;
  for (int it = 0; it < 8; ++it) {
    double lanes_of[kRefineBlock] = {x};
    dispatch<RefineKernel>(isa, n, a, b, nullptr, lanes_of, 1, &values);
    const double step = values.step[0];
    if (!std::isfinite(step)) break;
    if (std::fabs(step) <= 0x1p-40) return two_sum(x, -step);
    x -= step;
  }
  return {x, 0.0};
}

void newton_steps(std::size_t n, const RecurrenceStep* steps, const double* x, std::size_t count,
                  double* change, Isa isa) {
  if (count == 0) return;
  ZeroValues values;
  double lanes_of[kRefineBlock];
  for (std::size_t j = 0; j < count; ++j) lanes_of[j] = x[j];
  dispatch<RefineKernel>(isa, n, 0.0, 0.0, steps, lanes_of, count, &values);
  for (std::size_t j = 0; j < count; ++j) change[j] = values.change[j];
}

ProbabilityScale probability_scale(std::size_t n, double a, double b, const RecurrenceStep* steps) {
  // 4 beta4_1 ... beta4_{n-1} / (beta4_n (2n + a + b + 1)), its exponent kept
  // apart at every factor.
  Twofold m{4.0, 0.0};
  std::int64_t e = 0;
  auto normalise = [&] {
    int k = 0;
    const double hi = std::frexp(m.hi, &k);
    m = Twofold{hi, std::ldexp(m.lo, -k)};
    e += k;
  };
  for (std::size_t k = 1; k < n; ++k) {
    m = mul(m, steps ? steps[k].beta4 : recurrence_step(k, a, b).beta4);
    normalise();
  }
  const Twofold top = plus(add(two_sum(a, b), Twofold{2.0 * static_cast<double>(n), 0.0}), 1.0);
  m = div(m, mul(recurrence_step(n, a, b).beta4, top));
  normalise();
  return {m, e};
}

void weigh_zeros(std::size_t n, double a, double b, const RecurrenceStep* steps,
                 const ProbabilityScale& scale, const double* x, std::size_t count,
                 ZeroProbability* p, double* change_out, Isa isa) {
  if (count == 0) return;
  ZeroValues values;
  double lanes_of[kRefineBlock];
  for (std::size_t j = 0; j < count; ++j) lanes_of[j] = x[j];
  dispatch<RefineKernel>(isa, n, a, b, steps, lanes_of, count, &values);
  for (std::size_t j = 0; j < count; ++j) {
    const double change = values.change[j];
    if (change_out) change_out[j] = change;
    // q_{n-1} and 1 - xi^2 at the zero xi = x - change, to first order in it.
    const Twofold q = add(Twofold{values.before_hi[j], values.before_lo[j]},
                          Twofold{-(change * values.before_slope[j]), 0.0});
    const Twofold below = two_sum(1.0, -x[j]), above = two_sum(1.0, x[j]);
    const Twofold ends = add(mul(below, above), Twofold{2.0 * x[j] * change, 0.0});
    Twofold v = div(mul(scale.m, ends), mul(q, q));
    int k = 0;
    const double hi = std::frexp(v.hi, &k);
    v = Twofold{hi, std::ldexp(v.lo, -k)};
    p[j].m = v;
    p[j].e = scale.e + k - 2 * static_cast<std::int64_t>(values.exponent[j]);
    p[j].below = add(below, Twofold{change, 0.0});
    p[j].above = add(above, Twofold{-change, 0.0});
  }
}

Weigher::Weigher(std::size_t n, double a, double b) : n_(n), a_(a), b_(b), steps_(nullptr) {
  steps_ = static_cast<RecurrenceStep*>(std::malloc(n * sizeof(RecurrenceStep)));
  if (steps_) recurrence_steps(n, a, b, steps_);
  scale_ = probability_scale(n, a, b, steps_);
}

Weigher::~Weigher() { std::free(steps_); }

ScaledTwofold end_probability(std::size_t n, double alpha, double beta, std::size_t s) {
  Twofold num{1.0, 0.0}, den{1.0, 0.0};
  std::int64_t e = 0;
  auto normalise = [&e](Twofold& v, int sign) {
    int k = 0;
    const double hi = std::frexp(v.hi, &k);
    v = Twofold{hi, std::ldexp(v.lo, -k)};
    e += sign * k;
  };
  const Twofold sum = two_sum(alpha, beta);
  for (std::size_t j = 0; j < n + s; ++j) {
    const double dj = static_cast<double>(j);
    num = mul(num, two_sum(alpha, dj + 1.0));
    den = mul(den, plus(sum, dj + 2.0));
    if (j < n) {
      num = mul(num, Twofold{dj + 1.0, 0.0});
      den = mul(den, two_sum(beta, dj + 2.0));
    }
    normalise(num, 1);
    normalise(den, -1);
  }
  return {div(num, den), e};
}

}  // namespace rules
}  // namespace velquad
