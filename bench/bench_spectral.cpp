// Derivative matrices of higher order beside the first, the integration
// matrix, every degree of P_n or p_n at once beside the single degree of
// jac_jacobi_array, Clenshaw's series, and the coefficients of interpolants,
// on the nodes of the other barycentric benchmarks (Gauss-Jacobi, alpha =
// 0.5, beta = -0.25).
#include <vector>

#include "bench_support.h"
#include "velquad.h"

namespace {

using Nodes = BarycentricNodes;

// Args: Q, k.
void BM_diffmat_k(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0)), k = static_cast<int>(state.range(1));
  const Nodes n(Q);
  std::vector<double> D(static_cast<std::size_t>(Q) * Q), work(2 * Q);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        jac_barycentric_diffmat_k(n.z.data(), D.data(), Q, n.lambda.data(), k, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(Q) * Q);
}
BENCHMARK(BM_diffmat_k)->Args({1000, 1})->Args({1000, 2})->Args({1000, 4});

void BM_intmat(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  const Nodes n(Q);
  std::vector<double> B(static_cast<std::size_t>(Q) * Q), work(18 * Q + 18);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        jac_barycentric_intmat(n.z.data(), B.data(), Q, n.lambda.data(), -1.0, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(Q) * Q);
}
BENCHMARK(BM_intmat)->Arg(64)->Arg(256);

// Every degree 0 .. n at np points (args: np, n, normalized, derivative),
// and the single degree n of jac_jacobi_array (args: np, n).
void BM_jacobi_matrix(benchmark::State& state) {
  const int np = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
  const int normalized = static_cast<int>(state.range(2));
  const int derivative = static_cast<int>(state.range(3));
  const std::vector<double> x = points(np);
  std::vector<double> V(static_cast<std::size_t>(np) * (n + 1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        jac_jacobi_matrix(np, x.data(), n, V.data(), 0.5, -0.25, normalized, derivative));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(np) * n);
}
BENCHMARK(BM_jacobi_matrix)
    ->Args({10000, 1000, 0, 0})
    ->Args({10000, 1000, 1, 0})
    ->Args({10000, 1000, 1, 1})
    ->Args({1000, 64, 0, 0});

void BM_jacobi_array_single_degree(benchmark::State& state) {
  const int np = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
  const std::vector<double> x = points(np);
  std::vector<double> out(np), work(2 * static_cast<std::size_t>(np));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        jac_jacobi_array(np, x.data(), n, out.data(), 0.5, -0.25, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(np) * n);
}
BENCHMARK(BM_jacobi_array_single_degree)->Args({10000, 1000})->Args({1000, 64});

// Clenshaw at np points, N coefficients. Args: np, N.
void BM_jacobi_series(benchmark::State& state) {
  const int np = static_cast<int>(state.range(0)), N = static_cast<int>(state.range(1));
  const std::vector<double> x = points(np), c = points(N);
  std::vector<double> out(np), work(3 * static_cast<std::size_t>(N));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        jac_jacobi_series(np, x.data(), N, c.data(), out.data(), 0.5, -0.25, 1, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(np) * N);
}
BENCHMARK(BM_jacobi_series)->Args({10000, 1000});

// Nodal values to coefficients on a Gauss rule, one function. Args: Q.
void BM_jacobi_coefficients(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  std::vector<double> z(Q), w(Q), c(Q), work(static_cast<std::size_t>(Q) * Q + Q);
  jac_rule_gj(z.data(), w.data(), Q, 0.5, -0.25);
  const std::vector<double> f = points(Q);
  for (auto _ : state) {
    benchmark::DoNotOptimize(jac_jacobi_coefficients(Q, z.data(), w.data(), 1, f.data(), c.data(),
                                                     0.5, -0.25, 1, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(Q) * Q);
}
BENCHMARK(BM_jacobi_coefficients)->Arg(64)->Arg(1024);

}  // namespace
