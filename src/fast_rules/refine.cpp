#include "refine.h"

#include <cmath>

#include "../numbers/twofold.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

Twofold plus(Twofold a, double b) { return add(a, Twofold{b, 0.0}); }

// The coefficients of q_{k+1} = 2 (x - alpha_k) q_k - beta4_k q_{k-1}, q_k =
// 2^k times the monic P_k^(a,b):
//   alpha_k = (b^2 - a^2) / ((2k+a+b) (2k+a+b+2)), alpha_0 = (b - a) / (a+b+2),
//   beta4_k = 16 k (k+a) (k+b) (k+a+b) / ((2k+a+b)^2 (2k+a+b+1) (2k+a+b-1)),
//   beta4_1 = 16 (1+a) (1+b) / ((2+a+b)^2 (3+a+b)),
// each from the doubles a and b exactly up to its last roundings in twofold.
}  // namespace

RecurrenceStep recurrence_step(std::size_t k, double a, double b) {
  const double dk = static_cast<double>(k);
  const Twofold s = two_sum(a, b);
  const Twofold d = two_sum(b, -a);
  RecurrenceStep r{};
  if (k == 0) {
    r.alpha = div(d, plus(s, 2.0));
    return r;
  }
  const Twofold m = plus(s, 2.0 * dk);  // 2k + a + b
  const Twofold m2 = plus(m, 2.0);
  r.alpha = div(mul(d, s), mul(m, m2));
  if (k == 1) {
    const Twofold num = mul(two_sum(1.0, a), two_sum(1.0, b));
    r.beta4 = div(Twofold{16.0 * num.hi, 16.0 * num.lo}, mul(mul(m, m), plus(s, 3.0)));
    return r;
  }
  const Twofold num = mul(mul(two_sum(dk, a), two_sum(dk, b)), plus(s, dk));
  r.beta4 =
      div(mul(Twofold{16.0 * dk, 0.0}, num), mul(mul(m, m), mul(plus(m, 1.0), plus(m, -1.0))));
  return r;
}

void refine_zeros(std::size_t n, double a, double b, const RecurrenceStep* steps, double* x,
                  std::size_t count) {
  // Whole vectors of 4 lanes every step (those past count hold x[0]),
  // each quantity in its own array, so that the compiler may take the
  // lanes side by side: the same operations in each, the same bits.
  constexpr std::size_t kMost = kRefineBlock;
  const std::size_t m = (count + 3) / 4 * 4;  // whole vectors of 4
  double xs[kMost], qh[kMost], ql[kMost], ph[kMost], pl[kMost], d[kMost], dp[kMost];
  for (std::size_t j = 0; j < m; ++j) {
    xs[j] = j < count ? x[j] : x[0];
    qh[j] = 1.0;
    ql[j] = ph[j] = pl[j] = d[j] = dp[j] = 0.0;
  }
  for (std::size_t k = 0; k < n; ++k) {
    const RecurrenceStep c = steps ? steps[k] : recurrence_step(k, a, b);
    for (std::size_t j = 0; j < m; ++j) {
      // 2 (x - alpha_k), exact in two parts up to alpha's own last bits.
      double dh, dl, lh, ll;
      two_sum<double>(xs[j], -c.alpha.hi, dh, dl);
      fast_two_sum<double>(2.0 * dh, 2.0 * (dl - c.alpha.lo), lh, ll);
      double uh, ul, vh, vl, sh, sl, nh, nl;
      mul<double>(lh, ll, qh[j], ql[j], uh, ul);
      mul<double>(c.beta4.hi, c.beta4.lo, ph[j], pl[j], vh, vl);
      two_sum<double>(uh, -vh, sh, sl);
      fast_two_sum<double>(sh, sl + (ul - vl), nh, nl);
      const double d_next = (2.0 * qh[j] + lh * d[j]) - c.beta4.hi * dp[j];
      ph[j] = qh[j];
      pl[j] = ql[j];
      qh[j] = nh;
      ql[j] = nl;
      dp[j] = d[j];
      d[j] = d_next;
    }
    // Every eighth step, powers of two keep the values in range, exactly
    // (a step grows them by at most some factor of 4).
    if (k % 8 != 7) continue;
    for (std::size_t j = 0; j < m; ++j) {
      const double size = std::fabs(qh[j]) + std::fabs(ph[j]);
      const double by = size > 0x1p400 ? 0x1p-400 : size < 0x1p-400 && size > 0 ? 0x1p400 : 1.0;
      qh[j] *= by;
      ql[j] *= by;
      ph[j] *= by;
      pl[j] *= by;
      d[j] *= by;
      dp[j] *= by;
    }
  }
  for (std::size_t j = 0; j < count; ++j) {
    const double change = (qh[j] + ql[j]) / d[j];
    // The angles' nodes are within some eps of their zeros: anything
    // larger is not a step towards this zero.
    if (std::fabs(change) <= 0x1p-40) x[j] -= change;
  }
}

}  // namespace rules
}  // namespace velquad
