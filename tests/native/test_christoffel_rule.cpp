// The rule for every parameter, against 40-digit references at large and
// skewed parameters (sampled to 1e4, up to 1000 nodes) and at one to three
// nodes: nodes and probabilities within an ulp of themselves, far inside
// 1e-14 or twice the floor (the change of the weight formula between the
// zero and its rounding); the weights the mass times them.
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "fast_rules/christoffel_rule.h"
#include "large_parameter_values.inc"
#include "test_support.h"
#include "velquad.h"

namespace {

using velquad::rules::christoffel_rule;

struct Row {
  const char* family;
  int Q;
  double a, b;
  int k;
  double node, probability, floor;
};

const Row kRows[] = {VELQUAD_LARGE_PARAMETER_CASES};

int rule(const std::string& f, std::size_t Q, double a, double b, double* z, double* p, double* w) {
  if (f == "gj") return christoffel_rule<velquad::Gj>(Q, a, b, z, p, w);
  if (f == "glj") return christoffel_rule<velquad::Glj>(Q, a, b, z, p, w);
  if (f == "grjm") return christoffel_rule<velquad::Grjm>(Q, a, b, z, p, w);
  return christoffel_rule<velquad::Grjp>(Q, a, b, z, p, w);
}

TEST(ChristoffelRule, MatchesTheReferencesAtLargeAndSkewedParameters) {
  using Key = std::tuple<std::string, int, double, double>;
  std::map<Key, std::vector<double>> nodes, probabilities;
  for (const Row& r : kRows) {
    const Key key{r.family, r.Q, r.a, r.b};
    if (nodes.count(key) == 0) {
      std::vector<double> z(r.Q), p(r.Q);
      ASSERT_EQ(rule(r.family, r.Q, r.a, r.b, z.data(), p.data(), nullptr), JAC_SUCCESS);
      nodes[key] = z;
      probabilities[key] = p;
    }
    const double z = nodes[key][r.k], p = probabilities[key][r.k];
    const double ulp = std::nextafter(std::fabs(r.node), 2.0) - std::fabs(r.node);
    EXPECT_LE(std::fabs(z - r.node), ulp)
        << r.family << " Q=" << r.Q << " a=" << r.a << " b=" << r.b << " k=" << r.k;
    const double p_ulp = std::nextafter(r.probability, 2.0) - r.probability;
    EXPECT_LE(std::fabs(p - r.probability), p_ulp)
        << r.family << " Q=" << r.Q << " a=" << r.a << " b=" << r.b << " k=" << r.k;
  }
}

// The weights are the mass times the probabilities, by one rounding, also
// where the mass alone passes the largest double and the weights do not
// all: Beta(10000, 90000) on [-1, 1].
TEST(ChristoffelRule, WeightsAreTheMassTimesTheProbabilities) {
  for (const auto& [a, b] :
       {std::pair{0.5, -0.5}, std::pair{599.0, 599.0}, std::pair{89999.0, 9999.0}}) {
    const std::size_t Q = 24;
    std::vector<double> z(Q), p(Q), w(Q);
    double mass, log_mass;
    const int mass_status = jac_weight_mass(a, b, &mass, &log_mass);
    const int status = rule("gj", Q, a, b, z.data(), p.data(), w.data());
    EXPECT_EQ(status, mass_status) << "a=" << a << " b=" << b;
    for (std::size_t k = 0; k < Q; ++k) {
      const double expected = std::exp(std::log(p[k]) + log_mass);
      if (std::isfinite(mass)) {
        EXPECT_LE(std::fabs(w[k] - mass * p[k]), kTol0 * w[k]) << "a=" << a << " k=" << k;
      } else if (expected < 1e300) {
        EXPECT_LE(std::fabs(w[k] - expected), 1e-10 * expected) << "a=" << a << " k=" << k;
      }
    }
  }
}

}  // namespace
