// Rules over threads through their slices: jac_rule_gj_part on T threads,
// each with one slice of Q / T nodes (of the first half, mirrored, for
// alpha = beta), T = 1, 2, 4, 8, 15, at 10^7 and 10^8
// nodes; beside it the time of writing the same two arrays (16 bytes a
// node) on as many threads. Names: threads/<what>/<alpha>,<beta>/<Q>/<T>
// with what = rule or write; time_per_elem is the time per node. And a
// Legendre rule of 2e8 nodes on 15 threads, and one of 1e9 nodes (16 GB)
// where VELQUAD_BENCH_BILLION is set in the environment.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "velquad.h"

namespace {

// body(first, count) on T threads over [0, Q) in T slices; the first
// non-zero status.
template <class Body>
int over_threads(std::size_t Q, int T, Body body) {
  std::vector<std::thread> pool;
  std::vector<int> status(static_cast<std::size_t>(T), 0);
  for (int t = 0; t < T; ++t) {
    const std::size_t lo = Q * static_cast<std::size_t>(t) / static_cast<std::size_t>(T);
    const std::size_t hi = Q * static_cast<std::size_t>(t + 1) / static_cast<std::size_t>(T);
    pool.emplace_back([&, t, lo, hi] { status[static_cast<std::size_t>(t)] = body(lo, hi - lo); });
  }
  for (std::thread& th : pool) th.join();
  for (int s : status)
    if (s != 0) return s;
  return 0;
}

struct Pair {
  double alpha, beta;
  const char* name;
};

void add(const char* what, const Pair& p, long Q, int T) {
  const std::string name = std::string("threads/") + what + "/" + p.name + "/" + std::to_string(Q) +
                           "/" + std::to_string(T);
  const bool write = std::string(what) == "write";
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [p, Q, T, write](benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(Q);
    // Not value-initialised: the first iteration's page faults are part of
    // writing the output, as they are for a caller's fresh arrays.
    std::unique_ptr<double[]> z(new double[n]), w(new double[n]);
    int status = 0;
    for (auto _ : state) {
      if (write) {
        status = over_threads(n, T, [&](std::size_t first, std::size_t count) {
          std::fill(z.get() + first, z.get() + first + count, 0.5);
          std::fill(w.get() + first, w.get() + first + count, 0.25);
          return 0;
        });
      } else {
        // With alpha = beta the rule is its own mirror image to the bit:
        // the slices cover its first half and write the mirror entries.
        const bool mirrored = p.alpha == p.beta;
        const std::size_t half = mirrored ? n - n / 2 : n;
        status = over_threads(half, T, [&](std::size_t first, std::size_t count) {
          const int s =
              jac_rule_gj_part(z.get() + first, w.get() + first, static_cast<int>(Q), p.alpha,
                               p.beta, static_cast<int>(first), static_cast<int>(count));
          for (std::size_t k = first; mirrored && k < first + count && k < n - 1 - k; ++k) {
            z[n - 1 - k] = -z[k];
            w[n - 1 - k] = w[k];
          }
          return s;
        });
      }
      benchmark::DoNotOptimize(z.get());
      benchmark::DoNotOptimize(w.get());
      benchmark::ClobberMemory();
    }
    if (status != 0) state.SkipWithError("a slice failed");
    per_element(state, static_cast<double>(Q));
  });
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

const bool registered = [] {
  const Pair pairs[] = {{0.0, 0.0, "0,0"}, {0.5, -0.25, "0.5,-0.25"}};
  for (long Q : {10000000L, 100000000L})
    for (int T : {1, 2, 4, 8, 15}) {
      for (const Pair& p : pairs) add("rule", p, Q, T);
      add("write", pairs[0], Q, T);
    }
  // Beyond some 3e8 nodes the Legendre nodes nearest the ends round to one
  // double (and are returned so, with success): the largest rule whose
  // nodes all differ, 3.2 GB.
  add("rule", pairs[0], 200000000L, 15);
  add("write", pairs[0], 200000000L, 15);
  // Only on request: it needs 16 GB for each of the two rows in turn.
  if (std::getenv("VELQUAD_BENCH_BILLION")) {
    add("rule", pairs[0], 1000000000L, 15);
    add("write", pairs[0], 1000000000L, 15);
  }
  return true;
}();

}  // namespace
