// Stopping long calls through the thread's interrupt check: each long
// routine asks the check, stops at the first nonzero answer with
// JAC_EINTR, releases every block it took, and keeps stopping until a
// check is installed again; a check that never stops changes no bit; the
// check of one thread is not seen by another.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "heap_probe.h"
#include "quadrature/zeros_robust.h"
#include "test_support.h"
#include "velquad.h"

namespace {

// Runs a table of long library calls under an interrupt check that counts how often it is asked
// and can be told when to stop. A test installs answer with a pointer to an Answers on its own
// stack, runs the calls from long_calls, and compares status, count, heap balance or output bits.
// The inputs are constants computed before a test installs a check, so their own loops are neither
// counted nor stopped. The check stays installed after a call returns, so a test must remove it
// before its Answers goes out of scope.
struct Answers {
  int asked = 0;
  int stop_at = 0;  // answer stop from this asking on; 0: never
};

// Keeps answering stop once the limit is reached: with stop_at = 3 the answers are 0, 0, 1, 1 and
// so on. A routine that asks again after a stop therefore shows in asked, not in a changed answer.
int answer(void* data) {
  Answers* a = static_cast<Answers*>(data);
  ++a->asked;
  return a->stop_at != 0 && a->asked >= a->stop_at;
}

// A long call (some milliseconds of work at least) and what it wrote.
struct LongCall {
  std::string what;
  // Returns the routine's status and sizes out itself, so a call can be repeated on a used vector
  // or a fresh one.
  std::function<int(std::vector<double>& out)> run;
};

// Midpoints of n equal cells of [-1, 1], ascending and never an end: n = 4 gives -0.75, -0.25,
// 0.25, 0.75.
std::vector<double> points(int n) {
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) x[i] = -1.0 + 2.0 * (i + 0.5) / n;
  return x;
}

std::vector<double> glj_nodes(int Q) {
  std::vector<double> z(Q);
  jac_zeros_glj(z.data(), Q, 0.5, -0.25);
  return z;
}

// Resets the whole vector to zero, so values left by an earlier run on the same vector can't pass
// for new output.
void sized(std::vector<double>& out, std::size_t n) { out.assign(n, 0.0); }

// The inputs, computed once and without a check.
const std::vector<double> kPoints = points(20000);
// The order of these constants matters: kLambda is computed from kNodes, and constants of one file
// are initialized from top to bottom.
const std::vector<double> kNodes = glj_nodes(800);
const std::vector<double> kLambda = [] {
  std::vector<double> l(kNodes.size());
  jac_barycentric_weights(kNodes.data(), l.data(), static_cast<int>(l.size()), nullptr);
  return l;
}();

// Every routine that loops long enough to ask, with NULL work arrays so
// that the heap requests show.
std::vector<LongCall> long_calls() {
  // Captured by value, since the lambdas outlive this function; the vectors have static storage
  // and need no capture.
  const int Q = static_cast<int>(kNodes.size());
  const int np = static_cast<int>(kPoints.size());
  return {
      {"zeros_gj",
       [](std::vector<double>& out) {
         sized(out, 1000);
         return jac_zeros_gj(out.data(), 1000, 0.5, -0.25);
       }},
      {"bracketing zero finder",
       [](std::vector<double>& out) {
         sized(out, 1000);
         return velquad::robust_jacobi_zeros(out.data(), 1000, 2.0, 0.5);
       }},
      {"jacobi_array",
       [np](std::vector<double>& out) {
         sized(out, np);
         return jac_jacobi_array(np, kPoints.data(), 300, out.data(), 0.5, 1.5, nullptr);
       }},
      {"djacobi_array",
       [np](std::vector<double>& out) {
         sized(out, np);
         return jac_djacobi_array(np, kPoints.data(), 300, out.data(), 0.5, 1.5, nullptr);
       }},
      // Points for nodes: the values mean nothing, the work is that of a rule
      // too large to compute first.
      {"weights_glj",
       [](std::vector<double>& out) {
         sized(out, 7000);
         return jac_weights_glj(kPoints.data(), out.data(), 7000, 0.5, -0.25, nullptr);
       }},
      {"diffmat_glj",
       [Q](std::vector<double>& out) {
         // A full square matrix, 800 * 800 = 640000 values, multiplied as std::size_t rather than
         // int.
         sized(out, kNodes.size() * kNodes.size());
         return jac_diffmat_glj(kNodes.data(), out.data(), Q, 0.5, -0.25, nullptr);
       }},
      {"interpmat_glj",
       [Q](std::vector<double>& out) {
         // One row for each of the first 2000 points and one column per node: 1.6 million values.
         sized(out, 2000 * kNodes.size());
         return jac_interpmat_glj(out.data(), kPoints.data(), 2000, kNodes.data(), Q, 0.5, -0.25);
       }},
      {"barycentric_weights",
       [Q](std::vector<double>& out) {
         sized(out, Q);
         return jac_barycentric_weights(kNodes.data(), out.data(), Q, nullptr);
       }},
      {"barycentric_interpmat",
       [Q](std::vector<double>& out) {
         sized(out, 2000 * kNodes.size());
         return jac_barycentric_interpmat(out.data(), kPoints.data(), 2000, kNodes.data(), Q,
                                          kLambda.data());
       }},
      {"barycentric_apply",
       [Q, np](std::vector<double>& out) {
         sized(out, np);
         return jac_barycentric_apply(Q, np, kNodes.data(), kLambda.data(), kNodes.data(),
                                      kPoints.data(), out.data());
       }},
      {"barycentric_diffmat",
       [Q](std::vector<double>& out) {
         sized(out, kNodes.size() * kNodes.size());
         return jac_barycentric_diffmat(kNodes.data(), out.data(), Q, kLambda.data());
       }},
      {"barycentric_diffmat_k",
       [Q](std::vector<double>& out) {
         sized(out, kNodes.size() * kNodes.size());
         return jac_barycentric_diffmat_k(kNodes.data(), out.data(), Q, kLambda.data(), 3, nullptr);
       }},
      {"barycentric_intmat",
       [](std::vector<double>& out) {
         sized(out, 200 * 200);
         return jac_barycentric_intmat(kNodes.data(), out.data(), 200, kLambda.data(), -1.0,
                                       nullptr);
       }},
      {"jacobi_matrix",
       [np](std::vector<double>& out) {
         // Degrees 0 to 100 make 101 values a point, hence 101 rather than 100 in the size.
         sized(out, 101 * kPoints.size());
         return jac_jacobi_matrix(np, kPoints.data(), 100, out.data(), 0.5, 1.5, 1, 1);
       }},
      {"jacobi_series",
       [np](std::vector<double>& out) {
         sized(out, np);
         return jac_jacobi_series(np, kPoints.data(), 300, kPoints.data(), out.data(), 0.5, 1.5, 0,
                                  nullptr);
       }},
      {"jacobi_coefficients",
       [Q](std::vector<double>& out) {
         sized(out, 4 * kNodes.size());
         return jac_jacobi_coefficients(Q, kNodes.data(), kLambda.data(), 4, kPoints.data(),
                                        out.data(), 0.5, -0.25, 1, nullptr);
       }},
      {"barycentric_differentiate",
       [Q](std::vector<double>& out) {
         sized(out, Q);
         return jac_barycentric_differentiate(Q, kNodes.data(), kLambda.data(), kNodes.data(),
                                              out.data());
       }},
  };
}

TEST(Interrupt, EveryLongCallStopsAtTheFirstStopAndReleasesWhatItTook) {
  for (const LongCall& c : long_calls()) {
    // Stopping at 1 tests the very first asking; stopping at 3 lets two askings pass, so the stop
    // comes when work is already under way. The call must therefore ask at least three times, or
    // asked falls short of stop_at.
    for (int stop_at : {1, 3}) {
      Answers a;
      a.stop_at = stop_at;
      std::vector<double> out;
      jac_set_interrupt_check(answer, &a);
      int status;
      std::size_t requests, releases;
      {
        // The probe covers the interrupted run alone; its counts are copied out before the scope
        // ends, so the reruns below don't enter them.
        HeapProbe probe;
        status = c.run(out);
        requests = probe.requests();
        releases = probe.releases();
      }
      EXPECT_EQ(status, JAC_EINTR) << c.what;
      EXPECT_EQ(a.asked, stop_at) << c.what << ": asked again after the stop";
      // A stop leaves the routine early, so blocks taken before it must be given back on that path
      // too.
      EXPECT_EQ(releases, requests) << c.what;
      // The stop holds, without asking, until a check is installed again.
      EXPECT_EQ(c.run(out), JAC_EINTR) << c.what;
      // The count has not moved although the routine ran again: the stop is remembered by the
      // library, not obtained by asking anew.
      EXPECT_EQ(a.asked, stop_at) << c.what;
      // Installing a null check also clears the remembered stop, which the successful run below
      // confirms. It must happen before a goes out of scope, as the library still holds its
      // address.
      jac_set_interrupt_check(nullptr, nullptr);
      EXPECT_EQ(c.run(out), JAC_SUCCESS) << c.what;
    }
  }
}

TEST(Interrupt, ACheckThatNeverStopsIsAskedAndChangesNoBit) {
  for (const LongCall& c : long_calls()) {
    std::vector<double> plain, checked;
    // The reference run comes first, with no check installed.
    ASSERT_EQ(c.run(plain), JAC_SUCCESS) << c.what;
    Answers a;
    jac_set_interrupt_check(answer, &a);
    const int status = c.run(checked);
    // Removed before the assertions, because a failing ASSERT returns from the test and would
    // leave a pointer to the dead Answers installed.
    jac_set_interrupt_check(nullptr, nullptr);
    EXPECT_EQ(status, JAC_SUCCESS) << c.what;
    // Without this the comparison of bits would prove little, as a routine that never asks would
    // pass it too.
    EXPECT_GT(a.asked, 1) << c.what;
    ASSERT_EQ(checked.size(), plain.size()) << c.what;
    std::size_t differing = 0;
    // Mismatches are counted so that a broken routine gives one failure, not one per value; the
    // sizes were asserted equal above, so the indexing holds.
    for (std::size_t k = 0; k < plain.size(); ++k) differing += !SameBits(checked[k], plain[k]);
    EXPECT_EQ(differing, 0u) << c.what;
  }
}

TEST(Interrupt, TheCheckBelongsToTheThreadThatInstalledIt) {
  Answers a;
  // Stops at the first asking, so a check leaking into another thread would show at once as
  // JAC_EINTR.
  a.stop_at = 1;
  jac_set_interrupt_check(answer, &a);
  for (const LongCall& c : long_calls()) {
    // Starts at a value that is not success, and is read only after join, which makes the other
    // thread's write visible here.
    int status = -1;
    std::thread other([&] {
      std::vector<double> out;
      status = c.run(out);
    });
    other.join();
    EXPECT_EQ(status, JAC_SUCCESS) << c.what;
  }
  jac_set_interrupt_check(nullptr, nullptr);
  // Zero askings over all the calls: the worker threads never reached this thread's check.
  EXPECT_EQ(a.asked, 0);
}

}  // namespace
