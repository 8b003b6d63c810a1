// Rules, operators and polynomials where the documented groupings leave the
// double range on the way to ordinary results, against high-precision
// references (reference/range_edge_reference.py); and the statuses where
// no answer exists in double precision.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "range_edge_values.inc"
#include "rule_cases.h"
#include "test_support.h"

namespace {

struct EdgeRule {
  std::string family;
  int Q;
  double alpha, beta, mass;
  double floor;  // the weights' largest relative error at the correctly rounded nodes
  std::vector<double> nodes, weights;
};

// Rows and columns in ascending order of the nodes.
struct EdgeDiffmat {
  std::string family;
  int Q;
  double alpha, beta;
  std::vector<int> rows;
  std::vector<double> first, last;  // D[row][0], D[row][Q - 1]
};

struct EdgeMass {
  std::string family;
  int Q;
  double alpha, beta, mass;
};

struct Degenerate {
  double x;
  int n;
  double alpha, beta, value, derivative;
};

const EdgeRule kRules[] = {VELQUAD_RANGE_EDGE_RULES};
const EdgeDiffmat kDiffmats[] = {VELQUAD_RANGE_EDGE_DIFFMATS};
const EdgeMass kMasses[] = {VELQUAD_RANGE_EDGE_MASSES};
const Degenerate kDegenerate[] = {VELQUAD_DEGENERATE_POLYNOMIALS};

double relative(double v, double ref) { return std::fabs(v - ref) / std::fabs(ref); }

// The zero finder need not find the zeros in ascending order.
std::vector<std::size_t> ascending(const std::vector<double>& z) {
  std::vector<std::size_t> order(z.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t u, std::size_t v) { return z[u] < z[v]; });
  return order;
}

// The weights carry the rounding of the nodes, which large parameters
// amplify (most in the Radau rules, whose formula squares a polynomial at
// points near its own zeros): the formula, exactly, at the correctly
// rounded nodes already differs from the true weights by floor. Beyond
// that they are as accurate as the ordinary weights.
TEST(RangeEdges, RulesWithLargeParametersAgainstHighPrecision) {
  for (const EdgeRule& c : kRules) {
    SCOPED_TRACE(::testing::Message()
                 << c.family << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta);
    const Rule r = make_rule(family(c.family), c.Q, c.alpha, c.beta);
    ASSERT_EQ(r.status, 0);
    const std::vector<std::size_t> order = ascending(r.z);
    double node_error = 0, weight_error = 0, sum = 0;
    for (int k = 0; k < c.Q; ++k) {
      const std::size_t i = order[k];
      node_error = std::max(node_error, std::fabs(r.z[i] - c.nodes[k]));
      weight_error = std::max(weight_error, relative(r.w[i], c.weights[k]));
      sum += r.w[i];
    }
    EXPECT_LE(node_error, kTol0);
    EXPECT_LE(weight_error, 4 * c.floor + 2 * kTol3);
    EXPECT_LE(relative(sum, c.mass), 4 * c.floor + kTol2);
    std::printf(
        "%-4s Q=%-3d alpha=%6.1f beta=%6.1f  node error %.2g  weight error %.2g (%.2g at the"
        " rounded nodes)  sum %.2g\n",
        c.family.c_str(), c.Q, c.alpha, c.beta, node_error, weight_error, c.floor,
        relative(sum, c.mass));
  }
}

// Both parameters past 2^20: the constant goes through B(a + 1, b + 1). The
// nodes there keep fewer digits of 1 -+ z, so only the sum of the weights
// is held to the integral of the weight function.
TEST(RangeEdges, RulesWithBothParametersHuge) {
  for (const EdgeMass& c : kMasses) {
    SCOPED_TRACE(::testing::Message()
                 << c.family << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta);
    const Rule r = make_rule(family(c.family), c.Q, c.alpha, c.beta);
    ASSERT_EQ(r.status, 0);
    double sum = 0;
    for (double w : r.w) sum += w;
    EXPECT_LE(relative(sum, c.mass), 2 * kTol5);
    std::printf("%-4s Q=%-3d alpha=%.3g beta=%.4g  sum of weights error %.2g\n", c.family.c_str(),
                c.Q, c.alpha, c.beta, relative(sum, c.mass));
  }
}

TEST(RangeEdges, DifferentiationMatrixEndColumnsAgainstHighPrecision) {
  for (const EdgeDiffmat& c : kDiffmats) {
    SCOPED_TRACE(::testing::Message()
                 << c.family << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta);
    const FamilyRoutines& f = family(c.family);
    std::vector<double> z(c.Q), D(static_cast<std::size_t>(c.Q) * c.Q);
    ASSERT_EQ(f.zeros(z.data(), c.Q, c.alpha, c.beta), 0);
    ASSERT_EQ(f.diffmat(z.data(), D.data(), c.Q, c.alpha, c.beta, nullptr), 0);
    for (double d : D) ASSERT_TRUE(std::isfinite(d));
    const std::vector<std::size_t> order = ascending(z);
    const std::size_t m = c.Q, first = order[0], last = order[m - 1];
    double error = 0;
    for (std::size_t k = 0; k < c.rows.size(); ++k) {
      const std::size_t row = order[c.rows[k]] * m;
      error = std::max(error, relative(D[row + first], c.first[k]));
      error = std::max(error, relative(D[row + last], c.last[k]));
    }
    EXPECT_LE(error, 2 * kTol4);
    std::printf("%-4s Q=%-3d alpha=%5.1f beta=%5.1f  end columns error %.2g\n", c.family.c_str(),
                c.Q, c.alpha, c.beta, error);
  }
}

// Where the recurrence divides by zero the value comes from the finite sum;
// every form agrees with it.
TEST(RangeEdges, PolynomialsWhereTheRecurrenceDividesByZero) {
  for (const Degenerate& c : kDegenerate) {
    SCOPED_TRACE(::testing::Message()
                 << "x=" << c.x << " n=" << c.n << " alpha=" << c.alpha << " beta=" << c.beta);
    const double tol = 4 * kTol1 * std::max(1.0, std::fabs(c.value));
    const double dtol = 4 * kTol1 * std::max(1.0, std::fabs(c.derivative));
    jac_result r;
    EXPECT_EQ(jac_jacobi_e(c.x, c.n, c.alpha, c.beta, &r), 0);
    EXPECT_NEAR(r.val, c.value, tol);
    EXPECT_NEAR(jac_jacobi(c.x, c.n, c.alpha, c.beta), c.value, tol);
    EXPECT_NEAR(jac_djacobi(c.x, c.n, c.alpha, c.beta), c.derivative, dtol);
    EXPECT_EQ(jac_djacobi_e(c.x, c.n, c.alpha, c.beta, &r), 0);
    EXPECT_NEAR(r.val, c.derivative, dtol);
    const double x[3] = {c.x, c.x, c.x};
    double out[3];
    EXPECT_EQ(jac_jacobi_array(3, x, c.n, out, c.alpha, c.beta, nullptr), 0);
    for (double v : out) EXPECT_NEAR(v, c.value, tol);
    EXPECT_EQ(jac_djacobi_array(3, x, c.n, out, c.alpha, c.beta, nullptr), 0);
    for (double v : out) EXPECT_NEAR(v, c.derivative, dtol);
  }
}

// Rules whose weights leave the double range, parameters whose constant
// cannot be formed, and a differentiation matrix whose entries leave the
// range: a status says so.
TEST(RangeEdges, StatusWhereTheResultIsOutsideTheRange) {
  struct {
    const char* family;
    int Q;
    double alpha, beta;
    int weights, diffmat;
  } cases[] = {{"gj", 5, 0, 1e10, JAC_ERANGE, 0},   {"glj", 5, 1e10, 0, JAC_ERANGE, 0},
               {"grjm", 5, 0, 1e10, JAC_ERANGE, 0}, {"grjp", 5, 1e10, 0, JAC_ERANGE, 0},
               {"gj", 5, 0, 1035, JAC_ERANGE, 0},   {"gj", 5, 0, 1030, 0, 0},
               {"gj", 40, 2000, 0, JAC_ERANGE, 0},  {"gj", 5, 1e16, 1e16, JAC_EDOM, 0},
               {"glj", 400, 0, 1000, 0, JAC_ERANGE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.family << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta);
    const FamilyRoutines& f = family(c.family);
    std::vector<double> z(c.Q), w(c.Q), D(static_cast<std::size_t>(c.Q) * c.Q);
    ASSERT_EQ(f.zeros(z.data(), c.Q, c.alpha, c.beta), 0);
    EXPECT_EQ(f.weights(z.data(), w.data(), c.Q, c.alpha, c.beta, nullptr), c.weights);
    EXPECT_EQ(f.diffmat(z.data(), D.data(), c.Q, c.alpha, c.beta, nullptr), c.diffmat);
    if (c.weights == 0) {
      for (double v : w) EXPECT_TRUE(std::isfinite(v));
    }
  }
}

}  // namespace
