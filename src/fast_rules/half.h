// The zeros of P_n^(a,b) nearest +1, in the angle t (x = cos t) counted
// from that end, with the derivative that gives their weights. The zeros
// nearest -1 are the same problem for P_n^(b,a), since
// P_n^(a,b)(-x) = (-1)^n P_n^(b,a)(x); so every zero is found in the half
// where 1 - x (of its own end) is small and kept to full relative accuracy.
#ifndef VELQUAD_FAST_RULES_HALF_H
#define VELQUAD_FAST_RULES_HALF_H

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace velquad {
namespace rules {

// One half of a Gauss rule: P_n^(a,b) and its zeros t_1 < ... < t_m nearest
// +1. For each zero, g = C_n / |dP_n/dt|, C_n the amplitude of
// gauss_constants, so that the Gauss weight is (kappa g)^2: a quantity of
// the size of the weight's square root, formed without P_n itself (which
// overflows for large a) and from nothing small at the zero. Where the
// rule's constants carry powers of two (constants.h), C_n is
// amplitude 2^amplitude_exponent and every g is C_n 2^exponent / |dP/dt|.
struct Half {
  std::size_t n;
  double a, b;
  double amplitude;  // C_n
  std::size_t m;     // zeros in this half
  bool middle;       // the last of them is the middle zero t = pi/2 (a = b, n odd)
  std::int64_t amplitude_exponent = 0;
  std::int64_t exponent = 0;
  // From the constants with powers of two, taken where the plain ones
  // failed: every g then carries exponent, and the methods take their
  // slower ways that hold past the oscillating region of large parameters
  // (the isolated zero's bracket and derivative, the march's isolated zeros).
  bool scaled = false;
  // Where not null, nodes[k] is zero k's node x = cos t_k (of this half's
  // own end) to its last bit wherever a method has it in twofold (the
  // march, from 1 - x), NaN elsewhere; the caller fills it with NaN.
  double* nodes = nullptr;
  // Where not null, counts the zeros a march isolated again in place of a
  // step (methods.h: march_to_end) and marched on from; each starts its
  // slopes afresh.
  std::size_t* restarts = nullptr;
};

// The power of two of g's numerator over amplitude: g = amplitude 2^e / |dP/dt|.
inline std::int64_t slope_exponent(const Half& h) { return h.amplitude_exponent + h.exponent; }

// q 2^e rounded once: +-inf above the range, the subnormal or 0 below it.
inline double times_two_to(double q, std::int64_t e) {
  const std::int64_t beyond = 4000;  // past both ends of the range
  return std::ldexp(q, static_cast<int>(e > beyond ? beyond : (e < -beyond ? -beyond : e)));
}

// The rows of the method table (half.cpp); automatic tries them in order,
// any other runs that row alone (for the tests of each method on its
// region and beyond it). per_node is the table's one row over the whole
// rule (assemble.h, part.h), ahead of the rows over each half.
enum class Method { automatic, per_node, expansion, wide_expansion, recurrence, isolation };

// Whether the region of the row of method holds P_n^(a,b) (every region
// is symmetric in a and b); automatic: true.
bool in_region(Method method, std::size_t n, double a, double b);

// Whether the zeros nearest the end of parameter a (a near -1) are taken
// again in twofold arithmetic after the march, at degree n.
bool polishes_nearest_end(std::size_t n, double a);

// The row the table tries first for P_n^(a,b), per_node included; and the
// first of the rows over each half, where the table goes when the rule's
// row does not serve.
Method first_method(std::size_t n, double a, double b);
Method first_half_method(std::size_t n, double a, double b);

// A half and the arrays of its zeros.
struct HalfArrays {
  const Half* h;
  double* t;
  double* g;
};

// Fills t[0..m) ascending and g[0..m). Returns 0, JAC_ERANGE when a value
// leaves the double range or the zeros cannot be separated, or JAC_EINTR.
int solve_half(const Half& h, double* t, double* g, Method method = Method::automatic);

// Both halves of a P_n^(a,b) with a != b (minus: the half of -1, as the
// half of +1 of P_n^(b,a)): as solve_half for each, but where both start
// at the recurrence their zeros are iterated together.
int solve_halves(const HalfArrays& minus, const HalfArrays& plus,
                 Method method = Method::automatic);

// Number of zeros of P_n^(a,b) with t_k < pi/2 by the starting estimates;
// the rest belong to the half of -1.
std::size_t zeros_below_middle(std::size_t n, double a, double b);

}  // namespace rules
}  // namespace velquad

#endif
