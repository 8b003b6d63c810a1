// Differentiation matrices, Lagrange interpolants, interpolation matrices
// and the kernels that apply them.
#include <cmath>
#include <climits>
#include <vector>

#include "heap_probe.h"
#include "reference_values.inc"
#include "rule_cases.h"
#include "test_support.h"

namespace {

// Compares differentiation matrices, Lagrange interpolants and interpolation matrices with stored
// bits and then with polynomials, closed forms and row sums that need no table. The usual path is
// make_rule for the nodes, diffmat or interpmat on those nodes, then jac_differentiate or
// jac_interpolate on nodal values; the same alpha and beta must go to the rule and the matrix.
// Matrices are row-major with Q columns: D[i * Q + j] is the slope of interpolant j at node i, I[s
// * Q + j] its value at point s. Elements preset to 42 show where a call has written.
const RuleCase kRuleCases[] = {VELQUAD_RULE_CASES};

TEST(Operators, MatricesMatchTheReferenceToTheBit) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.family << " Q=" << c.Q << " alpha=" << c.alpha << " beta=" << c.beta);
    const FamilyRoutines& f = family(c.family);
    const int np = static_cast<int>(c.points.size());
    // An element that a routine leaves unwritten stays NaN and cannot match a finite reference.
    std::vector<double> D(c.D.size(), kNaN), I(c.I.size(), kNaN), work(3 * c.Q);
    // Both matrices are built on the stored nodes, so a change in the zero finder does not show up
    // here.
    ASSERT_EQ(f.diffmat(c.nodes.data(), D.data(), c.Q, c.alpha, c.beta, work.data()), 0);
    ASSERT_EQ(f.interpmat(I.data(), c.points.data(), np, c.nodes.data(), c.Q, c.alpha, c.beta), 0);
    for (std::size_t k = 0; k < D.size(); ++k) EXPECT_TRUE(SameBits(D[k], c.D[k])) << "D " << k;
    for (int s = 0; s < np; ++s) {
      for (int j = 0; j < c.Q; ++j) {
        // One interpolant evaluated by itself must give the same bits as its matrix element, so
        // the two paths cannot drift apart in rounding.
        const double single = f.lagrange(j, c.points[s], c.Q, c.nodes.data(), c.alpha, c.beta);
        EXPECT_TRUE(SameBits(I[s * c.Q + j], c.I[s * c.Q + j])) << "I " << s << "," << j;
        EXPECT_TRUE(SameBits(single, c.I[s * c.Q + j])) << "h_" << j << "(x_" << s << ")";
      }
    }
  }
}

// Horner's rule from the highest coefficient down: c = {1, 2, 3} at x = 2 gives 3, then 8, then
// 17. The test k-- > 0 compares before it decrements, so the unsigned index is in range inside the
// body and an empty c gives 0.
double poly(const std::vector<double>& c, double x) {
  double v = 0;
  for (std::size_t k = c.size(); k-- > 0;) v = v * x + c[k];
  return v;
}
// The same scheme on the coefficients k * c[k], stopping at k = 1 because the constant term drops
// out: c = {1, 2, 3} at x = 2 gives 6, then 14. A single coefficient gives 0.
double dpoly(const std::vector<double>& c, double x) {
  double v = 0;
  for (std::size_t k = c.size(); k-- > 1;) v = v * x + k * c[k];
  return v;
}

TEST(Operators, ExactOnPolynomialsOfTheInterpolationDegree) {
  const double params[][2] = {{0, 0}, {-0.5, -0.5}, {1, 2}, {3, -0.6}, {-0.9, 0.4}};
  std::vector<double> x;
  // Thirteen points from -1 to 1, shifted by 0, 0.01 or 0.02 off an even grid. Both ends are among
  // them, so the fixed nodes of the Lobatto and Radau families are hit exactly.
  for (int s = 0; s <= 12; ++s) x.push_back(-1.0 + s / 6.0 + (s % 3) * 0.01);
  x.back() = 1.0;
  for (const FamilyRoutines& f : kFamilies) {
    for (const auto& p : params) {
      for (int Q : {1, 2, 3, 5, 9, 16}) {
        if (Q < f.min_nodes) continue;
        SCOPED_TRACE(::testing::Message()
                     << f.name << " Q=" << Q << " a=" << p[0] << " b=" << p[1]);
        Rule r = make_rule(f, Q, p[0], p[1]);
        ASSERT_EQ(r.status, 0);
        std::vector<double> coef(Q);
        // A polynomial with Q coefficients is its own interpolant on Q nodes, so only rounding
        // separates the results below from poly and dpoly.
        for (int k = 0; k < Q; ++k) coef[k] = std::cos(1.0 + k);  // degree Q - 1
        std::vector<double> fz(Q), D(Q * Q), df(Q), I(x.size() * Q), fi(x.size());
        for (int i = 0; i < Q; ++i) fz[i] = poly(coef, r.z[i]);
        ASSERT_EQ(f.diffmat(r.z.data(), D.data(), Q, p[0], p[1], nullptr), 0);
        ASSERT_EQ(jac_differentiate(Q, fz.data(), D.data(), df.data()), 0);
        for (int i = 0; i < Q; ++i) {
          // The interpolants sum to the constant 1, whose derivative is 0, so each row of D must
          // cancel. The rounding left over grows with the size of the entries, hence the tolerance
          // scaled by their absolute sum.
          double row = 0, scale = 0;
          for (int j = 0; j < Q; ++j) row += D[i * Q + j], scale += std::fabs(D[i * Q + j]);
          EXPECT_NEAR(row, 0.0, kTol2 * scale) << "row " << i;
          EXPECT_NEAR(df[i], dpoly(coef, r.z[i]), kTol3 * (1 + scale)) << "node " << i;
        }
        const int np = static_cast<int>(x.size());
        ASSERT_EQ(f.interpmat(I.data(), x.data(), np, r.z.data(), Q, p[0], p[1]), 0);
        ASSERT_EQ(jac_interpolate(Q, np, I.data(), fz.data(), fi.data()), 0);
        for (int s = 0; s < np; ++s) {
          double partition = 0;
          for (int j = 0; j < Q; ++j) partition += I[s * Q + j];
          EXPECT_NEAR(partition, 1.0, kTol4) << "point " << s;
          EXPECT_NEAR(fi[s], poly(coef, x[s]), kTol4) << "point " << s;
        }
      }
    }
  }
}

TEST(Operators, SmallMatricesInClosedForm) {
  // On the nodes -1 and 1 the interpolants are (1 - x) / 2 and (1 + x) / 2 whatever alpha and beta
  // are, so column 0 (elements 0 and 2) is -1/2 and column 1 is 1/2.
  double z[2] = {-1, 1}, D[4], work[6];
  ASSERT_EQ(jac_diffmat_glj(z, D, 2, 0.7, -0.2, work), 0);
  for (int k : {0, 2}) EXPECT_NEAR(D[k], -0.5, kTol0);
  for (int k : {1, 3}) EXPECT_NEAR(D[k], 0.5, kTol0);
  // The two Gauss-Legendre nodes are 2 / sqrt(3) apart, which makes the slopes -sqrt(3) / 2 and
  // sqrt(3) / 2.
  double g[2];
  ASSERT_EQ(jac_zeros_gj(g, 2, 0, 0), 0);
  ASSERT_EQ(jac_diffmat_gj(g, D, 2, 0, 0, nullptr), 0);
  for (int k : {0, 2}) EXPECT_NEAR(D[k], -std::sqrt(3.0) / 2, kTol0);
  for (int k : {1, 3}) EXPECT_NEAR(D[k], std::sqrt(3.0) / 2, kTol0);
  for (auto diffmat : {jac_diffmat_grjm, jac_diffmat_grjp}) {
    // The interpolant of one node is a constant, so its derivative is exactly 0; starting from NaN
    // proves that the element is written.
    double one = 1.0, d = kNaN;
    ASSERT_EQ(diffmat(&one, &d, 1, 0.4, 0.9, nullptr), 0);
    EXPECT_EQ(d, 0.0);
  }
  for (double x : {-1.0, -0.3, 0.25, 1.0}) {  // Lobatto with two nodes: the hat functions
    EXPECT_NEAR(jac_lagrange_glj(0, x, 2, z, 1.5, 0.5), (1 - x) / 2, kTol0);
    EXPECT_NEAR(jac_lagrange_glj(1, x, 2, z, 1.5, 0.5), (1 + x) / 2, kTol0);
  }
}

TEST(Operators, InterpolantIsOneWithinTheToleranceOfItsNode) {
  // The entries of kFamilies are picked by position: 1 has to be the Lobatto family here, and 2
  // and 3 below the Radau families with the fixed end at -1 and at +1.
  Rule r = make_rule(kFamilies[1], 6, 0.5, 0.5);
  // The interpolants' coincidence distance: within it of a node, exactly 1.
  const double coincidence = 300 * kEps;
  for (int i = 0; i < 6; ++i) {
    const double zi = r.z[i];
    EXPECT_EQ(jac_lagrange_glj(i, zi, 6, r.z.data(), 0.5, 0.5), 1.0);
    // The last node is 1, so its step goes left; the others go right, which keeps the argument
    // within [-1, 1].
    const double inward = i == 5 ? -1.0 : 1.0;
    EXPECT_EQ(jac_lagrange_glj(i, zi + inward * 0.9 * coincidence, 6, r.z.data(), 0.5, 0.5), 1.0);
    // Beyond the tolerance the formula is used, and it is inaccurate this
    // close to the node: that is why the tolerance is there.
    const double near = jac_lagrange_glj(i, zi + inward * 1e-13, 6, r.z.data(), 0.5, 0.5);
    EXPECT_NE(near, 1.0);
    const double roughly = 0.01;  // not a rounding tier: only near 1
    EXPECT_NEAR(near, 1.0, roughly);
  }
  // At a fixed end of another node the nodal factor is exactly zero.
  EXPECT_EQ(std::fabs(jac_lagrange_glj(2, 1.0, 6, r.z.data(), 0.5, 0.5)), 0.0);
  EXPECT_EQ(std::fabs(jac_lagrange_glj(2, -1.0, 6, r.z.data(), 0.5, 0.5)), 0.0);
  Rule m = make_rule(kFamilies[2], 4, 0, 1), p = make_rule(kFamilies[3], 4, 1, 0);
  EXPECT_EQ(std::fabs(jac_lagrange_grjm(1, -1.0, 4, m.z.data(), 0, 1)), 0.0);
  EXPECT_EQ(std::fabs(jac_lagrange_grjp(1, 1.0, 4, p.z.data(), 1, 0)), 0.0);
  // Node 2 is an interior zero known only to rounding, so the value is small there instead of
  // exactly 0 as at the fixed end.
  EXPECT_NEAR(jac_lagrange_grjp(0, p.z[2], 4, p.z.data(), 1, 0), 0.0, kTol1);
}

// Beyond Q = 171 the end values are quotients of gamma values that
// overflow on their own; the matrix must still be the true one.
TEST(Operators, LargeDifferentiationMatricesStayFinite) {
  const int Q = 300;
  for (const FamilyRoutines& f : kFamilies) {
    Rule r = make_rule(f, Q, 0.5, 0.25);
    ASSERT_EQ(r.status, 0);
    std::vector<double> D(Q * Q), fz(Q), df(Q);
    ASSERT_EQ(f.diffmat(r.z.data(), D.data(), Q, 0.5, 0.25, nullptr), 0);
    // A cubic is far below the interpolation degree of 299, so its derivative 3 z^2 must come out
    // up to rounding.
    for (int i = 0; i < Q; ++i) fz[i] = r.z[i] * r.z[i] * r.z[i];
    ASSERT_EQ(jac_differentiate(Q, fz.data(), D.data(), df.data()), 0);
    for (int i = 0; i < Q; ++i) {
      double row = 0, scale = 0;
      for (int j = 0; j < Q; ++j) {
        ASSERT_TRUE(std::isfinite(D[i * Q + j])) << f.name << " " << i << "," << j;
        row += D[i * Q + j];
        scale += std::fabs(D[i * Q + j]);
      }
      EXPECT_NEAR(row, 0.0, kTol3 * scale) << f.name << " row " << i;
      EXPECT_NEAR(df[i], 3 * r.z[i] * r.z[i], kTol3 * scale) << f.name << " node " << i;
    }
  }
}

TEST(Operators, DegenerateCountsWriteOnlyTheirOwnElements) {
  // The calls get out + 1, so a write before or after their own elements changes a 42.
  double z[2] = {1.0, 2.0}, out[4] = {42, 42, 42, 42};
  for (const FamilyRoutines& f : kFamilies) {
    EXPECT_EQ(f.diffmat(z, out + 1, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(f.interpmat(out + 1, z, 2, z, 0, 0, 0), 0);
    EXPECT_EQ(f.interpmat(out + 1, z, 0, z, 2, 0, 0), 0);
    EXPECT_EQ(f.interpmat(out + 1, z, -3, z, 2, 0, 0), 0);
    EXPECT_EQ(out[1], 42.0);
  }
  // One Lobatto node has no interpolant: NaN in the one element, nothing else.
  EXPECT_EQ(jac_diffmat_glj(z, out + 1, 1, 0, 0, nullptr), 0);
  EXPECT_TRUE(std::isnan(out[1]));
  EXPECT_EQ(out[2], 42.0);
  EXPECT_TRUE(std::isnan(jac_lagrange_glj(0, 0.5, 1, z, 0, 0)));
  // Two points and one node make two elements, out[1] and out[2]; the elements on either side have
  // to keep their 42.
  EXPECT_EQ(jac_interpmat_glj(out + 1, z, 2, z, 1, 0, 0), 0);
  EXPECT_TRUE(std::isnan(out[1]) && std::isnan(out[2]));
  EXPECT_EQ(out[0], 42.0);
  EXPECT_EQ(out[3], 42.0);
}

TEST(Operators, DifferentiationScratch) {
  Rule r = make_rule(kFamilies[1], 8, 0, 0);
  // The vectors are created before either probe, so their own storage is neither refused nor
  // counted.
  std::vector<double> D(64, 42.0), D2(64), work(24);
  {
    HeapProbe probe(/*fail=*/true);
    // Without a work array the routine asks the heap for one, and a refusal must be reported
    // before D is touched.
    EXPECT_EQ(jac_diffmat_glj(r.z.data(), D.data(), 8, 0, 0, nullptr), JAC_ENOMEM);
    EXPECT_EQ(D[0], 42.0);
  }
  {
    HeapProbe probe;
    ASSERT_EQ(jac_diffmat_glj(r.z.data(), D.data(), 8, 0, 0, nullptr), 0);
    EXPECT_EQ(probe.requests(), 1u);
    // The scratch is a single block of three doubles per node, the same size as the work array
    // passed below.
    EXPECT_EQ(probe.last_request_bytes(), 3u * 8 * sizeof(double));
    EXPECT_EQ(probe.releases(), 1u);
    ASSERT_EQ(jac_diffmat_glj(r.z.data(), D2.data(), 8, 0, 0, work.data()), 0);
    EXPECT_EQ(probe.requests(), 1u);  // none with a work array
  }
  for (int k = 0; k < 64; ++k) EXPECT_TRUE(SameBits(D[k], D2[k]));
}

TEST(Apply, SumsInIncreasingIndexAndEmptyCounts) {
  // 1e16 + 1 - 1e16 is 0 in increasing order and 1 in any other.
  const double f[3] = {1e16, 1.0, -1e16}, w[3] = {1, 1, 1};
  EXPECT_EQ(jac_integrate(3, f, w), 0.0);
  EXPECT_EQ(jac_integrate(0, f, w), 0.0);
  // A negative count must return before either null pointer is read.
  EXPECT_EQ(jac_integrate(-4, nullptr, nullptr), 0.0);
  const double D[4] = {1, 2, 3, 4}, g[2] = {1, -1};
  double df[2] = {42, 42};
  EXPECT_EQ(jac_differentiate(2, g, D, df), 0);
  // Row by row, 1 * 1 - 1 * 2 = -1 and 1 * 3 - 1 * 4 = -1.
  EXPECT_EQ(df[0], -1.0);
  EXPECT_EQ(df[1], -1.0);
  df[0] = 42;
  EXPECT_EQ(jac_differentiate(0, g, D, df), 0);
  EXPECT_EQ(df[0], 42.0);
  double fi[3] = {42, 42, 42};
  EXPECT_EQ(jac_interpolate(0, 2, D, g, fi), 0);  // no nodes: every value is the empty sum
  EXPECT_EQ(fi[0], 0.0);
  EXPECT_EQ(fi[1], 0.0);
  EXPECT_EQ(fi[2], 42.0);
  const double I[6] = {1, 0, 0.5, 0.5, 0, 1};  // three points, two nodes
  EXPECT_EQ(jac_interpolate(2, 3, I, g, fi), 0);
  // The middle point weighs both nodes by a half: 0.5 - 0.5 = 0; the outer points pick g[0] and
  // g[1].
  EXPECT_EQ(fi[0], 1.0);
  EXPECT_EQ(fi[1], 0.0);
  EXPECT_EQ(fi[2], -1.0);
  fi[0] = 42;
  EXPECT_EQ(jac_interpolate(2, 0, I, g, fi), 0);
  // Unlike zero nodes, which store empty sums, a negative node count writes nothing.
  EXPECT_EQ(jac_interpolate(-1, 3, I, g, fi), 0);
  EXPECT_EQ(jac_differentiate(-1, g, D, fi), 0);
  EXPECT_EQ(fi[0], 42.0);
}

}  // namespace
