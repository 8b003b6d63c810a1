// The zero finder, the four node layouts and the four weight routines.
#include <vector>

#include "bench_support.h"
#include "velquad.h"

namespace {

using Layout = int (*)(double*, int, double, double);
using Weights = int (*)(const double*, double*, int, double, double, double*);

// Shared by all three benchmarks below, so the rows of the finder, the layouts and the weights can
// be compared at equal Q.
void QArgs(benchmark::internal::Benchmark* b) {
  for (int Q : {4, 16, 64, 256, 1024}) b->Arg(Q);
}

void BM_jacobi_zeros(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  std::vector<double> z(Q);
  for (auto _ : state) {
    benchmark::DoNotOptimize(jac_jacobi_zeros(z.data(), Q, 0.5, -0.25));
    benchmark::ClobberMemory();
  }
  // The divisor is Q, not Q squared: work that grows quadratically shows a time_per_elem about
  // four times larger from one size to the next.
  per_element(state, Q);
}
BENCHMARK(BM_jacobi_zeros)->Apply(QArgs);

template <Layout L>
void BM_layout(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  std::vector<double> z(Q);
  for (auto _ : state) {
    benchmark::DoNotOptimize(L(z.data(), Q, 0.5, -0.25));
    benchmark::ClobberMemory();
  }
  per_element(state, Q);
}
BENCHMARK_TEMPLATE(BM_layout, jac_zeros_gj)->Apply(QArgs);
BENCHMARK_TEMPLATE(BM_layout, jac_zeros_glj)->Apply(QArgs);
BENCHMARK_TEMPLATE(BM_layout, jac_zeros_grjm)->Apply(QArgs);
BENCHMARK_TEMPLATE(BM_layout, jac_zeros_grjp)->Apply(QArgs);

// As the weights are computed from given nodes, L and W must come from the same family; the
// registrations below keep them matched.
template <Layout L, Weights W>
void BM_weights(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  std::vector<double> z(Q), w(Q), work(2 * static_cast<std::size_t>(Q));
  // The nodes are filled once, before the loop, so only W is timed. W gets them through a const
  // pointer and must be passed the same parameter pair as L.
  L(z.data(), Q, 0.5, -0.25);
  for (auto _ : state) {
    benchmark::DoNotOptimize(W(z.data(), w.data(), Q, 0.5, -0.25, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, Q);
}
BENCHMARK_TEMPLATE(BM_weights, jac_zeros_gj, jac_weights_gj)->Apply(QArgs);
BENCHMARK_TEMPLATE(BM_weights, jac_zeros_glj, jac_weights_glj)->Apply(QArgs);
BENCHMARK_TEMPLATE(BM_weights, jac_zeros_grjm, jac_weights_grjm)->Apply(QArgs);
BENCHMARK_TEMPLATE(BM_weights, jac_zeros_grjp, jac_weights_grjp)->Apply(QArgs);

}  // namespace
