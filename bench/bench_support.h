// Shared inputs and counters of the benchmarks.
#ifndef VELQUAD_BENCH_SUPPORT_H
#define VELQUAD_BENCH_SUPPORT_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "velquad.h"

// np points spread over [-1, 1], not aligned with any node.
inline std::vector<double> points(std::size_t np) {
  std::vector<double> x(np);
  for (std::size_t j = 0; j < np; ++j) x[j] = -1.0 + 2.0 * (static_cast<double>(j) + 0.37) / np;
  return x;
}

// Time per element (point-degree, matrix entry, node) beside the time per
// call; shown in seconds with an SI prefix (187p is 187 picoseconds).
inline void per_element(benchmark::State& state, double elements_per_call) {
  state.counters["time_per_elem"] =
      benchmark::Counter(elements_per_call, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}

// The Q Gauss-Jacobi nodes of the operator benchmarks (alpha = 0.5, beta =
// -0.25) and their barycentric weights.
struct BarycentricNodes {
  std::vector<double> z, lambda;
  explicit BarycentricNodes(int Q) : z(Q), lambda(Q) {
    jac_zeros_gj(z.data(), Q, 0.5, -0.25);
    jac_barycentric_weights(z.data(), lambda.data(), Q, nullptr);
  }
};

#endif
