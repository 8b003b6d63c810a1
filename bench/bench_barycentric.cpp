// Barycentric weights, interpolation and differentiation, beside the
// documented matrices of bench_operators.cpp on the same nodes (Gauss-Jacobi,
// alpha = 0.5, beta = -0.25) and points.
#include <cmath>
#include <vector>

#include "bench_support.h"
#include "velquad.h"

namespace {

using Nodes = BarycentricNodes;

// Args: np, Q.
void BM_barycentric_interpmat(benchmark::State& state) {
  const int np = static_cast<int>(state.range(0)), Q = static_cast<int>(state.range(1));
  const Nodes n(Q);
  const std::vector<double> x = points(np);
  std::vector<double> I(static_cast<std::size_t>(np) * Q);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        jac_barycentric_interpmat(I.data(), x.data(), np, n.z.data(), Q, n.lambda.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(np) * Q);
}

// Nodal values to the points without the matrix. Args: np, Q.
void BM_barycentric_apply(benchmark::State& state) {
  const int np = static_cast<int>(state.range(0)), Q = static_cast<int>(state.range(1));
  const Nodes n(Q);
  const std::vector<double> x = points(np), f = points(Q);
  std::vector<double> fx(np);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        jac_barycentric_apply(Q, np, n.z.data(), n.lambda.data(), f.data(), x.data(), fx.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(np) * Q);
}
void PointArgs(benchmark::internal::Benchmark* b) {
  for (int Q : {64, 1024}) b->Args({1000, Q});
}
BENCHMARK(BM_barycentric_interpmat)->Apply(PointArgs);
BENCHMARK(BM_barycentric_apply)->Apply(PointArgs);

void BM_barycentric_diffmat(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  const Nodes n(Q);
  std::vector<double> D(static_cast<std::size_t>(Q) * Q);
  for (auto _ : state) {
    benchmark::DoNotOptimize(jac_barycentric_diffmat(n.z.data(), D.data(), Q, n.lambda.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(Q) * Q);
}
BENCHMARK(BM_barycentric_diffmat)->Arg(64)->Arg(1024);

// The weights of arbitrary nodes in O(Q^2), and of a rule in O(Q).
void BM_barycentric_weights(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  Nodes n(Q);
  std::vector<double> work(Q);
  for (auto _ : state) {
    benchmark::DoNotOptimize(jac_barycentric_weights(n.z.data(), n.lambda.data(), Q, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(Q) * Q);
}
BENCHMARK(BM_barycentric_weights)->Arg(64)->Arg(1024);

// Arbitrary nodes, as interpolate(x, z, f) in R meets them without lambda:
// an equispaced grid with each node moved by up to 0.3 of the spacing.
void BM_barycentric_weights_arbitrary(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  std::vector<double> z = points(Q), lambda(Q), work(Q);
  for (int j = 0; j < Q; ++j) z[j] += (0.6 / Q) * std::sin(12.9898 * j);
  for (auto _ : state) {
    benchmark::DoNotOptimize(jac_barycentric_weights(z.data(), lambda.data(), Q, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(Q) * Q);
}
BENCHMARK(BM_barycentric_weights_arbitrary)->Arg(1024)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_barycentric_weights_gj(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  std::vector<double> lambda(Q), work(2 * static_cast<std::size_t>(Q));
  for (auto _ : state) {
    benchmark::DoNotOptimize(jac_barycentric_weights_gj(lambda.data(), Q, 0.5, -0.25, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, Q);
}
BENCHMARK(BM_barycentric_weights_gj)->Arg(64)->Arg(1024);

}  // namespace
