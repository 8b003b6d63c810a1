// The methods that find the zeros of one half (half.h), each over a range
// of indices k (0-based, counted from +1) of t[] and g[].
#ifndef VELQUAD_RULES_METHODS_H
#define VELQUAD_RULES_METHODS_H

#include <cstddef>

#include "half.h"

namespace velquad {
namespace rules {

// Newton's method in t on the three-term recurrence, from the starts in
// t[first..last), several zeros side by side; g from the last evaluation.
// Returns 0, or JAC_ERANGE when a value leaves the double range or an
// iterate the interval (0, pi).
int recurrence_newton(const Half& h, std::size_t first, std::size_t last, double* t, double* g);

// g at the middle zero t = pi/2 (x = 0) of a symmetric P_n, n odd.
double recurrence_middle_slope(const Half& h);

// The number of zeros of P_n^(a,b) with t_k < t, from the signs of the
// recurrence at x = cos t (a Sturm sequence).
std::size_t zeros_below(const Half& h, double t);

// The zero of index k, found whatever the quality of the starts: the
// estimate is checked against the Sturm count and bisection isolates the
// zero where it is wrong; then Newton. Returns 0 or JAC_ERANGE.
int isolated_zero(const Half& h, std::size_t k, double* t, double* g);

// Given the zero k0 (t[k0], g[k0]), the zeros k0-1, ..., 0 one after another
// by the Taylor series of P_n about each zero, from the differential
// equation, in u = 1 - x (kept exact near the end). Returns 0 or JAC_ERANGE.
int march_to_end(const Half& h, std::size_t k0, double* t, double* g);

// The interior asymptotic expansion of P_n (large n): Newton's method from
// the starts in t[first..last). Returns 0 or JAC_ERANGE.
int expansion_newton(const Half& h, std::size_t first, std::size_t last, double* t, double* g);

}  // namespace rules
}  // namespace velquad

#endif
