// Derivative matrices of any order, integration matrices, every degree of
// the Jacobi and orthonormal polynomials at once, their series, and the
// coefficients of interpolants: exactness on polynomials within bounds from
// the matrices' absolute row sums, orthonormality under the Gauss rules,
// round trips through the coefficients for every family, the vector paths
// to the bit, and the statuses of bad arguments with nothing written past
// the arrays.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "barycentric/kernels.h"
#include "family_routines.h"
#include "heap_probe.h"
#include "jacobi/all_degrees.h"
#include "orthonormal_values.inc"
#include "test_support.h"
#include "velquad.h"

namespace {

using LD = long double;
using Vec = std::vector<double>;

Vec weights_of(const Vec& z) {
  Vec l(z.size());
  EXPECT_EQ(jac_barycentric_weights(z.data(), l.data(), static_cast<int>(z.size()), nullptr), 0);
  return l;
}

// The node sets of the accuracy tests, Q nodes each.
enum class Nodes { lobatto, chebyshev, gauss_jacobi, random };
const Nodes kNodeSets[] = {Nodes::lobatto, Nodes::chebyshev, Nodes::gauss_jacobi, Nodes::random};

const char* name_of(Nodes s) {
  switch (s) {
    case Nodes::lobatto:
      return "Gauss-Lobatto-Legendre";
    case Nodes::chebyshev:
      return "Chebyshev extrema";
    case Nodes::gauss_jacobi:
      return "Gauss-Jacobi (0.5, -0.3)";
    default:
      return "random";
  }
}

Vec make_nodes(Nodes s, int Q) {
  Vec z(Q);
  if (s == Nodes::lobatto) {
    EXPECT_EQ(jac_zeros_glj(z.data(), Q, 0.0, 0.0), 0);
  } else if (s == Nodes::chebyshev) {
    for (int j = 0; j < Q; ++j) z[j] = std::cos(M_PI * j / (Q - 1));
  } else if (s == Nodes::gauss_jacobi) {
    EXPECT_EQ(jac_zeros_gj(z.data(), Q, 0.5, -0.3), 0);
  } else {
    std::mt19937_64 rng(static_cast<unsigned>(Q));
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (double& v : z) v = u(rng);
  }
  return z;
}

Vec diffmat_k(const Vec& z, const Vec& l, int k) {
  const int Q = static_cast<int>(z.size());
  Vec D(z.size() * z.size());
  EXPECT_EQ(jac_barycentric_diffmat_k(z.data(), D.data(), Q, l.data(), k, nullptr), 0);
  return D;
}

// A test function: its values and k-th derivatives in long double.
struct Smooth {
  const char* name;
  std::function<LD(LD, int)> d;  // d(x, k) = f^(k)(x)
};

std::vector<Smooth> test_functions(int Q) {
  std::vector<Smooth> fs;
  for (int m : {0, 1, 2, Q / 2, Q - 2, Q - 1}) {
    fs.push_back({"x^m", [m](LD x, int k) {
                    LD c = 1;
                    for (int t = 0; t < k; ++t) c *= m - t;
                    return m >= k ? c * std::pow(x, m - k) : LD(0);
                  }});
  }
  fs.push_back({"exp(x)", [](LD x, int) { return std::exp(x); }});
  fs.push_back({"sin(2x + 0.3)", [](LD x, int k) {
                  return std::pow(LD(2), k) * std::sin(2 * x + LD(0.3) + k * LD(M_PI) / 2);
                }});
  return fs;
}

// ---- Derivative matrices ------------------------------------------------------
// On polynomials of degree < Q (and functions resolved to rounding at these
// Q), row i of D^(k) f is within Q eps sum_j |D^(k)_ij| max |f| of the k-th
// derivative: the rounding of the entries and of the sum, measured at up to
// a quarter of that.
TEST(DerivativeMatrices, ExactOnPolynomialsWithinTheRowSumBound) {
  for (Nodes s : kNodeSets) {
    for (int Q : {8, 17, 40, 64}) {
      SCOPED_TRACE(std::string(name_of(s)) + ", Q = " + std::to_string(Q));
      const Vec z = make_nodes(s, Q);
      const Vec l = weights_of(z);
      for (int k = 1; k <= 4; ++k) {
        const Vec D = diffmat_k(z, l, k);
        for (const Smooth& f : test_functions(Q)) {
          // exp and sin need about 30 nodes to be resolved to rounding.
          if (Q < 30 && f.name[0] != 'x') continue;
          Vec v(Q);
          double top = 0.0;
          for (int j = 0; j < Q; ++j) top = std::max(top, std::fabs(v[j] = f.d(z[j], 0)));
          for (int i = 0; i < Q; ++i) {
            LD sum = 0, abs_sum = 0;
            for (int j = 0; j < Q; ++j) {
              sum += static_cast<LD>(D[i * Q + j]) * v[j];
              abs_sum += std::fabs(D[i * Q + j]);
            }
            const double bound = Q * kEps * static_cast<double>(abs_sum) * top;
            ASSERT_LE(std::fabs(static_cast<double>(sum - f.d(z[i], k))), bound)
                << f.name << ", k = " << k << ", row " << i;
          }
        }
      }
    }
  }
}

TEST(DerivativeMatrices, OrderOneIsTheFirstDerivativeMatrixAndOrderFollowsTheNodes) {
  const int Q = 23;
  const Vec z = make_nodes(Nodes::gauss_jacobi, Q);
  const Vec l = weights_of(z);
  Vec D1(Q * Q);
  ASSERT_EQ(jac_barycentric_diffmat(z.data(), D1.data(), Q, l.data()), 0);
  const Vec Dk = diffmat_k(z, l, 1);
  for (int t = 0; t < Q * Q; ++t) ASSERT_TRUE(SameBits(Dk[t], D1[t])) << t;
  // Permuted nodes give the permuted matrix, to rounding of the row sums.
  std::vector<int> perm(Q);
  for (int j = 0; j < Q; ++j) perm[j] = (7 * j + 3) % Q;
  Vec zp(Q), lp(Q);
  for (int j = 0; j < Q; ++j) zp[j] = z[perm[j]], lp[j] = l[perm[j]];
  for (int k : {2, 3}) {
    const Vec D = diffmat_k(z, l, k), Dp = diffmat_k(zp, lp, k);
    for (int i = 0; i < Q; ++i) {
      double abs_sum = 0;
      for (int j = 0; j < Q; ++j) abs_sum += std::fabs(D[perm[i] * Q + perm[j]]);
      for (int j = 0; j < Q; ++j)
        ASSERT_NEAR(Dp[i * Q + j], D[perm[i] * Q + perm[j]], kTol1 * abs_sum)
            << "k = " << k << " " << i << " " << j;
    }
  }
}

// On smooth data at Q >= 33 the second-derivative matrix does as well as
// D %*% D: both errors are mostly those of the data's own rounding, which
// either operator amplifies alike (about Q^4 eps), so neither is better by
// more than chance; the recursion keeps within a factor 2 of the product.
TEST(DerivativeMatrices, SecondOrderAsAccurateAsTheSquareOnSmoothData) {
  for (Nodes s : {Nodes::lobatto, Nodes::chebyshev, Nodes::gauss_jacobi}) {
    for (int Q : {33, 64, 96}) {
      SCOPED_TRACE(std::string(name_of(s)) + ", Q = " + std::to_string(Q));
      const Vec z = make_nodes(s, Q);
      const Vec l = weights_of(z);
      const Vec D1 = diffmat_k(z, l, 1), D2 = diffmat_k(z, l, 2);
      double err2 = 0, err_square = 0;
      for (int fn = 0; fn < 12; ++fn) {
        const double w = 0.5 + 0.25 * fn, phase = 0.3 * fn;
        Vec f(Q), df(Q);
        for (int j = 0; j < Q; ++j) f[j] = std::sin(w * z[j] + phase);
        for (int i = 0; i < Q; ++i) {
          double sum = 0;
          for (int j = 0; j < Q; ++j) sum += D1[i * Q + j] * f[j];
          df[i] = sum;
        }
        for (int i = 0; i < Q; ++i) {
          double a = 0, b = 0;
          for (int j = 0; j < Q; ++j) a += D2[i * Q + j] * f[j], b += D1[i * Q + j] * df[j];
          const double exact = -w * w * std::sin(w * z[i] + phase);
          err2 = std::max(err2, std::fabs(a - exact));
          err_square = std::max(err_square, std::fabs(b - exact));
        }
      }
      EXPECT_LE(err2, 2.0 * err_square);
    }
  }
}

// ---- Integration matrices ------------------------------------------------------
// B x^m within 8 Q eps (largest absolute row sum of B) of the integral, for
// m < Q, from the left end, from inside and from outside the nodes.
TEST(IntegrationMatrices, ExactOnPolynomialsWithinTheRowSumBound) {
  for (Nodes s : kNodeSets) {
    for (int Q : {1, 2, 9, 32, 65}) {
      if (s == Nodes::chebyshev && Q < 2) continue;
      const Vec z = make_nodes(s, Q);
      const Vec l = weights_of(z);
      for (double from : {-1.0, 0.3, z[0], -1.25}) {
        SCOPED_TRACE(std::string(name_of(s)) + ", Q = " + std::to_string(Q) +
                     ", from = " + std::to_string(from));
        Vec B(Q * Q, kNaN);
        ASSERT_EQ(jac_barycentric_intmat(z.data(), B.data(), Q, l.data(), from, nullptr), 0);
        double largest = 0;
        for (int i = 0; i < Q; ++i) {
          double r = 0;
          for (int j = 0; j < Q; ++j) r += std::fabs(B[i * Q + j]);
          largest = std::max(largest, r);
        }
        std::vector<LD> power(Q, 1);  // z_j^m
        LD from_power = from;         // from^(m + 1)
        for (int m = 0; m < Q; ++m) {
          const double scale = std::max(1.0, std::pow(std::fabs(from), m));
          for (int i = 0; i < Q; ++i) {
            LD sum = 0;
            for (int j = 0; j < Q; ++j) sum += static_cast<LD>(B[i * Q + j]) * power[j];
            const LD exact = (power[i] * z[i] - from_power) / (m + 1);
            ASSERT_LE(std::fabs(static_cast<double>(sum - exact)), 8 * Q * kEps * largest * scale)
                << "m = " << m << ", row " << i;
          }
          for (int j = 0; j < Q; ++j) power[j] *= z[j];
          from_power *= from;
        }
      }
    }
  }
}

TEST(IntegrationMatrices, IntegratesSmoothFunctions) {
  const int Q = 40;
  const Vec z = make_nodes(Nodes::lobatto, Q);
  const Vec l = weights_of(z);
  Vec B(Q * Q), f(Q);
  ASSERT_EQ(jac_barycentric_intmat(z.data(), B.data(), Q, l.data(), -1.0, nullptr), 0);
  for (int j = 0; j < Q; ++j) f[j] = std::exp(z[j]);
  for (int i = 0; i < Q; ++i) {
    double sum = 0;
    for (int j = 0; j < Q; ++j) sum += B[i * Q + j] * f[j];
    EXPECT_NEAR(sum, std::exp(z[i]) - std::exp(-1.0), kTol2) << i;
  }
  // The first row integrates from -1 to the node -1: nothing.
  for (int j = 0; j < Q; ++j) EXPECT_EQ(B[j], 0.0);
}

// ---- Every degree, orthonormal polynomials, series ----------------------------
const double kPolyParams[][2] = {{0, 0},      {0.5, -0.25}, {-0.5, -0.5}, {2, 2},
                                 {-0.9, 3.7}, {7, 1},       {-2.5, -1.5}, {-3, 0.25}};

Vec points(std::size_t np) {
  std::mt19937_64 rng(np);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Vec x(np);
  for (double& v : x) v = u(rng);
  if (np > 3) x[0] = -1.0, x[1] = 1.0, x[2] = 1.5;
  return x;
}

// Each column of P_k and P_k' has the bits of the single-degree many-point
// evaluators, across the coefficient tables' length and the block widths,
// and where a + b is a negative whole number.
TEST(AllDegrees, ColumnsAreTheSingleDegreeValuesToTheBit) {
  for (const auto& p : kPolyParams) {
    for (std::size_t np : {1, 7, 37}) {
      for (int n : {0, 1, 2, 5, 129, 300}) {
        SCOPED_TRACE(std::to_string(p[0]) + ", " + std::to_string(p[1]) +
                     ", n = " + std::to_string(n) + ", np = " + std::to_string(np));
        const Vec x = points(np);
        const int m = static_cast<int>(np);
        for (int derivative : {0, 1}) {
          Vec V((n + 1) * np), one(np);
          ASSERT_EQ(jac_jacobi_matrix(m, x.data(), n, V.data(), p[0], p[1], 0, derivative), 0);
          for (int k = 0; k <= n; ++k) {
            if (derivative)
              jac_djacobi_array(m, x.data(), k, one.data(), p[0], p[1], nullptr);
            else
              jac_jacobi_array(m, x.data(), k, one.data(), p[0], p[1], nullptr);
            for (std::size_t j = 0; j < np; ++j)
              ASSERT_TRUE(SameBits(V[k * np + j], one[j])) << "k = " << k << ", j = " << j;
          }
        }
      }
    }
  }
}

// p_n and p_n' against mpmath, also at degrees and parameters where h_n or
// P_n leave the double range. The recurrence's error is relative to the
// size of the polynomials near x and n, not to a value near one of their
// zeros: relative to the largest of the last 16 degrees, it grows about
// linearly with n + a + b (kTol2 per 100; 3400 eps at n = 2000 near -1).
TEST(AllDegrees, OrthonormalValuesAgainstHighPrecision) {
  struct Case {
    int n;
    double alpha, beta, x, value, derivative;
  };
  const Case cases[] = {VELQUAD_ORTHONORMAL_CASES};
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n) + ", " + std::to_string(c.alpha) + ", " +
                 std::to_string(c.beta) + ", x = " + std::to_string(c.x));
    Vec V(c.n + 1), dV(c.n + 1);
    ASSERT_EQ(jac_jacobi_matrix(1, &c.x, c.n, V.data(), c.alpha, c.beta, 1, 0), 0);
    ASSERT_EQ(jac_jacobi_matrix(1, &c.x, c.n, dV.data(), c.alpha, c.beta, 1, 1), 0);
    const double tol = kTol2 * std::max(1.0, (c.n + c.alpha + c.beta) / 100.0);
    double size = 0, dsize = 0;
    for (int k = std::max(0, c.n - 16); k <= c.n; ++k)
      size = std::max(size, std::fabs(V[k])), dsize = std::max(dsize, std::fabs(dV[k]));
    EXPECT_NEAR(V[c.n], c.value, tol * size);
    EXPECT_NEAR(dV[c.n], c.derivative, tol * dsize);
  }
}

// The Gram matrix of p_0 .. p_{Q-1} under the Gauss rule of Q nodes is I
// within 64 Q eps.
TEST(AllDegrees, OrthonormalUnderTheGaussRule) {
  for (const auto& p : kPolyParams) {
    if (p[0] <= -1 || p[1] <= -1) continue;
    for (int Q : {1, 5, 50, 400}) {
      SCOPED_TRACE(std::to_string(p[0]) + ", " + std::to_string(p[1]) +
                   ", Q = " + std::to_string(Q));
      Vec z(Q), w(Q), V(Q * Q);
      ASSERT_EQ(jac_rule_gj(z.data(), w.data(), Q, p[0], p[1]), 0);
      ASSERT_EQ(jac_jacobi_matrix(Q, z.data(), Q - 1, V.data(), p[0], p[1], 1, 0), 0);
      double worst = 0;
      for (int a = 0; a < Q; ++a)
        for (int b = 0; b <= a; ++b) {
          LD g = 0;
          for (int q = 0; q < Q; ++q) g += static_cast<LD>(w[q]) * V[a * Q + q] * V[b * Q + q];
          worst = std::max(worst, std::fabs(static_cast<double>(g) - (a == b ? 1.0 : 0.0)));
        }
      EXPECT_LE(worst, 64 * Q * kEps);
    }
  }
}

// Clenshaw's sum against the sum of the matrix's columns, in both bases.
TEST(Series, ClenshawAgreesWithTheColumnsSummed) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const auto& p : kPolyParams) {
    if (p[0] <= -1 || p[1] <= -1) continue;
    for (int N : {1, 2, 3, 40, 300}) {
      for (int normalized : {0, 1}) {
        const std::size_t np = 11;
        const Vec x = points(np);
        Vec c(N), V(N * np), out(np, kNaN);
        for (double& v : c) v = u(rng);
        ASSERT_EQ(jac_jacobi_matrix(11, x.data(), N - 1, V.data(), p[0], p[1], normalized, 0), 0);
        ASSERT_EQ(jac_jacobi_series(11, x.data(), N, c.data(), out.data(), p[0], p[1], normalized,
                                    nullptr),
                  0);
        for (std::size_t j = 0; j < np; ++j) {
          LD sum = 0, abs_sum = 0;
          for (int k = 0; k < N; ++k) {
            sum += static_cast<LD>(c[k]) * V[k * np + j];
            abs_sum += std::fabs(c[k] * V[k * np + j]);
          }
          EXPECT_NEAR(out[j], static_cast<double>(sum), kTol2 * static_cast<double>(abs_sum))
              << "N = " << N << " normalized " << normalized << " j " << j;
        }
      }
    }
  }
}

// ---- Coefficients of interpolants ----------------------------------------------
const double kRuleParams[][2] = {{0, 0}, {-0.5, -0.5}, {0.5, -0.25}, {1, 0.5}};

// Values -> coefficients -> values gives the values back within 80 Q eps
// max |f| for every family (the Lobatto rule's last mode through its
// discrete norm), in both bases, up to Q = 1000, for parameters up to 1/2
// (glj (0.5, -0.25), Q = 1000, with every node within 0.72 ulp of itself:
// 64.7 Q eps at the node +1, where the round trip follows the rule's
// roundings as below).
// From a = 1 on, the round trip at the node +1 is as sensitive to the
// rule's own roundings as the transform is conditioned, about Q^2 eps
// max |f|: for grjp (1, 0.5), Q = 1000, the rule rounded from 40-digit
// nodes and weights gives 249 Q eps, the fast rule 272 Q eps, and
// perturbing the rounded rule by up to 1 ulp in each node and 4 eps in
// each weight anywhere from 48 to 1152 Q eps (median 283, 40 draws). So
// there the bound is max(64 Q, Q^2) eps max |f|. For larger parameters
// the transform is ill-conditioned (the weights at the nodes near an end
// fall like Q^-2(a+1) while p_n there grows like n^(a+1/2)): at a = 3 the
// round trip loses about Q^2.6 eps.
TEST(Coefficients, RoundTripForEveryFamily) {
  for (const FamilyRoutines& fam : kFamilies) {
    for (const auto& p : kRuleParams) {
      for (int Q : {2, 6, 40, 1000}) {
        SCOPED_TRACE(std::string(fam.name) + " " + std::to_string(p[0]) + ", " +
                     std::to_string(p[1]) + ", Q = " + std::to_string(Q));
        Vec z(Q), w(Q), f(2 * Q), c(2 * Q), back(Q);
        const double nodes = static_cast<double>(Q);
        const double bound =
            (std::max(p[0], p[1]) <= 0.5 ? 80.0 * nodes : std::max(64.0 * nodes, nodes * nodes)) *
            kEps;
        ASSERT_EQ(fam.rule(z.data(), w.data(), Q, p[0], p[1]), 0);
        double top = 0;
        for (int q = 0; q < Q; ++q) {
          f[q] = std::exp(std::sin(3 * z[q]));
          f[Q + q] = 1.0 / (1.0 + 25 * z[q] * z[q]);
          top = std::max(top, std::fabs(f[q]));
        }
        for (int normalized : {1, 0}) {
          ASSERT_EQ(jac_jacobi_coefficients(Q, z.data(), w.data(), 2, f.data(), c.data(), p[0],
                                            p[1], normalized, nullptr),
                    0);
          for (int s = 0; s < 2; ++s) {
            ASSERT_EQ(jac_jacobi_series(Q, z.data(), Q, c.data() + s * Q, back.data(), p[0], p[1],
                                        normalized, nullptr),
                      0);
            for (int q = 0; q < Q; ++q)
              ASSERT_NEAR(back[q], f[s * Q + q], bound * top)
                  << "normalized " << normalized << " function " << s << " node " << q;
          }
        }
      }
    }
  }
}

// A polynomial of degree 5 has no coefficients beyond degree 5 (to kTol2),
// and the Lobatto rule of 6 nodes gives its top coefficient only through
// the discrete norm.
TEST(Coefficients, DegreeFivePolynomialEndsAtDegreeFive) {
  const double params[][2] = {{0, 0}, {-0.5, -0.5}, {0.5, -0.25}, {3, 1.5}};
  for (const FamilyRoutines& fam : kFamilies) {
    for (const auto& p : params) {
      for (int Q : {6, 12, 30}) {
        SCOPED_TRACE(std::string(fam.name) + " " + std::to_string(p[0]) + ", " +
                     std::to_string(p[1]) + ", Q = " + std::to_string(Q));
        Vec z(Q), w(Q), f(Q), c(Q), V(6 * Q);
        ASSERT_EQ(fam.rule(z.data(), w.data(), Q, p[0], p[1]), 0);
        for (int q = 0; q < Q; ++q) {
          const double x = z[q];
          f[q] = ((((0.7 * x - 0.2) * x + 1.1) * x - 0.5) * x + 0.3) * x - 0.9;
        }
        ASSERT_EQ(jac_jacobi_coefficients(Q, z.data(), w.data(), 1, f.data(), c.data(), p[0], p[1],
                                          1, nullptr),
                  0);
        for (int n = 6; n < Q; ++n) EXPECT_LE(std::fabs(c[n]), kTol2) << n;
        EXPECT_GT(std::fabs(c[5]), 1e-3);
      }
    }
  }
}

// ---- Vector paths ---------------------------------------------------------------
TEST(SpectralKernels, EveryPathGivesThePortableBits) {
  namespace bary = velquad::barycentric;
  using velquad::Isa;
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (Isa isa : {Isa::sse2, Isa::avx2, Isa::avx512}) {
    if (!velquad::isa_available(isa)) continue;
    SCOPED_TRACE(velquad::isa_name(isa));
    for (std::size_t Q : {2, 7, 8, 9, 17, 64, 67}) {
      Vec z(Q), first(Q), row(Q);
      for (std::size_t j = 0; j < Q; ++j) z[j] = u(rng), first[j] = u(rng), row[j] = u(rng);
      for (std::size_t i = 0; i < Q; ++i) {
        Vec r0 = row, r1 = row, q0(Q, 5.0), q1(Q, 5.0), f0(Q, 5.0), f1(Q, 5.0);
        double s0, s1;
        bary::first_row(Isa::portable, i, Q, z.data(), first.data(), q0.data(), r0.data(),
                        f0.data(), &s0);
        bary::first_row(isa, i, Q, z.data(), first.data(), q1.data(), r1.data(), f1.data(), &s1);
        EXPECT_TRUE(SameBits(s1, s0));
        for (std::size_t j = 0; j < Q; ++j)
          ASSERT_TRUE(SameBits(q1[j], q0[j]) && SameBits(r1[j], r0[j]) && SameBits(f1[j], f0[j]))
              << Q << " " << j;
        EXPECT_EQ(q1[i], 5.0);
        r0 = row, r1 = row;
        bary::higher_row(Isa::portable, i, Q, q0.data(), first.data(), 0.7, 3.0, r0.data(), &s0);
        bary::higher_row(isa, i, Q, q0.data(), first.data(), 0.7, 3.0, r1.data(), &s1);
        EXPECT_TRUE(SameBits(s1, s0));
        EXPECT_TRUE(SameBits(r1[i], row[i]));
        for (std::size_t j = 0; j < Q; ++j) EXPECT_TRUE(SameBits(r1[j], r0[j])) << Q << " " << j;
      }
    }
    for (bool orthonormal : {false, true}) {
      for (std::size_t np : {1, 5, 8, 33, 70}) {
        const int n = 140;
        const Vec x = points(np);
        const velquad::BasisSteps basis(orthonormal, 0.5, -0.25);
        Vec V0((n + 1) * np), V1((n + 1) * np);
        ASSERT_EQ(velquad::all_degrees(Isa::portable, np, x.data(), n, V0.data(), np, basis), 0);
        ASSERT_EQ(velquad::all_degrees(isa, np, x.data(), n, V1.data(), np, basis), 0);
        for (std::size_t t = 0; t < V0.size(); ++t) ASSERT_TRUE(SameBits(V1[t], V0[t])) << t;
      }
    }
  }
}

// ---- Bad arguments -----------------------------------------------------------------
// Each refused call returns its status and writes nothing past its array
// (guard cells after it keep their value); where the contract says so, the
// array holds NaN.
TEST(SpectralOperators, BadArgumentsGiveAStatusAndStayInTheArrays) {
  const double kGuard = 12345.0;
  const int Q = 5;
  Vec z = {-1.0, -0.4, 0.1, 0.6, 1.0};
  const Vec l = weights_of(z);
  Vec M(Q * Q + 4, kGuard);
  auto untouched = [&](std::size_t from) {
    for (std::size_t t = from; t < M.size(); ++t)
      if (M[t] != kGuard) return false;
    return true;
  };
  auto all_nan = [&] {
    for (int t = 0; t < Q * Q; ++t)
      if (!std::isnan(M[t])) return false;
    return untouched(Q * Q);
  };
  for (int k : {0, -1}) {
    EXPECT_EQ(jac_barycentric_diffmat_k(z.data(), M.data(), Q, l.data(), k, nullptr), JAC_EDOM);
    EXPECT_TRUE(untouched(0));
  }
  Vec repeated = z, infinite = z;
  repeated[3] = repeated[1];
  infinite[2] = HUGE_VAL;
  for (const Vec* bad : {&repeated, &infinite}) {
    EXPECT_EQ(jac_barycentric_diffmat_k(bad->data(), M.data(), Q, l.data(), 2, nullptr), JAC_EDOM);
    EXPECT_TRUE(all_nan());
    std::fill(M.begin(), M.end(), kGuard);
    EXPECT_EQ(jac_barycentric_intmat(bad->data(), M.data(), Q, l.data(), -1.0, nullptr), JAC_EDOM);
    EXPECT_TRUE(all_nan());
    std::fill(M.begin(), M.end(), kGuard);
  }
  EXPECT_EQ(jac_barycentric_intmat(z.data(), M.data(), Q, l.data(), kNaN, nullptr), JAC_EDOM);
  EXPECT_TRUE(all_nan());
  std::fill(M.begin(), M.end(), kGuard);
  // Nothing to do at Q < 1.
  EXPECT_EQ(jac_barycentric_diffmat_k(z.data(), M.data(), 0, l.data(), 2, nullptr), 0);
  EXPECT_EQ(jac_barycentric_intmat(z.data(), M.data(), 0, l.data(), -1.0, nullptr), 0);
  EXPECT_TRUE(untouched(0));

  const double x[3] = {0.1, 0.2, 0.3};
  const double coef[2] = {1.0, 2.0};
  struct Refused {
    const char* what;
    int status;
  };
  const Refused refused[] = {
      {"n < 0", jac_jacobi_matrix(3, x, -1, M.data(), 0, 0, 0, 0)},
      {"np < 0", jac_jacobi_matrix(-3, x, 2, M.data(), 0, 0, 0, 0)},
      {"derivative 2", jac_jacobi_matrix(3, x, 2, M.data(), 0, 0, 0, 2)},
      {"orthonormal, alpha = -1", jac_jacobi_matrix(3, x, 2, M.data(), -1, 0, 1, 0)},
      {"orthonormal, beta NaN", jac_jacobi_matrix(3, x, 2, M.data(), 0, kNaN, 1, 1)},
      {"no coefficients", jac_jacobi_series(3, x, 0, coef, M.data(), 0, 0, 0, nullptr)},
      {"series np < 0", jac_jacobi_series(-1, x, 2, coef, M.data(), 0, 0, 0, nullptr)},
      {"series, orthonormal, alpha = -2",
       jac_jacobi_series(3, x, 2, coef, M.data(), -2, 0, 1, nullptr)},
      {"series through a singular step",
       jac_jacobi_series(3, x, 8, M.data() + 10, M.data(), -2.5, -1.5, 0, nullptr)},
      {"coefficients, Q < 1", jac_jacobi_coefficients(0, x, x, 1, x, M.data(), 0, 0, 1, nullptr)},
      {"coefficients, nf < 0", jac_jacobi_coefficients(3, x, x, -1, x, M.data(), 0, 0, 1, nullptr)},
      {"coefficients, orthonormal, beta = -3",
       jac_jacobi_coefficients(3, x, x, 1, x, M.data(), 0, -3, 1, nullptr)},
  };
  for (const Refused& r : refused) {
    EXPECT_EQ(r.status, JAC_EDOM) << r.what;
    EXPECT_TRUE(untouched(0)) << r.what;
  }
}

TEST(SpectralOperators, HeapFailureLeavesTheOutputsUntouched) {
  const int Q = 6;
  Vec z = {-0.9, -0.5, 0.0, 0.2, 0.5, 0.8};
  const Vec l = weights_of(z);
  Vec M(Q * Q, 7.0), w(Q, 0.3);
  HeapProbe fail(true);
  EXPECT_EQ(jac_barycentric_diffmat_k(z.data(), M.data(), Q, l.data(), 2, nullptr), JAC_ENOMEM);
  EXPECT_EQ(jac_barycentric_intmat(z.data(), M.data(), Q, l.data(), -1.0, nullptr), JAC_ENOMEM);
  EXPECT_EQ(jac_jacobi_series(Q, z.data(), 3, w.data(), M.data(), 0, 0, 1, nullptr), JAC_ENOMEM);
  EXPECT_EQ(jac_jacobi_coefficients(Q, z.data(), w.data(), 1, z.data(), M.data(), 0, 0, 1, nullptr),
            JAC_ENOMEM);
  for (double v : M) EXPECT_EQ(v, 7.0);
}

}  // namespace
