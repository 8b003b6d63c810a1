// The last step of the rows that give a zero's angle as one double: x = cos t
// is then accurate to about eps absolutely, hundreds of ulps of a node near
// x = 0. Where the interior expansion reaches the zero, one Newton step on it
// with the angle in two parts (expansion.h); elsewhere, up to degree
// kRefineDegree, one Newton step in x with P_n evaluated in twofold
// arithmetic. Either leaves the node within about half an ulp of itself.
#ifndef VELQUAD_FAST_RULES_REFINE_H
#define VELQUAD_FAST_RULES_REFINE_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../jacobi/normal_form.h"
#include "../numbers/constants.h"
#include "../numbers/twofold.h"
#include "../simd/isa.h"
#include "../special/weight_mass.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {

// Degrees up to which the twofold recurrence takes the nodes the
// expansion does not reach (below).
constexpr std::size_t kRefineDegree = 2048;

// The expansion's reach at the end of parameter a: rho t >= max(30, a^2),
// where its terms fall below the last bit within a few dozen, and, beyond
// degree 2048 (kRefineDegree, where the recurrence no longer takes the
// nodes it leaves) and a = 30, the wide expansion's a^2 / 4 (half.cpp);
// below kExpansionDegree its series is not used for the last step.
inline double expansion_reach(double a, bool wide = false) {
  return std::fmax(30.0, (wide && std::fabs(a) > 30.0 ? 0.25 : 1.0) * a * a);
}
constexpr std::size_t kExpansionDegree = 64;

// The nodes x of P_n^(a,b) whose zero the expansion reaches from both
// ends: lo <= x <= hi (empty where lo > hi).
struct ReachedNodes {
  double lo, hi;
};
inline ReachedNodes reached_nodes(std::size_t n, double a, double b) {
  const double rho = normal_rho(n, a, b);
  const bool wide = n > kRefineDegree;
  const double ta = expansion_reach(a, wide) / rho, tb = expansion_reach(b, wide) / rho;
  if (n <= kExpansionDegree || !(ta + tb < kPi)) return {1.0, -1.0};
  return {-std::cos(tb), std::cos(ta)};
}

// Beyond |x| = kNearEnd the rows' angles, accurate to about an ulp of
// themselves, give cos t within an ulp: there t tan t < 0.22.
constexpr double kNearEnd = 0.9;

// The expansion's terms beyond the first round to about eps times their
// size, which grows like a^2 / (rho t): the zero moves by that over rho,
// more than an ulp of a node nearer 0 than some 1 / rho. Below |x| =
// kNearZero the recurrence takes the node again where it can.
constexpr double kNearZero = 0.0625;

// Degrees up to which the twofold recurrence takes the nodes the expansion
// does not reach (O(n) each); beyond, only those within kNearestZeros /
// rho of 0 (a few), where the expansion's error of about eps / rho is
// most of an ulp. The nodes it takes at once: each step's twofold
// operations wait on the last, so at small degrees only many nodes side by
// side keep the vectors busy (64 in place of 16: 5-20% off the rules of 64
// nodes; every node's bits its own whatever the block).
constexpr std::size_t kUnreachedDegree = 10000;
constexpr double kNearestZeros = 4.0;
constexpr std::size_t kRefineBlock = 64;

// The coefficients of step k of the recurrence of refine_zeros, q_{k+1} =
// 2 (x - alpha) q_k - beta4 q_{k-1} (q_k: 2^k times the monic P_k^(a,b)),
// in twofold; up to kStoredSteps of them on the stack, more on the heap.
struct RecurrenceStep {
  Twofold alpha, beta4;
};
RecurrenceStep recurrence_step(std::size_t k, double a, double b);
// Steps 0 .. n - 1 into steps[0..n), on the vectors of isa (the same bits).
void recurrence_steps(std::size_t n, double a, double b, RecurrenceStep* steps,
                      Isa isa = best_isa());
constexpr std::size_t kStoredSteps = 128;

// x[0..count), count <= kRefineBlock, each near a zero of P_n^(a,b): one
// Newton step on P_n, evaluated in twofold arithmetic by that recurrence,
// its steps from steps[0..n) where not null, the nodes side by side on the
// vectors of isa (the same bits on every path). A step that is not small
// (an x that is no zero's) leaves x as it was.
void refine_zeros(std::size_t n, double a, double b, const RecurrenceStep* steps, double* x,
                  std::size_t count, Isa isa = best_isa());

// The zero of P_n^(a,b) near x to twice the precision: Newton's method
// on refine_zeros' form while its steps are not small, then x and the last
// step, whose own error is of the order of its square. O(n) a step.
Twofold refined_zero(std::size_t n, double a, double b, double x, Isa isa = best_isa());

// The Newton step of refine_zeros at each x[0..count), count <=
// kRefineBlock, into change[0..count) (0 where it is not small), x left
// as it is, for the polynomial whose recurrence's steps are steps[0..n)
// (the monic p_{k+1} = (x - A_k) p_k - B_k p_{k-1} has alpha_k = A_k and
// beta4_k = 4 B_k).
void newton_steps(std::size_t n, const RecurrenceStep* steps, const double* x, std::size_t count,
                  double* change, Isa isa = best_isa());

// What the pass of refine_zeros leaves at each node of a block: q_{n-1}
// in two parts and its slope, the powers of two taken out of the values
// (q's true size is the stored one times 2^exponent) and the Newton step
// (0 where it is not small).
struct ZeroValues {
  double before_hi[kRefineBlock], before_lo[kRefineBlock], before_slope[kRefineBlock];
  double exponent[kRefineBlock], change[kRefineBlock];
  double step[kRefineBlock];  // the Newton step, small or not
};

// The Gauss probability w / M of P_n^(a,b) (M the mass of its weight) at a
// zero xi, from the Christoffel-Darboux form h_{n-1} / (p_{n-1} p_n') of
// the monic p and (1 - x^2) p_n' = beta_n (2n + a + b + 1) p_{n-1} at a zero:
//   w / M = 4 beta4_1 ... beta4_{n-1} (1 - xi^2) / (beta4_n (2n + a + b + 1) q_{n-1}(xi)^2),
// every factor in twofold. The constant factor, m 2^e, once per rule:
struct ProbabilityScale {
  Twofold m;
  std::int64_t e;
};
ProbabilityScale probability_scale(std::size_t n, double a, double b, const RecurrenceStep* steps);
// m 2^e, and 1 - xi, 1 + xi, for the divisors of the rules with fixed ends.
struct ZeroProbability {
  Twofold m;
  std::int64_t e;
  Twofold below, above;
};
// At x[0..count), count <= kRefineBlock, each near a zero xi of
// P_n^(a,b), n >= 1: the probability at xi, from the recurrence at x and
// its Newton step to xi (to first order: the step is some ulps); x is left
// as it is. steps as for refine_zeros, scale from probability_scale.
// Into change (if not null) each node's Newton step, 0 where it is not
// small (as refine_zeros takes it).
void weigh_zeros(std::size_t n, double a, double b, const RecurrenceStep* steps,
                 const ProbabilityScale& scale, const double* x, std::size_t count,
                 ZeroProbability* p, double* change = nullptr, Isa isa = best_isa());

// The probabilities at the nodes of P_n^(a,b), each near its zero, by
// weigh_zeros in blocks (O(n) each), the recurrence's steps and the scale
// formed once (the steps on the heap, or on the way where there is no
// room for them).
class Weigher {
 public:
  Weigher(std::size_t n, double a, double b);
  ~Weigher();
  Weigher(const Weigher&) = delete;
  Weigher& operator=(const Weigher&) = delete;
  // p[i] for the nodes x[first..last); those where refines(i, x[i]) holds
  // take the Newton step of the same pass, with the bits refine_zeros
  // gives them.
  template <class Refines>
  void pass(double* x, std::size_t first, std::size_t last, ZeroProbability* p,
            Refines refines) const {
    double block[kRefineBlock], change[kRefineBlock];
    for (std::size_t i = first; i < last; i += kRefineBlock) {
      const std::size_t count = last - i < kRefineBlock ? last - i : kRefineBlock;
      for (std::size_t j = 0; j < count; ++j) block[j] = x[i + j];
      weigh_zeros(n_, a_, b_, steps_, scale_, block, count, p + i, change);
      for (std::size_t j = 0; j < count; ++j)
        if (refines(i + j, x[i + j])) x[i + j] -= change[j];
    }
  }

 private:
  std::size_t n_;
  double a_, b_;
  RecurrenceStep* steps_;
  ProbabilityScale scale_;
};

// The probability w / M of the fixed node -1 of a rule for the weight
// (1-x)^alpha (1+x)^beta whose free nodes are the zeros of P_n^(alpha + s,
// beta') (s = 0 or 1; +1 with alpha and beta exchanged):
//   n! (alpha+1)_{n+s} / ((beta+2)_n (alpha+beta+2)_{n+s}),
// its factors exact in two parts and the products in twofold (O(n)).
ScaledTwofold end_probability(std::size_t n, double alpha, double beta, std::size_t s);

// The zeros x[from..n) of P_n^(a,b) but the middle one (index middle, or n
// for none) and those where skip(i, x[i]) holds, by refine_zeros in blocks (the
// caller bounds the work by skip). The recurrence's steps are formed once,
// before the first block, up to degree kUnreachedDegree (beyond, and where
// the memory for them is not there, on the way in every block: the same
// bits).
template <class Skip>
void refine_nodes(std::size_t n, double a, double b, double* x, std::size_t from,
                  std::size_t middle, Skip skip) {
  RecurrenceStep stored[kStoredSteps];
  RecurrenceStep* held = nullptr;
  const RecurrenceStep* steps = nullptr;
  bool formed = n > kUnreachedDegree;
  double block[kRefineBlock];
  std::size_t at[kRefineBlock], count = 0;
  for (std::size_t i = from; i < n; ++i) {
    if (i != middle && !skip(i, x[i])) {
      at[count] = i;
      block[count++] = x[i];
    }
    if (count == kRefineBlock || (i + 1 == n && count > 0)) {
      if (!formed) {
        formed = true;
        if (n > kStoredSteps)
          held = static_cast<RecurrenceStep*>(std::malloc(n * sizeof(RecurrenceStep)));
        RecurrenceStep* into = n <= kStoredSteps ? stored : held;
        if (into) recurrence_steps(n, a, b, into);
        steps = into;
      }
      refine_zeros(n, a, b, steps, block, count);
      for (std::size_t j = 0; j < count; ++j) x[at[j]] = block[j];
      count = 0;
    }
  }
  std::free(held);
}

}  // namespace rules
}  // namespace velquad

#endif
