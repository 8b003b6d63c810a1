// The cost of a node: every family's fast rule at 10^4 ... 10^8 nodes and
// four parameter pairs, whole and as one slice of all its nodes, beside the
// plainest loop a rule could be, one cos and one sin per node, timed in the
// same run. Names: node/<family>/<alpha>,<beta>/<Q>,
// node/<family>_part/<alpha>,<beta>/<Q> and node/cos+sin/<Q>;
// time_per_elem is the time per node.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "bench_support.h"
#include "velquad.h"

namespace {

// The scalar loop: x_k = cos t_k, w_k = sin t_k at Q angles spread over
// (0, pi), as a rule with nothing to solve would compute them.
__attribute__((noinline)) void cos_sin_loop(std::size_t Q, double* x, double* w) {
  const double h = 3.14159265358979323846 / static_cast<double>(Q);
  for (std::size_t k = 0; k < Q; ++k) {
    const double t = (static_cast<double>(k) + 0.5) * h;
    x[k] = std::cos(t);
    w[k] = std::sin(t);
  }
}

struct Pair {
  double alpha, beta;
  const char* name;
};
constexpr Pair kPairs[] = {
    {0.0, 0.0, "0,0"}, {0.5, -0.25, "0.5,-0.25"}, {5.0, 5.0, "5,5"}, {40.0, 3.0, "40,3"}};

using Rule = int (*)(double*, double*, int, double, double);
using Part = int (*)(double*, double*, int, double, double, int, int);
struct Family {
  const char* name;
  Rule rule;
  Part part;
};
constexpr Family kFamilies[] = {{"gj", jac_rule_gj, jac_rule_gj_part},
                                {"glj", jac_rule_glj, jac_rule_glj_part},
                                {"grjm", jac_rule_grjm, jac_rule_grjm_part},
                                {"grjp", jac_rule_grjp, jac_rule_grjp_part}};

const int kSizes[] = {10000, 100000, 1000000, 10000000, 100000000};

// One iteration is enough at the large sizes (a 10^8 rule takes seconds).
void sizes(benchmark::internal::Benchmark* b) {
  for (int Q : kSizes) b->Arg(Q);
  b->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
  auto* loop = benchmark::RegisterBenchmark("node/cos+sin", [](benchmark::State& state) {
    const std::size_t Q = static_cast<std::size_t>(state.range(0));
    std::vector<double> x(Q), w(Q);
    for (auto _ : state) {
      cos_sin_loop(Q, x.data(), w.data());
      benchmark::DoNotOptimize(x.data());
      benchmark::DoNotOptimize(w.data());
      benchmark::ClobberMemory();
    }
    per_element(state, static_cast<double>(Q));
  });
  sizes(loop);
  for (const Family& f : kFamilies) {
    for (const Pair& p : kPairs) {
      const std::string name = std::string("node/") + f.name + "/" + p.name;
      auto* b = benchmark::RegisterBenchmark(name.c_str(), [f, p](benchmark::State& state) {
        const int Q = static_cast<int>(state.range(0));
        std::vector<double> z(static_cast<std::size_t>(Q)), w(static_cast<std::size_t>(Q));
        int status = 0;
        for (auto _ : state) {
          status = f.rule(z.data(), w.data(), Q, p.alpha, p.beta);
          benchmark::DoNotOptimize(z.data());
          benchmark::DoNotOptimize(w.data());
          benchmark::ClobberMemory();
        }
        if (status != JAC_SUCCESS) state.SkipWithError("the rule failed");
        per_element(state, Q);
      });
      sizes(b);
      // The same rule as one slice of all its nodes.
      const std::string part = std::string("node/") + f.name + "_part/" + p.name;
      auto* c = benchmark::RegisterBenchmark(part.c_str(), [f, p](benchmark::State& state) {
        const int Q = static_cast<int>(state.range(0));
        std::vector<double> z(static_cast<std::size_t>(Q)), w(static_cast<std::size_t>(Q));
        int status = 0;
        for (auto _ : state) {
          status = f.part(z.data(), w.data(), Q, p.alpha, p.beta, 0, Q);
          benchmark::DoNotOptimize(z.data());
          benchmark::DoNotOptimize(w.data());
          benchmark::ClobberMemory();
        }
        if (status != JAC_SUCCESS) state.SkipWithError("the rule failed");
        per_element(state, Q);
      });
      sizes(c);
    }
  }
  return true;
}();

}  // namespace
