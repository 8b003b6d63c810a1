// Heap use of every routine: with a caller's work array nothing is
// requested; with NULL each call releases every block it requested, on
// every path (degrees and counts of every kind, undefined matrices,
// parameters without zeros); routines without a work argument never touch
// the heap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "heap_probe.h"
#include "rule_cases.h"
#include "test_support.h"
#include "velquad.h"
#include "velquad_gsl.h"

namespace {

struct Call {
  std::string what;
  std::function<void(double* work)> run;  // work is NULL or big enough
  bool may_request;                       // has a work argument
};

std::vector<double> x = {-1.0, -0.3, 0.0, 0.6, 1.0, kNaN, 2.0};
std::vector<double> out(64), z(8), w(8), D(64), I(7 * 8);

std::vector<Call> calls() {
  const int np = static_cast<int>(x.size());
  std::vector<Call> all;
  for (int n : {-2147483647 - 1, -1, 0, 1, 2, 3, 9}) {
    const std::string d = std::to_string(n);
    all.push_back(
        {"jacobi_array n=" + d,
         [n, np](double* work) { jac_jacobi_array(np, x.data(), n, out.data(), 0.5, 0, work); },
         true});
    all.push_back(
        {"djacobi_array n=" + d,
         [n, np](double* work) { jac_djacobi_array(np, x.data(), n, out.data(), 0, 2, work); },
         true});
  }
  for (const FamilyRoutines& f : kFamilies) {
    for (int Q : {0, 1, 2, 8}) {
      for (double a : {0.0, -1.0, kNaN}) {
        const std::string d =
            std::string(f.name) + " Q=" + std::to_string(Q) + " a=" + std::to_string(a);
        all.push_back({"zeros " + d, [&f, Q, a](double*) { f.zeros(z.data(), Q, a, 0.5); }, false});
        all.push_back({"weights " + d,
                       [&f, Q, a](double* work) { f.weights(z.data(), w.data(), Q, a, 0.5, work); },
                       true});
        all.push_back({"diffmat " + d,
                       [&f, Q, a](double* work) { f.diffmat(z.data(), D.data(), Q, a, 0.5, work); },
                       true});
        all.push_back({"interpolants " + d,
                       [&f, Q, a, np](double*) {
                         f.interpmat(I.data(), x.data(), np, z.data(), Q, a, 0.5);
                         if (Q > 0) f.lagrange(Q - 1, 0.25, Q, z.data(), a, 0.5);
                       },
                       false});
      }
    }
  }
  all.push_back({"scalars and kernels",
                 [](double*) {
                   jac_result r;
                   jac_jacobi(0.5, 40, 1, 1);
                   jac_djacobi_e(0.5, 40, 1, 1, &r);
                   gsl_sf_fact(200.0);
                   gsl_pow_int(3.0, -7);
                   jac_integrate(8, z.data(), w.data());
                   jac_differentiate(8, z.data(), D.data(), out.data());
                   jac_interpolate(8, 7, I.data(), z.data(), out.data());
                 },
                 false});
  // Barycentric: the weights have a work argument; the operators, on every
  // path (a node, points near and beyond the nodes, NaN), do not.
  static std::vector<double> lambda(8);
  all.push_back({"barycentric weights",
                 [](double* work) { jac_barycentric_weights(z.data(), lambda.data(), 8, work); },
                 true});
  all.push_back({"barycentric operators",
                 [](double*) {
                   const double pts[] = {z[3], z[3] + 1e-300, 5.0, -1e300, kNaN, 0.1, 1e308};
                   jac_barycentric_interpmat(I.data(), pts, 7, z.data(), 8, lambda.data());
                   jac_barycentric_apply(8, 7, z.data(), lambda.data(), w.data(), pts, out.data());
                   jac_barycentric_interp(0.25, 8, z.data(), lambda.data(), w.data());
                   jac_barycentric_diffmat(z.data(), D.data(), 8, lambda.data());
                   jac_barycentric_differentiate(8, z.data(), lambda.data(), w.data(), out.data());
                 },
                 false});
  return all;
}

TEST(Memory, NoRequestWithAWorkArrayAndEveryRequestReleased) {
  // Valid nodes first, so that the operators take their usual paths too.
  ASSERT_EQ(jac_zeros_gj(z.data(), 8, 0, 0), 0);
  std::vector<double> work(3 * 64);
  for (const Call& c : calls()) {
    {
      HeapProbe probe;
      c.run(work.data());
      EXPECT_EQ(probe.requests(), 0u) << c.what << " with a work array";
    }
    {
      HeapProbe probe;
      c.run(nullptr);
      EXPECT_EQ(probe.releases(), probe.requests()) << c.what;
      if (!c.may_request) {
        EXPECT_EQ(probe.requests(), 0u) << c.what;
      }
    }
  }
}

}  // namespace

// Beyond degree 257 the zero finder keeps its coefficient table on the
// heap; when that request fails it forms the coefficients step by step, with
// the same bits and the same status.
TEST(Memory, ZeroFinderTableOnTheHeapAndWithoutIt) {
  for (int n : {257, 258, 700}) {
    SCOPED_TRACE(n);
    std::vector<double> tabled(n), untabled(n);
    {
      HeapProbe probe;
      ASSERT_EQ(jac_jacobi_zeros(tabled.data(), n, 0.5, -0.25), 0);
      EXPECT_EQ(probe.requests(), n > 257 ? 1u : 0u);
      EXPECT_EQ(probe.releases(), probe.requests());
    }
    {
      HeapProbe probe(/*fail=*/true);
      ASSERT_EQ(jac_jacobi_zeros(untabled.data(), n, 0.5, -0.25), 0);
    }
    for (int i = 0; i < n; ++i) ASSERT_TRUE(SameBits(untabled[i], tabled[i])) << "root " << i;
  }
}
