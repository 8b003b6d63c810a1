// The zero finder that holds Newton's method to its zero by Sturm counts.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <thread>
#include <vector>

#include "../../src/quadrature/zeros_robust.h"
#include "heap_probe.h"
#include "test_support.h"
#include "velquad.h"
#include "zeros_reference.inc"

namespace {

// Checks velquad::robust_jacobi_zeros against tabulated zeros and, where there is no table,
// against properties that true zeros must have. A ZeroCase selects count entries of the flat
// kZeroValues starting at first, and each entry names the zero it belongs to, so a case may cover
// only some of its n zeros. Most tests get their arrays through zeros(), which also checks the
// status. The remaining tests cover degree zero, refused parameters, heap use and concurrent
// calls.
struct ZeroCase {
  std::size_t n;
  double alpha, beta;
  std::size_t first, count;
};

// The index is the position among the n zeros in ascending order, not a position in the table.
struct ZeroValue {
  std::size_t index;
  double value;
};

// The two tables belong together: inserting values in the middle shifts the first of every later
// case.
const ZeroCase kZeroCases[] = {VELQUAD_ZERO_CASES};
const ZeroValue kZeroValues[] = {VELQUAD_ZERO_VALUES};

// Absolute, on [-1, 1]: two units in the last place of the zeros next to
// the ends, where they are densest.
constexpr double kBound = kTol0;

// The status is checked with EXPECT because the ASSERT macros return without a value and cannot be
// used in a function that returns one.
std::vector<double> zeros(std::size_t n, double alpha, double beta) {
  std::vector<double> z(n, kNaN);
  EXPECT_EQ(velquad::robust_jacobi_zeros(z.data(), n, alpha, beta), JAC_SUCCESS);
  return z;
}

TEST(RobustZeros, WithinTwoUnitsOfTheCorrectlyRoundedZeros) {
  for (const ZeroCase& c : kZeroCases) {
    SCOPED_TRACE(::testing::Message() << "n=" << c.n << " alpha=" << c.alpha << " beta=" << c.beta);
    const std::vector<double> z = zeros(c.n, c.alpha, c.beta);
    double worst = 0;
    for (std::size_t i = c.first; i < c.first + c.count; ++i) {
      worst = std::max(worst, std::fabs(z[kZeroValues[i].index] - kZeroValues[i].value));
    }
    EXPECT_LE(worst, kBound);
  }
}

// Ascending inside (-1, 1), each a zero to within a Newton correction of
// kBound by the library's evaluators, and strictly interlaced with the zeros
// of degree n - 1, which is where deflation goes wrong first.
void expect_zeros_of(std::size_t n, double alpha, double beta) {
  SCOPED_TRACE(::testing::Message() << "n=" << n << " alpha=" << alpha << " beta=" << beta);
  const std::vector<double> z = zeros(n, alpha, beta);
  // For n = 1 this is a request for no zeros, and the test i + 1 < n below keeps the empty vector
  // from being read.
  const std::vector<double> lower = zeros(n - 1, alpha, beta);
  ASSERT_GT(z[0], -1.0);
  ASSERT_LT(z[n - 1], 1.0);
  const int degree = static_cast<int>(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The value divided by the slope estimates the distance to the true zero. The value alone
    // would not do, as its scale changes with the degree and the parameters.
    const double correction =
        jac_jacobi(z[i], degree, alpha, beta) / jac_djacobi(z[i], degree, alpha, beta);
    EXPECT_LE(std::fabs(correction), kBound) << "zero " << i << " = " << z[i];
    // z[i] < lower[i] < z[i + 1] also proves that the zeros are ascending and distinct, so a zero
    // found twice fails here. For n = 2 and alpha = beta = 0, the 0 of degree 1 lies between
    // -0.577 and 0.577.
    if (i + 1 < n) {
      EXPECT_LT(z[i], lower[i]) << "zero " << i;
      EXPECT_LT(lower[i], z[i + 1]) << "zero " << i;
    }
  }
}

TEST(RobustZeros, GridOfParametersAndDegrees) {
  const double params[] = {-0.9, -0.5, 0.0, 0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 20.0};
  const std::size_t degrees[] = {1, 2, 3, 8, 33, 101, 250, 1000};
  for (double alpha : params) {
    for (double beta : params) {
      for (std::size_t n : degrees) expect_zeros_of(n, alpha, beta);
    }
  }
}

TEST(RobustZeros, WhereDeflationFailsAndBeyond) {
  struct Case {
    std::size_t n;
    double alpha, beta;
  };
  const Case cases[] = {
      {189, 3.0, -0.5}, {144, 5.0, -0.9},   {162, 5.0, 5.0},    {101, 3.0, 1.0},   {74, 11.0, -0.5},
      {730, 2.5, -0.5}, {2000, 20.0, 20.0}, {2000, 50.0, -0.9}, {2001, 0.5, 50.0}, {5, 50.0, 50.0},
  };
  for (const Case& c : cases) expect_zeros_of(c.n, c.alpha, c.beta);
}

TEST(RobustZeros, DegreeZeroWritesNothing) {
  // The count is looked at before anything else: neither invalid parameters nor a null pointer
  // matter when there is nothing to write.
  double z = 42.0;
  EXPECT_EQ(velquad::robust_jacobi_zeros(&z, 0, 0.0, 0.0), JAC_SUCCESS);
  EXPECT_EQ(velquad::robust_jacobi_zeros(&z, 0, kNaN, -3.0), JAC_SUCCESS);
  EXPECT_EQ(velquad::robust_jacobi_zeros(nullptr, 0, 1.0, 2.0), JAC_SUCCESS);
  EXPECT_EQ(z, 42.0);
}

TEST(RobustZeros, ParametersOutsideTheClassicalRangeFailWithinTheArray) {
  const double inf = std::numeric_limits<double>::infinity();
  // Both parameters must be finite and greater than -1, and -1 itself is refused. NaN compares
  // false with everything, so a range check has to be worded so that NaN fails it.
  const double bad[][2] = {{-1.0, 0.0}, {0.0, -1.0}, {-2.5, 3.0}, {kNaN, 0.0},
                           {0.0, kNaN}, {inf, 0.0},  {0.0, -inf}, {-inf, inf}};
  for (const auto& p : bad) {
    // The solver gets the middle five of seven elements. Their contents after a failure are left
    // open; only the two guards must survive.
    std::vector<double> guarded(7, 42.0);
    EXPECT_EQ(velquad::robust_jacobi_zeros(guarded.data() + 1, 5, p[0], p[1]), JAC_EMAXITER)
        << "alpha=" << p[0] << " beta=" << p[1];
    EXPECT_EQ(guarded.front(), 42.0);
    EXPECT_EQ(guarded.back(), 42.0);
  }
}

TEST(RobustZeros, NoHeapAndNoSharedState) {
  const double params[][2] = {{3.0, -0.5}, {-0.9, 20.0}, {11.0, -0.5}, {0.0, 0.0}};
  // All the arrays get their storage here, before the probe starts counting requests.
  std::vector<std::vector<double>> serial(4, std::vector<double>(300));
  std::vector<std::vector<double>> parallel = serial;
  {
    HeapProbe probe;
    for (std::size_t t = 0; t < 4; ++t) {
      EXPECT_EQ(velquad::robust_jacobi_zeros(serial[t].data(), 300, params[t][0], params[t][1]),
                JAC_SUCCESS);
    }
    EXPECT_EQ(probe.requests(), 0u);
  }
  // The probe's scope has ended by now, so whatever starting the threads allocates is not counted.
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the threads run; each thread writes
    // only to its own array.
    threads.emplace_back([&, t] {
      velquad::robust_jacobi_zeros(parallel[t].data(), 300, params[t][0], params[t][1]);
    });
  }
  // The arrays may be read only after every thread has been joined. Equal bits then show that
  // concurrent calls do not disturb one another.
  for (std::thread& t : threads) t.join();
  for (std::size_t t = 0; t < 4; ++t) {
    for (std::size_t i = 0; i < 300; ++i) EXPECT_TRUE(SameBits(parallel[t][i], serial[t][i]));
  }
}

}  // namespace
