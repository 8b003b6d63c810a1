// The interior expansion of expansion.cpp, evaluated for a vector of zeros
// at once: the same reduced form f = s^A c^B P_n(cos t) / C_n, its phase
// to twice the precision, Newton's method from the interior start of
// starts.h, stopping lane by lane once rho |step| < 1e-6, and the slope
// corrected to the zero as there. A lane that has stopped is left as it
// is while the others go on, and the terms of the series stop lane by lane
// too, so nothing a lane computes depends on its neighbours: the vector
// paths and the scalar one give the same bits, whatever range is asked.
#include "interior_lanes.h"

#include <cmath>

#include "../interrupt.h"
#include "../jacobi/normal_form.h"
#include "../numbers/twofold.h"
#include "../simd/dispatch.h"
#include "../simd/sqrt.h"
#include "expansion_terms.h"
#include "lanes.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

using lanes::select;

constexpr int kMaxTerms = ExpansionTerms::kTerms;
constexpr int kMaxIterations = 12;

struct Coefficients : ExpansionTerms {
  double n, shift, rho, A, B, a, b;
  bool wide;                      // |a| or |b| past lanes::kWideParameter
  double quarter_hi, quarter_lo;  // A pi/2 to twice the precision
  double pi_over_r, inv_r2;       // r = 2n + a + b + 1, of the starts
  double quarter_a, quarter_b;    // 1/4 - a^2, 1/4 - b^2
  lanes::Power pa, pb, pab;

  explicit Coefficients(const Half& h)
      : ExpansionTerms(h), pa(h.a + 0.5), pb(h.b + 0.5), pab(h.a + 0.5) {
    const double dn = static_cast<double>(h.n);
    n = dn;
    a = h.a;
    b = h.b;
    shift = normal_shift(h.a, h.b);
    rho = normal_rho(h.n, h.a, h.b);
    A = h.a + 0.5;
    B = h.b + 0.5;
    wide = lanes::wide_parameters(h.a, h.b);
    const double r = ((2.0 * dn + h.a) + h.b) + 1.0;
    pi_over_r = kPi / r;
    inv_r2 = 1.0 / (r * r);
    quarter_a = 0.25 - h.a * h.a;
    quarter_b = 0.25 - h.b * h.b;
    const Twofold quarter = two_prod(A, 0.5 * kPi);
    quarter_hi = quarter.hi;
    quarter_lo = quarter.lo;
  }

  // s^A c^B, with one power where A = B.
  template <class V>
  VELQUAD_INLINE V amplitude(V s, V c) const {
    if (A == B) return pab(s * c);
    return pa(s) * pb(c);
  }

  // s^A c^B at the angle t + t_lo itself (lanes::amplitude_parts).
  template <class V>
  VELQUAD_INLINE V precise_amplitude(V t, V t_lo) const {
    return lanes::amplitude_parts<V>(pa, pb, t, t_lo);
  }

  // f and f' at t + t_lo, with s, c = sin, cos (t/2).
  template <class V>
  VELQUAD_INLINE void evaluate(V t, V t_lo, V& f, V& fp, V& s, V& c) const {
    lanes::sin_cos_reduced<V>(0.5 * t, s, c);
    const V inv_sc = 1.0 / (s * c);
    const V inv_s = c * inv_sc, inv_c = s * inv_sc;
    const V ds = 0.5 * c * inv_s;  // d/dt of ln s
    const V dc = 0.5 * s * inv_c;  // -d/dt of ln c
    // phase = rho t - A pi/2, rho t exact in two parts and rho and A with
    // what their doubles leave out: near the middle the zero's error is
    // relative to pi/2 - t only if the phase's is.
    V rt_hi, rt_lo, lead_hi, lead_lo;
    V rv, minus_quarter;
    broadcast(rv, rho);
    broadcast(minus_quarter, -quarter_hi);
    lanes::two_prod<V>(rv, t, rt_hi, rt_lo);
    lanes::two_sum<V>(rt_hi, minus_quarter, lead_hi, lead_lo);
    const V rest =
        ((rt_lo - quarter_lo) + (rho * t_lo + rho_lo * t)) - (A * kHalfPiLow + A_lo * kHalfPi);
    V phase_hi, phase_lo;
    lanes::fast_two_sum<V>(lead_hi, lead_lo + rest, phase_hi, phase_lo);
    V sp, cp;
    lanes::sin_cos<V>(phase_hi, phase_lo, sp, cp);
    V sum, dsum, inv_cm;  // inv_cm: c^-m
    broadcast(sum, 0.0);
    broadcast(dsum, 0.0);
    broadcast(inv_cm, 1.0);
    lanes::Mask<V> active;
    lanes::clear(active);
    active = lanes::flip(active);
    const V c_over_s = c * inv_s;
    for (int m = 0; m < kMaxTerms; ++m) {
      V term, dterm, size, ratio;  // ratio: (c/s)^l
      broadcast(term, 0.0);
      broadcast(dterm, 0.0);
      broadcast(size, 0.0);
      broadcast(ratio, 1.0);
      for (int l = 0; l <= m; ++l) {
        const V coef = (ca[l] * cb[m - l]) * ratio;
        V cosv, sinv;
        lanes::quarter_turns<V>(l, cp, sp, cosv, sinv);
        const V log_slope = static_cast<double>(m - l) * dc - static_cast<double>(l) * ds;
        term = term + coef * cosv;
        dterm = dterm + coef * (cosv * log_slope - sinv * speed[m]);
        size = size + lanes::abs(coef);
        ratio = ratio * c_over_s;
      }
      const V k = scale[m] * inv_cm;
      sum = select(active, sum + k * term, sum);
      dsum = select(active, dsum + k * dterm, dsum);
      if (m > 0) active = lanes::both(active, lanes::flip(lanes::less(k * size, 1e-17)));
      if (!lanes::any(active)) break;
      inv_cm = inv_cm * inv_c;
      const V cn = cp * c - sp * s;
      sp = sp * c + cp * s;
      cp = cn;
    }
    f = sum;
    fp = dsum;
  }

  // The start of starts.h for the zeros k (1-based), into th (by
  // reference, as every vector crosses a function here).
  template <class V>
  VELQUAD_INLINE void start(const V& k, V& th) const {
    const V K = ((2.0 * k + a) - 0.5) * pi_over_r;
    V sh, ch;
    lanes::sin_cos_reduced<V>(0.5 * K, sh, ch);
    // ((1/4 - a^2) cot(K/2) - (1/4 - b^2) tan(K/2)) / r^2 in one division.
    const V corr = ((quarter_a * ch) * ch - (quarter_b * sh) * sh) / (sh * ch);
    th = K + corr * inv_r2;
  }
};

struct ZerosKernel {
  // One vector of zeros k0 .. k0 + width - 1 (0-based). Returns 0 or
  // JAC_ERANGE.
  template <class V>
  static VELQUAD_INLINE int one_vector(const Coefficients& e, std::size_t k0,
                                       const ZeroOutputs& out, std::size_t i, double* lo_out) {
    constexpr int w = lanes::width<V>();
    double idx[w];
    for (int j = 0; j < w; ++j)
      idx[j] = static_cast<double>(k0 + static_cast<std::size_t>(j)) + 1.0;
    V k;
    load(k, idx);
    V th, lo, g;
    broadcast(lo, 0.0);
    broadcast(g, 0.0);
    e.start(k, th);
    lanes::Mask<V> done, bad;
    lanes::clear(done);
    lanes::clear(bad);
    for (int it = 0; it < kMaxIterations && lanes::any(lanes::flip(done)); ++it) {
      V f, fp, s, c;
      e.evaluate(th, lo, f, fp, s, c);
      const V step = -f / fp;
      const lanes::Mask<V> open = lanes::flip(done);
      bad = lanes::either(bad, lanes::both(open, lanes::flip(lanes::finite(step))));
      V nh, nl;
      const V at = th, at_lo = lo;  // the iterate that f, f', s and c are of
      lanes::two_sum<V>(th, lo + step, nh, nl);
      th = select(open, nh, th);
      lo = select(open, nl, lo);
      const lanes::Mask<V> settled = lanes::both(open, lanes::less(e.rho * lanes::abs(step), 1e-6));
      if (lanes::any(settled)) {
        V w2, L;
        frequency_squared<V>(e.rho, e.quarter_a, e.quarter_b, s, c, w2);
        log_amplitude_slope<V>(e.A, e.B, s, c, L);
        // Past lanes::kWideParameter the amplitude at the iterate's two parts.
        const V amp = e.wide ? e.precise_amplitude(at, at_lo) : e.amplitude(s, c);
        const V q = amp * (1.0 + L * step) / (lanes::abs(fp) * (1.0 + 0.5 * w2 * step * step));
        g = select(settled, q, g);
      }
      done = lanes::either(done, lanes::either(settled, bad));
    }
    const lanes::Mask<V> inside = lanes::both(lanes::less(0.0, th), lanes::less(th, kPi));
    if (lanes::any(lanes::either(lanes::either(lanes::flip(done), bad), lanes::flip(inside))))
      return JAC_ERANGE;
    store(out.t + i, th);
    store(out.g + i, g);
    if (out.x) {
      V sx, cx;
      lanes::sin_cos_precise<V>(th, lo, sx, cx);
      store(out.x + i, cx);
    }
    if (out.s) {
      // t/2 is below pi/4 in its own half, up to the middle zero's bits.
      V s, c;
      lanes::sin_cos_reduced<V>(0.5 * th + 0.5 * lo, s, c);
      store(out.s + i, s);
      store(out.c + i, c);
    }
    if (lo_out) store(lo_out, lo);
    return JAC_SUCCESS;
  }

  template <class V>
  static VELQUAD_INLINE void run(const Coefficients* e, std::size_t first, std::size_t last,
                                 const ZeroOutputs* out, double* lo, int* status) {
    constexpr std::size_t w = static_cast<std::size_t>(lanes::width<V>());
    double lo_block[w] = {};
    std::size_t k = first;
    *status = JAC_SUCCESS;
    for (; k + w <= last && *status == JAC_SUCCESS; k += w) {
      const std::size_t i = k - first;
      *status = one_vector<V>(*e, k, *out, i, lo_block);
      if (k == first && lo) *lo = lo_block[0];
    }
    for (; k < last && *status == JAC_SUCCESS; ++k) {
      const std::size_t i = k - first;
      *status = one_vector<double>(*e, k, *out, i, lo_block);
      if (k == first && lo) *lo = lo_block[0];
    }
  }
};

}  // namespace

int interior_zeros(const Half& h, std::size_t first, std::size_t last, const ZeroOutputs& out,
                   double* lo, Isa isa) {
  const Coefficients e(h);
  // A zero costs one or two evaluations of some hundred operations.
  return in_blocks(last - first, 200, [&](std::size_t from, std::size_t count) {
    int status = JAC_SUCCESS;
    auto at = [from](double* p) { return p ? p + from : nullptr; };
    const ZeroOutputs block{out.t + from, out.g + from, at(out.x), at(out.s), at(out.c)};
    double* lb = from == 0 ? lo : nullptr;
    dispatch<ZerosKernel>(isa, &e, first + from, first + from + count, &block, lb, &status);
    return status;
  });
}

}  // namespace rules
}  // namespace velquad
