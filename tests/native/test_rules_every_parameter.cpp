// The probability rules at the large and skewed parameters users bring
// (Beta posteriors with thousands of observations, huge symmetric
// parameters, a million nodes): each rule complete (status 0, finite
// ascending nodes, finite probabilities summing to 1 within Q eps) and its
// sampled nodes and probabilities against the 40-digit references of
// reference/large_parameter_reference.py and wide_rule_reference.py: the
// nodes within 2 ulp or 2^-51, the probabilities within 1e-14 or twice the
// floor (at the rounded node, or at the rounded angle: angle_floor). The
// rule of 10^6 nodes runs with the long sizes only.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fast_rules/assemble.h"
#include "fast_rules/constants.h"
#include "family_routines.h"
#include "gamma_shift_values.inc"
#include "large_parameter_values.inc"
#include "family_routines.h"
#include "plain_weight_values.inc"
#include "test_support.h"
#include "velquad.h"
#include "wide_rule_values.inc"

namespace {

struct Value {
  int Q;
  double a, b;
  int k;
  double node, probability, floor;
};
struct LargeRow {
  const char* family;
  Value v;
};
const LargeRow kLarge[] = {VELQUAD_LARGE_PARAMETER_CASES};
const Value kWide[] = {VELQUAD_WIDE_RULE_CASES};

struct Case {
  int Q;
  double a, b;
};
// Beta(s1, s2) is a = s2 - 1, b = s1 - 1.
const Case kCases[] = {
    {24, 89999, 9999},   // Beta(10000, 90000)
    {20, 7000, 3000},    // Beta(3001, 7001)
    {5, 4999, 4999},     // Beta(5000, 5000)
    {1000, 3000, 7000},  // Beta(7001, 3001): its first nodes far from the others
    {5, 1, 658},
    {100, 1, 658},
    {100, 1000, 500},
    {1000, 1e6, 1e6},
    {2000, 1000, 10},
    {100000, 1000, 10},
    {2000, 1e4, 1e4},
    // Beyond 1000 nodes where the constant kappa = sqrt(C_w) / C_n of the
    // weights (g = C_n / |dP/dt|) passes the double range (ln kappa = 1347
    // at n = 1000, a = b = 1e4), or the slopes' reciprocals g fall below it
    // at weights that are normal doubles ((1000, 500), (1000, 1000)), or
    // the mass passes it ((3000, 7000), (1e4, 0.5)).
    {1001, 1e4, 1e4},
    {10000, 1e4, 1e4},
    {100000, 1e4, 1e4},
    {10000, 1000, 500},
    {100000, 1000, 500},
    {10000, 1000, 1000},
    {100000, 1000, 1000},
    {10000, 3000, 7000},
    {10000, 5000, 5000},
    {10000, 1e4, 0.5},
    // Slopes whose amplitude s^A c^B multiplies the roundings of s and c
    // by A and B, the middle zero's among them.
    {10000, 100, 100},
    {10001, 100, 100},
    {2001, 1000, 10},
    // A march that isolates zeros again near the end of the oscillating
    // region, and steps on from them.
    {200, 1e5, 1},
#ifdef VELQUAD_LONG_SIZES
    {1000000, 2, 39},  // Beta(40, 3)
    {1000000, 1e4, 1e4},
    {1000000, 1000, 500},
    {1000000, 1000, 1000},
#endif
};

// The cases that miss today, each with its reason; each fails the test
// once it passes.
const std::set<std::string> kKnownMisses = {};

std::string label(const char* what, const Case& c) {
  char s[96];
  std::snprintf(s, sizeof s, "%s Q=%d a=%g b=%g", what, c.Q, c.a, c.b);
  return s;
}

std::vector<Value> references(const Case& c) {
  std::vector<Value> out;
  for (const LargeRow& r : kLarge)
    if (std::strcmp(r.family, "gj") == 0 && r.v.Q == c.Q && r.v.a == c.a && r.v.b == c.b)
      out.push_back(r.v);
  for (const Value& v : kWide)
    if (v.Q == c.Q && v.a == c.a && v.b == c.b) out.push_back(v);
  return out;
}

TEST(RulesAtEveryParameter, LargeAndSkewedRulesCompleteAndAccurate) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(label("case", c));
    const std::vector<Value> refs = references(c);
    ASSERT_FALSE(refs.empty());
    std::vector<double> z(c.Q), p(c.Q);
    double log_mass = NAN;
    const int status = jac_prob_rule_gj(z.data(), p.data(), c.Q, c.a, c.b, &log_mass);
    const std::string status_label = label("status", c);
    if (kKnownMisses.count(status_label)) {
      EXPECT_NE(status, JAC_SUCCESS) << status_label << " passes now: take it off the misses";
      continue;
    }
    ASSERT_EQ(status, JAC_SUCCESS);
    EXPECT_TRUE(std::isfinite(log_mass));
    // Neumaier's sum: its rounding stays far below Q eps.
    double sum = 0, carry = 0;
    for (int k = 0; k < c.Q; ++k) {
      ASSERT_TRUE(std::isfinite(z[k]) && std::isfinite(p[k]) && p[k] >= 0) << "k=" << k;
      if (k > 0) {
        ASSERT_LE(z[k - 1], z[k]) << "k=" << k;
      }
      const double t = sum + p[k];
      carry += std::fabs(sum) >= std::fabs(p[k]) ? (sum - t) + p[k] : (p[k] - t) + sum;
      sum = t;
    }
    const double eps_q = c.Q * kEps;
    double worst = 0;
    for (const Value& v : refs) {
      const double ulp = std::nextafter(std::fabs(v.node), 2.0) - std::fabs(v.node);
      EXPECT_LE(std::fabs(z[v.k] - v.node), std::fmax(2.0 * ulp, kTol0)) << "k=" << v.k;
      const double floor = 2.0 * std::fmax(v.floor, angle_floor(v.node, c.a, c.b));
      const double e =
          std::fabs(p[v.k] - v.probability) / (std::fmax(1e-14, floor) * v.probability);
      if (v.probability >= DBL_MIN) worst = std::fmax(worst, e);
    }
    const std::string accuracy_label = label("accuracy", c);
    if (kKnownMisses.count(accuracy_label)) {
      EXPECT_GT(worst, 1.0) << accuracy_label << " passes now: take it off the misses";
      continue;
    }
    EXPECT_LE(std::fabs((sum + carry) - 1.0), eps_q);
    EXPECT_LE(worst, 1.0) << "worst probability error over its tolerance";
  }
}

// Where the slopes at the zeros pass the double range their reciprocals
// underflowed, and weights of 1e-226 came out as 0 with success at
// (1000, 500), Q = 10^4. A rule returned as a success has no weight of 0
// beside one that is a normal double (neighbouring weights differ by far
// less than 2^1000), and its weights sum to the mass.
TEST(RulesAtEveryParameter, NoWeightLostBelowTheRangeOfTheSlopes) {
  const Case cases[] = {{10000, 1000, 500}, {10000, 1000, 1000}, {100000, 1000, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(label("case", c));
    std::vector<double> z(c.Q), w(c.Q);
    ASSERT_EQ(jac_rule_gj(z.data(), w.data(), c.Q, c.a, c.b), JAC_SUCCESS);
    double sum = 0;
    for (int k = 0; k < c.Q; ++k) {
      sum += w[k];
      if (w[k] != 0) continue;
      if (k > 0) {
        EXPECT_LT(w[k - 1], DBL_MIN) << "k=" << k;
      }
      if (k + 1 < c.Q) {
        EXPECT_LT(w[k + 1], DBL_MIN) << "k=" << k;
      }
    }
    double mass = NAN, log_mass = NAN;
    jac_weight_mass(c.a, c.b, &mass, &log_mass);
    EXPECT_NEAR(sum / mass, 1.0, c.Q * kEps);
  }
}

// The rule takes the plain constants only where they cannot lose a
// weight (kappa below 2^516, over n + a + b + 2 for the fixed ends'
// divisors), else the scaled ones at once. On either side of that bound:
// the decision, and where it is plain, no slope's reciprocal below
// 2^-1028 at a weight in the normal range (what would have sent the rule
// through the whole table a second time; at (1000, 500), Q = 10^4, it
// does).
template <class F>
void expect_plain_keeps_weights(int Q, double alpha, double beta, bool loses) {
  const std::size_t n = static_cast<std::size_t>(Q) - F::degree_shift;
  const double a = F::p_alpha(alpha), b = F::p_beta(beta);
  ASSERT_EQ(velquad::rules::loses_plain<F>(n, a, b), loses);
  if (loses) return;
  std::vector<double> t(n), g(n);
  velquad::rules::GaussLayout layout;
  ASSERT_EQ(velquad::rules::gauss_angles(n, a, b, t.data(), g.data(), &layout), JAC_SUCCESS);
  std::size_t lost = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double divisor = velquad::rules::zero_factors<F>(i, layout, t[i]).divisor;
    const double at_least = std::fmax(g[i], DBL_TRUE_MIN);
    if (g[i] < 0x1p-1028 &&
        velquad::rules::gauss_weight(layout.constants.kappa, at_least, divisor) >= DBL_MIN)
      ++lost;
  }
  EXPECT_EQ(lost, 0u);
}

TEST(RulesAtEveryParameter, PlainConstantsOnlyWhereTheyKeepEveryWeight) {
  // (1000, 10): kappa 2^511 at n = 10^5, 2^497 and 2^503 for the Lobatto
  // rules' P^(1001, 11) at n = 20000 and 30000, about their bound 2^501.
  SCOPED_TRACE("gj (1000, 10) Q = 10^5");
  expect_plain_keeps_weights<velquad::Gj>(100000, 1000, 10, false);
  SCOPED_TRACE("glj (1000, 10) Q = 20002");
  expect_plain_keeps_weights<velquad::Glj>(20002, 1000, 10, false);
  SCOPED_TRACE("glj (1000, 10) Q = 30002");
  expect_plain_keeps_weights<velquad::Glj>(30002, 1000, 10, true);
  SCOPED_TRACE("grjp (500, 300) Q = 10^4");
  expect_plain_keeps_weights<velquad::Grjp>(10000, 500, 300, false);
  SCOPED_TRACE("gj (1000, 500) Q = 2000");
  expect_plain_keeps_weights<velquad::Gj>(2000, 1000, 500, true);
}

// Every family past 1000 nodes where the weight constant or the slopes'
// reciprocals pass the double range though the weights do not (the
// constants then carry powers of two), and where the mass passes it (the
// probability rule alone then answers, from the weights over the mass's
// power of two): each rule complete, finite ascending nodes, finite
// weights >= 0 (subnormal or 0 allowed), summing to the mass, and its
// probabilities to 1, within Q eps; with barycentric weights as well, all
// finite; a slice of the probability rule as the whole. Odd and even degrees: the symmetric rules
// march from the middle zero or from an isolated one.
TEST(RulesAtEveryParameter, EveryFamilyPastTheRangeOfItsConstants) {
  const Case cases[] = {
      {1001, 1e4, 1e4},   {2002, 1e4, 1e4},    {3000, 1000, 500},  {2001, 1000, 1000},
      {4000, 5000, 5000}, {4000, 3000, 7000},  {4000, 1e4, 0.5},
#ifdef VELQUAD_LONG_SIZES
      {100000, 1e4, 1e4}, {100000, 1000, 500}, {100000, 0.5, 1e4},
#endif
  };
  for (const FamilyRoutines& f : kFamilies) {
    for (const Case& c : cases) {
      SCOPED_TRACE(label(f.name, c));
      std::vector<double> z(c.Q), w(c.Q), p(c.Q), zp(c.Q), lambda(c.Q);
      double mass = NAN, log_mass = NAN, log_p = NAN;
      const bool heavy = jac_weight_mass(c.a, c.b, &mass, &log_mass) == JAC_ERANGE;
      const int status = f.rule(z.data(), w.data(), c.Q, c.a, c.b);
      if (heavy) {
        // The nodes and the weights in range stand beside those past it.
        EXPECT_EQ(status, JAC_ERANGE) << "the largest weight passes the range";
        for (int k = 0; k < c.Q; ++k) ASSERT_TRUE(w[k] >= 0) << "k=" << k;
      } else {
        ASSERT_EQ(status, JAC_SUCCESS);
        double sum = 0;
        for (int k = 0; k < c.Q; ++k) {
          ASSERT_TRUE(std::isfinite(z[k]) && std::isfinite(w[k]) && w[k] >= 0) << "k=" << k;
          if (k > 0) {
            ASSERT_LT(z[k - 1], z[k]) << "k=" << k;
          }
          sum += w[k];
        }
        EXPECT_NEAR(sum / mass, 1.0, c.Q * kEps);
        std::vector<double> zb(c.Q), wb(c.Q);
        ASSERT_EQ(f.rule_barycentric(zb.data(), wb.data(), lambda.data(), c.Q, c.a, c.b),
                  JAC_SUCCESS);
        EXPECT_EQ(zb, z);
        EXPECT_EQ(wb, w);
        for (int k = 0; k < c.Q; ++k) ASSERT_TRUE(std::isfinite(lambda[k])) << "k=" << k;
      }
      ASSERT_EQ(f.prob_rule(zp.data(), p.data(), c.Q, c.a, c.b, &log_p), JAC_SUCCESS);
      EXPECT_EQ(log_p, log_mass);
      double sum = 0;
      for (int k = 0; k < c.Q; ++k) {
        ASSERT_TRUE(std::isfinite(zp[k]) && p[k] >= 0 && p[k] <= 1) << "k=" << k;
        if (k > 0) {
          ASSERT_LT(zp[k - 1], zp[k]) << "k=" << k;
        }
        sum += p[k];
      }
      EXPECT_NEAR(sum, 1.0, c.Q * kEps);
      EXPECT_EQ(zp, z);
      // A slice holds the bits of the whole probability rule.
      const int first = c.Q / 2, count = 5;
      std::vector<double> zs(count), ps(count);
      double log_s = NAN;
      ASSERT_EQ(f.prob_part(zs.data(), ps.data(), c.Q, c.a, c.b, first, count, &log_s),
                JAC_SUCCESS);
      for (int k = 0; k < count; ++k) {
        EXPECT_EQ(zs[k], zp[first + k]) << "k=" << first + k;
        EXPECT_EQ(ps[k], p[first + k]) << "k=" << first + k;
      }
    }
  }
}

// The weight of a fixed end where the gamma quotients of its closed form
// leave the range (the end of parameter 40 at n = 10^4 and 10^5): from
// n to n + 1 it moves by (n+1)(n+a'+1) / ((n+b+2)(n+a'+b+2)) exactly,
// which log-gamma, eps ln Gamma(n) off in each, missed by 1e-10.
TEST(RulesAtEveryParameter, FixedEndWeightsPastTheRangeOfTheirQuotients) {
  const double alpha = 3.0, beta = 40.0;
  for (std::size_t n : {std::size_t{10000}, std::size_t{99998}}) {
    for (double shift : {1.0, 0.0}) {  // Lobatto's p' and Radau's
      const double a = alpha + shift;
      const double w0 = velquad::rules::end_weight(n, alpha, beta, a);
      const double w1 = velquad::rules::end_weight(n + 1, alpha, beta, a);
      const double dn = static_cast<double>(n);
      const double ratio =
          ((dn + 1.0) * ((dn + a) + 1.0)) / (((dn + beta) + 2.0) * (((dn + a) + beta) + 2.0));
      ASSERT_GT(w0, DBL_MIN);
      EXPECT_NEAR(w1 / w0 / ratio, 1.0, 1e-14) << "n=" << n << " shift=" << shift;
    }
  }
}

// The constants C_n and kappa of the Gauss rules (weights (kappa g)^2)
// where their gamma quotients leave the double range but they do not
// (reference/gamma_shift_reference.py): within 2 ulps, where the quotients
// by squared powers put kappa of (1000, 10) at 10^4 nodes 9.2e-14 off and
// of (1000, 500) at 10 nodes 2.1e-14; and where they stay inside it.
TEST(RulesAtEveryParameter, ConstantsOfTheRulesToTheirLastBits) {
  struct ConstantCase {
    std::size_t n;
    double a, b, amplitude, kappa;
  };
  const ConstantCase cases[] = {VELQUAD_GAUSS_CONSTANT_CASES};
  for (const ConstantCase& c : cases) {
    const velquad::rules::GaussConstants k = velquad::rules::gauss_constants(c.n, c.a, c.b);
    ASSERT_TRUE(k.finite) << "n=" << c.n << " a=" << c.a << " b=" << c.b;
    EXPECT_LE(std::fabs(k.amplitude / c.amplitude - 1.0), 2.0 * kEps)
        << "n=" << c.n << " a=" << c.a << " b=" << c.b;
    EXPECT_LE(std::fabs(k.kappa / c.kappa - 1.0), 2.0 * kEps)
        << "n=" << c.n << " a=" << c.a << " b=" << c.b;
  }
}

// The weights of the rules at any size where their slopes and constants
// once carried errors far above the target (reference/
// plain_weight_reference.py): the fixed ends of glj (1999, 999), Q = 10
// from log-gamma (5.2e-12), the march's seed at (299, 199), Q = 40
// (1.2e-13), the constants' gamma quotients at (1000, 10), Q = 10^4
// (2.2e-13). Every family's nodes within 2 ulps (or 2^-51) and weights
// within 1e-14 or twice the floor of the 40-digit probability times the
// mass (where they are normal doubles); up to 1000 nodes the probability
// rule's the same of the probabilities.
TEST(RulesAtEveryParameter, WeightsAtLargeParametersWithinTheTarget) {
  const LargeRow rows[] = {VELQUAD_PLAIN_WEIGHT_CASES};
  const LargeRow* first = rows;
  const LargeRow* const end = rows + sizeof rows / sizeof rows[0];
  while (first != end) {
    const LargeRow* last = first;
    while (last != end && std::strcmp(last->family, first->family) == 0 &&
           last->v.Q == first->v.Q && last->v.a == first->v.a && last->v.b == first->v.b)
      ++last;
    const FamilyRoutines& f = family(first->family);
    const Value& c = first->v;
    SCOPED_TRACE(::testing::Message() << f.name << " Q=" << c.Q << " a=" << c.a << " b=" << c.b);
    std::vector<double> z(c.Q), w(c.Q), zp(c.Q), p(c.Q);
    double mass = NAN, log_mass = NAN;
    ASSERT_EQ(jac_weight_mass(c.a, c.b, &mass, &log_mass), JAC_SUCCESS);
    ASSERT_EQ(f.rule(z.data(), w.data(), c.Q, c.a, c.b), JAC_SUCCESS);
    const bool probabilities = c.Q <= 1000;
    if (probabilities) {
      ASSERT_EQ(f.prob_rule(zp.data(), p.data(), c.Q, c.a, c.b, &log_mass), JAC_SUCCESS);
    }
    for (const LargeRow* r = first; r != last; ++r) {
      const Value& v = r->v;
      const double ulp = std::nextafter(std::fabs(v.node), 2.0) - std::fabs(v.node);
      EXPECT_LE(std::fabs(z[v.k] - v.node), std::fmax(2.0 * ulp, kTol0)) << "k=" << v.k;
      const double tolerance = std::fmax(1e-14, 2.0 * v.floor);
      // Below the normal range the subnormals hold fewer bits.
      const double weight = v.probability * mass;
      if (weight >= DBL_MIN) {
        EXPECT_LE(std::fabs(w[v.k] - weight), tolerance * weight) << "weight k=" << v.k;
      }
      if (probabilities && v.probability >= DBL_MIN) {
        EXPECT_LE(std::fabs(p[v.k] - v.probability), tolerance * v.probability)
            << "probability k=" << v.k;
      }
    }
    first = last;
  }
}

// A weight of the twofold recurrence below the normal range is rounded once
// from both its parts: a low part that the sum of the two would drop
// decides a tie in units of the least subnormal (2.5 units and a little
// more are 3, not the even 2).
TEST(RulesAtEveryParameter, WeighedWeightsBelowTheRangeRoundedOnce) {
  const double tiny = 0x1p-60, unit = 0x1p-1074;
  const struct {
    double hi, lo;
    std::int64_t e;
    double expected;
  } cases[] = {
      {0.625, 0.0, -1072, 2 * unit},    {0.625, tiny, -1072, 3 * unit},
      {0.625, -tiny, -1072, 2 * unit},  {0.875, 0.0, -1072, 4 * unit},
      {0.875, -tiny, -1072, 3 * unit},  {0.75, 0.0, -1073, 2 * unit},
      {1.25, tiny, -1073, 3 * unit},    {0.5, 0.0, -1021, DBL_MIN},
      {0.75, tiny, -1000, 0x1.8p-1001}, {0.5, 0.0, -1200, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(velquad::rules::rounded(velquad::Twofold{c.hi, c.lo}, c.e), c.expected)
        << c.hi << " + " << c.lo << " times 2^" << c.e;
}

#ifdef VELQUAD_LONG_SIZES
// The isolation forced at 10^6 nodes, where the slope at its isolated zero
// changes by rho^2 step^2 / 2 over the last Newton step: taken at the
// iterate before it, that moved every weight by 9e-9. The probabilities
// sum to 1 within Q eps.
TEST(RulesAtEveryParameter, IsolationAtOneMillionNodesSumsToTheMass) {
  const std::size_t Q = 1000000;
  const double a = 40, b = 3;
  std::vector<double> z(Q), w(Q);
  ASSERT_EQ(velquad::fast_rule<velquad::Gj>(Q, a, b, z.data(), w.data(), nullptr,
                                            velquad::rules::Method::isolation),
            JAC_SUCCESS);
  double mass = 0, log_mass = 0;
  ASSERT_EQ(jac_weight_mass(a, b, &mass, &log_mass), JAC_SUCCESS);
  double sum = 0, carry = 0;
  for (double v : w) {
    const double p = v / mass, t = sum + p;
    carry += std::fabs(sum) >= std::fabs(p) ? (sum - t) + p : (p - t) + sum;
    sum = t;
  }
  EXPECT_LE(std::fabs((sum + carry) - 1.0), Q * kEps);
}
#endif

}  // namespace
