// The methods that find the zeros of one half (half.h), each over a range
// of indices k (0-based, counted from +1) of t[] and g[].
#ifndef VELQUAD_FAST_RULES_METHODS_H
#define VELQUAD_FAST_RULES_METHODS_H

#include <cstddef>
#include <cstdint>

#include "../numbers/twofold.h"
#include "half.h"

namespace velquad {
namespace rules {

// Newton's method in t on the three-term recurrence, from the starts in
// t[first..last), several zeros side by side; g from the last evaluation.
// Returns 0, or JAC_ERANGE when a value leaves the double range or an
// iterate the interval (0, pi).
int recurrence_newton(const Half& h, std::size_t first, std::size_t last, double* t, double* g);

// The zeros [first, last) of one half, in its arrays t and g.
struct ZeroRange {
  const Half* half;
  std::size_t first, last;
  double* t;
  double* g;
};

// Zero k alone from its start t[k], the recurrence and its coefficients
// carried in twofold arithmetic, for the zeros nearest an end at large
// degrees, where the plain form's n roundings of its coefficients show.
int recurrence_newton_twofold(const Half& h, std::size_t k, double* t, double* g);

// The same over up to two ranges of one polynomial (the same n) at once,
// their zeros side by side in the same blocks: at small degrees each
// evaluation's latency, not its work, sets the time.
int recurrence_newton(const ZeroRange* ranges, std::size_t count);

// g at the middle zero t = pi/2 (x = 0) of a symmetric P_n, n odd. With
// exponent, where the half carries powers of two (half.h), g is
// returned * 2^-*exponent, a normal double, so that a march from it keeps
// the bits of weights below the range at the start and in range later.
double recurrence_middle_slope(const Half& h, std::int64_t* exponent = nullptr);

// The number of zeros of P_n^(a,b) with t_k < t, from the signs of the
// recurrence at x = cos t (a Sturm sequence).
std::size_t zeros_below(const Half& h, double t);

// The zero of index k, found whatever the quality of the starts: the
// estimate is checked against the Sturm count and bisection isolates the
// zero where it is wrong; then Newton. *lo: the part of the zero below
// t[k]'s last bit; exponent as for recurrence_middle_slope. Returns 0 or
// JAC_ERANGE.
int isolated_zero(const Half& h, std::size_t k, double* t, double* g, double* lo,
                  std::int64_t* exponent = nullptr);

// Given the zero k0 (t[k0] + seed_lo, g[k0]), the zeros k0-1, ..., 0 one
// after another by the Taylor series of P_n about each zero, from the
// differential equation, in u = 1 - x (kept exact near the end). Every
// error of the seed moves the zeros nearer the end by as much in absolute
// terms, hence the low part; the seed's g is g[k0] 2^seed_exponent. Where
// a step finds no zero (near the end of the oscillating region of large
// parameters), that zero is isolated and the march goes on from it.
// Returns 0 or JAC_ERANGE.
// The node of the zero of P_n^(a,b) at the angle t + t_lo to twice the
// precision, by Newton's method on the twofold recurrence from its cosine
// (refine.h: refined_zero), O(n) a step: for the zeros a march starts from.
Twofold zero_node(const Half& h, double t, double t_lo);

// Where h.nodes holds the seed's node (half.h), the march starts from it,
// h.nodes[k0] + node_lo to twice the precision, and gives every node it
// finds to its last bit in h.nodes.
int march_to_end(const Half& h, std::size_t k0, double seed_lo, double* t, double* g,
                 std::int64_t seed_exponent = 0, double node_lo = 0.0);

// The interior asymptotic expansion of P_n (large n): Newton's method from
// the starts in t[first..last); *first_lo: the part of zero `first` below
// its last bit. Returns 0 or JAC_ERANGE.
int expansion_newton(const Half& h, std::size_t first, std::size_t last, double* t, double* g,
                     double* first_lo);

// g by the expansion at a zero t known exactly (the middle one).
double expansion_slope(const Half& h, double t);

}  // namespace rules
}  // namespace velquad

#endif
