// Barycentric weights, interpolation and differentiation: accuracy on the
// rules of every family against long-double references, exactness at and
// near the nodes, nodes in any order, the careful paths, heap use, and the
// vector paths of the kernels to the bit.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "barycentric/kernels.h"
#include "barycentric_values.inc"
#include "heap_probe.h"
#include "rule_cases.h"
#include "test_support.h"
#include "velquad.h"

namespace {

using LD = long double;
using Vec = std::vector<double>;

Vec weights_of(const Vec& z) {
  Vec l(z.size());
  EXPECT_EQ(jac_barycentric_weights(z.data(), l.data(), static_cast<int>(z.size()), nullptr),
            JAC_SUCCESS);
  return l;
}

Vec nodes_of(const FamilyRoutines& f, int Q, double a, double b) {
  Vec z(Q);
  EXPECT_EQ(f.zeros(z.data(), Q, a, b), 0);
  return z;
}

// ---- Long-double references ---------------------------------------------
// Barycentric weights in long double, whose range holds every product met
// here unscaled.
std::vector<LD> weights_ld(const Vec& z) {
  std::vector<LD> l(z.size());
  for (std::size_t k = 0; k < z.size(); ++k) {
    LD p = 1;
    for (std::size_t j = 0; j < z.size(); ++j)
      if (j != k) p *= static_cast<LD>(z[k]) - z[j];
    l[k] = 1 / p;
  }
  return l;
}

// The Lebesgue function sum_j |l_j(x)| of the nodes at x.
LD lebesgue(const Vec& z, const std::vector<LD>& l, double x) {
  LD num = 0, den = 0;
  for (std::size_t j = 0; j < z.size(); ++j) {
    if (x == z[j]) return 1;
    const LD t = l[j] / (static_cast<LD>(x) - z[j]);
    num += std::fabs(t);
    den += t;
  }
  return num / std::fabs(den);
}

// A polynomial of degree Q - 1 in the Chebyshev basis, by Clenshaw's
// recurrence in long double.
struct Chebyshev {
  std::vector<LD> c;
  explicit Chebyshev(int Q) : c(Q) {
    for (int k = 0; k < Q; ++k) c[k] = std::cos(0.7L * k + 0.3L) / (1 + 0.1L * k);
  }
  LD operator()(LD x) const {
    LD b1 = 0, b2 = 0;
    for (std::size_t k = c.size(); k-- > 1;) {
      const LD b = 2 * x * b1 - b2 + c[k];
      b2 = b1;
      b1 = b;
    }
    return x * b1 - b2 + c[0];
  }
};

// T_k and T_k' at x, by the recurrences of T and U in long double.
void chebyshev_t(int k, LD x, LD& t, LD& dt) {
  LD t0 = 1, t1 = x, u0 = 1, u1 = 2 * x;  // T_0, T_1, U_0, U_1
  if (k == 0) {
    t = 1;
    dt = 0;
    return;
  }
  for (int n = 1; n < k; ++n) {
    const LD t2 = 2 * x * t1 - t0, u2 = 2 * x * u1 - u0;
    t0 = t1;
    t1 = t2;
    u0 = u1;
    u1 = u2;
  }
  t = t1;
  dt = k * u0;  // T_k' = k U_{k-1}
}

// ---- Weights ---------------------------------------------------------------
TEST(BarycentricWeights, SmallSetsInClosedForm) {
  const struct {
    Vec z, lambda;
  } cases[] = {
      {{0.25}, {1.0}},
      {{0.0, 1.0}, {-1.0, 1.0}},
      {{1.0, 0.0}, {1.0, -1.0}},
      {{-1.0, 0.0, 1.0}, {0.5, -1.0, 0.5}},
      {{0.0, 1.0, 3.0}, {2.0 / 3.0, -1.0, 1.0 / 3.0}},
  };
  for (const auto& c : cases) {
    const Vec l = weights_of(c.z);
    for (std::size_t k = 0; k < l.size(); ++k) EXPECT_TRUE(SameBits(l[k], c.lambda[k])) << k;
  }
}

// Equispaced nodes: lambda_k = (-1)^(n-k) C(n, k) / C(n, n/2), n = Q - 1.
// The products of differences reach 2^-11000 and the weights 2^-1100.
TEST(BarycentricWeights, EquispacedNodesFarBeyondTheDoubleRange) {
  const int Q = 1101, n = Q - 1;
  Vec z(Q);
  for (int k = 0; k < Q; ++k) z[k] = -1.0 + 2.0 * k / n;
  const Vec l = weights_of(z);
  for (int k = 0; k < Q; ++k) {
    const LD ref = std::exp(2 * std::lgamma(n / 2 + 1.0L) - std::lgamma(k + 1.0L) -
                            std::lgamma(n - k + 1.0L)) *
                   ((n - k) % 2 ? -1 : 1);
    ASSERT_TRUE(std::isfinite(l[k])) << k;
    if (std::fabs(ref) > 1e-290L) {
      EXPECT_NEAR(l[k] / ref, 1.0, 2 * kTol3) << k;
    }
  }
  EXPECT_EQ(l[n / 2], 1.0);
}

// Scaling the nodes by a power of two scales every product of differences
// exactly, so the weights keep their bits, also where a difference of the
// scaled nodes overflows.
TEST(BarycentricWeights, UnchangedByPowersOfTwo) {
  const Vec z = nodes_of(family("glj"), 16, 0.5, -0.25);
  const Vec l = weights_of(z);
  for (int e : {-1000, -300, 300, 1000, 1023}) {
    Vec zs(z);
    for (double& v : zs) v = std::ldexp(v, e);
    const Vec ls = weights_of(zs);
    for (std::size_t k = 0; k < z.size(); ++k) EXPECT_TRUE(SameBits(ls[k], l[k])) << e << " " << k;
  }
}

TEST(BarycentricWeights, RefusesCoincidentOrNonFiniteNodes) {
  for (const Vec& z : {Vec{0.0, 0.5, 0.0}, Vec{-0.0, 0.0}, Vec{0.0, kNaN, 1.0}, Vec{0.0, HUGE_VAL},
                       Vec{-HUGE_VAL, 1.0, 2.0}}) {
    Vec l(z.size(), 7.0);
    EXPECT_EQ(jac_barycentric_weights(z.data(), l.data(), static_cast<int>(z.size()), nullptr),
              JAC_EDOM);
    for (double v : l) EXPECT_TRUE(std::isnan(v));
  }
}

TEST(BarycentricWeights, HeapOnlyWithoutAWorkArray) {
  const Vec z = {-1.0, -0.2, 0.4, 1.0};
  Vec l(4, 7.0), work(4);
  {
    HeapProbe probe;
    EXPECT_EQ(jac_barycentric_weights(z.data(), l.data(), 4, work.data()), JAC_SUCCESS);
    EXPECT_EQ(probe.requests(), 0u);
  }
  const Vec with_work = l;
  {
    HeapProbe probe;
    EXPECT_EQ(jac_barycentric_weights(z.data(), l.data(), 4, nullptr), JAC_SUCCESS);
    EXPECT_EQ(probe.requests(), 1u);
    EXPECT_EQ(probe.releases(), 1u);
  }
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(SameBits(l[k], with_work[k]));
  l.assign(4, 7.0);
  {
    HeapProbe probe(true);
    EXPECT_EQ(jac_barycentric_weights(z.data(), l.data(), 4, nullptr), JAC_ENOMEM);
  }
  for (double v : l) EXPECT_EQ(v, 7.0);
  EXPECT_EQ(jac_barycentric_weights(z.data(), l.data(), 0, nullptr), JAC_SUCCESS);
}

// The weights of a rule from its angles, against the products of
// differences of its own nodes: those are exact for the rounded nodes, the
// angles' for the exact zeros, which the rounding of the nodes moves by
// about Q^2 u relative to their gaps near the ends.
TEST(BarycentricWeights, OfTheRulesAgreeWithTheProductsOfTheirNodes) {
  const double params[][2] = {{0, 0}, {-0.5, -0.5}, {0.5, -0.25}, {2, 1}, {-0.9, 3}, {10, -0.5}};
  for (const FamilyRoutines& fam : kFamilies) {
    for (const auto& p : params) {
      for (int Q : {2, 3, 10, 100, 1000}) {
        if (Q < fam.min_nodes) continue;
        SCOPED_TRACE(::testing::Message()
                     << fam.name << " Q=" << Q << " a=" << p[0] << " b=" << p[1]);
        Vec z(Q), w(Q), l(Q), with_work(Q), work(2 * Q);
        ASSERT_EQ(fam.rule(z.data(), w.data(), Q, p[0], p[1]), 0);
        ASSERT_EQ(fam.barycentric_weights(l.data(), Q, p[0], p[1], nullptr), 0);
        ASSERT_EQ(fam.barycentric_weights(with_work.data(), Q, p[0], p[1], work.data()), 0);
        const Vec products = weights_of(z);
        double largest = 0;
        for (int k = 0; k < Q; ++k) {
          EXPECT_TRUE(SameBits(with_work[k], l[k])) << k;
          EXPECT_NEAR(l[k] / products[k], 1.0, (Q * Q + 32) * kEps) << k;
          largest = std::max(largest, std::fabs(l[k]));
        }
        EXPECT_EQ(largest, 1.0);
      }
    }
  }
}

// Large rules with the weights from their angles: accurate between the
// nodes and on [-1, 1] beyond the outermost ones, where those weights,
// exact for the exact zeros, are off for the rounded nodes by far more than
// a rounding (the second form forgives that; the first would not).
TEST(BarycentricWeights, OfLargeRulesInterpolateToTheEnds) {
  const int Q = 100000;
  for (const FamilyRoutines& fam : kFamilies) {
    SCOPED_TRACE(fam.name);
    Vec z(Q), w(Q), l(Q), f(Q);
    ASSERT_EQ(fam.rule(z.data(), w.data(), Q, 0.0, 0.0), 0);
    ASSERT_EQ(fam.barycentric_weights(l.data(), Q, 0.0, 0.0, nullptr), 0);
    for (int k = 0; k < Q; ++k) f[k] = std::cos(3 * z[k] + 1);
    const Vec x = {-1.0,
                   std::nextafter(-1.0, 0.0),
                   z[0] + 1e-15,
                   z[1] - 1e-13,
                   -0.31,
                   0.5,
                   z[Q - 2] + 1e-14,
                   std::nextafter(1.0, 0.0),
                   1.0};
    Vec fx(x.size());
    jac_barycentric_apply(Q, static_cast<int>(x.size()), z.data(), l.data(), f.data(), x.data(),
                          fx.data());
    for (std::size_t s = 0; s < x.size(); ++s)
      EXPECT_NEAR(fx[s], std::cos(3 * x[s] + 1), kTol2) << "x = " << x[s];
  }
}

TEST(BarycentricWeights, OfTheRulesRefuseWhatTheRulesRefuse) {
  Vec l(4, 7.0);
  for (const FamilyRoutines& fam : kFamilies) {
    const auto weights = fam.barycentric_weights;
    // No nodes: an empty rule; one node of the Lobatto rule: none.
    EXPECT_EQ(weights(l.data(), fam.min_nodes - 1, 0, 0, nullptr),
              fam.min_nodes == 1 ? JAC_SUCCESS : JAC_EDOM);
    EXPECT_EQ(weights(l.data(), -5, 0, 0, nullptr), JAC_EDOM);
    EXPECT_EQ(weights(l.data(), 4, -1.0, 0, nullptr), JAC_EDOM);
    EXPECT_EQ(weights(l.data(), 4, 0, kNaN, nullptr), JAC_EDOM);
    for (double v : l) EXPECT_EQ(v, 7.0);
    HeapProbe probe(true);
    EXPECT_EQ(weights(l.data(), 4, 0, 0, nullptr), JAC_ENOMEM);
  }
  for (double v : l) EXPECT_EQ(v, 7.0);
}

// ---- Interpolation -----------------------------------------------------------
// Points of [-1, 1] on the nodes, at distances 1e-15 ... 1e-3 on both sides
// of them (every node for small Q, some 40 nodes spread over the rule
// otherwise, its ends included), and a uniform grid.
Vec test_points(const Vec& z) {
  Vec x;
  const std::size_t stride = z.size() <= 100 ? 1 : z.size() / 40;
  for (std::size_t k = 0; k < z.size() + stride - 1; k += stride) {
    const std::size_t j = std::min(k, z.size() - 1);
    x.push_back(z[j]);
    for (int e = -15; e <= -3; ++e)
      for (double s : {-1.0, 1.0}) {
        const double v = z[j] + s * std::pow(10.0, e);
        if (std::fabs(v) <= 1.0) x.push_back(v);
      }
  }
  for (int s = 0; s <= 1000; ++s) x.push_back(-1.0 + s / 500.0);
  return x;
}

// Each row sum of the matrix carries the rounding of entries as large as the
// Lebesgue function L(x) itself: within 4 Q u where L is small, as it is for
// the rules with |alpha|, |beta| <= 1/2, and within 4 Q u L(x) always.
struct Accuracy {
  LD worst = 0;        // largest error / (Q u Lambda max|f|)
  LD worst_sum = 0;    // largest |row sum - 1| / (4 Q u)
  LD worst_sum_l = 0;  // largest |row sum - 1| / (4 Q u L(x))
};

// Interpolates g from the nodes z to the points of test_points by the apply
// kernel, the single-point form and the matrix, against g itself.
template <class G>
Accuracy check_interpolation(const Vec& z, const G& g) {
  const int Q = static_cast<int>(z.size());
  const Vec l = weights_of(z);
  const std::vector<LD> lref = weights_ld(z);
  const Vec x = test_points(z);
  const int np = static_cast<int>(x.size());
  Vec f(Q), fx(np), I(static_cast<std::size_t>(np) * Q);
  LD fmax = 0;
  for (int j = 0; j < Q; ++j) {
    f[j] = static_cast<double>(g(z[j]));
    fmax = std::max(fmax, std::fabs(static_cast<LD>(f[j])));
  }
  EXPECT_EQ(jac_barycentric_apply(Q, np, z.data(), l.data(), f.data(), x.data(), fx.data()), 0);
  EXPECT_EQ(jac_barycentric_interpmat(I.data(), x.data(), np, z.data(), Q, l.data()), 0);
  LD lambda_max = 1;
  std::vector<LD> ref(np), L(np);
  for (int s = 0; s < np; ++s) {
    L[s] = lebesgue(z, lref, x[s]);
    lambda_max = std::max(lambda_max, L[s]);
    ref[s] = g(x[s]);
    fmax = std::max(fmax, std::fabs(ref[s]));
  }
  Accuracy a;
  const LD scale = Q * kEps * lambda_max * fmax;
  for (int s = 0; s < np; ++s) {
    a.worst = std::max(a.worst, std::fabs(fx[s] - ref[s]) / scale);
    if (s % 5 == 0) {
      EXPECT_TRUE(SameBits(jac_barycentric_interp(x[s], Q, z.data(), l.data(), f.data()), fx[s]))
          << "x = " << x[s];
    }
    LD sum = 0;
    for (int j = 0; j < Q; ++j) sum += I[static_cast<std::size_t>(s) * Q + j];
    a.worst_sum = std::max(a.worst_sum, std::fabs(sum - 1) / (4 * Q * kEps));
    a.worst_sum_l = std::max(a.worst_sum_l, std::fabs(sum - 1) / (4 * Q * kEps * L[s]));
  }
  for (int j = 0; j < Q; ++j) {
    // The nodes themselves: the nodal value and the unit row, exactly.
    double at = jac_barycentric_interp(z[j], Q, z.data(), l.data(), f.data());
    EXPECT_TRUE(SameBits(at, f[j])) << "node " << j;
    Vec row(Q);
    jac_barycentric_interpmat(row.data(), &z[j], 1, z.data(), Q, l.data());
    for (int k = 0; k < Q; ++k) EXPECT_EQ(row[k], k == j ? 1.0 : 0.0) << j << " " << k;
  }
  return a;
}

TEST(BarycentricInterpolation, WithinTheLebesgueBoundOnEveryFamily) {
  const double params[][2] = {{0, 0}, {-0.5, -0.5}, {0.5, -0.25}, {2, 1}, {-0.9, 3}};
  for (const FamilyRoutines& fam : kFamilies) {
    for (const auto& p : params) {
      for (int Q : {2, 3, 4, 7, 16, 31, 64, 100, 257, 500, 1000}) {
        SCOPED_TRACE(::testing::Message()
                     << fam.name << " Q=" << Q << " a=" << p[0] << " b=" << p[1]);
        const Vec z = nodes_of(fam, Q, p[0], p[1]);
        const Accuracy poly = check_interpolation(z, Chebyshev(Q));
        EXPECT_LE(poly.worst, 1) << "polynomial of degree Q - 1";
        EXPECT_LE(poly.worst_sum_l, 1) << "row sums";
        if (std::fabs(p[0]) <= 0.5 && std::fabs(p[1]) <= 0.5) {
          EXPECT_LE(poly.worst_sum, 1) << "row sums";
        }
        if (Q >= 64) {
          const Accuracy smooth = check_interpolation(
              z, [](LD x) { return std::exp(x) * std::cos(3 * x) + 1 / (2 + x); });
          EXPECT_LE(smooth.worst, 1) << "exp(x) cos(3x) + 1/(2 + x)";
        }
      }
    }
  }
}

// Near a node the terms lambda_j / (x - z_j) overflow, far from the nodes the
// differences do, and beyond the outermost nodes the first form takes over.
TEST(BarycentricInterpolation, CarefulPaths) {
  // p(x) = 2x^2 + 4x + 5.
  const Vec z = {-1.0, 0.0, 1.0}, f = {3.0, 5.0, 11.0};
  const Vec l = weights_of(z);
  auto p = [&](double x) { return jac_barycentric_interp(x, 3, z.data(), l.data(), f.data()); };
  EXPECT_EQ(p(4.9e-324), 5.0);
  EXPECT_EQ(p(-4.9e-324), 5.0);
  EXPECT_EQ(p(-0.0), 5.0);
  EXPECT_DOUBLE_EQ(p(0.5), 7.5);
  EXPECT_DOUBLE_EQ(p(1e150), 2e300);
  EXPECT_DOUBLE_EQ(p(-3e100), 1.8e201);
  EXPECT_EQ(p(1e300), HUGE_VAL);
  for (double x : {kNaN, HUGE_VAL, -HUGE_VAL}) EXPECT_TRUE(std::isnan(p(x))) << x;
  Vec row(3);
  const double tiny = 4.9e-324;
  jac_barycentric_interpmat(row.data(), &tiny, 1, z.data(), 3, l.data());
  EXPECT_EQ(row[1], 1.0);
  EXPECT_EQ(row[0] + row[2], 0.0);
  jac_barycentric_interpmat(row.data(), &kNaN, 1, z.data(), 3, l.data());
  for (double v : row) EXPECT_TRUE(std::isnan(v));

  // Extrapolation of x^19 + x from 20 Gauss-Legendre nodes.
  const Vec zg = nodes_of(family("gj"), 20, 0, 0), lg = weights_of(zg);
  Vec fg(20);
  for (int j = 0; j < 20; ++j) fg[j] = std::pow(zg[j], 19) + zg[j];
  for (double x : {1.01, -1.5, 5.0, 100.0, -1e10}) {
    const double px = jac_barycentric_interp(x, 20, zg.data(), lg.data(), fg.data());
    const double ref = std::pow(x, 19) + x;
    EXPECT_NEAR(px / ref, 1.0, 2 * kTol5) << x;
  }

  // Nodes and points near the top of the double range: the same values as
  // the unscaled problem.
  Vec zs(zg);
  for (double& v : zs) v = std::ldexp(v, 1023);
  const Vec ls = weights_of(zs);
  for (double x : {-0.999, -0.3, 0.0, 0.71, 0.9999}) {
    const double plain = jac_barycentric_interp(x, 20, zg.data(), lg.data(), fg.data());
    const double scaled =
        jac_barycentric_interp(std::ldexp(x, 1023), 20, zs.data(), ls.data(), fg.data());
    EXPECT_NEAR(scaled, plain, 2 * kTol1) << x;
  }
}

// Higham's bound, the one the routines state: with l_j the Lagrange basis,
// |p^(x) - p(x)| <= (3Q + 4) u sum_j |l_j(x) f_j| + (3Q + 2) u L(x) |p(x)|,
// widened by 4 u for the weights' own rounding. Random data on random
// nodes give interpolants far larger than the data between clustered nodes,
// and points beyond the nodes extrapolate, where L(x) max|f| alone is no
// bound. The reference is the Lagrange form in long double.
TEST(BarycentricInterpolation, WithinHighamsBoundForRandomDataAndExtrapolation) {
  std::mt19937_64 rng(2024);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 60; ++trial) {
    const int Q = 3 + static_cast<int>(rng() % 38);
    Vec z(Q), f(Q);
    for (int j = 0; j < Q; ++j) z[j] = u(rng), f[j] = u(rng);
    const Vec l = weights_of(z);
    const double lo = *std::min_element(z.begin(), z.end());
    const double hi = *std::max_element(z.begin(), z.end());
    Vec x;
    for (int s = 0; s < 300; ++s) x.push_back(lo + (hi - lo) * (-0.5 + 2.0 * (s + 0.5) / 300));
    for (double v : z) x.push_back(v + 1e-9);
    const int np = static_cast<int>(x.size());
    Vec fx(np);
    ASSERT_EQ(jac_barycentric_apply(Q, np, z.data(), l.data(), f.data(), x.data(), fx.data()), 0);
    for (int s = 0; s < np; ++s) {
      LD p = 0, size = 0, leb = 0;
      for (int j = 0; j < Q; ++j) {
        LD lj = 1;
        for (int k = 0; k < Q; ++k)
          if (k != j) lj *= (static_cast<LD>(x[s]) - z[k]) / (static_cast<LD>(z[j]) - z[k]);
        p += lj * f[j];
        size += std::fabs(lj * f[j]);
        leb += std::fabs(lj);
      }
      const LD bound = (3 * Q + 8) * kEps / 2 * (size + leb * std::fabs(p));
      EXPECT_LE(std::fabs(fx[s] - p), bound) << "Q=" << Q << " trial " << trial << " x=" << x[s];
    }
  }
}

// Points a subnormal or tiny distance from a node (at 0, tiny or subnormal
// itself), data from subnormal to near the top of the range: the single
// point, the apply kernel and the matrix row all finite and within Higham's
// bound (3Q + 8) u (sum_j |l_j(x) f_j| + L(x) |p(x)|), the 8 for the
// weights' own rounding, against the 40-digit interpolant.
struct NodeSet {
  const char* name;
  int Q;
  double z[9], g[9];
};
const NodeSet kNodeSets[] = {VELQUAD_BARYCENTRIC_SETS};
const struct NearNode {
  int set, e;
  double x, p, size, lebesgue;
} kNearNodes[] = {VELQUAD_BARYCENTRIC_NEAR_NODES};

TEST(BarycentricInterpolation, NearNodesWithDataOfEveryMagnitude) {
  for (const NearNode& c : kNearNodes) {
    const NodeSet& set = kNodeSets[c.set];
    SCOPED_TRACE(::testing::Message() << set.name << " e=" << c.e << " x=" << c.x);
    const int Q = set.Q;
    const Vec z(set.z, set.z + Q), l = weights_of(z);
    Vec f(Q), row(Q);
    for (int j = 0; j < Q; ++j) f[j] = std::ldexp(set.g[j], c.e);
    const double p = jac_barycentric_interp(c.x, Q, z.data(), l.data(), f.data());
    double applied = kNaN;
    jac_barycentric_apply(Q, 1, z.data(), l.data(), f.data(), &c.x, &applied);
    jac_barycentric_interpmat(row.data(), &c.x, 1, z.data(), Q, l.data());
    LD by_row = 0;
    for (int j = 0; j < Q; ++j) by_row += static_cast<LD>(row[j]) * f[j];
    EXPECT_TRUE(std::isfinite(p));
    EXPECT_TRUE(std::isfinite(by_row));
    EXPECT_TRUE(SameBits(applied, p));
    const LD size = std::ldexp(static_cast<LD>(c.size), c.e);
    const LD bound =
        (3 * Q + 8) * kEps / 2 * (size + c.lebesgue * std::fabs(c.p)) + Q * std::ldexp(1.0L, -1074);
    EXPECT_LE(std::fabs(p - c.p), bound);
    EXPECT_LE(std::fabs(by_row - c.p), c.lebesgue * bound);
  }
  // The three nodes and 10 + x at 1e-308: 10, exactly.
  const Vec z = {-1.0, 0.0, 1.0}, f = {9.0, 10.0, 11.0}, l = weights_of(z);
  EXPECT_EQ(jac_barycentric_interp(1e-308, 3, z.data(), l.data(), f.data()), 10.0);
}

TEST(BarycentricInterpolation, DegenerateCounts) {
  const Vec z = {0.5}, l = {1.0}, f = {2.5};
  const double x[] = {-1.0, 0.5, 3.0};
  Vec fx(3, 7.0), I(3, 7.0);
  jac_barycentric_apply(1, 3, z.data(), l.data(), f.data(), x, fx.data());
  jac_barycentric_interpmat(I.data(), x, 3, z.data(), 1, l.data());
  for (int s = 0; s < 3; ++s) {
    EXPECT_NEAR(fx[s], 2.5, 2.5 * kEps);
    EXPECT_NEAR(I[s], 1.0, kEps);
  }
  EXPECT_TRUE(std::isnan(jac_barycentric_interp(0.0, 0, z.data(), l.data(), f.data())));
  jac_barycentric_apply(0, 3, z.data(), l.data(), f.data(), x, fx.data());
  for (double v : fx) EXPECT_TRUE(std::isnan(v));
  fx.assign(3, 7.0);
  EXPECT_EQ(jac_barycentric_apply(1, -1, z.data(), l.data(), f.data(), x, fx.data()), 0);
  EXPECT_EQ(jac_barycentric_interpmat(I.data(), x, -1, z.data(), 1, l.data()), 0);
  for (double v : fx) EXPECT_EQ(v, 7.0);
}

// ---- Differentiation ---------------------------------------------------------
// Largest |D f - T_k'| over the nodes, for the matrix and for the kernel
// that applies it without forming it: relative to Q^2 u max |T_k'| (to
// Q^2 u for k = 0) in worst, and to the rounding bound
// 2 Q u sum_j |D_ij| (|f_j| + |f_i|) in worst_bound (the diagonal, a sum of
// the rest of its row, carries the rounding of that sum times f_i).
void check_derivatives(const Vec& z, LD& worst, LD& worst_bound) {
  const int Q = static_cast<int>(z.size());
  const Vec l = weights_of(z);
  Vec D(static_cast<std::size_t>(Q) * Q), f(Q), df(Q);
  ASSERT_EQ(jac_barycentric_diffmat(z.data(), D.data(), Q, l.data()), 0);
  for (int k : {0, 1, Q / 2, Q - 1}) {
    std::vector<LD> ref(Q);
    LD scale = 1;
    for (int i = 0; i < Q; ++i) {
      LD t, dt;
      chebyshev_t(k, z[i], t, dt);
      f[i] = static_cast<double>(t);
      ref[i] = dt;
      scale = std::max(scale, std::fabs(dt));
    }
    ASSERT_EQ(jac_barycentric_differentiate(Q, z.data(), l.data(), f.data(), df.data()), 0);
    for (int i = 0; i < Q; ++i) {
      LD s = 0, bound = 0;
      for (int j = 0; j < Q; ++j) {
        s += static_cast<LD>(D[i * Q + j]) * f[j];
        bound += std::fabs(static_cast<LD>(D[i * Q + j])) * (std::fabs(f[j]) + std::fabs(f[i]));
      }
      const LD e = std::max(std::fabs(s - ref[i]), std::fabs(df[i] - ref[i]));
      worst = std::max(worst, e / (scale * Q * Q * kEps));
      worst_bound = std::max(worst_bound, e / (bound * 2 * Q * kEps));
    }
  }
}

TEST(BarycentricDifferentiation, ExactOnPolynomialsBelowTheNodeCount) {
  const double params[][2] = {{0, 0}, {-0.5, -0.5}, {0.5, -0.25}, {2, 1}, {-0.9, 3}};
  for (const FamilyRoutines& fam : kFamilies)
    for (const auto& p : params)
      for (int Q : {2, 3, 5, 8, 16, 33, 64, 128, 300}) {
        SCOPED_TRACE(::testing::Message()
                     << fam.name << " Q=" << Q << " a=" << p[0] << " b=" << p[1]);
        LD worst = 0, worst_bound = 0;
        check_derivatives(nodes_of(fam, Q, p[0], p[1]), worst, worst_bound);
        EXPECT_LE(worst_bound, 1);
        // Larger parameters give larger entries than Q^2 for the same
        // derivative: the bound above holds, the plain relative one not.
        if (std::fabs(p[0]) <= 0.5 && std::fabs(p[1]) <= 0.5) {
          EXPECT_LE(worst, 16);
        }
      }
  // Nodes that are no rule: clustered and unevenly spread.
  Vec z;
  for (int k = 0; k < 40; ++k) z.push_back(std::sin(0.07 * k * k) * 0.9 + 0.01 * k);
  LD worst = 0, worst_bound = 0;
  check_derivatives(z, worst, worst_bound);
  EXPECT_LE(worst_bound, 1);
}

// Every off-diagonal entry depends on its two nodes alone, so nodes in
// another order give the same entries, permuted, to the bit; the diagonal
// sums the row in another order.
TEST(BarycentricDifferentiation, NodesInAnyOrderGiveThePermutedMatrix) {
  for (const FamilyRoutines& fam : kFamilies) {
    SCOPED_TRACE(fam.name);
    const int Q = 17;
    const Vec z = nodes_of(fam, Q, 0.5, -0.25), l = weights_of(z);
    Vec D(Q * Q), doc(Q * Q);
    jac_barycentric_diffmat(z.data(), D.data(), Q, l.data());
    // The documented matrix of the family, on the layout's own order.
    fam.diffmat(z.data(), doc.data(), Q, 0.5, -0.25, nullptr);
    double dmax = 0;
    for (double v : doc) dmax = std::max(dmax, std::fabs(v));
    for (int k = 0; k < Q * Q; ++k) EXPECT_NEAR(D[k], doc[k], Q * Q * kEps * dmax) << k;

    std::vector<int> perm(Q);
    for (int k = 0; k < Q; ++k) perm[k] = Q - 1 - k;  // descending
    std::vector<std::vector<int>> perms = {perm};
    std::mt19937 rng(7);
    std::shuffle(perm.begin(), perm.end(), rng);
    perms.push_back(perm);
    for (const std::vector<int>& P : perms) {
      Vec zp(Q), lp(Q), Dp(Q * Q);
      for (int k = 0; k < Q; ++k) zp[k] = z[P[k]], lp[k] = l[P[k]];
      jac_barycentric_diffmat(zp.data(), Dp.data(), Q, lp.data());
      const Vec lw = weights_of(zp);
      for (int k = 0; k < Q; ++k) EXPECT_NEAR(lw[k], lp[k], 4 * Q * kEps);
      for (int i = 0; i < Q; ++i)
        for (int j = 0; j < Q; ++j) {
          const double e = Dp[i * Q + j], o = D[P[i] * Q + P[j]];
          if (i != j) {
            EXPECT_TRUE(SameBits(e, o)) << i << " " << j;
          } else {
            EXPECT_NEAR(e, o, Q * kEps * dmax) << i;
          }
        }
    }
  }
}

// Entries and derivatives where the plain ones leave the range on the way
// (differences of data near 2^1023 of both signs; an end weight times a
// node difference below 2^-1074): finite where the 40-digit value is,
// within the rounding bound of the sum, and past the range where it is.
struct DiffCase {
  int i;
  double ref, size;
};
struct EntryCase {
  int i, j;
  double ref;
};
void check_far_range_derivatives(const Vec& z, const Vec& f, const std::vector<DiffCase>& rows,
                                 const std::vector<EntryCase>& entries) {
  const int Q = static_cast<int>(z.size());
  const Vec l = weights_of(z);
  Vec D(static_cast<std::size_t>(Q) * Q), df(Q);
  ASSERT_EQ(jac_barycentric_diffmat(z.data(), D.data(), Q, l.data()), 0);
  ASSERT_EQ(jac_barycentric_differentiate(Q, z.data(), l.data(), f.data(), df.data()), 0);
  for (const DiffCase& r : rows) {
    EXPECT_TRUE(std::isfinite(df[r.i])) << r.i;
    EXPECT_LE(std::fabs(static_cast<LD>(df[r.i]) - r.ref), 2 * Q * kEps * r.size) << r.i;
  }
  for (const EntryCase& e : entries) {
    const double v = D[static_cast<std::size_t>(e.i) * Q + e.j];
    if (std::isinf(e.ref)) {
      EXPECT_EQ(v, e.ref) << e.i << " " << e.j;
    } else {
      EXPECT_NEAR(v / e.ref, 1.0, kTol1) << e.i << " " << e.j;
    }
  }
}

TEST(BarycentricDifferentiation, PastTheRangeOnTheWay) {
  {
    SCOPED_TRACE("nodes to 1e10, data near 2^1023");
    check_far_range_derivatives(
        {VELQUAD_BARYCENTRIC_DIFF_WIDE_NODES}, {VELQUAD_BARYCENTRIC_DIFF_WIDE_DATA},
        {VELQUAD_BARYCENTRIC_DIFF_WIDE}, {VELQUAD_BARYCENTRIC_DIFF_WIDE_ENTRIES});
  }
  {
    SCOPED_TRACE("100 equispaced nodes within 2^-1000 of 0");
    check_far_range_derivatives({VELQUAD_BARYCENTRIC_DIFF_EQUISPACED_TINY_NODES},
                                {VELQUAD_BARYCENTRIC_DIFF_EQUISPACED_TINY_DATA},
                                {VELQUAD_BARYCENTRIC_DIFF_EQUISPACED_TINY},
                                {VELQUAD_BARYCENTRIC_DIFF_EQUISPACED_TINY_ENTRIES});
  }
}

TEST(BarycentricDifferentiation, DegenerateCounts) {
  const double z[] = {0.5}, l[] = {1.0}, f[] = {2.0};
  double D[2] = {7.0, 7.0}, df[2] = {7.0, 7.0};
  jac_barycentric_diffmat(z, D, 1, l);
  jac_barycentric_differentiate(1, z, l, f, df);
  EXPECT_TRUE(SameBits(D[0], 0.0));
  EXPECT_TRUE(SameBits(df[0], 0.0));
  EXPECT_EQ(D[1], 7.0);
  EXPECT_EQ(df[1], 7.0);
  EXPECT_EQ(jac_barycentric_diffmat(z, D, 0, l), 0);
  EXPECT_EQ(jac_barycentric_differentiate(-3, z, l, f, df), 0);
  EXPECT_EQ(D[0], 0.0);
}

// ---- Vector paths ------------------------------------------------------------
// Every path the processor can run gives the bits of the portable one, for
// counts around the lane count and the skipped node in every position.
TEST(BarycentricKernels, EveryPathGivesThePortableBits) {
  namespace bary = velquad::barycentric;
  using velquad::Isa;
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (Isa isa : {Isa::sse2, Isa::avx2, Isa::avx512}) {
    if (!velquad::isa_available(isa)) continue;
    SCOPED_TRACE(velquad::isa_name(isa));
    for (std::size_t Q : {1, 2, 7, 8, 9, 15, 16, 17, 31, 64, 67}) {
      Vec z(Q), l(Q), f(Q);
      for (std::size_t j = 0; j < Q; ++j) z[j] = u(rng), l[j] = u(rng), f[j] = u(rng);
      for (double x : {0.3, z[0], -2.0, z[Q / 2] + 1e-300}) {
        Vec r0(Q), r1(Q);
        double s0, s1, n0, n1, d0, d1;
        bary::row(Isa::portable, x, Q, z.data(), l.data(), r0.data(), &s0);
        bary::row(isa, x, Q, z.data(), l.data(), r1.data(), &s1);
        bary::sums(Isa::portable, x, Q, z.data(), l.data(), f.data(), &n0, &d0);
        bary::sums(isa, x, Q, z.data(), l.data(), f.data(), &n1, &d1);
        EXPECT_TRUE(SameBits(s1, s0));
        EXPECT_TRUE(SameBits(n1, n0));
        EXPECT_TRUE(SameBits(d1, d0));
        for (std::size_t j = 0; j < Q; ++j) EXPECT_TRUE(SameBits(r1[j], r0[j])) << Q << " " << j;
      }
      for (std::size_t i = 0; i < Q; ++i) {
        Vec r0(Q, 7.0), r1(Q, 7.0);
        double s0, s1, a0, a1;
        bary::diff_row(Isa::portable, i, Q, z.data(), l.data(), r0.data(), &s0);
        bary::diff_row(isa, i, Q, z.data(), l.data(), r1.data(), &s1);
        bary::diff_apply(Isa::portable, i, Q, z.data(), l.data(), f.data(), &a0);
        bary::diff_apply(isa, i, Q, z.data(), l.data(), f.data(), &a1);
        EXPECT_TRUE(SameBits(s1, s0)) << Q << " " << i;
        EXPECT_TRUE(SameBits(a1, a0)) << Q << " " << i;
        EXPECT_EQ(r1[i], 7.0);
        for (std::size_t j = 0; j < Q; ++j) EXPECT_TRUE(SameBits(r1[j], r0[j])) << Q << " " << j;
      }
    }
  }
}

// The grouping the kernels promise, written out: lane j mod 8 in increasing
// j, then the fixed tree of lanes.
TEST(BarycentricKernels, SumsInTheDocumentedGrouping) {
  const std::size_t Q = 21;
  Vec z(Q), l(Q), f(Q);
  for (std::size_t j = 0; j < Q; ++j) {
    z[j] = std::cos(0.3 * j + 0.1);
    l[j] = 1.0 / (1.0 + j) * (j % 2 ? -1 : 1);
    f[j] = std::sin(1.7 * j);
  }
  const double x = 0.123;
  double lanes_t[8] = {}, lanes_n[8] = {};
  for (std::size_t j = 0; j < Q; ++j) {
    const double t = l[j] / (x - z[j]);
    lanes_t[j % 8] += t;
    lanes_n[j % 8] += t * f[j];
  }
  auto tree = [](const double* v) {
    return ((v[0] + v[1]) + (v[2] + v[3])) + ((v[4] + v[5]) + (v[6] + v[7]));
  };
  double num, den;
  velquad::barycentric::sums(velquad::best_isa(), x, Q, z.data(), l.data(), f.data(), &num, &den);
  EXPECT_TRUE(SameBits(den, tree(lanes_t)));
  EXPECT_TRUE(SameBits(num, tree(lanes_n)));
  EXPECT_TRUE(SameBits(jac_barycentric_interp(x, static_cast<int>(Q), z.data(), l.data(), f.data()),
                       tree(lanes_n) / tree(lanes_t)));
}

}  // namespace
