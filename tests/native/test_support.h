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

#endif
