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
  Twofold q[kRefineBlock], q_prev[kRefineBlock];
  double d[kRefineBlock], d_prev[kRefineBlock];
  for (std::size_t j = 0; j < count; ++j) {
    q[j] = {1.0, 0.0};
    q_prev[j] = {0.0, 0.0};
    d[j] = d_prev[j] = 0.0;
  }
  for (std::size_t k = 0; k < n; ++k) {
    const RecurrenceStep c = steps ? steps[k] : recurrence_step(k, a, b);
    for (std::size_t j = 0; j < count; ++j) {
      // 2 (x - alpha_k), exact in two parts up to alpha's own last bits.
      const Twofold diff = two_sum(x[j], -c.alpha.hi);
      const Twofold lin = fast_two_sum(2.0 * diff.hi, 2.0 * (diff.lo - c.alpha.lo));
      const Twofold next = add(mul(lin, q[j]), neg(mul(c.beta4, q_prev[j])));
      const double d_next = (2.0 * q[j].hi + lin.hi * d[j]) - c.beta4.hi * d_prev[j];
      q_prev[j] = q[j];
      q[j] = next;
      d_prev[j] = d[j];
      d[j] = d_next;
      // Powers of two keep the values in range, exactly.
      const double size = std::fabs(q[j].hi) + std::fabs(q_prev[j].hi);
      const double by = size > 0x1p400 ? 0x1p-400 : size < 0x1p-400 && size > 0 ? 0x1p400 : 1.0;
      if (by != 1.0) {
        q[j] = {q[j].hi * by, q[j].lo * by};
        q_prev[j] = {q_prev[j].hi * by, q_prev[j].lo * by};
        d[j] *= by;
        d_prev[j] *= by;
      }
    }
  }
  for (std::size_t j = 0; j < count; ++j) {
    const double change = (q[j].hi + q[j].lo) / d[j];
    // The angles' nodes are within some eps of their zeros: anything
    // larger is not a step towards this zero.
    if (std::fabs(change) <= 0x1p-40) x[j] -= change;
  }
}

}  // namespace rules
}  // namespace velquad
