// Nodes over the classical range: every family, a grid of parameters and
// every node count up to 400 (a sparse set up to 1000). Where Newton's
// iteration with deflation gives up, the nodes come from the bracketing
// method instead; either way they must be a valid rule.
#include <algorithm>
#include <cstdio>
#include <atomic>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "rule_cases.h"
#include "test_support.h"

namespace {

const double kGrid[] = {-0.9, -0.5, 0, 0.5, 1, 2, 3, 5, 10, 20};

std::vector<int> node_counts() {
  std::vector<int> Q;
  for (int q = 1; q <= 400; ++q) Q.push_back(q);
  for (int q : {433, 500, 577, 640, 731, 800, 907, 1000}) Q.push_back(q);
  return Q;
}

// Sum_i w_i P_k(z_i) is the integral of P_k against the weight: zero for
// k >= 1 by orthogonality, for every k up to the rule's degree.
double orthogonality_defect(const Rule& r, int Q, int k, double a, double b) {
  std::vector<double> p(Q);
  jac_jacobi_array(Q, r.z.data(), k, p.data(), a, b, nullptr);
  double sum = 0, scale = 0;
  for (int i = 0; i < Q; ++i) sum += r.w[i] * p[i], scale += std::fabs(r.w[i] * p[i]);
  return scale > 0 ? std::fabs(sum) / scale : 0.0;  // one node at a zero of P_k
}

// Largest orthogonality defect allowed. The Radau weights square a value
// of P_{Q-1}^(a,b) at zeros of P_{Q-1}^(a,b+1) (or (a+1,b)), which lie very
// close to its own zeros near the free end: there the formula amplifies the
// rounding of the node itself, by up to about 1e8 at Q = 1000.
double tolerance(const FamilyRoutines& f, int Q) {
  const bool radau = f.fixed_minus != f.fixed_plus;
  return 2 * kTol3 * Q + (radau ? 4 * kTol0 * Q * Q * Q : 0.0);
}

std::atomic<double> worst_ratio{0};

// Checks one rule; returns an empty string when it is valid.
std::string check(const FamilyRoutines& f, int Q, double a, double b) {
  std::ostringstream fault;
  fault << f.name << " Q=" << Q << " alpha=" << a << " beta=" << b << ": ";
  Rule r = make_rule(f, Q, a, b);
  if (r.status != 0) return fault.str() + "status " + std::to_string(r.status);
  std::vector<double> inner(r.z.begin() + (f.fixed_minus ? 1 : 0),
                            r.z.end() - (f.fixed_plus ? 1 : 0));
  for (double v : inner)
    if (!(v > -1.0 && v < 1.0)) return fault.str() + "node outside (-1, 1): " + std::to_string(v);
  std::vector<double> sorted = inner;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (!(sorted[i] > sorted[i - 1])) return fault.str() + "repeated node";
  for (double w : r.w)
    if (!std::isfinite(w) || !(w > 0)) return fault.str() + "weight not finite and positive";
  const int top = 2 * Q - f.exact_degree_offset;
  for (int k : {1, top / 2, top}) {
    if (k < 1 || k > top) continue;
    const double defect = orthogonality_defect(r, Q, k, a, b);
    const double ratio = defect / tolerance(f, Q);
    for (double seen = worst_ratio;
         ratio > seen && !worst_ratio.compare_exchange_weak(seen, ratio);) {
    }
    if (!(ratio <= 1.0))
      return fault.str() + "not exact for degree " + std::to_string(k) + ": " +
             std::to_string(ratio) + " of the tolerance";
  }
  return "";
}

TEST(NodeGrid, EveryRuleOfTheClassicalRangeIsValid) {
  const std::vector<int> counts = node_counts();
  std::vector<std::pair<double, double>> params;
  for (double a : kGrid)
    for (double b : kGrid) params.emplace_back(a, b);
  std::atomic<std::size_t> next{0};
  std::vector<std::string> faults(params.size());
  auto worker = [&] {
    for (std::size_t p; (p = next++) < params.size();) {
      for (const FamilyRoutines& f : kFamilies) {
        for (int Q : counts) {
          if (Q < f.min_nodes) continue;
          std::string fault = check(f, Q, params[p].first, params[p].second);
          if (!fault.empty() && faults[p].empty()) faults[p] = fault;
        }
      }
    }
  };
  std::vector<std::thread> pool(std::max(2u, std::thread::hardware_concurrency()));
  for (auto& t : pool) t = std::thread(worker);
  for (auto& t : pool) t.join();
  for (const std::string& fault : faults) EXPECT_TRUE(fault.empty()) << fault;
  std::printf("largest orthogonality defect: %.3g of its tolerance\n", worst_ratio.load());
}

// Cases where Newton's iteration with deflation is known to give up: the
// nodes then come in ascending order.
TEST(NodeGrid, FallbackCasesAreAscending) {
  struct {
    const char* family;
    int Q;
    double alpha, beta;
  } cases[] = {{"gj", 189, 3, -0.5},   {"gj", 144, 5, -0.9},   {"gj", 162, 5, 5},
               {"glj", 210, 2, -0.9},  {"glj", 103, 3, 0},     {"grjp", 731, 1.5, -0.5},
               {"grjp", 75, 10, -0.5}, {"gj", 1000, 2.5, -0.5}};
  for (const auto& c : cases) {
    Rule r = make_rule(family(c.family), c.Q, c.alpha, c.beta);
    ASSERT_EQ(r.status, 0) << c.family << " " << c.Q;
    for (int i = 1; i < c.Q; ++i)
      ASSERT_LT(r.z[i - 1], r.z[i]) << c.family << " " << c.Q << " " << i;
    const std::string fault = check(family(c.family), c.Q, c.alpha, c.beta);
    EXPECT_TRUE(fault.empty()) << fault;
  }
}

}  // namespace
