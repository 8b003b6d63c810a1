// The pair of values each Newton step of the zero finder forms, in the
// interleaved loop (compare BM_zero_finder_pair_separate).
#include <vector>

#include "bench_support.h"
#include "jacobi/jacobi_pair.h"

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

}  // namespace
