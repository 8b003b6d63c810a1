// The rules computed in O(Q) at the largest sizes: the references at
// Q = 10^5 with large parameters (beside the documented weights at 10^5
// nodes, O(Q^2)), orthogonality at 10^5 nodes, the structure and the mass
// at 10^6.
#include <cmath>
#include <vector>

#include "rule_reference_checks.h"
#include "test_support.h"

namespace {

TEST(RuleReferencesLong, LargeParametersAtHundredThousandNodes) {
  rule_references::check_cases([](const rule_references::ReferenceCase& c) {
    return c.Q > 10000 && (std::fabs(c.alpha) > 5 || std::fabs(c.beta) > 5);
  });
}

TEST(RuleReferencesLong, OrthogonalAtHundredThousandNodes) {
  for (const FamilyRoutines& f : kFamilies) {
    SCOPED_TRACE(f.name);
    rule_references::expect_orthogonal(f, 100000, -0.9, 2.5);
  }
}

TEST(RuleReferencesLong, StructureAndMassAtOneMillionNodes) {
  const double pairs[][2] = {{0, 0}, {-0.9, 2.5}, {5, 5}, {0.5, -0.5}, {10, 1}, {20, 20}};
  const int Q = 1000000;
  for (const FamilyRoutines& f : kFamilies)
    for (const auto& ab : pairs) {
      SCOPED_TRACE(::testing::Message() << f.name << " alpha=" << ab[0] << " beta=" << ab[1]);
      rule_references::expect_structure(f, Q, ab[0], ab[1]);
      if (std::fabs(ab[0]) > 5 || std::fabs(ab[1]) > 5) continue;
      const Rule r = rule_references::make(f, Q, ab[0], ab[1]);
      EXPECT_NEAR(rule_references::sum(r.w) / rule_references::mass(ab[0], ab[1]), 1.0,
                  rule_references::kWeightTolerance);
    }
}

}  // namespace
