// The rules at any size, jac_rule_*, over the parameter grid of the
// high-precision references: against the references, exact on polynomials
// up to their degree (moments), the mass and the mean at large sizes, the
// structure the header promises, the heap, orthogonality at 10^4 nodes.
#include <cmath>
#include <vector>

#include "rule_reference_checks.h"
#include "heap_probe.h"
#include "test_support.h"

namespace {

using rule_references::kGrid;
using rule_references::make;
using rule_references::mass;
using rule_references::ReferenceCase;

bool moderate(const ReferenceCase& c) { return std::fabs(c.alpha) <= 5 && std::fabs(c.beta) <= 5; }

TEST(RuleReferences, NodesAndWeightsModerateParameters) {
  rule_references::check_cases([](const ReferenceCase& c) { return moderate(c); });
}

// Up to 10^4 nodes: at 10^5 the documented weights the tolerance comes from
// take O(Q^2), so those cases are in the long tests.
TEST(RuleReferences, NodesAndWeightsLargeParameters) {
  rule_references::check_cases([](const ReferenceCase& c) { return !moderate(c) && c.Q <= 10000; });
}

// Sum w ((1+x)/2)^j = 2^(a+b+1) B(a+1, b+j+1) for j up to the degree, the
// moments from m_0 = mass by m_j = m_{j-1} (b+j) / (a+b+j+1). The terms
// are positive, so the sum's relative error is at most the weights' plus
// about j ulp from the rounding of x near +1.
TEST(RuleReferences, ExactOnPolynomialsUpToTheirDegree) {
  for (const FamilyRoutines& f : kFamilies) {
    const int offset = f.exact_degree_offset;
    for (int Q : {1, 2, 3, 4, 5, 7, 10, 16, 25, 40, 64, 99, 100, 101, 150, 300}) {
      if (Q < f.min_nodes) continue;
      for (double a : kGrid)
        for (double b : kGrid) {
          SCOPED_TRACE(::testing::Message()
                       << f.name << " Q=" << Q << " alpha=" << a << " beta=" << b);
          const Rule r = make(f, Q, a, b);
          if (r.status != JAC_SUCCESS) {
            ADD_FAILURE() << "status " << r.status;
            continue;
          }
          std::vector<double> half_one(Q), term(Q);
          for (int i = 0; i < Q; ++i) half_one[i] = 0.5 * (1.0 + r.z[i]);
          double exact = mass(a, b), worst = 0;
          int worst_j = -1;
          for (int j = 0; j <= 2 * Q - offset; ++j) {
            if (j > 0) exact *= (b + j) / (a + b + j + 1);
            for (int i = 0; i < Q; ++i) term[i] = r.w[i] * std::pow(half_one[i], j);
            const double e = std::fabs(rule_references::sum(term) / exact - 1) /
                             (rule_references::kWeightTolerance + 4 * (j + Q) * kEps);
            if (!(e <= worst)) {
              worst = e;
              worst_j = j;
            }
          }
          // Beyond |a|, |b| = 5 the weights are held to the documented
          // formula's accuracy only, which the reference tests measure.
          const bool moderate = std::fabs(a) <= 5 && std::fabs(b) <= 5;
          EXPECT_LE(worst, moderate ? 1.0 : 1e3) << "moment " << worst_j;
        }
    }
  }
}

// At large Q the weights sum to the integral of the weight function and
// their first moment is its mean, (b - a) / (a + b + 2) of the mass.
TEST(RuleReferences, MassAndMeanAtLargeSizes) {
  const double pairs[][2] = {{0, 0}, {-0.9, 2.5}, {0.5, -0.5}, {5, 5}, {-0.5, 1}, {2.5, -0.9}};
  for (const FamilyRoutines& f : kFamilies)
    for (int Q : {1000, 10000, 100000})
      for (const auto& ab : pairs) {
        SCOPED_TRACE(::testing::Message()
                     << f.name << " Q=" << Q << " alpha=" << ab[0] << " beta=" << ab[1]);
        const Rule r = make(f, Q, ab[0], ab[1]);
        if (r.status != JAC_SUCCESS) {
          ADD_FAILURE() << "status " << r.status;
          continue;
        }
        std::vector<double> wx(Q);
        for (int i = 0; i < Q; ++i) wx[i] = r.w[i] * r.z[i];
        const double m = mass(ab[0], ab[1]);
        EXPECT_NEAR(rule_references::sum(r.w) / m, 1.0, rule_references::kWeightTolerance);
        EXPECT_NEAR(rule_references::sum(wx) / m, (ab[1] - ab[0]) / (ab[0] + ab[1] + 2),
                    rule_references::kWeightTolerance);
      }
}

// Q = 1: the one node is the mean for gj and the fixed end for Radau, and
// its weight is the mass.
TEST(RuleReferences, OneNode) {
  for (double a : kGrid)
    for (double b : kGrid) {
      SCOPED_TRACE(::testing::Message() << "alpha=" << a << " beta=" << b);
      const double m = mass(a, b);
      Rule r = make(kFamilies[0], 1, a, b);
      ASSERT_EQ(r.status, JAC_SUCCESS);
      EXPECT_NEAR(r.z[0], (b - a) / (a + b + 2), rule_references::kNodeTolerance);
      EXPECT_NEAR(r.w[0] / m, 1.0, rule_references::kWeightTolerance);
      r = make(kFamilies[2], 1, a, b);
      ASSERT_EQ(r.status, JAC_SUCCESS);
      EXPECT_EQ(r.z[0], -1.0);
      EXPECT_NEAR(r.w[0] / m, 1.0, rule_references::kWeightTolerance);
      r = make(kFamilies[3], 1, a, b);
      ASSERT_EQ(r.status, JAC_SUCCESS);
      EXPECT_EQ(r.z[0], 1.0);
      EXPECT_NEAR(r.w[0] / m, 1.0, rule_references::kWeightTolerance);
    }
}

TEST(RuleReferences, StructureOverSizesAndParameters) {
  std::vector<int> sizes;
  for (int Q = 1; Q <= 40; ++Q) sizes.push_back(Q);
  for (int Q : {63, 64, 65, 99, 100, 101, 127, 128, 129, 255, 256, 257, 1000, 1001, 4097, 10000})
    sizes.push_back(Q);
  for (const FamilyRoutines& f : kFamilies)
    for (int Q : sizes)
      for (double a : kGrid)
        for (double b : kGrid) {
          if (Q < f.min_nodes) continue;
          if (Q > 300 && a != b && a != -0.9 && b != 0.5) continue;  // a sample of the pairs
          SCOPED_TRACE(::testing::Message()
                       << f.name << " Q=" << Q << " alpha=" << a << " beta=" << b);
          rule_references::expect_structure(f, Q, a, b);
        }
}

// With every heap request failing a rule reports JAC_ENOMEM (or needs no
// heap at all); otherwise it releases all it takes.
TEST(RuleReferences, HeapFailureAndRelease) {
  for (const FamilyRoutines& f : kFamilies)
    for (int Q : {5, 200, 5000}) {
      std::vector<double> z(Q), w(Q);
      {
        HeapProbe probe(true);
        const int status = f.rule(z.data(), w.data(), Q, 0.5, -0.25);
        if (probe.requests() == 0)
          EXPECT_EQ(status, JAC_SUCCESS) << f.name << " Q=" << Q;
        else
          EXPECT_EQ(status, JAC_ENOMEM) << f.name << " Q=" << Q;
      }
      HeapProbe probe;
      EXPECT_EQ(f.rule(z.data(), w.data(), Q, 0.5, -0.25), JAC_SUCCESS);
      EXPECT_EQ(probe.releases(), probe.requests()) << f.name << " Q=" << Q;
    }
}

TEST(RuleReferences, OrthogonalAtTenThousandNodes) {
  for (const FamilyRoutines& f : kFamilies)
    for (const auto& ab : {std::pair<double, double>{0, 0}, {-0.9, 2.5}, {5, 1}}) {
      SCOPED_TRACE(::testing::Message()
                   << f.name << " alpha=" << ab.first << " beta=" << ab.second);
      rule_references::expect_orthogonal(f, 10000, ab.first, ab.second);
    }
}

}  // namespace
