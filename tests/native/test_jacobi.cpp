// Jacobi polynomial values and derivatives in every form.
#include <climits>
#include <cmath>
#include <vector>

#include "heap_probe.h"
#include "reference_values.inc"
#include "test_support.h"
#include "velquad.h"

namespace {

// Checks Jacobi polynomials and their derivatives through the plain calls, the _e calls that fill
// a jac_result, and the array calls. A table of references fixes the bits, while the other tests
// use hand-computed values, identities, heap counts and negative degrees. The table fills this
// struct by position, so the order of the fields must match it. Plain and _e values share one
// reference, but the array values and the three derivative forms have their own, since they may
// round differently.
struct PolynomialCase {
  double x;
  int n;
  double alpha, beta;
  double value, value_array, derivative, derivative_e, derivative_array;
};

const PolynomialCase kCases[] = {VELQUAD_POLYNOMIAL_CASES};

TEST(Jacobi, EveryFormMatchesTheReferenceToTheBit) {
  for (const PolynomialCase& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << "x=" << c.x << " n=" << c.n << " alpha=" << c.alpha << " beta=" << c.beta);
    // Starts as NaN, so a field the first _e call fails to write can't match by chance.
    jac_result r{kNaN, kNaN};
    EXPECT_TRUE(SameBits(jac_jacobi(c.x, c.n, c.alpha, c.beta), c.value));
    EXPECT_EQ(jac_jacobi_e(c.x, c.n, c.alpha, c.beta, &r), 0);
    EXPECT_TRUE(SameBits(r.val, c.value));
    EXPECT_EQ(r.err, 0.0);
    EXPECT_TRUE(SameBits(jac_djacobi(c.x, c.n, c.alpha, c.beta), c.derivative));
    EXPECT_EQ(jac_djacobi_e(c.x, c.n, c.alpha, c.beta, &r), 0);
    EXPECT_TRUE(SameBits(r.val, c.derivative_e));
    EXPECT_EQ(r.err, 0.0);

    // The work array holds two doubles per point, here two for one point; the derivative call
    // below passes NULL instead.
    double out = kNaN, work[2];
    EXPECT_EQ(jac_jacobi_array(1, &c.x, c.n, &out, c.alpha, c.beta, work), 0);
    EXPECT_TRUE(SameBits(out, c.value_array));
    EXPECT_EQ(jac_djacobi_array(1, &c.x, c.n, &out, c.alpha, c.beta, nullptr), 0);
    EXPECT_TRUE(SameBits(out, c.derivative_array));
  }
}

TEST(Jacobi, ManyPointsAtOnceEqualOnePointAtATime) {
  std::vector<double> x;
  // Steps of 1/18 from -1 to 1, both ends included: j = 18 gives 0 and j = 36 gives 1. The count
  // 37 is odd, so any grouping of points by two, four or eight leaves a remainder.
  for (int j = 0; j < 37; ++j) x.push_back(-1.0 + j / 18.0);
  for (int n : {0, 1, 2, 3, 9, 30}) {
    std::vector<double> all(x.size()), d_all(x.size()), work(2 * x.size());
    // The full run uses the caller's work array and the single-point runs below pass NULL, so the
    // two ways of getting work space must also agree to the bit.
    ASSERT_EQ(jac_jacobi_array(int(x.size()), x.data(), n, all.data(), 0.3, -0.6, work.data()), 0);
    ASSERT_EQ(jac_djacobi_array(int(x.size()), x.data(), n, d_all.data(), 0.3, -0.6, nullptr), 0);
    for (std::size_t j = 0; j < x.size(); ++j) {
      double one;
      jac_jacobi_array(1, &x[j], n, &one, 0.3, -0.6, nullptr);
      EXPECT_TRUE(SameBits(all[j], one)) << "n=" << n << " j=" << j;
      jac_djacobi_array(1, &x[j], n, &one, 0.3, -0.6, nullptr);
      EXPECT_TRUE(SameBits(d_all[j], one)) << "n=" << n << " j=" << j;
    }
  }
}

TEST(Jacobi, ExactValuesOfSmallDegrees) {
  // (3x^2 - 1) / 2 = (0.75 - 1) / 2, and next (5x^3 - 3x) / 2 = (0.625 - 1.5) / 2. These are exact
  // in binary, so equality is a fair test.
  EXPECT_EQ(jac_jacobi(0.5, 2, 0, 0), -0.125);
  EXPECT_EQ(jac_jacobi(0.5, 3, 0, 0), -0.4375);
  // The derivatives of the same two: 3x = 1.5 and (15x^2 - 3) / 2 = (3.75 - 3) / 2 = 0.375.
  EXPECT_EQ(jac_djacobi(0.5, 2, 0, 0), 1.5);
  EXPECT_EQ(jac_djacobi(0.5, 3, 0, 0), 0.375);
  EXPECT_EQ(jac_jacobi(1.0, 2, 1, 0), 3.0);  // Gamma(n+a+1) / (Gamma(n+1) Gamma(a+1))
  EXPECT_EQ(jac_jacobi(0.3, 1, 0, 0), 0.3);
  // Degree 0 is 1 whatever the parameters, so NaN there must not spread into the result.
  EXPECT_EQ(jac_jacobi(-7.5, 0, kNaN, kNaN), 1.0);
  EXPECT_EQ(jac_djacobi(4.0, 1, 0, 0), 1.0);
  // The derivative of degree 1 is the constant (a + b + 2) / 2 = (1.5 + 0.5 + 2) / 2, so a NaN
  // point must not matter.
  EXPECT_EQ(jac_djacobi(kNaN, 1, 1.5, 0.5), 2.0);
  EXPECT_EQ(jac_djacobi(kNaN, 0, 1.5, 0.5), 0.0);
}

TEST(Jacobi, ClosedFormsOfDegreeZeroAndOne) {
  jac_result r{kNaN, kNaN};
  EXPECT_EQ(jac_jacobi_P0(kNaN, kNaN, kNaN), 1.0);
  EXPECT_EQ(jac_jacobi_P0_e(kNaN, kNaN, kNaN, &r), 0);
  EXPECT_EQ(r.val, 1.0);
  EXPECT_EQ(r.err, 0.0);
  // ((a - b) + (a + b + 2) x) / 2 with a = 1, b = 0.5, x = 0.25: (0.5 + 3.5/4) / 2
  EXPECT_EQ(jac_jacobi_P1(0.25, 1.0, 0.5), 0.6875);
  EXPECT_EQ(jac_jacobi_P1_e(0.25, 1.0, 0.5, &r), 0);
  EXPECT_EQ(r.val, 0.6875);
  EXPECT_EQ(r.err, 0.0);
  // These decimals are not exact in binary, so the closed form and the general routine must also
  // round alike.
  EXPECT_TRUE(SameBits(jac_jacobi_P1(0.1, 0.3, 0.7), jac_jacobi(0.1, 1, 0.3, 0.7)));
  EXPECT_EQ(jac_djacobi_P0(kNaN, kNaN, kNaN), 0.0);
  EXPECT_EQ(jac_djacobi_P0_e(kNaN, kNaN, kNaN, &r), 0);
  EXPECT_EQ(r.val, 0.0);
  // (1 + 0.5 + 2) / 2, again without x.
  EXPECT_EQ(jac_djacobi_P1(kNaN, 1.0, 0.5), 1.75);
  EXPECT_EQ(jac_djacobi_P1_e(kNaN, 1.0, 0.5, &r), 0);
  EXPECT_EQ(r.val, 1.75);
  EXPECT_EQ(r.err, 0.0);
}

TEST(Jacobi, ReflectionAndDifferenceQuotient) {
  for (int n : {2, 5, 12}) {
    for (double x : {-0.8, -0.2, 0.45, 0.9}) {
      // P_n^(a,b)(-x) = (-1)^n P_n^(b,a)(x): odd degrees change sign, and the two parameters swap
      // places in the call below.
      const double sign = n % 2 ? -1.0 : 1.0;
      const double p = jac_jacobi(-x, n, 1.5, -0.25);
      EXPECT_NEAR(p, sign * jac_jacobi(x, n, -0.25, 1.5), kTol1 * (1 + std::fabs(p)));
      // A central difference: rounding about eps/h = 2e-10, truncation h^2
      // times the third derivative; not a tier of rounding.
      const double h = 1e-6;
      const double quotient =
          (jac_jacobi(x + h, n, 1.5, -0.25) - jac_jacobi(x - h, n, 1.5, -0.25)) / (2 * h);
      const double d = jac_djacobi(x, n, 1.5, -0.25);
      const double far_above = 1e-6;  // both errors, far below this
      // Scaling by 1 + |d| makes the bound absolute near a zero of the derivative and relative
      // where it is large.
      EXPECT_NEAR(d, quotient, far_above * (1 + std::fabs(d)));
    }
  }
}

TEST(Jacobi, WorkArrayAndHeap) {
  double x[3] = {-0.5, 0.1, 0.9}, out[3], work[6];
  {
    HeapProbe probe;  // degree 0 and 1 and a caller's work array: no request
    EXPECT_EQ(jac_jacobi_array(3, nullptr, 0, out, 0, 0, nullptr), 0);  // x is not read
    EXPECT_EQ(out[2], 1.0);
    EXPECT_EQ(jac_djacobi_array(3, nullptr, 0, out, 0, 0, nullptr), 0);
    EXPECT_EQ(out[2], 0.0);
    EXPECT_EQ(jac_jacobi_array(3, x, 1, out, 0, 0, nullptr), 0);
    // The derivative of degree n is a multiple of a polynomial of degree n - 1, so degree 2 still
    // needs only the closed form of degree 1.
    EXPECT_EQ(jac_djacobi_array(3, x, 2, out, 0, 0, nullptr), 0);
    EXPECT_EQ(jac_jacobi_array(3, x, 7, out, 0, 0, work), 0);
    // With no points even degree 7 and a NULL work array ask for nothing, and the null pointers
    // are acceptable.
    EXPECT_EQ(jac_jacobi_array(0, nullptr, 7, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(probe.requests(), 0u);
  }
  {
    HeapProbe probe;
    EXPECT_EQ(jac_jacobi_array(3, x, 4, out, 0, 0, nullptr), 0);
    EXPECT_EQ(jac_djacobi_array(3, x, 5, out, 0, 0, nullptr), 0);
    EXPECT_EQ(probe.requests(), 2u);
    // Two doubles for each of the three points, 48 bytes, the size of work above.
    EXPECT_EQ(probe.last_request_bytes(), 16u * 3);
    EXPECT_EQ(probe.releases(), 2u);
  }
  {
    HeapProbe probe(/*fail=*/true);
    // A marker that shows below whether a failed call wrote to the output.
    out[0] = out[1] = out[2] = 42.0;
    // Degree 2 for values and degree 3 for derivatives are the first to need the heap, so these
    // are the smallest failing cases.
    EXPECT_EQ(jac_jacobi_array(3, x, 2, out, 0, 0, nullptr), JAC_ENOMEM);
    EXPECT_EQ(jac_djacobi_array(3, x, 3, out, 0, 0, nullptr), JAC_ENOMEM);
    // A negative degree asks for its block before giving NaN, so with the heap failing it reports
    // JAC_ENOMEM instead.
    EXPECT_EQ(jac_jacobi_array(3, x, -1, out, 0, 0, nullptr), JAC_ENOMEM);
    EXPECT_EQ(out[0], 42.0);
    EXPECT_EQ(out[2], 42.0);
    EXPECT_EQ(probe.releases(), 0u);
  }
}

TEST(Jacobi, NegativeDegreesHaveNoValue) {
  jac_result r{0, kNaN};
  double x[2] = {0.1, 0.2}, out[2] = {0, 0};
  // INT_MIN is included because n - 1 would overflow there.
  for (int n : {-1, -7, INT_MIN}) {
    EXPECT_TRUE(std::isnan(jac_jacobi(0.3, n, 0, 0)));
    EXPECT_TRUE(std::isnan(jac_djacobi(0.3, n, 0, 0)));
    // An undefined degree is not an error: the status stays 0 and only the NaN value tells the
    // caller.
    EXPECT_EQ(jac_jacobi_e(0.3, n, 0, 0, &r), 0);
    EXPECT_TRUE(std::isnan(r.val));
    EXPECT_EQ(r.err, 0.0);
    EXPECT_EQ(jac_djacobi_e(0.3, n, 0, 0, &r), 0);
    EXPECT_TRUE(std::isnan(r.val));
    EXPECT_EQ(r.err, 0.0);
    EXPECT_EQ(jac_jacobi_array(2, x, n, out, 0, 0, nullptr), 0);
    EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]));
    // Clears the NaNs of the call above, which would otherwise pass for output of the derivative.
    out[0] = out[1] = 0;
    EXPECT_EQ(jac_djacobi_array(2, x, n, out, 0, 0, nullptr), 0);
    EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]));
  }
}

}  // namespace
