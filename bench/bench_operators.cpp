// Differentiation and interpolation matrices and the kernels that apply them.
#include <vector>

#include "bench_support.h"
#include "velquad.h"

namespace {

using Layout = int (*)(double*, int, double, double);
using Diffmat = int (*)(const double*, double*, int, double, double, double*);
using Interpmat = int (*)(double*, const double*, int, const double*, int, double, double);

std::vector<double> nodes(Layout L, int Q) {
  std::vector<double> z(Q);
  L(z.data(), Q, 0.5, -0.25);
  return z;
}

// L and M are template arguments, so one body serves four node families and each instantiation
// names its functions at compile time. Nothing checks that the two belong together: the
// registrations must pair a layout with the matrix routine of the same family.
template <Layout L, Diffmat M>
void BM_diffmat(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  const std::vector<double> z = nodes(L, Q);
  // The cast comes before the multiplication, so the entry count is formed in size_t rather than
  // int; Q = 1024 gives 1048576 doubles.
  std::vector<double> D(static_cast<std::size_t>(Q) * Q), work(3 * static_cast<std::size_t>(Q));
  for (auto _ : state) {
    // DoNotOptimize keeps the returned value alive, and ClobberMemory makes the compiler treat the
    // matrix in D as observed, so the writes count as used in every iteration.
    benchmark::DoNotOptimize(M(z.data(), D.data(), Q, 0.5, -0.25, work.data()));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(Q) * Q);
}
void DiffmatArgs(benchmark::internal::Benchmark* b) {
  for (int Q : {4, 16, 64, 256, 1024}) b->Arg(Q);
}
BENCHMARK_TEMPLATE(BM_diffmat, jac_zeros_gj, jac_diffmat_gj)->Apply(DiffmatArgs);
BENCHMARK_TEMPLATE(BM_diffmat, jac_zeros_glj, jac_diffmat_glj)->Apply(DiffmatArgs);
BENCHMARK_TEMPLATE(BM_diffmat, jac_zeros_grjm, jac_diffmat_grjm)->Apply(DiffmatArgs);
BENCHMARK_TEMPLATE(BM_diffmat, jac_zeros_grjp, jac_diffmat_grjp)->Apply(DiffmatArgs);

// Args: np, Q.
template <Layout L, Interpmat M>
void BM_interpmat(benchmark::State& state) {
  const int np = static_cast<int>(state.range(0)), Q = static_cast<int>(state.range(1));
  const std::vector<double> z = nodes(L, Q), x = points(np);
  std::vector<double> I(static_cast<std::size_t>(np) * Q);
  for (auto _ : state) {
    benchmark::DoNotOptimize(M(I.data(), x.data(), np, z.data(), Q, 0.5, -0.25));
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(np) * Q);
}
void InterpmatArgs(benchmark::internal::Benchmark* b) {
  // A square 64 by 64 case, beside the rows below that hold np at 1000 while Q grows.
  b->Args({64, 64});
  for (int Q : {16, 64, 128, 256, 1024}) b->Args({1000, Q});
}
BENCHMARK_TEMPLATE(BM_interpmat, jac_zeros_gj, jac_interpmat_gj)->Apply(InterpmatArgs);
BENCHMARK_TEMPLATE(BM_interpmat, jac_zeros_glj, jac_interpmat_glj)->Apply(InterpmatArgs);
BENCHMARK_TEMPLATE(BM_interpmat, jac_zeros_grjm, jac_interpmat_grjm)->Apply(InterpmatArgs);
BENCHMARK_TEMPLATE(BM_interpmat, jac_zeros_grjp, jac_interpmat_grjp)->Apply(InterpmatArgs);

// One interpolant at one point: p(x), p(z_i) and p'(z_i), as the R entry
// point does for each point.
template <Layout L, double (*H)(int, double, int, const double*, double, double)>
void BM_lagrange(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  const std::vector<double> z = nodes(L, Q);
  // Q / 3 is a valid zero-based index for any positive Q: 16 gives 5 and 64 gives 21. The only
  // result is the return value, so no ClobberMemory is needed.
  for (auto _ : state) benchmark::DoNotOptimize(H(Q / 3, 0.123, Q, z.data(), 0.5, -0.25));
  per_element(state, Q);
}
BENCHMARK_TEMPLATE(BM_lagrange, jac_zeros_gj, jac_lagrange_gj)->Arg(16)->Arg(64);
BENCHMARK_TEMPLATE(BM_lagrange, jac_zeros_glj, jac_lagrange_glj)->Arg(16)->Arg(64);

void BM_integrate(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  const std::vector<double> f = points(Q), w = points(Q);
  for (auto _ : state) benchmark::DoNotOptimize(jac_integrate(Q, f.data(), w.data()));
  per_element(state, Q);
}
BENCHMARK(BM_integrate)->Arg(16)->Arg(64)->Arg(1024);

void BM_differentiate(benchmark::State& state) {
  const int Q = static_cast<int>(state.range(0));
  // D holds spread-out sample values, not a derivative matrix. The product is timed for its shape
  // alone, so no nodes have to be computed first, and df has no numerical meaning.
  const std::vector<double> f = points(Q), D = points(static_cast<std::size_t>(Q) * Q);
  std::vector<double> df(Q);
  for (auto _ : state) {
    jac_differentiate(Q, f.data(), D.data(), df.data());
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(Q) * Q);
}
BENCHMARK(BM_differentiate)->Arg(16)->Arg(64)->Arg(256);

// Args: np, Q.
void BM_interpolate(benchmark::State& state) {
  const int np = static_cast<int>(state.range(0)), Q = static_cast<int>(state.range(1));
  // As in BM_differentiate, the matrix is filler of the right size: np = 1000 and Q = 64 give
  // 64000 entries.
  const std::vector<double> f = points(Q), I = points(static_cast<std::size_t>(np) * Q);
  std::vector<double> fi(np);
  for (auto _ : state) {
    jac_interpolate(Q, np, I.data(), f.data(), fi.data());
    benchmark::ClobberMemory();
  }
  per_element(state, static_cast<double>(np) * Q);
}
BENCHMARK(BM_interpolate)->Args({1000, 16})->Args({1000, 64});

}  // namespace
