// Whole rules (nodes and weights) side by side: velquad's documented
// iteration, its fast rules, GSL's fixed-order Gauss-Jacobi rule and Boost's
// Legendre zeros. Names: rule/<method>/<family>/<alpha>,<beta>/<Q>.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>

#include <boost/math/special_functions/legendre.hpp>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "bench_support.h"
#include "velquad.h"

namespace {

struct Pair {
  double alpha, beta;
  const char* name;
};

// Legendre, a generic pair, a pair near the edge of the classical range and
// two with large parameters.
constexpr Pair kLegendre = {0.0, 0.0, "0,0"};
constexpr Pair kGeneric = {0.5, -0.25, "0.5,-0.25"};
constexpr Pair kLargeQPairs[] = {{-0.9, 2.5, "-0.9,2.5"}, {5.0, 5.0, "5,5"}, {10.0, 20.0, "10,20"}};
// Large and skewed parameters beside Legendre, at 10^3, 10^5 and 10^6
// nodes: the rule at any size, the probabilities (the Christoffel rule up
// to 1000 nodes), and GSL where its O(Q^2) rule answers. (29, 3) and the
// pairs past 30 after it are the two sides of the per-node row's old
// bound on the parameters.
constexpr Pair kParameterPairs[] = {
    {0.0, 0.0, "0,0"},   {29.0, 3.0, "29,3"},       {40.0, 3.0, "40,3"},  {70.0, 70.0, "70,70"},
    {80.0, 5.0, "80,5"}, {1000.0, 10.0, "1000,10"}, {1e4, 1e4, "1e4,1e4"}};
const std::vector<int> kParameterSizes = {1000, 100000, 1000000};

// Every size up to the largest, with two odd ones (a middle zero, and a
// last block of one); the O(Q^2) methods stop where one rule takes seconds.
const std::vector<int> kSizes = {4,   5,   8,    16,   32,    33,     64,     128,
                                 256, 512, 1024, 4096, 10000, 100000, 1000000};
const std::vector<int> kLargeSizes = {10000, 100000, 1000000};

std::vector<int> up_to(int largest) {
  std::vector<int> q;
  for (int Q : kSizes)
    if (Q <= largest) q.push_back(Q);
  return q;
}

using RuleBody = void (*)(benchmark::State&, int, const Pair&);

void add(const std::string& method, const char* family, const Pair& p, RuleBody body,
         const std::vector<int>& sizes) {
  const std::string name = "rule/" + method + "/" + family + "/" + p.name;
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [body, p](benchmark::State& state) {
    const int Q = static_cast<int>(state.range(0));
    body(state, Q, p);
    per_element(state, Q);
  });
  for (int Q : sizes) b->Arg(Q);
}

// The documented iteration: jac_zeros_gj, then jac_weights_gj at those nodes.
void newton_gj(benchmark::State& state, int Q, const Pair& p) {
  std::vector<double> z(Q), w(Q), work(2 * static_cast<std::size_t>(Q));
  for (auto _ : state) {
    benchmark::DoNotOptimize(jac_zeros_gj(z.data(), Q, p.alpha, p.beta));
    benchmark::DoNotOptimize(jac_weights_gj(z.data(), w.data(), Q, p.alpha, p.beta, work.data()));
    benchmark::ClobberMemory();
  }
}

// GSL computes the rule when the workspace is allocated (the Golub-Welsch
// eigenvalue problem, O(Q^2)); its weight is (b - x)^alpha (x - a)^beta.
// A rule GSL refuses (its mass overflows at large parameters: with its
// error handler off it returns no workspace) or one with a weight that is
// not finite is reported as such, not timed.
void gsl_gj(benchmark::State& state, int Q, const Pair& p) {
  gsl_set_error_handler_off();
  gsl_integration_fixed_workspace* once = gsl_integration_fixed_alloc(
      gsl_integration_fixed_jacobi, static_cast<std::size_t>(Q), -1.0, 1.0, p.alpha, p.beta);
  if (once == nullptr) {
    state.SkipWithError("refused (overflow)");
    return;
  }
  bool finite = true;
  for (int k = 0; finite && k < Q; ++k)
    finite = std::isfinite(gsl_integration_fixed_weights(once)[k]);
  gsl_integration_fixed_free(once);
  if (!finite) {
    state.SkipWithError("weights not finite");
    return;
  }
  for (auto _ : state) {
    gsl_integration_fixed_workspace* ws = gsl_integration_fixed_alloc(
        gsl_integration_fixed_jacobi, static_cast<std::size_t>(Q), -1.0, 1.0, p.alpha, p.beta);
    benchmark::DoNotOptimize(gsl_integration_fixed_nodes(ws));
    benchmark::ClobberMemory();
    gsl_integration_fixed_free(ws);
  }
}

// Boost.Math has no Gauss rule of a run-time size: legendre_p_zeros gives
// the non-negative zeros (Newton on the recurrence), and the weights are
// 2 / ((1 - x^2) P_Q'(x)^2) with legendre_p_prime, mirrored to the negative
// half. Boost's default policy evaluates in long double.
void boost_legendre(benchmark::State& state, int Q, const Pair&) {
  const std::size_t n = static_cast<std::size_t>(Q);
  std::vector<double> z(n), w(n);
  for (auto _ : state) {
    const std::vector<double> half = boost::math::legendre_p_zeros<double>(Q);
    for (std::size_t k = 0; k < half.size(); ++k) {
      const double x = half[k], d = boost::math::legendre_p_prime(Q, x);
      const double wk = 2.0 / ((1.0 - x * x) * d * d);
      const std::size_t up = n / 2 + k, down = n / 2 + n % 2 - 1 - k;  // half[0] = 0 for odd Q
      z[up] = x;
      w[up] = wk;
      z[down] = -x;
      w[down] = wk;
    }
    benchmark::DoNotOptimize(z.data());
    benchmark::DoNotOptimize(w.data());
    benchmark::ClobberMemory();
  }
}

#ifdef VELQUAD_BENCH_FAST_RULES
// A rule the library refuses is reported as such, not timed: the time of a
// refusal is not the time of a rule.
bool refused(benchmark::State& state, int status) {
  if (status == 0) return false;
  state.SkipWithError(("refused (status " + std::to_string(status) + ")").c_str());
  return true;
}

template <int (*R)(double*, double*, int, double, double)>
void fast(benchmark::State& state, int Q, const Pair& p) {
  std::vector<double> z(Q), w(Q);
  if (refused(state, R(z.data(), w.data(), Q, p.alpha, p.beta))) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(R(z.data(), w.data(), Q, p.alpha, p.beta));
    benchmark::ClobberMemory();
  }
}

struct FastRule {
  const char* family;
  RuleBody body;
};
// The probabilities: jac_prob_rule_gj.
void prob_gj(benchmark::State& state, int Q, const Pair& p) {
  std::vector<double> z(Q), w(Q);
  double log_mass;
  if (refused(state, jac_prob_rule_gj(z.data(), w.data(), Q, p.alpha, p.beta, &log_mass))) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(jac_prob_rule_gj(z.data(), w.data(), Q, p.alpha, p.beta, &log_mass));
    benchmark::ClobberMemory();
  }
}

const FastRule kFastRules[] = {{"gj", fast<jac_rule_gj>},
                               {"glj", fast<jac_rule_glj>},
                               {"grjm", fast<jac_rule_grjm>},
                               {"grjp", fast<jac_rule_grjp>}};
#endif

const bool registered = [] {
  // Legendre: every method that has it, at every size it can reach.
  add("newton", "gj", kLegendre, newton_gj, up_to(10000));
  add("gsl", "gj", kLegendre, gsl_gj, up_to(10000));
  add("boost", "gj", kLegendre, boost_legendre, up_to(10000));
  // A generic pair, where Boost has no rule.
  add("newton", "gj", kGeneric, newton_gj, up_to(1024));
  add("gsl", "gj", kGeneric, gsl_gj, up_to(1024));
#ifdef VELQUAD_BENCH_FAST_RULES
  for (const FastRule& r : kFastRules) {
    add("fast", r.family, kLegendre, r.body, kSizes);
    add("fast", r.family, kGeneric, r.body, kSizes);
    for (const Pair& p : kLargeQPairs) add("fast", r.family, p, r.body, kLargeSizes);
  }
  for (const Pair& p : kParameterPairs) {
    add("parameters/fast", "gj", p, fast<jac_rule_gj>, kParameterSizes);
    add("parameters/prob", "gj", p, prob_gj, kParameterSizes);
    add("parameters/gsl", "gj", p, gsl_gj, {1000});
  }
#endif
  return true;
}();

}  // namespace
