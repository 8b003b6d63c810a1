// The rules at any size (jac_rule_*): exactness on polynomials across the
// methods and their meeting points, agreement with the documented routines,
// the structure the header promises, the statuses, and the barycentric
// weights of the internal interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "family_routines.h"
#include "fast_rules/assemble.h"
#include "small_rule_values.inc"
#include "test_support.h"
#include "velquad.h"
#include "velquad_gsl.h"

namespace {

struct Rule {
  std::vector<double> z, w;
  int status;
};

Rule fast(const FamilyRoutines& f, int Q, double a, double b) {
  Rule r{std::vector<double>(Q), std::vector<double>(Q), 0};
  r.status = f.rule(r.z.data(), r.w.data(), Q, a, b);
  return r;
}

double mass(double a, double b) {
  return std::pow(2.0, a + b + 1.0) * gsl_sf_gamma(a + 1.0) * gsl_sf_gamma(b + 1.0) /
         gsl_sf_gamma(a + b + 2.0);
}

const double kParameters[][2] = {{0, 0},    {-0.9, 2.5},   {0.5, -0.5}, {-0.5, -0.5}, {5, 5},
                                 {2, -0.7}, {-0.99, -0.3}, {12, 3},     {30, 30}};

// Sum w_k P_j(z_k) vanishes for 1 <= j <= degree and is the mass for j = 0.
// Degrees 1 to 2 below 100 (the recurrence), 101 to 160 (the large-degree
// path and its boundary zone).
TEST(FastRules, ExactOnPolynomialsUpToTheirDegree) {
  const int counts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 32, 64, 99, 100, 101, 102, 103, 160};
  for (const FamilyRoutines& f : kFamilies)
    for (const auto& ab : kParameters)
      for (const int Q : counts) {
        if (Q < f.min_nodes) continue;
        const double a = ab[0], b = ab[1];
        // The test's own P_j lose too much at degree 2Q and a = 30.
        if (a > 12) continue;
        SCOPED_TRACE(std::string(f.name) + " Q=" + std::to_string(Q) + " a=" + std::to_string(a) +
                     " b=" + std::to_string(b));
        const Rule r = fast(f, Q, a, b);
        ASSERT_EQ(r.status, JAC_SUCCESS);
        // Beyond |a|, |b| = 5 the constants and the test's own values of
        // P_j lose a few digits more.
        const double big = std::fmax(1.0, std::fmax(a, b) / 5.0);
        const double loss = big * big;
        double sum = 0.0;
        for (double w : r.w) sum += w;
        EXPECT_NEAR(sum / mass(a, b), 1.0, 4 * kTol1 * loss);
        const int degree = 2 * Q - f.exact_degree_offset;
        for (int j = 1; j <= degree; j += (degree > 40 ? 7 : 1)) {
          // Scaled by the sum of the terms' sizes, and by the mass where
          // every P_j(z_k) is small.
          double s = 0.0, size = 0.0;
          for (int k = 0; k < Q; ++k) {
            const double term = r.w[k] * jac_jacobi(r.z[k], j, a, b);
            s += term;
            size += std::fabs(term);
          }
          const double scale = size + mass(a, b);
          ASSERT_LE(std::fabs(s), kTol2 * loss * scale) << "degree " << j;
        }
      }
}

// At sizes where only the fast rules go: the mass, and discrete
// orthogonality of P_i and P_j (i + j up to the rule's degree) at sampled
// degrees; parameters past the expansion's range take the march throughout.
TEST(FastRules, LargeRulesIntegrateTheirPolynomials) {
  const struct {
    int Q;
    double a, b;
  } cases[] = {{1500, 0, 0}, {2001, -0.9, 2.5}, {3000, 5, 5}, {2500, 40, 3}, {1200, 60, 60}};
  for (const FamilyRoutines& f : kFamilies)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(f.name) + " Q=" + std::to_string(c.Q));
      const Rule r = fast(f, c.Q, c.a, c.b);
      ASSERT_EQ(r.status, JAC_SUCCESS);
      const double loss = c.a > 5 ? 100.0 : 1.0;
      double sum = 0.0;
      for (double w : r.w) sum += w;
      EXPECT_NEAR(sum / mass(c.a, c.b), 1.0, 8 * kTol1 * loss);
      const int top = 2 * c.Q - f.exact_degree_offset;
      for (const int i : {1, 7, c.Q / 3, c.Q - 2}) {
        const int j = std::min(top - i, c.Q - 1);
        double s = 0.0, size = 0.0;
        for (int k = 0; k < c.Q; ++k) {
          const double term =
              r.w[k] * jac_jacobi(r.z[k], i, c.a, c.b) * jac_jacobi(r.z[k], j, c.a, c.b);
          s += term;
          size += std::fabs(term);
        }
        if (i == j) continue;
        // The test's own P_j of degree ~Q carry some n eps each.
        EXPECT_LE(std::fabs(s), 2 * kTol4 * loss * size) << i << " " << j;
      }
    }
}

// Within a few ulp of the documented zeros and within their weights' own
// error, which grows like Q^2.
TEST(FastRules, AgreeWithTheDocumentedRoutines) {
  for (const FamilyRoutines& f : kFamilies)
    for (const auto& ab : kParameters) {
      if (ab[0] > 5 || ab[1] > 5) continue;
      for (int Q = f.min_nodes; Q <= 40; Q += 3) {
        SCOPED_TRACE(std::string(f.name) + " Q=" + std::to_string(Q));
        const Rule r = fast(f, Q, ab[0], ab[1]);
        std::vector<double> z(Q), w(Q);
        ASSERT_EQ(f.zeros(z.data(), Q, ab[0], ab[1]), JAC_SUCCESS);
        ASSERT_EQ(f.weights(z.data(), w.data(), Q, ab[0], ab[1], nullptr), JAC_SUCCESS);
        // The documented zeros come in the order found.
        std::vector<int> order(Q);
        for (int k = 0; k < Q; ++k) order[k] = k;
        std::sort(order.begin(), order.end(), [&z](int i, int j) { return z[i] < z[j]; });
        for (int k = 0; k < Q; ++k) {
          EXPECT_NEAR(r.z[k], z[order[k]], 2 * kTol0) << k;
          // The documented Radau weights lose accuracy where p is small.
          if (f.fixed_minus != f.fixed_plus) continue;
          EXPECT_NEAR(r.w[k] / w[order[k]], 1.0, 2 * kTol1 * Q * Q) << k;
        }
      }
    }
}

// Strictly ascending, ends exactly +-1, symmetric parameters mirrored to the
// bit with the middle node exactly 0.
TEST(FastRules, StructureOfTheNodes) {
  for (const FamilyRoutines& f : kFamilies)
    for (const double a : {0.0, -0.5, 0.7, 4.0, 25.0})
      for (const int Q : {2, 3, 10, 11, 99, 100, 101, 257, 1000, 1001}) {
        SCOPED_TRACE(std::string(f.name) + " Q=" + std::to_string(Q));
        const Rule r = fast(f, Q, a, f.fixed_minus == f.fixed_plus ? a : a + 0.25);
        ASSERT_EQ(r.status, JAC_SUCCESS);
        for (int k = 1; k < Q; ++k) ASSERT_LT(r.z[k - 1], r.z[k]) << k;
        if (f.fixed_minus) {
          EXPECT_TRUE(SameBits(r.z[0], -1.0));
        }
        if (f.fixed_plus) {
          EXPECT_TRUE(SameBits(r.z[Q - 1], 1.0));
        }
        if (f.fixed_minus != f.fixed_plus) continue;
        for (int k = 0; k < Q; ++k) {
          if (2 * k + 1 == Q) continue;
          ASSERT_TRUE(SameBits(r.z[k], -r.z[Q - 1 - k])) << k;
          ASSERT_TRUE(SameBits(r.w[k], r.w[Q - 1 - k])) << k;
        }
        if (Q % 2 == 1) {
          EXPECT_TRUE(SameBits(r.z[Q / 2], 0.0));
        }
      }
}

TEST(FastRules, StatusesAtTheEdgesOfTheDomain) {
  const struct {
    int Q;
    double a, b;
    int status;
  } cases[] = {{0, 0, 0, JAC_SUCCESS},     {0, -1, 0, JAC_EDOM},   {-3, 0, 0, JAC_EDOM},
               {1, -1, 0, JAC_EDOM},       {1, 0, -1.5, JAC_EDOM}, {1, kNaN, 0, JAC_EDOM},
               {1, 0, INFINITY, JAC_EDOM}, {1, -0.999, -0.999, 0}, {3, 1e-300, 0, 0}};
  for (const FamilyRoutines& f : kFamilies)
    for (const auto& c : cases) {
      const int Q = (c.Q == 1 && f.min_nodes == 2) ? 2 : c.Q;
      std::vector<double> z(4, 7.0), w(4, 7.0);
      EXPECT_EQ(f.rule(z.data(), w.data(), Q, c.a, c.b), c.status) << f.name << " Q=" << Q;
      if (c.status != JAC_EDOM && Q != 0) continue;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(z[k] + w[k], 14.0);
    }
  // The Lobatto rule needs both ends.
  std::vector<double> z(1, 7.0), w(1, 7.0);
  EXPECT_EQ(jac_rule_glj(z.data(), w.data(), 1, 0, 0), JAC_EDOM);
}

// lambda_k = c / q'(z_k) over all nodes, max |lambda| = 1, against the
// product form at small Q; finite and of alternating sign at large Q and
// parameters.
template <class F>
void check_barycentric(const char* name) {
  for (const auto& ab : kParameters)
    for (const std::size_t Q : {1u, 2u, 3u, 8u, 21u, 40u, 150u, 3000u}) {
      if (Q < static_cast<std::size_t>(F::min_nodes)) continue;
      SCOPED_TRACE(std::string(name) + " Q=" + std::to_string(Q) + " a=" + std::to_string(ab[0]) +
                   " b=" + std::to_string(ab[1]));
      std::vector<double> z(Q), w(Q), l(Q);
      ASSERT_EQ(velquad::fast_rule<F>(Q, ab[0], ab[1], z.data(), w.data(), l.data()), 0);
      double top = 0.0;
      for (std::size_t k = 0; k < Q; ++k) {
        ASSERT_TRUE(std::isfinite(l[k]));
        ASSERT_EQ(l[k] > 0, (Q - 1 - k) % 2 == 0) << k;
        top = std::fmax(top, std::fabs(l[k]));
      }
      EXPECT_EQ(top, 1.0);
      if (Q > 40) continue;
      // The product form, in logarithms, scaled alike.
      std::vector<double> lp(Q);
      double lmax = -INFINITY;
      for (std::size_t k = 0; k < Q; ++k) {
        double s = 0.0;
        for (std::size_t j = 0; j < Q; ++j)
          if (j != k) s -= std::log(std::fabs(z[k] - z[j]));
        lp[k] = s;
        lmax = std::fmax(lmax, s);
      }
      for (std::size_t k = 0; k < Q; ++k)
        EXPECT_NEAR(std::fabs(l[k]), std::exp(lp[k] - lmax), 2 * kTol4) << k;
    }
}

// The rule and its barycentric weights in one call: the statuses and bits
// of jac_rule_* and jac_barycentric_weights_*, the rule alone without
// lambda, nothing written on a domain error.
TEST(FastRules, RuleWithBarycentricWeightsInOneCall) {
  struct Case {
    int Q;
    double a, b;
  };
  const Case cases[] = {{1, 0, 0},    {2, 0.5, -0.5}, {17, -0.9, 2.5}, {65, 30, 30},  {400, 12, 3},
                        {3000, 0, 0}, {5, -1, 0},     {5, 0, NAN},     {0, 0.5, 0.5}, {-3, 0, 0}};
  for (const FamilyRoutines& f : kFamilies)
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << f.name << " Q=" << c.Q << " a=" << c.a << " b=" << c.b);
      const std::size_t m = static_cast<std::size_t>(std::max(c.Q, 1));
      std::vector<double> z(m, 7.0), w(m, 7.0), l(m, 7.0), z1(m, 7.0), w1(m, 7.0), l1(m, 7.0);
      std::vector<double> z2(m, 7.0), w2(m, 7.0);
      const int status = f.rule_barycentric(z.data(), w.data(), l.data(), c.Q, c.a, c.b);
      EXPECT_EQ(f.rule(z1.data(), w1.data(), c.Q, c.a, c.b), status);
      EXPECT_EQ(f.barycentric_weights(l1.data(), c.Q, c.a, c.b, nullptr), status);
      EXPECT_EQ(f.rule_barycentric(z2.data(), w2.data(), nullptr, c.Q, c.a, c.b), status);
      const bool domain =
          (c.Q == 0 || c.Q >= f.min_nodes) && c.a > -1 && c.b > -1 && std::isfinite(c.b);
      EXPECT_EQ(status, domain ? JAC_SUCCESS : JAC_EDOM);
      for (std::size_t k = 0; k < m; ++k) {
        EXPECT_TRUE(SameBits(z[k], z1[k]) && SameBits(z[k], z2[k])) << k;
        EXPECT_TRUE(SameBits(w[k], w1[k]) && SameBits(w[k], w2[k])) << k;
        EXPECT_TRUE(SameBits(l[k], l1[k])) << k;
        if (!domain) {
          EXPECT_EQ(z[k], 7.0);
          EXPECT_EQ(l[k], 7.0);
        }
      }
    }
}

TEST(FastRules, BarycentricWeights) {
  check_barycentric<velquad::Gj>("gj");
  check_barycentric<velquad::Glj>("glj");
  check_barycentric<velquad::Grjm>("grjm");
  check_barycentric<velquad::Grjp>("grjp");
}

}  // namespace

// Rules the zeros' methods once refused although every node and the
// largest weight are doubles: large or skewed parameters at few nodes (the
// Christoffel function's rule stands in), weights that fall to 0 at an end.
// Complete with success, the weights summing to the mass; with lambda,
// JAC_ERANGE where the stand-in gives no barycentric weights.
TEST(FastRules, CompleteWhereEveryNodeAndTheLargestWeightAreDoubles) {
  const struct {
    int Q;
    double a, b;
  } cases[] = {{3, -0.9, 100}, {4, -0.9, 100},  {5, 1, 658},      {100, 1000, 500},
               {40, 511, 20},  {5, 5000, 5000}, {400, -0.9, 300}, {350, -0.9, 511}};
  for (const FamilyRoutines& f : kFamilies)
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << f.name << " Q=" << c.Q << " a=" << c.a << " b=" << c.b);
      std::vector<double> z(c.Q), w(c.Q), zl(c.Q), wl(c.Q), l(c.Q);
      ASSERT_EQ(f.rule(z.data(), w.data(), c.Q, c.a, c.b), JAC_SUCCESS);
      double mass = 0, log_mass = 0, sum = 0;
      ASSERT_EQ(jac_weight_mass(c.a, c.b, &mass, &log_mass), JAC_SUCCESS);
      for (int k = 0; k < c.Q; ++k) {
        ASSERT_TRUE(std::isfinite(z[k]) && w[k] >= 0 && std::isfinite(w[k])) << k;
        ASSERT_TRUE(k == 0 || z[k] >= z[k - 1]) << k;
        sum += w[k];
      }
      EXPECT_NEAR(sum / mass, 1.0, kTol4 * c.Q);
      const int ls = f.rule_barycentric(zl.data(), wl.data(), l.data(), c.Q, c.a, c.b);
      ASSERT_TRUE(ls == JAC_SUCCESS || ls == JAC_ERANGE);
      for (int k = 0; k < c.Q; ++k) {
        EXPECT_TRUE(SameBits(zl[k], z[k]) && SameBits(wl[k], w[k])) << k;
        EXPECT_TRUE(ls != JAC_SUCCESS || std::isfinite(l[k])) << k;
      }
    }
}

// Rules of one to three nodes against their 60-digit values rounded once
// (reference/small_rule_reference.py), at parameters from next to -1 to
// 1e4, skewed ones among them: the nodes, the weights and the
// probabilities are those doubles exactly (the one-node weight is the mass
// of jac_weight_mass).
TEST(FastRules, SmallRulesCorrectlyRounded) {
  const struct {
    int family, Q;
    double a, b, z[3], w[3], p[3];
  } cases[] = {VELQUAD_SMALL_RULE_CASES};
  for (const auto& c : cases) {
    const FamilyRoutines& f = kFamilies[c.family];
    SCOPED_TRACE(::testing::Message() << f.name << " Q=" << c.Q << " a=" << c.a << " b=" << c.b);
    double z[3], w[3], l[3], zp[3], p[3], log_mass = 0;
    ASSERT_EQ(f.rule(z, w, c.Q, c.a, c.b), JAC_SUCCESS);
    ASSERT_EQ(f.prob_rule(zp, p, c.Q, c.a, c.b, &log_mass), JAC_SUCCESS);
    double mass = 0;
    ASSERT_EQ(jac_weight_mass(c.a, c.b, &mass, &log_mass), JAC_SUCCESS);
    for (int k = 0; k < c.Q; ++k) {
      EXPECT_TRUE(SameBits(z[k], c.z[k]) && SameBits(zp[k], c.z[k])) << "node " << k << " " << z[k];
      EXPECT_TRUE(SameBits(p[k], c.p[k])) << "probability " << k << " " << p[k];
      EXPECT_TRUE(SameBits(w[k], c.w[k]) && (c.Q > 1 || SameBits(w[k], mass)))
          << "weight " << k << " " << w[k];
    }
    // Lambda beside the same rule: 1, or -1 and 1 for two nodes.
    ASSERT_EQ(f.rule_barycentric(z, w, l, c.Q, c.a, c.b), JAC_SUCCESS);
    EXPECT_TRUE(c.Q > 2 || std::fabs(l[c.Q - 1] - 1.0) <= 2 * kEps);
    EXPECT_TRUE(c.Q != 2 || std::fabs(l[0] + 1.0) <= 2 * kEps);
  }
}
