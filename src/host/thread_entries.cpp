// Rules at any size over several threads, for jacobi_rule(..., threads)
// and the probability rules of beta_rule and uniform_rule: the core has no
// threads of its own, so the host splits the rule into slices
// (jac_rule_*_part_lambda, jac_prob_rule_*_part_lambda), one per thread,
// which hold the bits of the whole rule whatever the split; the barycentric
// magnitudes of all slices are then scaled by their largest. Where the
// slices do not serve (small rules, large parameters) the whole rule is
// computed on R's thread, for any thread count alike. R's interrupt is
// looked at by R's thread alone, every 10 ms while the workers run; it sets
// a flag that every worker's interrupt check reads, so that all of them
// stop within a fraction of a millisecond.
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "entry_points.h"
#include "frames.h"
#include "interrupt.h"

#include "../strict_fp.h"

namespace velquad {
namespace host {
namespace {

// The families whose rules with alpha = beta are their own mirror images.
constexpr bool same_name(const char* a, const char* b) {
  return *a == *b && (*a == '\0' || same_name(a + 1, b + 1));
}
constexpr bool mirror_family(const char* f) { return same_name(f, "gj") || same_name(f, "glj"); }

int stop_flag(void* flag) { return static_cast<std::atomic<int>*>(flag)->load() != 0; }

// The slices of [0, Q) on T threads: slice t is [first(t), first(t + 1)).
int slice_first(int Q, int T, int t) { return static_cast<int>(static_cast<long long>(Q) * t / T); }
int slices(int Q, int T) { return Q < 2 * T ? 1 : T; }
constexpr int kMaxThreads = 1024;

// body(t, first, count) over the slices of [0, Q) on T threads; the first
// slice's status that is not JAC_SUCCESS, in slice order, or JAC_EINTR
// after an interrupt. On one thread, R's own check.
template <class Body>
int over_threads(int Q, int T, Body body) {
  if (slices(Q, T) == 1) return with_interrupt_check([&] { return body(0, 0, Q); });
  std::atomic<int> stop{0};
  std::vector<int> status(static_cast<std::size_t>(T), JAC_SUCCESS);
  std::mutex m;
  std::condition_variable cv;
  int running = T;
  auto slice = [&](int t) {
    jac_set_interrupt_check(stop_flag, &stop);
    const int first = slice_first(Q, T, t);
    status[static_cast<std::size_t>(t)] = body(t, first, slice_first(Q, T, t + 1) - first);
    jac_set_interrupt_check(nullptr, nullptr);
    std::lock_guard<std::mutex> lock(m);
    --running;
    cv.notify_one();
  };
  // All T places before any thread runs: nothing to allocate after.
  std::unique_ptr<std::thread[]> pool(new std::thread[static_cast<std::size_t>(T)]);
  for (int t = 0; t < T; ++t) {
#if defined(__cpp_exceptions)
    try {
      pool[static_cast<std::size_t>(t)] = std::thread(slice, t);
    } catch (const std::system_error&) {
      slice(t);  // no thread to be had: this one takes the slice
    }
#else
    pool[static_cast<std::size_t>(t)] = std::thread(slice, t);
#endif
  }
  bool interrupted = false;
  {
    std::unique_lock<std::mutex> lock(m);
    while (running > 0) {
      cv.wait_for(lock, std::chrono::milliseconds(10));
      if (!interrupted && running > 0 && interrupt_pending(nullptr)) {
        interrupted = true;
        stop.store(1);
      }
    }
  }
  for (int t = 0; t < T; ++t)
    if (pool[static_cast<std::size_t>(t)].joinable()) pool[static_cast<std::size_t>(t)].join();
  if (interrupted) return JAC_EINTR;
  for (int s : status)
    if (s != JAC_SUCCESS) return s;
  return JAC_SUCCESS;
}

// list(nodes, weights, lambda) of a rule of Q nodes on T threads, from
// part(z, w, lambda, first, count), a slice with its barycentric
// magnitudes, or where a slice gives JAC_ERANGE whole(z, w, lambda), the
// whole rule with its barycentric weights; raise(status) after the frame's
// protections are released. A Gauss or Lobatto rule with alpha = beta is its
// own mirror image, to the bit (z[Q-1-j] = -z[j], the same weight, lambda
// with the sign of (-1)^(Q-1) against lambda[j]): its slices cover the first
// half alone and write the mirror entries of theirs.
// The map of [-1, 1] onto [a, b], each half from its own end so that the
// ends land exactly on a and b: the operations of build_rule in R, done on
// the threads.
struct NodeMap {
  bool on;
  double a, b;
  double operator()(double t) const {
    const double half = (b - a) / 2.0;
    return t > 0.0 ? b - half * (1.0 - t) : a + half * (1.0 + t);
  }
};
constexpr NodeMap kNoMap{false, -1.0, 1.0};

template <class Part, class Whole, class Raise>
SEXP threads_frame(Part part, Whole whole, Raise raise, bool mirrors, const RuleArguments& args,
                   SEXP threads, NodeMap map = kNoMap) {
  threads = as_integer(threads);
  const int Q = args.Q;
  const double a = args.a, b = args.b;
  const int wanted = integer_scalar(threads, "threads");
  if (wanted < 1) Rf_error("'threads' must be at least 1");
  // The bits are those of any thread count: more threads than this would
  // only cost their stacks.
  const int T = wanted < kMaxThreads ? wanted : kMaxThreads;
  check_room(Q, 3);
  SEXP result = Rf_protect(Rf_allocVector(VECSXP, 3));
  SEXP names = Rf_protect(Rf_allocVector(STRSXP, 3));
  const char* labels[] = {"nodes", "weights", "lambda"};
  double* out[3];
  for (int i = 0; i < 3; ++i) {
    SEXP v = Rf_allocVector(REALSXP, Q);
    SET_VECTOR_ELT(result, i, v);
    SET_STRING_ELT(names, i, Rf_mkChar(labels[i]));
    out[i] = REAL(v);
  }
  Rf_setAttrib(result, R_NamesSymbol, names);
  double *z = out[0], *w = out[1], *lambda = out[2];
  // Each slice checks its own nodes and weights (jac_rule_*_part); here
  // the nodes where two slices meet, and the largest magnitude of each.
  const bool mirrored = mirrors && a == b;
  const int H = mirrored ? Q - Q / 2 : Q;  // the entries the slices compute
  const double mirror_sign = (Q - 1) % 2 == 0 ? 1.0 : -1.0;
  // No R error may jump over the C++ objects of compute(): it returns the
  // status, and the frame raises it once they are gone.
  auto compute = [&]() -> int {
    const int S = slices(H, T);
    std::vector<double> tops(static_cast<std::size_t>(S), 0.0);
    int status = over_threads(H, T, [&](int t, int first, int n) {
      const int s = part(z + first, w + first, lambda + first, first, n);
      double top = 0.0;
      for (int k = first; k < first + n; ++k) top = std::fmax(top, std::fabs(lambda[k]));
      tops[static_cast<std::size_t>(t)] = top;
      if (mirrored) {
        for (int k = first; k < first + n && k < Q - 1 - k; ++k) {
          z[Q - 1 - k] = -z[k];
          w[Q - 1 - k] = w[k];
          lambda[Q - 1 - k] = mirror_sign * lambda[k];
        }
      }
      return s;
    });
    double top = 0.0;
    for (int t = 0; t < S && status == JAC_SUCCESS; ++t) {
      top = std::fmax(top, tops[static_cast<std::size_t>(t)]);
      const int first = slice_first(H, S, t);
      if (t > 0 && !(z[first] > z[first - 1])) status = JAC_ERANGE;
    }
    // Where the two halves meet.
    if (status == JAC_SUCCESS && mirrored && H < Q && !(z[H] > z[H - 1])) status = JAC_ERANGE;
    auto map_nodes = [&](int first, int n) {
      if (map.on)
        for (int k = first; k < first + n; ++k) z[k] = map(z[k]);
    };
    if (status == JAC_SUCCESS) {
      status = over_threads(Q, T, [&](int, int first, int n) {
        for (int k = first; k < first + n; ++k) lambda[k] = lambda[k] / top;
        map_nodes(first, n);
        return JAC_SUCCESS;
      });
    } else if (status == JAC_ERANGE) {
      // The slices do not serve this rule: the whole of it here.
      status = with_interrupt_check([&] { return whole(z, w, lambda); });
      if (status == JAC_SUCCESS) map_nodes(0, Q);
    }
    return status;
  };
  int status = JAC_ENOMEM;
#if defined(__cpp_exceptions)
  try {
    status = compute();
  } catch (const std::bad_alloc&) {
  }
#else
  status = compute();
#endif
  Rf_unprotect(6);
  if (status == JAC_EINTR) raise_interrupt();
  raise(status);
  return result;
}

using PartFn = int (*)(double*, double*, double*, int, double, double, int, int);
using WholeFn = int (*)(double*, double*, double*, int, double, double);
using ProbPartFn = int (*)(double*, double*, double*, int, double, double, int, int, double*);

// The rule of jacobi_rule.
template <PartFn part, WholeFn whole>
SEXP rule_threads(bool mirrors, SEXP count, SEXP alpha, SEXP beta, SEXP threads) {
  const RuleArguments r = rule_arguments(count, alpha, beta);
  return threads_frame(
      [&](double* z, double* w, double* l, int first, int n) {
        return part(z, w, l, r.Q, r.a, r.b, first, n);
      },
      [&](double* z, double* w, double* l) { return whole(z, w, l, r.Q, r.a, r.b); },
      [&](int status) { rule_status_error(status, r); }, mirrors, r, threads);
}

// The probability rule of beta_rule and uniform_rule, the weights over the
// mass, for Q above 1000, where the slice of all Q nodes has its barycentric
// weights too whether or not the other slices have them. The nodes
// mapped onto interval, c(a, b) with a < b (checked by R), which leaves
// the probabilities as they are.
template <ProbPartFn part>
SEXP prob_rule_threads(bool mirrors, SEXP count, SEXP alpha, SEXP beta, SEXP threads,
                       SEXP interval) {
  if (TYPEOF(interval) != REALSXP || XLENGTH(interval) != 2)
    Rf_error("'interval' must be two numbers");
  const double* ends = REAL(interval);
  const NodeMap map{ends[0] != -1.0 || ends[1] != 1.0, ends[0], ends[1]};
  const RuleArguments r = rule_arguments(count, alpha, beta);
  return threads_frame(
      [&](double* z, double* p, double* l, int first, int n) {
        double log_mass = 0.0;
        return part(z, p, l, r.Q, r.a, r.b, first, n, &log_mass);
      },
      [&](double* z, double* p, double* l) {
        double log_mass = 0.0;
        return part(z, p, l, r.Q, r.a, r.b, 0, r.Q, &log_mass);
      },
      [&](int status) { prob_status_error(status, r); }, mirrors, r, threads, map);
}

}  // namespace
}  // namespace host
}  // namespace velquad

#define VELQUAD_THREADS_ENTRY(f)                                                              \
  SEXP R_rule_threads_##f(SEXP Q, SEXP a, SEXP b, SEXP threads) {                             \
    return velquad::host::rule_threads<jac_rule_##f##_part_lambda, jac_rule_barycentric_##f>( \
        velquad::host::mirror_family(#f), Q, a, b, threads);                                  \
  }                                                                                           \
  SEXP R_prob_rule_threads_##f(SEXP Q, SEXP a, SEXP b, SEXP threads, SEXP interval) {         \
    return velquad::host::prob_rule_threads<jac_prob_rule_##f##_part_lambda>(                 \
        velquad::host::mirror_family(#f), Q, a, b, threads, interval);                        \
  }
extern "C" {
VELQUAD_FAMILIES(VELQUAD_THREADS_ENTRY)
}
#undef VELQUAD_THREADS_ENTRY
