// The mass of the weight against 400-bit references, for the parameters as
// given: where a + b + 2 rounds, where the mass overflows, and past the
// limits of the whole-step gamma ratio.
#include <cmath>
#include <limits>
#include <vector>

#include "family_routines.h"

#include "test_support.h"
#include "velquad.h"
#include "weight_mass_values.inc"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct MassCase {
  double a, b;
  double hi, lo;  // M = hi + lo, or 0 where M is not a normal double
  double log;     // ln M, rounded
};

const MassCase kCases[] = {VELQUAD_WEIGHT_MASS_CASES};

// M and ln M are the doubles nearest their 400-bit values, from next to -1
// to 1e8, skewed or not (reference/weight_mass_reference.py samples them).
TEST(WeightMass, CorrectlyRoundedForTheParametersAsGiven) {
  for (const MassCase& c : kCases) {
    double mass = 0.0, log_mass = 0.0;
    const int status = jac_weight_mass(c.a, c.b, &mass, &log_mass);
    EXPECT_TRUE(SameBits(log_mass, c.log)) << "a=" << c.a << " b=" << c.b << " " << log_mass;
    if (c.hi != 0.0) {
      EXPECT_EQ(status, JAC_SUCCESS) << "a=" << c.a << " b=" << c.b;
      EXPECT_TRUE(SameBits(mass, c.hi)) << "a=" << c.a << " b=" << c.b << " " << mass;
    } else if (c.log > 0.0) {
      EXPECT_EQ(status, JAC_ERANGE) << "a=" << c.a << " b=" << c.b;
      EXPECT_EQ(mass, kInf) << "a=" << c.a << " b=" << c.b;
    } else {
      EXPECT_EQ(status, JAC_SUCCESS) << "a=" << c.a << " b=" << c.b;
      EXPECT_LT(mass, 0x1p-1022) << "a=" << c.a << " b=" << c.b;
    }
  }
}

TEST(WeightMass, ExactForWholeParameters) {
  // 2^(a+b+1) a! b! / (a+b+1)! for whole a and b, rounded once.
  const struct {
    double a, b, mass;
  } exact[] = {{0, 0, 2.0},       {1, 0, 2.0},       {0, 1, 2.0},
               {1, 1, 4.0 / 3.0}, {2, 0, 8.0 / 3.0}, {3, 2, 16.0 / 15.0}};
  for (const auto& e : exact) {
    double mass = 0.0, log_mass = 0.0;
    ASSERT_EQ(jac_weight_mass(e.a, e.b, &mass, &log_mass), JAC_SUCCESS);
    EXPECT_EQ(mass, e.mass) << "a=" << e.a << " b=" << e.b;
  }
}

TEST(WeightMass, OutsideItsArgumentsNaNWithTheDomainStatus) {
  for (double bad : {-1.0, -2.0, kNaN, kInf, -kInf, 0x1p52, 1e300}) {
    for (const auto& [a, b] : {std::pair{bad, 0.5}, std::pair{0.5, bad}}) {
      double mass = 0.0, log_mass = 0.0;
      EXPECT_EQ(jac_weight_mass(a, b, &mass, &log_mass), JAC_EDOM) << "a=" << a << " b=" << b;
      EXPECT_TRUE(std::isnan(mass) && std::isnan(log_mass)) << "a=" << a << " b=" << b;
    }
  }
}

}  // namespace

namespace {

// The probabilities of each family: at moderate parameters from four nodes
// on the rule's own nodes and its weights over the mass; beyond, and where the weights pass
// the range (Beta(10000, 90000) on [-1, 1]), the Christoffel rule's; sums
// to 1; the empty rule; NaN probabilities only past Q = 1000.
TEST(ProbabilityRules, SumToOneForEveryParameter) {
  const struct {
    int Q;
    double a, b;
  } cases[] = {{1, 0.0, 0.0},      {5, 0.5, -0.5},     {200, 2.5, 10.0},      {10, 599.0, 599.0},
               {30, 700.0, 500.0}, {40, 299.0, 199.0}, {24, 89999.0, 9999.0}, {5, 1e4, 0.3},
               {100, 0.0, 300.0},  {300, 40.0, 3.0}};
  for (const FamilyRoutines& f : kFamilies) {
    for (const auto& c : cases) {
      if (c.Q < f.min_nodes) continue;
      const std::size_t m = static_cast<std::size_t>(c.Q);
      std::vector<double> z(m), w(m), zp(m), p(m);
      double mass = 0.0, log_mass = 0.0, log_p = 0.0;
      ASSERT_EQ(f.prob_rule(zp.data(), p.data(), c.Q, c.a, c.b, &log_p), JAC_SUCCESS)
          << f.name << " Q=" << c.Q << " a=" << c.a << " b=" << c.b;
      jac_weight_mass(c.a, c.b, &mass, &log_mass);
      EXPECT_EQ(log_p, log_mass);
      double sum = 0.0;
      for (std::size_t k = 0; k < m; ++k) {
        EXPECT_TRUE(p[k] >= 0.0 && p[k] <= 1.0) << f.name << " Q=" << c.Q << " k=" << k;
        if (k > 0) {
          EXPECT_GT(zp[k], zp[k - 1]) << f.name << " Q=" << c.Q << " k=" << k;
        }
        sum += p[k];
      }
      EXPECT_LE(std::fabs(sum - 1.0), c.Q * kTol0)
          << f.name << " Q=" << c.Q << " a=" << c.a << " b=" << c.b;
      if (c.Q <= 3 || std::fmax(c.a, c.b) > 30.0) continue;
      ASSERT_EQ(f.rule(z.data(), w.data(), c.Q, c.a, c.b), JAC_SUCCESS);
      EXPECT_EQ(zp, z) << f.name << " Q=" << c.Q;
      for (std::size_t k = 0; k < m; ++k)
        EXPECT_EQ(p[k], std::fmin(w[k] / mass, 1.0)) << f.name << " Q=" << c.Q << " k=" << k;
    }
    double log_p = 0.0;
    EXPECT_EQ(f.prob_rule(nullptr, nullptr, 0, 0.5, 0.5, &log_p), JAC_SUCCESS) << f.name;
    EXPECT_EQ(f.prob_rule(nullptr, nullptr, 0, 0x1p52, 0.5, &log_p), JAC_EDOM) << f.name;
  }
  // Past Q = 1000 the rule at any size alone: where its weights pass the
  // range (the rule's own status) the probabilities are still complete,
  // from the weights over the mass's power of two.
  std::vector<double> z(1001), p(1001), w(1001);
  double log_p = 0.0;
  EXPECT_EQ(jac_rule_gj(z.data(), w.data(), 1001, 2e4, 0.3), JAC_ERANGE);
  ASSERT_EQ(jac_prob_rule_gj(z.data(), p.data(), 1001, 2e4, 0.3, &log_p), JAC_SUCCESS);
  EXPECT_TRUE(std::isfinite(log_p));
  double sum = 0.0;
  for (double v : p) {
    EXPECT_TRUE(v >= 0.0 && v <= 1.0);
    sum += v;
  }
  EXPECT_LE(std::fabs(sum - 1.0), 1001 * kTol0);
}

}  // namespace
