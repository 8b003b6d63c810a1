// Helpers shared by the native tests.
#ifndef VELQUAD_TEST_SUPPORT_H
#define VELQUAD_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

inline std::uint64_t bits(double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

// Equal to the bit; NaN matches any NaN.
inline ::testing::AssertionResult SameBits(double actual, double expected) {
  if (bits(actual) == bits(expected) || (std::isnan(actual) && std::isnan(expected)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hexfloat << actual << " != " << expected << std::defaultfloat << " (" << actual
         << " vs " << expected << ")";
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kEps = std::numeric_limits<double>::epsilon();

// Tolerance tiers (as GSL's TEST_TOL0 .. TEST_TOL6), each 8 times the one
// before; a test scales its tier by the size of what it compares. Pick the
// smallest tier the arithmetic allows and say why where it is not obvious.
constexpr double kTol0 = 2 * kEps;        // a few roundings
constexpr double kTol1 = 16 * kEps;       // a short chain of roundings
constexpr double kTol2 = 256 * kEps;      // a recurrence or a sum of moderate length
constexpr double kTol3 = 2048 * kEps;     // conditioning of moderate size
constexpr double kTol4 = 16384 * kEps;    // conditioning of the operators at larger Q
constexpr double kTol5 = 131072 * kEps;   // ill-conditioned comparisons
constexpr double kTol6 = 1048576 * kEps;  // close to the precision of the reference

// The floor of a Gauss-Jacobi weight computed from its zero's angle t
// (x = cos t, counted from the nearer end, as the rules at any size carry
// it): the relative change of the weight formula of P_n^(a,b) when t moves
// by half its last bit. At a zero the differential equation gives
// d ln w / dx = (2x - 2((a - b) + (a + b + 2) x)) / (1 - x^2), and
// dx/dt = -sin t: about (a + b) eps near the middle, where a node's own
// rounding moves the formula far less.
inline double angle_floor(double x, double a, double b) {
  const double slope = (2.0 * x - 2.0 * ((a - b) + (a + b + 2.0) * x)) / (1.0 - x * x);
  const double t = std::acos(std::fabs(x));
  return std::fabs(slope) * std::sqrt(1.0 - x * x) * 0.5 * (std::nextafter(t, 4.0) - t);
}

#endif
