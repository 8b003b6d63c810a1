// Many-point values and derivatives, the hand-written limit beside them, and
// the scalar recurrence that the zero finder and the interpolants run.
#include <vector>

#include "bench_support.h"
#include "limit.h"
#include "velquad.h"

namespace {

void PointDegreeArgs(benchmark::internal::Benchmark* b) {
  for (int np : {1000, 100000})
    for (int n : {8, 64, 512}) b->Args({n, np});
}

void BM_jacobi_array(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), np = static_cast<int>(state.range(1));
  const std::vector<double> x = points(np);
  std::vector<double> out(np), work(2 * static_cast<std::size_t>(np));
  for (auto _ : state) {
    jac_jacobi_array(np, x.data(), n, out.data(), 0.5, -0.25, work.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(n) * np);
}
BENCHMARK(BM_jacobi_array)->Apply(PointDegreeArgs);

void BM_djacobi_array(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), np = static_cast<int>(state.range(1));
  const std::vector<double> x = points(np);
  std::vector<double> out(np), work(2 * static_cast<std::size_t>(np));
  for (auto _ : state) {
    jac_djacobi_array(np, x.data(), n, out.data(), 0.5, -0.25, work.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(n) * np);
}
BENCHMARK(BM_djacobi_array)->Apply(PointDegreeArgs);

// The limit: the same arithmetic, coefficients formed once per call.
void BM_limit_array(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), np = static_cast<int>(state.range(1));
  const std::vector<double> x = points(np);
  std::vector<double> out(np), cur(np), prev(np), c(3 * static_cast<std::size_t>(n));
  for (auto _ : state) {
    limit_coefficients(n, 0.5, -0.25, c.data());
    limit_recurrence(np, x.data(), n, out.data(), 0.5, -0.25, c.data(), cur.data(), prev.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(n) * np);
}
BENCHMARK(BM_limit_array)->Apply(PointDegreeArgs);

// The stricter limit: the hand-written loop in register blocks.
void BM_limit_blocked_array(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), np = static_cast<int>(state.range(1));
  const std::vector<double> x = points(np);
  std::vector<double> out(np), c(3 * static_cast<std::size_t>(n));
  for (auto _ : state) {
    limit_coefficients(n, 0.5, -0.25, c.data());
    limit_blocked_recurrence(np, x.data(), n, out.data(), 0.5, -0.25, c.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(n) * np);
}
BENCHMARK(BM_limit_blocked_array)->Apply(PointDegreeArgs);

// One scalar value: a chain of n - 1 dependent steps, so ns_per_elem is the
// latency of one step on the critical path.
void BM_jacobi_scalar(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double x = 0.3;
  for (auto _ : state) {
    double p = jac_jacobi(x, n, 0.5, -0.25);
    benchmark::DoNotOptimize(p);
  }
  per_element(state, n - 1);
}
BENCHMARK(BM_jacobi_scalar)->Arg(64)->Arg(1024);

// What the zero finder forms at each Newton step: P_n and P_{n-1}^(a+1,b+1),
// as two separate calls.
void BM_zero_finder_pair_separate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double x = 0.3;
  for (auto _ : state) {
    double p = jac_jacobi(x, n, 0.5, -0.25);
    double q = jac_jacobi(x, n - 1, 0.5 + 1.0, -0.25 + 1.0);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(q);
  }
  per_element(state, n - 1);
}
BENCHMARK(BM_zero_finder_pair_separate)->Arg(64)->Arg(1024);

}  // namespace
