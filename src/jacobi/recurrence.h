// The three-term recurrence of the Jacobi polynomials in the degree,
//   a1 P_{k+1} = (a2 + a3 x) P_k - a4 P_{k-1},  P_0 = 1,
//   P_1 = ((a - b) + (a + b + 2) x) / 2,
// written once for every evaluator: the coefficients of a step, the closed
// form of degree 1, and a chain (P_k, P_{k-1}) that a step advances. Every
// product and sum is written in the order that fixes its rounding.
//
// The evaluators round a step in one of two ways, each fixed by the routine
// it serves:
//   Grouping::scalar  ((a2 + a3 x) P_k - a4 P_{k-1}) (1/a1)   (jac_jacobi)
//   Grouping::array   (c3 x + c2) P_k - c4 P_{k-1}, c = a/a1   (jac_jacobi_array)
// The array form divides once per degree rather than once per point; the
// two agree to within rounding, not to the bit.
#ifndef VELQUAD_JACOBI_RECURRENCE_H
#define VELQUAD_JACOBI_RECURRENCE_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "../simd/vector.h"
#include "../numbers/scaled.h"

#include "../strict_fp.h"

namespace velquad {

enum class Grouping { array, scalar };

struct RecurrenceCoefficients {
  double a1, a2, a3, a4;
};

// The sums a step's coefficients are built from, with k the degree:
// t = 2k + a + b, s = k + a + b + 1, ka = k + a, kb = k + b.
struct StepSums {
  double t, s, ka, kb;
};

// How those sums are grouped. The evaluators add left to right. The Sturm
// pass of the robust zero finder (../quadrature/zeros_robust.cpp) adds
// positive terms, t as (k + a) + (k + b) and s as (k + a) + (b + 1), and
// forms a^2 - b^2 as (a - b)(a + b): with a and b both near -1 the
// evaluators' 2 + a + b keeps only the bits of a + b beyond 2.
enum class Terms { evaluators, positive };

template <Terms T>
inline StepSums step_sums(double dk, double alpha, double beta) {
  StepSums u;
  u.ka = dk + alpha;
  u.kb = dk + beta;
  if (T == Terms::evaluators) {
    u.t = 2.0 * dk + alpha + beta;
    u.s = dk + alpha + beta + 1.0;
  } else {
    u.t = u.ka + u.kb;
    u.s = u.ka + (beta + 1.0);
  }
  return u;
}

template <Terms T>
inline double square_difference(double alpha, double beta) {
  if (T == Terms::evaluators) {
    // From the two squares, not as (a - b)(a + b), which rounds differently.
    const double aa = alpha * alpha;
    const double bb = beta * beta;
    return aa - bb;
  }
  return (alpha - beta) * (alpha + beta);
}

inline double square_difference(double alpha, double beta) {
  return square_difference<Terms::evaluators>(alpha, beta);
}

template <Terms T>
inline RecurrenceCoefficients step_coefficients(double dk, double alpha, double beta,
                                                double sq_diff) {
  const StepSums u = step_sums<T>(dk, alpha, beta);
  RecurrenceCoefficients c;
  c.a1 = 2.0 * (dk + 1.0) * u.s * u.t;
  c.a2 = (u.t + 1.0) * sq_diff;
  c.a3 = (u.t + 1.0) * u.t * (u.t + 2.0);
  c.a4 = 2.0 * u.ka * u.kb * (u.t + 2.0);
  return c;
}

// Coefficients of the evaluators' step from degree k to k + 1; sq_diff is
// square_difference(alpha, beta), formed once per evaluation.
inline RecurrenceCoefficients recurrence_step(int k, double alpha, double beta, double sq_diff) {
  return step_coefficients<Terms::evaluators>(k, alpha, beta, sq_diff);
}

// The same recurrence normalised at x = 1 (the form of Reinsch), for points
// near the end: in u = 1 - x, e_k = P_k(x) / P_k(1) and d_k = e_k - e_{k-1},
//   d_{k+1} = gamma_k d_k - mu_k u e_k,   e_{k+1} = e_k + d_{k+1},
//   gamma_k = k kb (t + 2) / (s t (ka + 1)),   mu_k = (t + 1)(t + 2) / (2 s (ka + 1)),
// the step a1 P_{k+1} = (a2 + a3 x) P_k - a4 P_{k-1} divided by a1 P_{k+1}(1)
// with x = 1 - u, the sums those of the evaluators. It starts from e_0 = 1
// and d_1 = -mu_0 u. No 1 - u is formed: every rounding perturbs u
// relatively, and e_k stays near 1 where P_k(1) overflows.
struct NormalisedStep {
  double gamma, mu;

  void advance(double u, double& e, double& d) const {
    d = gamma * d - mu * u * e;
    e = e + d;
  }
};

// With a + b below -1 the sums are grouped as the positive terms do: with a
// and b both near -1 the evaluators' 2 + a + b and 1 + a + b + 1 at k = 1
// keep only the bits of a + b beyond -2, and mu_0's (a + b) + 2 likewise.
inline bool near_minus_two(double alpha, double beta) { return alpha + beta < -1.0; }

// a + b + 2, from the exact sums a + 1 and b + 1 where a + b is near -2.
inline double sum_plus_two(double alpha, double beta) {
  return near_minus_two(alpha, beta) ? (alpha + 1.0) + (beta + 1.0) : (alpha + beta) + 2.0;
}

inline NormalisedStep normalised_step(double dk, double alpha, double beta) {
  const StepSums u = near_minus_two(alpha, beta) ? step_sums<Terms::positive>(dk, alpha, beta)
                                                 : step_sums<Terms::evaluators>(dk, alpha, beta);
  const double ka1 = u.ka + 1.0;
  return {dk * u.kb * (u.t + 2.0) / (u.s * u.t * ka1),
          (u.t + 1.0) * (u.t + 2.0) / (2.0 * u.s * ka1)};
}

// mu_0, the first step's: d_1 = -mu_0 u.
inline double normalised_mu0(double alpha, double beta) {
  return sum_plus_two(alpha, beta) / (2.0 * (alpha + 1.0));
}

// One step in the form its grouping applies it, and the form in which the
// coefficient tables store it (kStored doubles).
template <Grouping G>
struct Step;

template <>
struct Step<Grouping::scalar> {
  static constexpr std::size_t kStored = 4;
  double a2, a3, a4, inv_a1;

  static Step of(const RecurrenceCoefficients& c) { return {c.a2, c.a3, c.a4, 1.0 / c.a1}; }
  static VELQUAD_INLINE Step load(const double* t) { return {t[0], t[1], t[2], t[3]}; }
  void store(double* t) const {
    t[0] = a2;
    t[1] = a3;
    t[2] = a4;
    t[3] = inv_a1;
  }
  // (cur, prev) = (P_{k+1}, P_k) from (P_k, P_{k-1}).
  template <class V>
  VELQUAD_INLINE void advance(const V& x, V& cur, V& prev) const {
    const V next = ((a2 + a3 * x) * cur - a4 * prev) * inv_a1;
    prev = cur;
    cur = next;
  }
  // P_{k+1}' from P_k, P_k' and P_{k-1}': the step differentiated in x.
  double derivative_next(double x, double cur, double dcur, double dprev) const {
    return ((a2 + a3 * x) * dcur + a3 * cur - a4 * dprev) * inv_a1;
  }
};

template <>
struct Step<Grouping::array> {
  static constexpr std::size_t kStored = 3;
  double c2, c3, c4;

  static Step of(const RecurrenceCoefficients& c) {
    return {c.a2 / c.a1, c.a3 / c.a1, c.a4 / c.a1};
  }
  static VELQUAD_INLINE Step load(const double* t) { return {t[0], t[1], t[2]}; }
  void store(double* t) const {
    t[0] = c2;
    t[1] = c3;
    t[2] = c4;
  }
  template <class V>
  VELQUAD_INLINE void advance(const V& x, V& cur, V& prev) const {
    const V next = (c3 * x + c2) * cur - c4 * prev;
    prev = cur;
    cur = next;
  }
};

// P_1 = (offset + slope x) / 2, the constants formed once per evaluation.
struct DegreeOne {
  double slope, offset;
};

template <Terms T = Terms::evaluators>
inline DegreeOne degree_one_constants(double alpha, double beta) {
  if (T == Terms::positive) return {(alpha + 1.0) + (beta + 1.0), alpha - beta};
  return {alpha + beta + 2.0, alpha - beta};
}

// The closed form of degree 1 with the grouping of each evaluator. (Vectors
// go by reference: a wide vector passed or returned by value would change
// the calling convention between the instruction-set paths.)
template <Grouping G, class V>
VELQUAD_INLINE void set_degree_one(const DegreeOne& d, const V& x, V& p1) {
  if (G == Grouping::scalar)
    p1 = (d.offset + d.slope * x) * 0.5;
  else
    p1 = (d.slope * x + d.offset) * 0.5;
}

template <Grouping G>
inline double degree_one(const DegreeOne& d, double x) {
  double p1;
  set_degree_one<G>(d, x, p1);
  return p1;
}

// P_k and P_{k-1} at one point (or one vector of points).
template <class V>
struct Chain {
  V cur, prev;

  template <class S>
  VELQUAD_INLINE void advance(const S& step, const V& x) {
    step.advance(x, cur, prev);
  }
};

// How a pass of the recurrence keeps the chain (P_k, P_{k-1}) in the
// double range: by 2^-Shift once the measure (|P_k|, or |P_k| + |P_{k-1}|
// where BySum) passes 2^Shift, and, where Up, by 2^Shift once it falls
// below 2^-Shift (both |P_k| and |P_{k-1}| without BySum). Powers of two
// change no rounding; each pass's choice is fixed by the bits it keeps.
template <int Shift, bool BySum, bool Up>
struct Rescale {
  static constexpr std::int64_t kBits = Shift;
  static constexpr double kHigh = [] {
    double v = 1.0;
    for (int i = 0; i < Shift; ++i) v *= 2.0;
    return v;
  }();
  // -1: scale down, +1: up, 0: neither.
  static int direction(double cur, double prev) {
    if (BySum) {
      const double size = std::fabs(cur) + std::fabs(prev);
      if (size > kHigh) return -1;
      return Up && size < 1.0 / kHigh ? 1 : 0;
    }
    if (std::fabs(cur) > kHigh) return -1;
    return Up && std::fabs(cur) < 1.0 / kHigh && std::fabs(prev) < 1.0 / kHigh ? 1 : 0;
  }
};

// What a pass of the recurrence to degree n gives: P_n and P_{n-1} (and
// P_n' where asked) times 2^-exponent, and the number of sign changes of
// P_0(x), ..., P_n(x). Orthogonal polynomials with positive leading
// coefficients form a Sturm sequence: the changes count the zeros of P_n
// above x. Where some P_k vanishes, P_{k-1} and P_{k+1} have opposite
// signs, so it is skipped without changing the count.
struct Pass {
  double p, pm1, dp;
  std::int64_t exponent;
  std::size_t changes;
};

// The recurrence of one alpha and beta, its steps formed on demand, with
// the step sums grouped as T says.
template <Grouping G, Terms T = Terms::evaluators>
struct Recurrence {
  double alpha, beta, sq_diff;
  DegreeOne one;

  Recurrence(double a, double b)
      : alpha(a),
        beta(b),
        sq_diff(square_difference<T>(a, b)),
        one(degree_one_constants<T>(a, b)) {}

  Step<G> step(int k) const {
    return Step<G>::of(step_coefficients<T>(static_cast<double>(k), alpha, beta, sq_diff));
  }
  // The chain at degree 1: P_1(x) and P_0 = 1.
  Chain<double> start(double x) const { return {degree_one<G>(one, x), 1.0}; }
  // P_n(x) for n >= 1, the steps formed one by one.
  double value(double x, int n) const {
    Chain<double> c = start(x);
    for (int k = 1; k < n; ++k) c.advance(step(k), x);
    return c.cur;
  }
  // One pass to degree n >= 1 at x, kept in range as R says; the sign
  // changes where Count is set, the derivative where Derivative is (the
  // step differentiated in x, the scalar grouping only).
  template <class R, bool Count, bool Derivative = false>
  Pass pass(double x, std::size_t n) const {
    Chain<double> c = start(x);
    double dcur = one.slope * 0.5, dprev = 0.0;
    bool negative = c.cur < 0.0;
    std::size_t changes = negative ? 1 : 0;
    std::int64_t e = 0;
    for (std::size_t k = 1; k < n; ++k) {
      const Step<G> s = step(static_cast<int>(k));
      if constexpr (Derivative) {
        const double dnext = s.derivative_next(x, c.cur, dcur, dprev);
        dprev = dcur;
        dcur = dnext;
      }
      c.advance(s, x);
      if (Count && c.cur != 0.0) {
        const bool neg = c.cur < 0.0;
        changes += neg != negative ? 1 : 0;
        negative = neg;
      }
      const int dir = R::direction(c.cur, c.prev);
      if (dir != 0) {
        const double f = dir < 0 ? 1.0 / R::kHigh : R::kHigh;
        c.cur *= f;
        c.prev *= f;
        if (Derivative) {
          dcur *= f;
          dprev *= f;
        }
        e += dir < 0 ? R::kBits : -R::kBits;
      }
    }
    return {c.cur, c.prev, dcur, e, changes};
  }
  // P_n(x) with an exponent of its own, for points where P_n leaves the
  // double range: the chain is brought back by a power of two whenever it
  // passes 2^+-512, which changes no rounding, so the mantissa is that of
  // value() wherever value() stays normal.
  Scaled scaled_value(double x, int n) const {
    const std::size_t degree = n > 1 ? static_cast<std::size_t>(n) : 1;
    const Pass p = pass<Rescale<512, false, true>, false>(x, degree);
    return scaled(p.p, p.exponent);
  }
};

}  // namespace velquad

#endif
