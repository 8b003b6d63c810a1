// Every node of the rules at any size within one ulp of itself: |x - x*| <
// ulp(x*) against the 40-digit zeros of reference/node_ulp_reference.py,
// for every family, parameters up to 1000 and Q up to 10^4, by each of
// the routines that give nodes (the rule, its slices, with lambda, and
// with the barycentric weights); the fixed ends exactly -1 and +1 and the
// middle zero of a symmetric rule exactly 0.
#include <cmath>
#include <string>
#include <vector>

#include "family_routines.h"
#include "near_zero_values.inc"
#include "node_ulp_values.inc"
#include "test_support.h"

namespace {

struct UlpCase {
  const char* family;
  int Q;
  double alpha, beta;
  int first, count;
};
struct UlpValue {
  int index;
  double hi, lo;  // the node is hi + lo to twice the precision
};
const UlpCase kUlpCases[] = {VELQUAD_NODE_ULP_CASES};
const UlpValue kUlpValues[] = {VELQUAD_NODE_ULP_VALUES};

// |x - (hi + lo)| in ulps of hi + lo; exact where the node is a double.
double ulps(double x, const UlpValue& v) {
  if (v.lo == 0.0) return x == v.hi ? 0.0 : INFINITY;
  const double m = std::fabs(v.hi);
  double ulp = std::nextafter(m, INFINITY) - m;
  // Just below a power of two the node's own ulp is half that of hi.
  if (m == std::ldexp(1.0, std::ilogb(m)) && (v.lo < 0) == (v.hi > 0)) ulp *= 0.5;
  return std::fabs((x - v.hi) - v.lo) / ulp;
}

// Parameters of 1000 beyond 1000 nodes: no row finds those rules yet
// (JAC_ERANGE); their nodes are checked wherever they are found.
bool may_refuse(const UlpCase& c) { return c.alpha >= 1000 && c.Q > 1000; }

enum class Routine { rule, part, part_lambda, barycentric };

TEST(FastRuleNodes, WithinOneUlpOfThemselves) {
  for (const UlpCase& c : kUlpCases) {
    const FamilyRoutines& f = family(c.family);
    for (Routine r : {Routine::rule, Routine::part, Routine::part_lambda, Routine::barycentric}) {
      SCOPED_TRACE(::testing::Message() << c.family << " Q=" << c.Q << " alpha=" << c.alpha
                                        << " beta=" << c.beta << " routine " << int(r));
      std::vector<double> z(c.Q), w(c.Q), lambda(c.Q);
      int status = 0;
      switch (r) {
        case Routine::rule:
          status = f.rule(z.data(), w.data(), c.Q, c.alpha, c.beta);
          break;
        case Routine::part:
          status = f.part(z.data(), w.data(), c.Q, c.alpha, c.beta, 0, c.Q);
          break;
        case Routine::part_lambda:
          status = f.part_lambda(z.data(), w.data(), lambda.data(), c.Q, c.alpha, c.beta, 0, c.Q);
          break;
        case Routine::barycentric:
          status = f.rule_barycentric(z.data(), w.data(), lambda.data(), c.Q, c.alpha, c.beta);
          break;
      }
      // With lambda, JAC_ERANGE outside the per-node row's region (part)
      // and where the magnitudes or the stand-in's lambda are out of reach;
      // the nodes are the rule's all the same.
      const bool with_lambda = r == Routine::part_lambda || r == Routine::barycentric;
      if (status == JAC_ERANGE && may_refuse(c)) continue;
      if (status == JAC_ERANGE && with_lambda) {
        if (r == Routine::part_lambda) continue;
      } else {
        ASSERT_EQ(status, JAC_SUCCESS);
      }
      double worst = 0;
      int at = -1;
      for (int j = c.first; j < c.first + c.count; ++j) {
        const double e = ulps(z[kUlpValues[j].index], kUlpValues[j]);
        if (!(e <= worst)) {
          worst = e;
          at = kUlpValues[j].index;
        }
      }
      EXPECT_LE(worst, 1.0) << "node " << at;
    }
  }
}

// The nodes nearest x = 0 of rules of 2050 to 10^6 nodes at large and
// skewed parameters (reference/near_zero_reference.py), where the last
// step is the expansion's with its first terms in twofold, or where the
// march from one isolated zero per half gives them (parameters of 100 to
// 1000): each within 0.55 ulp of itself (its rounding and some 0.03 ulp),
// in the rule and in the slice of that node alone.
struct NearZeroCase {
  int Q;
  double alpha, beta;
  int first, count;
};
const NearZeroCase kNearZeroCases[] = {VELQUAD_NEAR_ZERO_CASES};
const UlpValue kNearZeroValues[] = {VELQUAD_NEAR_ZERO_VALUES};

TEST(FastRuleNodes, NearestZeroAtLargeSizes) {
  for (const NearZeroCase& c : kNearZeroCases) {
    SCOPED_TRACE(::testing::Message() << "Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta);
    std::vector<double> z(c.Q), w(c.Q);
    ASSERT_EQ(jac_rule_gj(z.data(), w.data(), c.Q, c.alpha, c.beta), JAC_SUCCESS);
    for (int j = c.first; j < c.first + c.count; ++j) {
      const UlpValue& v = kNearZeroValues[j];
      EXPECT_LE(ulps(z[v.index], v), 0.55) << "node " << v.index;
      double zs = 0, ws = 0;
      ASSERT_EQ(jac_rule_gj_part(&zs, &ws, c.Q, c.alpha, c.beta, v.index, 1), JAC_SUCCESS);
      EXPECT_TRUE(zs == z[v.index] && ws == w[v.index]) << "node " << v.index;
    }
  }
}

}  // namespace
