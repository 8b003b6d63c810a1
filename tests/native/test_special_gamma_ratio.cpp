// Γ(x)/Γ(y) against the exact ratio, including where Γ(x) and Γ(y) overflow.
#include <cmath>
#include <utility>

#include "../../src/special/gamma_ratio.h"
#include "gamma_ratio_values.inc"
#include "gamma_shift_values.inc"
#include "test_support.h"

namespace {

using velquad::gamma_ratio;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct RatioCase {
  double x, y;
  double hi, lo;  // Γ(x)/Γ(y) = hi + lo to about 2^-106
};

const RatioCase kCases[] = {VELQUAD_GAMMA_RATIO_CASES};

// |v - (hi + lo)| / (hi + lo) in units of 2^-52; v - hi is exact near hi.
double error_units(double v, double hi, double lo) {
  return std::fabs((v - hi) - lo) / (hi * kEps);
}

TEST(GammaRatio, WithinTwoUnitsOfTheExactRatio) {
  for (const RatioCase& c : kCases) {
    EXPECT_LE(error_units(gamma_ratio(c.x, c.y), c.hi, c.lo), 2.0)
        << std::hexfloat << "x=" << c.x << " y=" << c.y << std::defaultfloat << " (" << c.x << ", "
        << c.y << ")";
  }
}

// Below the overflow the library takes the plain quotient, above it this
// routine; the two agree up to tgamma's own error, which counts twice.
TEST(GammaRatio, AgreesWithThePlainQuotientWhereThatIsFinite) {
  for (double q : {1.0, 2.0, 7.0, 30.0, 100.0, 130.0, 148.0}) {
    for (double c : {-0.75, -0.5, 0.3, 1.0, 2.5, 10.0, 21.9}) {
      const double x = q + c + 1.0;
      const double y = q + 1.0;
      for (const auto& [num, den] : {std::pair{x, y}, std::pair{y, x}}) {
        const double quotient = std::tgamma(num) / std::tgamma(den);
        EXPECT_LE(std::fabs(gamma_ratio(num, den) - quotient), kTol1 * quotient)
            << "x=" << num << " y=" << den;
      }
    }
  }
}

TEST(GammaRatio, ExactWhereTheRatioIsAnArgument) {
  for (double v : {0x1p-1074, 1e-300, 0.5, 171.5, 1e300}) EXPECT_EQ(gamma_ratio(v, v), 1.0);
  // Γ(y + 1)/Γ(y) = y, for y with y + 1 exact.
  for (double y : {0.75, 3.5, 7.0, 171.5, 10000.25, 12345.678, 0x1p40 + 0.5}) {
    ASSERT_EQ((y + 1.0) - 1.0, y);
    EXPECT_EQ(gamma_ratio(y + 1.0, y), y) << "y=" << y;
  }
}

TEST(GammaRatio, InfinityOrZeroOnlyOutsideTheDoubleRange) {
  struct Bound {
    double x, y, expected;
  };
  const Bound cases[] = {
      {1000.25, 3.5, kInf},            // 6.8e2564
      {3.5, 1000.25, 0.0},             // 1.5e-2565
      {171.63, 1.0, kInf},             // 1.03 DBL_MAX
      {3.5, 180.0, 0.0},               // 3.0e-327, below the least subnormal
      {100070.0, 100000.0, kInf},      // 1.0e350
      {100000.0, 100070.0, 0.0},       // 9.8e-351
      {1e-310, 2.0, kInf},             // 1e310
      {0x1p60, 0x1p60 - 256.0, kInf},  // 6.6e4623
      {1e300, 1e299, kInf},
      {1e299, 1e300, 0.0},
      {kInf, 2.0, kInf},
      {2.0, kInf, 0.0},
  };
  for (const Bound& c : cases) {
    EXPECT_EQ(gamma_ratio(c.x, c.y), c.expected) << "x=" << c.x << " y=" << c.y;
  }
}

TEST(GammaRatio, NaNOutsideTheDomain) {
  const double pairs[][2] = {{kNaN, 1.0}, {1.0, kNaN}, {0.0, 1.0},  {1.0, 0.0},
                             {-0.5, 2.0}, {2.0, -3.0}, {kInf, kInf}};
  for (const auto& p : pairs)
    EXPECT_TRUE(std::isnan(gamma_ratio(p[0], p[1]))) << p[0] << " " << p[1];
}

// Γ(z + d)/Γ(z) with an exponent of its own, where the quotient passes
// the range (the constants of rules at large parameters and degrees among
// them), and at tiny and large z + d: the quotient's logarithm to twice
// the precision leaves the one rounding of its mantissa, and the
// reference's, and the logarithm's own error of about (z + d) 2^-94; the
// same as the double form wherever that is in range.
TEST(GammaRatio, ShiftWithItsOwnExponent) {
  struct ShiftCase {
    double z, d, m;
    int e;
  };
  const ShiftCase cases[] = {VELQUAD_GAMMA_SHIFT_CASES};
  for (const ShiftCase& c : cases) {
    const velquad::Scaled r = velquad::gamma_shift_ratio_scaled(c.z, c.d);
    // In units of 2^-52 of the reference, from the mantissas at one exponent.
    const double error =
        std::fabs(std::ldexp(r.m, static_cast<int>(r.e - c.e)) - c.m) / (c.m * kEps);
    EXPECT_LE(error, 1.0 + (c.z + std::fabs(c.d)) * 0x1p-94 / kEps) << "z=" << c.z << " d=" << c.d;
    const double plain = velquad::gamma_shift_ratio(c.z, c.d);
    if (std::isnormal(plain)) {
      EXPECT_LE(std::fabs(velquad::to_double(r) / plain - 1.0), 4.0 * kEps)
          << "z=" << c.z << " d=" << c.d;
    }
  }
}

}  // namespace
