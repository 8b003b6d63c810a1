// With the monic recurrence p_{k+1} = (x - A_k) p_k - B_k p_{k-1} of the
// Jacobi polynomials, the orthonormal polynomials of the probability
// measure w / M satisfy
//   sqrt(B_{k+1}) q_{k+1} = (x - A_k) q_k - sqrt(B_k) q_{k-1},  q_0 = 1,
// and a rule of Q nodes whose matrix is the Jacobi matrix with its last
// row changed to fix end nodes has at each node x the probability
//   1 / (q_0^2 + ... + q_{Q-2}^2 + c q_{Q-1}^2),
// the squared first component of the normalised eigenvector (c = 1 unless
// the last off-diagonal element is changed too, as for Lobatto; Golub,
// SIAM Rev. 15, 1973). The free nodes are the zeros of the family's p, the
// eigenvalues of its own Jacobi matrix. Doubles isolate and approach each
// zero; the last Newton step, the q_k and their sum are carried to twice
// the precision from coefficients formed to twice the precision, so that
// the nodes are the nearest doubles and the probabilities are good to a
// few parts in 1e16 wherever the weight formula is (the roundings of a
// double recurrence reached 3e-14 near the ends at Q = 60).
#include "christoffel_rule.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdlib>

#include "../interrupt.h"
#include "../numbers/scaled.h"
#include "../numbers/twofold.h"
#include "../special/weight_mass.h"
#include "refine.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

// A_k and B_k of P^(a,b), k <= n (B_0 unused), and 1 - A_k, 1 + A_k in
// closed form,
//   1 -+ A_k = (4k (k + a + b + 1) + 2 (a + 1 | b + 1)(a + b)) / (t (t + 2)),
// t = 2k + a + b: near an end, where the zeros of large or skewed
// parameters crowd, x - A_k is the difference of 1 -+ x (exact there) and
// a small number known to its last bits, not of two numbers near 1.
// The six arrays share one block of the heap (the library keeps off the
// C++ runtime, so that C programs link it as they link libm).
struct Coefficients {
  double *A = nullptr, *B, *one_minus_A, *one_plus_A;
  double *root_B, *inverse_root_B;  // sqrt(B_k), 1 / sqrt(B_k), k >= 1

  explicit Coefficients(std::size_t n)
      : A(static_cast<double*>(std::malloc(6 * (n + 1) * sizeof(double)))) {
    B = A + (n + 1);
    one_minus_A = B + (n + 1);
    one_plus_A = one_minus_A + (n + 1);
    root_B = one_plus_A + (n + 1);
    inverse_root_B = root_B + (n + 1);
  }
  ~Coefficients() { std::free(A); }
  Coefficients(const Coefficients&) = delete;
  Coefficients& operator=(const Coefficients&) = delete;
  bool failed() const { return A == nullptr; }

  // x - A_k.
  double shifted(double x, std::size_t k) const {
    if (x > 0.5) return one_minus_A[k] - (1.0 - x);
    if (x < -0.5) return (1.0 + x) - one_plus_A[k];
    return x - A[k];
  }
};

// Fills c, of n + 1 entries each.
void coefficients(Coefficients& c, std::size_t n, double a, double b) {
  const double s = a + b;
  c.A[0] = (b - a) / (s + 2.0);
  c.one_minus_A[0] = 2.0 * (a + 1.0) / (s + 2.0);
  c.one_plus_A[0] = 2.0 * (b + 1.0) / (s + 2.0);
  c.B[0] = 0.0;
  if (n >= 1) c.B[1] = 4.0 * (a + 1.0) * (b + 1.0) / ((s + 2.0) * (s + 2.0) * (s + 3.0));
  for (std::size_t k = 1; k <= n; ++k) {
    const double kk = static_cast<double>(k);
    const double t = 2.0 * kk + s;
    const double tt = t * (t + 2.0);
    const double common = 4.0 * kk * (kk + s + 1.0);
    c.A[k] = ((b - a) * s) / tt;
    c.one_minus_A[k] = (common + 2.0 * (a + 1.0) * s) / tt;
    c.one_plus_A[k] = (common + 2.0 * (b + 1.0) * s) / tt;
    if (k >= 2)
      c.B[k] = (4.0 * kk * (kk + a) * (kk + b) * (kk + s)) / (t * t * (t + 1.0) * (t - 1.0));
  }
  for (std::size_t k = 1; k <= n; ++k) {
    c.root_B[k] = std::sqrt(c.B[k]);
    c.inverse_root_B[k] = 1.0 / c.root_B[k];
  }
  c.root_B[0] = 0.0;
  c.inverse_root_B[0] = 0.0;
}

// The number of eigenvalues below x of the m x m Jacobi matrix (diagonal
// A, squared off-diagonal B): the negative pivots of its LDL^T at x.
std::size_t count_below(const Coefficients& c, std::size_t m, double x) {
  std::size_t count = 0;
  double d = 1.0;
  for (std::size_t i = 0; i < m; ++i) {
    d = -c.shifted(x, i) - (i > 0 ? c.B[i] / d : 0.0);
    if (d == 0.0) d = -0x1p-1000;
    if (d < 0.0) ++count;
  }
  return count;
}

// A_k and B_k (k <= n, B_0 unused) of P^(a,b) to twice the precision:
// the rounding of a double coefficient moves a zero by about an ulp of
// its own, and the zero's ulp moves a weight near an end by far more than
// 1e-14 (by K'/K times it).
struct TwofoldCoefficients {
  Twofold* A = nullptr;
  Twofold* B;
  Twofold *root_B, *inverse_root_B;  // k >= 1

  explicit TwofoldCoefficients(std::size_t n)
      : A(static_cast<Twofold*>(std::malloc(4 * (n + 1) * sizeof(Twofold)))) {
    B = A + (n + 1);
    root_B = B + (n + 1);
    inverse_root_B = root_B + (n + 1);
  }
  ~TwofoldCoefficients() { std::free(A); }
  TwofoldCoefficients(const TwofoldCoefficients&) = delete;
  TwofoldCoefficients& operator=(const TwofoldCoefficients&) = delete;
  bool failed() const { return A == nullptr; }
};

// sqrt(u) for u > 0: one Newton step from the double root.
Twofold root(Twofold u) {
  const double r = std::sqrt(u.hi);
  const Twofold square = two_prod(r, r);
  return fast_two_sum(r, (((u.hi - square.hi) - square.lo) + u.lo) / (2.0 * r));
}

// For the parameters a, b as given (the family's shift of a parameter by 1
// is exact here: a rounded a + 1 moves a zero near 0 by several of its ulps).
void twofold_coefficients(TwofoldCoefficients& c, std::size_t n, Twofold a, Twofold b) {
  const Twofold s = add(a, b);
  const Twofold difference = add(b, neg(a));
  const Twofold s2 = plus(s, 2.0);
  c.A[0] = div(difference, s2);
  c.B[0] = Twofold{0.0, 0.0};
  if (n >= 1) {
    const Twofold top = mul(mul(plus(a, 1.0), plus(b, 1.0)), Twofold{4.0, 0.0});
    c.B[1] = div(top, mul(mul(s2, s2), plus(s, 3.0)));
  }
  const Twofold ds = mul(difference, s);
  for (std::size_t k = 1; k <= n; ++k) {
    const double kk = static_cast<double>(k);
    const Twofold t = plus(s, 2.0 * kk);
    c.A[k] = div(ds, mul(t, plus(t, 2.0)));
    if (k >= 2) {
      const Twofold top =
          mul(mul(plus(a, kk), plus(b, kk)), mul(plus(s, kk), Twofold{4.0 * kk, 0.0}));
      c.B[k] = div(top, mul(mul(t, t), mul(plus(t, 1.0), plus(t, -1.0))));
    }
  }
  c.root_B[0] = c.inverse_root_B[0] = Twofold{0.0, 0.0};
  for (std::size_t k = 1; k <= n; ++k) {
    c.root_B[k] = root(c.B[k]);
    c.inverse_root_B[k] = div(Twofold{1.0, 0.0}, c.root_B[k]);
  }
}

// The orthonormal q_0 .. q_n at x, one after another, with their
// derivatives, all with one exponent kept apart (the values are
// value 2^e) so that none overflows; step(k, q_k, q_k') sees each from
// k = 1 on with the scale it has then, and rescale(f) is told each time
// the values are multiplied by f.
template <class Step, class Rescale>
void orthonormal_march(const Coefficients& c, std::size_t n, double x, Step step, Rescale rescale,
                       double* value, double* slope) {
  double previous = 0.0, current = 1.0, d_previous = 0.0, d_current = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    const double root_b = c.root_B[k];
    const double shift = c.shifted(x, k);
    const double scale = c.inverse_root_B[k + 1];
    const double next = (shift * current - root_b * previous) * scale;
    const double d_next = ((shift * d_current + current) - root_b * d_previous) * scale;
    previous = current;
    current = next;
    d_previous = d_current;
    d_current = d_next;
    if (std::fabs(current) > 0x1p300 || std::fabs(d_current) > 0x1p300) {
      current *= 0x1p-600;
      previous *= 0x1p-600;
      d_current *= 0x1p-600;
      d_previous *= 0x1p-600;
      rescale(0x1p-600);
    }
    step(k + 1, current, d_current);
  }
  *value = current;
  *slope = d_current;
}

// The m zeros of P_m, ascending, into z. Zero k is isolated by Sturm
// counts in a bracket [lo, hi] that holds it alone (from the zero below,
// by a step of 1.5 times the last spacing, doubled until the bracket
// reaches it, halved while it holds more), then found by Newton's method on q_m,
// kept in the bracket by bisection: below zero k, q_m has the sign
// (-1)^(m-k), and the start is the zero below plus the last spacing.
// residual[k]: z[k] less the zero, to first order.
int zeros(const Coefficients& c, const RecurrenceStep* fine, std::size_t m, bool symmetric,
          double* z, double* residual) {
  auto none = [](std::size_t, double, double) {};
  auto no_scale = [](double) {};
  // For a = b the lower half, mirrored, and 0 in the middle of an odd m.
  const std::size_t own = symmetric ? m / 2 : m;
  if (symmetric) {
    for (std::size_t k = 0; k < m - own; ++k) z[own + k] = 0.0, residual[own + k] = 0.0;
  }
  const int status = in_blocks(own, 16 * 4 * m + 1, [&](std::size_t first, std::size_t count) {
    for (std::size_t k = first; k < first + count; ++k) {
      double lo = k > 0 ? z[k - 1] : -1.0;
      // The zero below may have rounded below its own zero.
      for (int up = 0; up < 64 && count_below(c, m, lo) < k; ++up) lo = std::nextafter(lo, 2.0);
      const double spacing = k > 1 ? z[k - 1] - z[k - 2] : 0.0;
      double step = k > 1 ? 1.5 * spacing : (1.0 - lo) / static_cast<double>(m);
      // Two zeros below that are one double leave no spacing: a step of
      // one ulp, doubled from there, still reaches the next.
      if (!(step > 0.0)) step = std::nextafter(lo, 2.0) - lo;
      double hi = std::fmin(lo + step, 1.0);
      std::size_t above = count_below(c, m, hi);
      while (above <= k && hi < 1.0) {
        lo = hi;
        step *= 2.0;
        hi = std::fmin(lo + step, 1.0);
        above = count_below(c, m, hi);
      }
      while (above > k + 1) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi)) break;
        const std::size_t n = count_below(c, m, mid);
        if (n > k) {
          hi = mid;
          above = n;
        } else {
          lo = mid;
        }
      }
      const bool positive_below = (m - k) % 2 == 0;
      // From the last spacing ahead where the bracket allows.
      const double ahead = lo + spacing;
      double x = (ahead > lo && ahead < hi) ? ahead : 0.5 * (lo + hi), q = 0.0, dq = 0.0;
      // Newton's steps shrink quadratically until the rounding of q_m
      // sets their size: then, or at the last bit, one more and stop.
      double last_step = HUGE_VAL;
      for (int iteration = 0; iteration < 200; ++iteration) {
        orthonormal_march(c, m, x, none, no_scale, &q, &dq);
        if ((q > 0.0) == positive_below)
          lo = x;
        else
          hi = x;
        const double next = x - q / dq;
        const double size = std::fabs(next - x), scale = std::fabs(x) + 0x1p-20;
        if (size <= 0x1p-52 * scale || (size <= 0x1p-40 * scale && size > 0.25 * last_step)) {
          if (next != x && next >= lo && next <= hi) {
            x = next;
            orthonormal_march(c, m, x, none, no_scale, &q, &dq);
          }
          break;
        }
        // Far from the zero, with all others on one side, a step is about
        // the distance over m and barely shrinks: bisect the bracket then,
        // as where the step leaves it.
        const bool inside = next > lo && next < hi && !(size > 0.5 * last_step);
        const double moved = inside ? next : 0.5 * (lo + hi);
        if (moved == x || !(hi > lo)) break;
        last_step = size;
        x = moved;
      }
      z[k] = x;
    }
    // One Newton step more on p_m formed to twice the precision takes
    // each node of the block to its nearest double; what remains is its
    // residual, the step less the exact move (the step's own error is of
    // second order in a step of a few ulps). The nodes side by side.
    for (std::size_t i = first; i < first + count; i += kRefineBlock) {
      const std::size_t size = std::min(kRefineBlock, first + count - i);
      newton_steps(m, fine, z + i, size, residual + i);
      for (std::size_t k = i; k < i + size; ++k) {
        const double x = z[k], better = x - residual[k];
        // Not below the zero before: where the doubles barely resolve the
        // zeros the step could otherwise take the nodes out of order.
        const double below = k > 0 ? z[k - 1] : -1.0;
        if (better != x && better >= below && better > -1.0 && better < 1.0) {
          residual[k] -= x - better;
          z[k] = better;
        }
        // The search of zero k began at zero k - 1 before its step: where
        // that step went past it (zeros within an ulp), the node is the
        // one below, as the doubles do not part them.
        if (z[k] < below) {
          residual[k] += below - z[k];
          z[k] = below;
        }
      }
    }
    return JAC_SUCCESS;
  });
  if (symmetric) {
    for (std::size_t k = 0; k < own; ++k) {
      z[m - 1 - k] = -z[k];
      residual[m - 1 - k] = -residual[k];
    }
  }
  return status;
}

// 1 / (q_0^2 + ... + q_{n-1}^2 + c q_n^2) at the zero x - residual, from
// the sum K and its slope K' at x: 1 / (K - K' residual). The rounding of
// the node would otherwise move the probability by K'/K times it, which
// near an end is far more than the rounding of the sum. The q_k and K to
// twice the precision, K' in doubles: in doubles alone the roundings of
// the recurrence reach 3e-14 of K at Q = 60, (a, b) = (-0.9, 1000).
ScaledTwofold probability(const TwofoldCoefficients& c, std::size_t n, Twofold last_factor,
                          double x, double residual) {
  Twofold previous{0.0, 0.0}, current{1.0, 0.0}, sum{1.0, 0.0};
  double d_previous = 0.0, d_current = 0.0, slope = 0.0;
  std::int64_t e = 0;  // the sums are sum 2^(2e), slope 2^(2e)
  for (std::size_t k = 0; k < n; ++k) {
    const Twofold shift = add(two_sum(x, -c.A[k].hi), Twofold{-c.A[k].lo, 0.0});
    const Twofold next =
        mul(add(mul(shift, current), neg(mul(c.root_B[k], previous))), c.inverse_root_B[k + 1]);
    const double d_next = ((shift.hi * d_current + current.hi) - c.root_B[k].hi * d_previous) *
                          c.inverse_root_B[k + 1].hi;
    previous = current;
    current = next;
    d_previous = d_current;
    d_current = d_next;
    if (std::fabs(current.hi) > 0x1p300 || std::fabs(d_current) > 0x1p300) {
      const double f = 0x1p-600;
      current = {current.hi * f, current.lo * f};
      previous = {previous.hi * f, previous.lo * f};
      d_current *= f;
      d_previous *= f;
      sum = {(sum.hi * f) * f, (sum.lo * f) * f};
      slope = (slope * f) * f;
      e += 600;
    }
    const Twofold square = mul(current, current);
    const bool last = k + 1 == n;
    sum = add(sum, last ? mul(square, last_factor) : square);
    slope += (last ? last_factor.hi : 1.0) * (2.0 * current.hi * d_current);
  }
  const Twofold corrected = add(sum, Twofold{-slope * residual, 0.0});
  // The sum is at least q_0^2 = 1; its reciprocal rounded once.
  const Twofold sum_at_zero = e == 0 && corrected.hi < 1.0 ? Twofold{1.0, 0.0} : corrected;
  return {div(Twofold{1.0, 0.0}, sum_at_zero), -2 * e};
}

// For Lobatto, B_n of the changed matrix, which puts zeros at -1 and +1:
// with r(x) = p_{n-1}(x) / p_n(x), 2 / (r(1) - r(-1)). The ratios come from
// s_{k+1} = (x - A_k) - B_k / s_k, stable beyond the zeros.
Twofold lobatto_b(const TwofoldCoefficients& c, std::size_t n) {
  const Twofold one{1.0, 0.0};
  Twofold s_plus = add(one, neg(c.A[0])), s_minus = neg(add(one, c.A[0]));
  for (std::size_t k = 1; k < n; ++k) {
    s_plus = add(add(one, neg(c.A[k])), neg(div(c.B[k], s_plus)));
    s_minus = add(neg(add(one, c.A[k])), neg(div(c.B[k], s_minus)));
  }
  return div(Twofold{2.0, 0.0}, add(div(one, s_plus), neg(div(one, s_minus))));
}

// The parameters of the family's polynomial, exactly: p_alpha(0) is the
// shift, 0 or 1.
template <class F>
Twofold own_alpha(double a) {
  return two_sum(a, F::p_alpha(0.0));
}
template <class F>
Twofold own_beta(double b) {
  return two_sum(b, F::p_beta(0.0));
}

}  // namespace

template <class F>
int probabilities(const Coefficients& own, const RecurrenceStep* fine, const TwofoldCoefficients& c,
                  std::size_t Q, std::size_t m, double a, double b, double* z, double* p, double* w,
                  double* residual);

template <class F>
int christoffel_rule(std::size_t Q, double a, double b, double* z, double* p, double* w) {
  if (Q == 0) return JAC_SUCCESS;
  const std::size_t m = Q - F::degree_shift;
  // The zeros from the family's own polynomial, in doubles to isolate and
  // approach them and to twice the precision for the last step; the
  // probabilities from the polynomials of (a, b).
  Coefficients own(m);
  TwofoldCoefficients fine(m), c(Q);
  double* residual = static_cast<double*>(std::calloc(Q, sizeof(double)));
  // The twofold recurrence of the last step (refine.h): alpha_k = A_k,
  // beta4_k = 4 B_k.
  RecurrenceStep* steps =
      static_cast<RecurrenceStep*>(std::malloc((m + 1) * sizeof(RecurrenceStep)));
  int status = JAC_ENOMEM;
  if (!own.failed() && !fine.failed() && !c.failed() && residual != nullptr && steps != nullptr) {
    coefficients(own, m, F::p_alpha(a), F::p_beta(b));
    twofold_coefficients(fine, m, own_alpha<F>(a), own_beta<F>(b));
    for (std::size_t k = 0; k < m; ++k)
      steps[k] = {fine.A[k], Twofold{4.0 * fine.B[k].hi, 4.0 * fine.B[k].lo}};
    twofold_coefficients(c, Q, {a, 0.0}, {b, 0.0});
    status = probabilities<F>(own, steps, c, Q, m, a, b, z, p, w, residual);
  }
  std::free(steps);
  std::free(residual);
  return status;
}

template <class F>
int probabilities(const Coefficients& own, const RecurrenceStep* fine, const TwofoldCoefficients& c,
                  std::size_t Q, std::size_t m, double a, double b, double* z, double* p, double* w,
                  double* residual) {
  const Twofold pa = own_alpha<F>(a), pb = own_beta<F>(b);
  int status = zeros(own, fine, m, pa.hi == pb.hi && pa.lo == pb.lo, z + F::first_zero,
                     residual + F::first_zero);
  if (status != JAC_SUCCESS) return status;
  if (F::fixed_minus) z[0] = -1.0;
  if (F::fixed_plus) z[Q - 1] = 1.0;

  const Twofold last_factor =
      (F::fixed_minus && F::fixed_plus) ? div(c.B[Q - 1], lobatto_b(c, Q - 1)) : Twofold{1.0, 0.0};
  const ScaledTwofold mass = weight_mass_twofold(a, b);
  status = JAC_SUCCESS;
  const int stopped = in_blocks(Q, 10 * Q + 1, [&](std::size_t first, std::size_t count) {
    for (std::size_t k = first; k < first + count; ++k) {
      // The fixed ends too: what each step of the recurrence cancels there
      // comes out of the second half of the twofold values. Each output
      // rounded once, the weight from the mass and the probability held
      // to twice the precision.
      const ScaledTwofold pk = probability(c, Q - 1, last_factor, z[k], residual[k]);
      if (p != nullptr) p[k] = to_double(scaled(pk.m.hi, pk.e));
      if (w != nullptr) {
        w[k] = to_double(scaled(mul(mass.m, pk.m).hi, mass.e + pk.e));
        if (!(w[k] < HUGE_VAL)) status = JAC_ERANGE;
      }
    }
    return JAC_SUCCESS;
  });
  return stopped != JAC_SUCCESS ? stopped : status;
}

template int christoffel_rule<Gj>(std::size_t, double, double, double*, double*, double*);
template int christoffel_rule<Glj>(std::size_t, double, double, double*, double*, double*);
template int christoffel_rule<Grjm>(std::size_t, double, double, double*, double*, double*);
template int christoffel_rule<Grjp>(std::size_t, double, double, double*, double*, double*);

}  // namespace rules
}  // namespace velquad
