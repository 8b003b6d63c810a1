// Gamma at the moderate arguments of the rules' constants, against the
// exact values.
#include <cmath>

#include "../../src/special/moderate_gamma.h"
#include "moderate_gamma_values.inc"
#include "test_support.h"

namespace {

using velquad::moderate_gamma;

struct GammaCase {
  double x;
  double hi, lo;  // Gamma(x) = hi + lo to about 2^-106
};

const GammaCase kCases[] = {VELQUAD_MODERATE_GAMMA_CASES};

TEST(ModerateGamma, WithinTwoUnitsOfTheExactValue) {
  for (const GammaCase& c : kCases) {
    const double v = moderate_gamma(c.x);
    EXPECT_LE(std::fabs((v - c.hi) - c.lo) / (c.hi * kEps), 2.0)
        << std::hexfloat << "x=" << c.x << std::defaultfloat << " (" << c.x << ")";
  }
}

TEST(ModerateGamma, ExactAtWholeArgumentsAndNaNOutsideItsRange) {
  double factorial = 1.0;
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(moderate_gamma(k), factorial) << k;
    factorial *= k;
  }
  for (double x : {0.0, -0.5, 10.000000000000002, double(NAN), double(INFINITY)})
    EXPECT_TRUE(std::isnan(moderate_gamma(x))) << x;
}

}  // namespace
