// The pair of values each Newton step of the zero finder forms, in the
// interleaved loop (compare BM_zero_finder_pair_separate), and the latency
// bound of the documented iteration.
#include <cstddef>
#include <string>
#include <vector>

#include "bench_support.h"
#include "jacobi/jacobi_pair.h"
#include "quadrature/zeros_newton.h"

namespace {

void BM_zero_finder_pair_interleaved(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double x = 0.3;
  for (auto _ : state) {
    const velquad::JacobiPair r = velquad::jacobi_and_shifted(x, n, 0.5, -0.25);
    benchmark::DoNotOptimize(r.p);
    benchmark::DoNotOptimize(r.shifted);
  }
  per_element(state, n - 1);
}
BENCHMARK(BM_zero_finder_pair_interleaved)->Arg(64)->Arg(1024);

void BM_zero_finder_pair_table(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> storage(velquad::pair_table_size(n));
  const velquad::PairTable table(n, 0.5, -0.25, storage.data());
  double x = 0.3;
  for (auto _ : state) {
    const velquad::JacobiPair r = table(x);
    benchmark::DoNotOptimize(r.p);
    benchmark::DoNotOptimize(r.shifted);
  }
  per_element(state, n - 1);
}
BENCHMARK(BM_zero_finder_pair_table)->Arg(64)->Arg(1024);

// bound/newton/gj/<alpha>,<beta>/<Q>: one evaluation of the tabled pair
// of the rule's polynomial, and the counter "evaluations", the number of
// them that jac_zeros_gj makes for that rule. Their product is the latency
// bound of the documented iteration (steps taken times the measured step
// time), which bench/summary.py sets beside rule/newton/gj/...
void zero_finder_bound(benchmark::State& state, int Q, double alpha, double beta) {
  std::vector<double> z(static_cast<std::size_t>(Q));
  std::size_t evaluations = 0;
  velquad::newton_jacobi_zeros(z.data(), Q, alpha, beta, &evaluations);
  std::vector<double> storage(velquad::pair_table_size(Q));
  const velquad::PairTable table(Q, alpha, beta, storage.data());
  double x = 0.3;
  for (auto _ : state) {
    const velquad::JacobiPair r = table(x);
    benchmark::DoNotOptimize(r.p);
    benchmark::DoNotOptimize(r.shifted);
  }
  state.counters["evaluations"] = static_cast<double>(evaluations);
  per_element(state, Q - 1);
}

const bool registered = [] {
  const struct {
    double alpha, beta;
    const char* name;
  } pairs[] = {{0.0, 0.0, "0,0"}, {0.5, -0.25, "0.5,-0.25"}};
  for (const auto& p : pairs) {
    const std::string name = std::string("bound/newton/gj/") + p.name;
    benchmark::RegisterBenchmark(name.c_str(), [p](benchmark::State& state) {
      zero_finder_bound(state, static_cast<int>(state.range(0)), p.alpha, p.beta);
    })->Arg(1024);
  }
  return true;
}();

}  // namespace
