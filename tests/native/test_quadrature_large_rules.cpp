// Large rules against nodes and weights computed in high precision.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "large_rule_values.inc"
#include "rule_cases.h"
#include "test_support.h"

namespace {

struct LargeRuleCase {
  std::string family;
  int Q;
  double alpha, beta;
  std::vector<int> index;
  std::vector<double> nodes, weights;
  std::vector<double> weights_at_rounded_nodes;  // the formula, exactly, at the rounded nodes
};

const LargeRuleCase kLargeRules[] = {VELQUAD_LARGE_RULE_CASES};

// Nodes to within 2 ulp of 1 (absolute); weights as closely as their closed
// forms allow. The Radau weights square P_{Q-1}^(a,b) at zeros of a
// neighbouring polynomial, which near the free end lie very close to its own
// zeros: there the weight moves fast with the node, and the rounding of the
// node alone changes it by up to about 1e-7 at Q = 1000, growing like Q^3.
// That part, the formula evaluated exactly at the rounded nodes, is
// reported beside the error.
double weight_tolerance(const std::string& family, int Q) {
  const double q = Q / 1000.0;
  return family == "grjm" || family == "grjp" ? 8192 * kTol6 * q * q * q : 4 * kTol6 * q;
}
TEST(LargeRules, NodesAndWeightsAgainstHighPrecision) {
  for (const LargeRuleCase& c : kLargeRules) {
    SCOPED_TRACE(::testing::Message()
                 << c.family << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta);
    Rule r = make_rule(family(c.family), c.Q, c.alpha, c.beta);
    ASSERT_EQ(r.status, 0);
    // The zero finder need not find the zeros in ascending order.
    std::vector<std::size_t> order(c.Q);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t u, std::size_t v) { return r.z[u] < r.z[v]; });
    double node_error = 0, weight_error = 0, formula_error = 0;  // NaN stays NaN, fails
    for (std::size_t k = 0; k < c.index.size(); ++k) {
      const std::size_t i = order[c.index[k]];
      const double dz = std::fabs(r.z[i] - c.nodes[k]);
      const double dw = std::fabs(r.w[i] / c.weights[k] - 1.0);
      const double df = std::fabs(c.weights_at_rounded_nodes[k] / c.weights[k] - 1.0);
      if (!(dz <= node_error)) node_error = dz;
      if (!(dw <= weight_error)) weight_error = dw;
      if (!(df <= formula_error)) formula_error = df;
    }
    EXPECT_LE(node_error, kTol0);
    EXPECT_LE(weight_error, weight_tolerance(c.family, c.Q));
    std::printf(
        "%-4s Q=%-4d alpha=%4.1f beta=%4.1f  node error %.2g  weight error %.2g"
        " (%.2g exactly at the rounded nodes)\n",
        c.family.c_str(), c.Q, c.alpha, c.beta, node_error, weight_error, formula_error);
  }
}

}  // namespace
