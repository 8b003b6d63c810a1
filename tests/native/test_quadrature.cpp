// Zeros, node layouts, weights and the special functions behind them.
#include <cmath>
#include <climits>
#include <vector>

#include "heap_probe.h"
#include "reference_values.inc"
#include "rule_cases.h"
#include "test_support.h"
#include "velquad_gsl.h"

namespace {

// Checks nodes and weights bit for bit against stored cases, then against theory: closed forms for
// small rules, exact integration of powers of x, and weight sums at large sizes. Nodes come first
// because the weight routines take them as input; make_rule supplies both, and its status must be
// 0 before z and w are used. weight_integral and moment provide the exact integrals without
// calling the library under test. The last test covers the factorial, gamma and integer power
// functions.
const RuleCase kRuleCases[] = {VELQUAD_RULE_CASES};

TEST(Rules, NodesAndWeightsMatchTheReferenceToTheBit) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.family << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta);
    const FamilyRoutines& f = family(c.family);
    std::vector<double> z(c.Q, kNaN), w(c.Q, kNaN), work(2 * c.Q);
    ASSERT_EQ(f.zeros(z.data(), c.Q, c.alpha, c.beta), 0);
    // The weights are computed from the stored nodes, not from z, so a wrong zero fails the node
    // check alone.
    ASSERT_EQ(f.weights(c.nodes.data(), w.data(), c.Q, c.alpha, c.beta, work.data()), 0);
    for (int i = 0; i < c.Q; ++i) {
      EXPECT_TRUE(SameBits(z[i], c.nodes[i])) << "node " << i;
      EXPECT_TRUE(SameBits(w[i], c.weights[i])) << "weight " << i;
    }
  }
}

TEST(Rules, TheTablesNameOnlyKnownFamilies) {
  // Comparing addresses requires the lookup to return the table's own entry, not merely one that
  // looks alike.
  for (const FamilyRoutines& f : kFamilies) EXPECT_EQ(&family(f.name), &f) << f.name;
  EXPECT_THROW(family("gjl"), std::invalid_argument);
  EXPECT_THROW(family(""), std::invalid_argument);
}

TEST(Rules, ZerosOfSmallDegree) {
  double z[3] = {kNaN, kNaN, kNaN};
  // The zero of degree 1 is (beta - alpha) / (alpha + beta + 2): 0 for (0, 0) and -1/3 for (1, 0).
  ASSERT_EQ(jac_jacobi_zeros(z, 1, 0, 0), 0);
  EXPECT_EQ(z[0], 0.0);
  ASSERT_EQ(jac_jacobi_zeros(z, 1, 1, 0), 0);
  EXPECT_NEAR(z[0], -1.0 / 3, kEps);
  ASSERT_EQ(jac_zeros_gj(z, 2, 0, 0), 0);
  EXPECT_NEAR(z[0], -1 / std::sqrt(3.0), kEps);
  EXPECT_NEAR(z[1], 1 / std::sqrt(3.0), kEps);
  ASSERT_EQ(jac_zeros_gj(z, 3, 0, 0), 0);
  EXPECT_NEAR(z[0], -std::sqrt(0.6), kEps);
  // The middle zero is 0, where a relative comparison would mean nothing, so it is bounded
  // absolutely.
  EXPECT_LT(std::fabs(z[1]), kTol0);
  EXPECT_NEAR(z[2], std::sqrt(0.6), kEps);
}

TEST(Rules, FixedEndsAndDegenerateCounts) {
  const double sentinel = 42.0;
  double z[3];
  auto reset = [&] { z[0] = z[1] = z[2] = sentinel; };
  reset();
  EXPECT_EQ(jac_zeros_glj(z, 2, 0.3, 0.7), 0);
  EXPECT_EQ(z[0], -1.0);
  EXPECT_EQ(z[1], 1.0);
  EXPECT_EQ(z[2], sentinel);
  reset();
  EXPECT_EQ(jac_zeros_glj(z, 1, 0, 0), 0);  // both ends are one element: +1 is written last
  EXPECT_EQ(z[0], 1.0);
  EXPECT_EQ(z[1], sentinel);
  reset();
  EXPECT_EQ(jac_zeros_grjm(z, 1, 0, 0), 0);
  EXPECT_EQ(z[0], -1.0);
  reset();
  EXPECT_EQ(jac_zeros_grjp(z, 1, 0, 0), 0);
  EXPECT_EQ(z[0], 1.0);
  // INT_MIN is included because subtracting the fixed ends from it would overflow an int; the
  // count has to be tested before such arithmetic. Passing z + 1 leaves a sentinel on both sides.
  for (int Q : {0, -1, INT_MIN}) {
    reset();
    EXPECT_EQ(jac_jacobi_zeros(z + 1, Q, 0, 0), 0);
    for (const FamilyRoutines& f : kFamilies) {
      EXPECT_EQ(f.zeros(z + 1, Q, 0, 0), 0);
      EXPECT_EQ(f.weights(z, z + 1, Q, 0, 0, nullptr), 0);
    }
    EXPECT_EQ(z[0], sentinel);
    EXPECT_EQ(z[1], sentinel);
    EXPECT_EQ(z[2], sentinel);
  }
}

TEST(Rules, OrderOfTheZerosIsNotEnforced) {
  double z[2];
  // The larger zero is stored first here, so a caller that needs ascending nodes has to sort them,
  // and the weights with them.
  ASSERT_EQ(jac_jacobi_zeros(z, 2, 5, -0.9), 0);
  const double printed = 1e-5;  // the references' five digits
  EXPECT_NEAR(z[0], -0.47126, printed);
  EXPECT_NEAR(z[1], -0.98553, printed);
}

TEST(Rules, ParametersWithoutZerosEndInTheStepLimit) {
  // P_2^(-3,-3) = (x^2 + 1) / 4 ... up to a factor: no real zeros, so Newton
  // wanders until the limit.
  double z[2] = {kNaN, kNaN};
  EXPECT_EQ(jac_jacobi_zeros(z, 2, -3.0, -3.0), JAC_EMAXITER);
  EXPECT_TRUE(std::isnan(z[0]) && std::isnan(z[1]));  // nothing written
}

TEST(Rules, LegendreWeightsOfSmallRules) {
  // The weights of each rule add up to 2, the integral of 1 over [-1, 1]. The rule grjm with two
  // nodes has them at -1 and 1/3: 0.5 * 1 + 1.5 / 9 = 2/3, the integral of x^2.
  struct {
    const char* family;
    int Q;
    std::vector<double> weights;
  } cases[] = {
      {"gj", 1, {2.0}},        {"gj", 2, {1.0, 1.0}},
      {"glj", 2, {1.0, 1.0}},  {"glj", 3, {1.0 / 3, 4.0 / 3, 1.0 / 3}},
      {"grjm", 2, {0.5, 1.5}}, {"grjp", 2, {1.5, 0.5}},
  };
  for (const auto& c : cases) {
    Rule r = make_rule(family(c.family), c.Q, 0, 0);
    ASSERT_EQ(r.status, 0);
    for (int i = 0; i < c.Q; ++i) EXPECT_NEAR(r.w[i], c.weights[i], kTol0) << c.family << c.Q;
  }
}

// The integral of (1-x)^a (1+x)^b over [-1, 1], for a and b above -1. For a = 0.5 and b = 1.5 it
// is 8 * gamma(1.5) * gamma(2.5) / gamma(4) = pi / 2.
double weight_integral(double a, double b) {
  return std::pow(2.0, a + b + 1) * std::tgamma(a + 1) * std::tgamma(b + 1) /
         std::tgamma(a + b + 2);
}

// Moments m_k of the weight (1-x)^a (1+x)^b. Integrating the derivative of
// (1-x)^(a+1) (1+x)^(b+1) x^k over [-1, 1] gives zero, hence
//   (a + b + k + 2) m_{k+1} = (b - a) m_k + k m_{k-1}.
double moment(int k, double a, double b) {
  // The 0 in previous is never felt, since the first step multiplies it by j = 0. For a = b = 0
  // the values run 2, 0, 2/3.
  double previous = 0.0, current = weight_integral(a, b);
  for (int j = 0; j < k; ++j) {
    const double next = ((b - a) * current + j * previous) / (a + b + j + 2);
    previous = current;
    current = next;
  }
  return current;
}

TEST(Rules, EveryFamilyIsExactUpToItsDegree) {
  const double params[][2] = {{0, 0}, {-0.5, -0.5}, {0.5, 1.5}, {2, -0.7}, {-0.9, 3}, {4, 4}};
  for (const FamilyRoutines& f : kFamilies) {
    for (const auto& p : params) {
      for (int Q : {1, 2, 3, 6, 10}) {
        if (Q < f.min_nodes) continue;
        Rule r = make_rule(f, Q, p[0], p[1]);
        ASSERT_EQ(r.status, 0);
        // A Gauss rule of Q nodes is exact up to degree 2Q - 1, and each fixed end costs one
        // degree; the offset of the family carries this.
        for (int k = 0; k <= 2 * Q - f.exact_degree_offset; ++k) {
          std::vector<double> fx(Q);
          for (int i = 0; i < Q; ++i) fx[i] = std::pow(r.z[i], k);
          const double exact = moment(k, p[0], p[1]);
          // The error is measured against the integral of the weight because a moment can itself
          // be 0, as the odd ones are when a equals b.
          EXPECT_NEAR(jac_integrate(Q, fx.data(), r.w.data()), exact,
                      kTol4 * weight_integral(p[0], p[1]))
              << f.name << " Q=" << Q << " k=" << k << " a=" << p[0] << " b=" << p[1];
        }
      }
    }
  }
}

TEST(Rules, OneNodeRadauWeightIsTheWholeIntegral) {
  double z, w;
  // A rule with one node that is exact for constants must give it the whole integral, here
  // weight_integral(0.5, 1.5) = pi / 2.
  ASSERT_EQ(jac_zeros_grjm(&z, 1, 0.5, 1.5), 0);
  ASSERT_EQ(jac_weights_grjm(&z, &w, 1, 0.5, 1.5, nullptr), 0);
  EXPECT_NEAR(w, M_PI / 2, kTol0);
  ASSERT_EQ(jac_zeros_grjp(&z, 1, 0.5, 1.5), 0);
  ASSERT_EQ(jac_weights_grjp(&z, &w, 1, 0.5, 1.5, nullptr), 0);
  EXPECT_NEAR(w, M_PI / 2, kTol0);
  ASSERT_EQ(jac_zeros_glj(&z, 1, 0, 0), 0);
  // The status is still 0 in this case, so only the NaN tells the caller that there is no rule.
  EXPECT_EQ(jac_weights_glj(&z, &w, 1, 0, 0, nullptr), 0);
  EXPECT_TRUE(std::isnan(w));  // one Lobatto node has no rule
}

TEST(Rules, WeightsReportAFailedScratchRequest) {
  for (const FamilyRoutines& f : kFamilies) {
    Rule r = make_rule(f, 5, 0.5, 0.5);
    std::vector<double> w(5, 42.0);
    // The probe starts after make_rule and the vector, which need their own memory, and ends with
    // each pass of the loop.
    HeapProbe probe(/*fail=*/true);
    EXPECT_EQ(f.weights(r.z.data(), w.data(), 5, 0.5, 0.5, nullptr), JAC_ENOMEM) << f.name;
    EXPECT_EQ(w[0], 42.0);
    EXPECT_EQ(w[4], 42.0);
  }
}

TEST(Rules, LargeGaussLegendreRulesStayFinite) {
  // 170! is about 7.3e306 and still fits in a double, while 171! overflows, so the first two sizes
  // lie on either side of that limit.
  for (int Q : {170, 171, 2000}) {
    Rule r = make_rule(kFamilies[0], Q, 0, 0);
    ASSERT_EQ(r.status, 0);
    double sum = 0;
    for (double w : r.w) {
      ASSERT_TRUE(std::isfinite(w)) << Q;
      sum += w;
    }
    EXPECT_NEAR(sum, 2.0, kTol3) << Q;
  }
}

TEST(Rules, LargeGaussJacobiRuleSumsToTheIntegral) {
  Rule r = make_rule(kFamilies[0], 500, 2.5, -0.5);
  ASSERT_EQ(r.status, 0);
  double sum = 0;
  for (double w : r.w) sum += w;
  // The expected integral is 2.5 * pi, about 7.85; dividing by it makes the tolerance relative.
  EXPECT_NEAR(sum / weight_integral(2.5, -0.5), 1.0, kTol3);
}

TEST(SpecialFunctions, GammaFactorialAndPowers) {
  // The argument may be fractional: gsl_sf_fact(0.5) is gamma(1.5) = sqrt(pi) / 2.
  EXPECT_EQ(gsl_sf_fact(0), 1.0);
  EXPECT_EQ(gsl_sf_fact(5), 120.0);
  EXPECT_NEAR(gsl_sf_fact(0.5), std::sqrt(M_PI) / 2, kEps);
  EXPECT_EQ(gsl_sf_gamma(1), 1.0);
  EXPECT_NEAR(gsl_sf_gamma(0.5), std::sqrt(M_PI), kTol0);
  EXPECT_EQ(gsl_sf_gamma(6), 120.0);
  EXPECT_EQ(gsl_pow_int(2, 10), 1024.0);
  EXPECT_EQ(gsl_pow_int(2, -3), 0.125);
  EXPECT_EQ(gsl_pow_int(-2, 3), -8.0);
  for (double x : {0.0, -0.0, 3.0, double(INFINITY), -double(INFINITY), kNaN})
    EXPECT_EQ(gsl_pow_int(x, 0), 1.0);
  EXPECT_EQ(gsl_pow_int(0, -1), INFINITY);
  // -INT_MIN does not fit in an int, so the exponent cannot simply be negated. INT_MIN is even,
  // which makes this power 1, and 2 to that power underflows to 0.
  EXPECT_EQ(gsl_pow_int(-1, INT_MIN), 1.0);
  EXPECT_EQ(gsl_pow_int(2, INT_MIN), 0.0);
  EXPECT_EQ(gsl_pow_int(1.5, 3), 3.375);
}

}  // namespace
