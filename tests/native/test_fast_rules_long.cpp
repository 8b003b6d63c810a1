// The rules computed in O(Q) at the largest sizes: the references at
// Q = 10^5 with large parameters (beside the documented weights at 10^5
// nodes, O(Q^2)), orthogonality at 10^5 nodes, the structure and the mass
// at 10^6.
#include <cmath>
#include <vector>

#include "fast_rule_checks.h"
#include "test_support.h"

namespace {

using fast_rules::FastFamily;
using fast_rules::kFastFamilies;

TEST(FastRulesLong, LargeParametersAtHundredThousandNodes) {
  fast_rules::check_cases([](const fast_rules::ReferenceCase& c) {
    return c.Q > 10000 && (std::fabs(c.alpha) > 5 || std::fabs(c.beta) > 5);
  });
}

TEST(FastRulesLong, OrthogonalAtHundredThousandNodes) {
  for (const FastFamily& f : kFastFamilies)
    for (const auto& ab : {std::pair<double, double>{0, 0}, {-0.9, 2.5}}) {
      SCOPED_TRACE(::testing::Message()
                   << f.name << " alpha=" << ab.first << " beta=" << ab.second);
      fast_rules::expect_orthogonal(f, 100000, ab.first, ab.second);
    }
}

TEST(FastRulesLong, StructureAndMassAtOneMillionNodes) {
  const double pairs[][2] = {{0, 0}, {-0.9, 2.5}, {5, 5}, {0.5, -0.5}, {10, 1}, {20, 20}};
  const int Q = 1000000;
  for (const FastFamily& f : kFastFamilies)
    for (const auto& ab : pairs) {
      SCOPED_TRACE(::testing::Message() << f.name << " alpha=" << ab[0] << " beta=" << ab[1]);
      fast_rules::expect_structure(f, Q, ab[0], ab[1]);
      if (std::fabs(ab[0]) > 5 || std::fabs(ab[1]) > 5) continue;
      const fast_rules::FastRule r = fast_rules::make(f, Q, ab[0], ab[1]);
      EXPECT_NEAR(fast_rules::sum(r.w) / fast_rules::mass(ab[0], ab[1]), 1.0,
                  fast_rules::kWeightTolerance);
    }
}

}  // namespace
