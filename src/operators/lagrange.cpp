// Lagrange interpolants h_j(x) = q(x) / (q'(z_j) (x - z_j)) of the nodes of
// a rule, singly and as interpolation matrices. q = p times the family's
// factor, and q'(z_j) is written so that it holds at every node, the fixed
// ends included (there p(z_j) != 0 and the p' term vanishes).
//
// The matrix computes every entry by the same operations as the single
// interpolant, so the two agree to the bit; it only evaluates p(x_i) once per
// row and q'(z_j) once per column (per block of columns) instead of once
// per entry.
#include "velquad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "../quadrature/family.h"

#include "../strict_fp.h"

namespace {

// A point this close to a node is the node itself.
constexpr double kCoincidence = 300.0 * 2.220446049250313e-16;  // 300 * 2^-52
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Per family: q(x) from p(x), and q'(z) from p'(z) and p(z).
template <class F>
struct InterpolantFormula;

template <>
struct InterpolantFormula<velquad::Gj> {
  static constexpr bool uses_p_at_node = false;
  static double numerator(double px, double) { return px; }
  static double node_derivative(double dpz, double, double) { return dpz; }
};

template <>
struct InterpolantFormula<velquad::Glj> {
  static constexpr bool uses_p_at_node = true;
  static double numerator(double px, double x) { return px * (1.0 - x * x); }
  static double node_derivative(double dpz, double pz, double z) {
    return dpz * (1.0 - z * z) + pz * (-2.0 * z);
  }
};

template <>
struct InterpolantFormula<velquad::Grjm> {
  static constexpr bool uses_p_at_node = true;
  static double numerator(double px, double x) { return px * (1.0 + x); }
  static double node_derivative(double dpz, double pz, double z) { return dpz * (1.0 + z) + pz; }
};

template <>
struct InterpolantFormula<velquad::Grjp> {
  static constexpr bool uses_p_at_node = true;
  static double numerator(double px, double x) { return px * (1.0 - x); }
  static double node_derivative(double dpz, double pz, double z) { return dpz * (1.0 - z) - pz; }
};

// The polynomial p of a family for a given Q, a and b.
template <class F>
struct NodalPolynomial {
  int n;
  double a, b;
  NodalPolynomial(int Q, double alpha, double beta)
      : n(F::p_degree(Q)), a(F::p_alpha(alpha)), b(F::p_beta(beta)) {}

  double numerator(double x) const {
    return InterpolantFormula<F>::numerator(jac_jacobi(x, n, a, b), x);
  }
  double node_derivative(double z) const {
    const double pz = InterpolantFormula<F>::uses_p_at_node ? jac_jacobi(z, n, a, b) : 0.0;
    return InterpolantFormula<F>::node_derivative(jac_djacobi(z, n, a, b), pz, z);
  }
};

template <class F>
double lagrange(int i, double x, int Q, const double* z, double alpha, double beta) {
  if (Q < F::min_nodes) return kNaN;
  const double zi = z[i];
  // A NaN point fails the test and goes on to the formula.
  if (std::fabs(x - zi) < kCoincidence) return 1.0;
  const NodalPolynomial<F> p(Q, alpha, beta);
  return p.numerator(x) / (p.node_derivative(zi) * (x - zi));
}

template <class F>
int interpmat(double* I, const double* x, int np, const double* z, int Q, double alpha,
              double beta) {
  if (np <= 0 || Q <= 0) return JAC_SUCCESS;
  const std::size_t rows = static_cast<std::size_t>(np);
  const std::size_t cols = static_cast<std::size_t>(Q);
  if (Q < F::min_nodes) {
    std::fill(I, I + rows * cols, kNaN);
    return JAC_SUCCESS;
  }
  const NodalPolynomial<F> p(Q, alpha, beta);
  constexpr std::size_t kBlock = 256;
  double qprime[kBlock];
  for (std::size_t j0 = 0; j0 < cols; j0 += kBlock) {
    const std::size_t j1 = std::min(cols, j0 + kBlock);
    for (std::size_t j = j0; j < j1; ++j) qprime[j - j0] = p.node_derivative(z[j]);
    for (std::size_t i = 0; i < rows; ++i) {
      const double xi = x[i];
      const double num = p.numerator(xi);
      double* row = I + i * cols;
      for (std::size_t j = j0; j < j1; ++j) {
        const double d = xi - z[j];
        row[j] = std::fabs(d) < kCoincidence ? 1.0 : num / (qprime[j - j0] * d);
      }
    }
  }
  return JAC_SUCCESS;
}

}  // namespace

extern "C" {
double jac_lagrange_gj(int i, double x, int Q, const double* z, double a, double b) {
  return lagrange<velquad::Gj>(i, x, Q, z, a, b);
}
double jac_lagrange_glj(int i, double x, int Q, const double* z, double a, double b) {
  return lagrange<velquad::Glj>(i, x, Q, z, a, b);
}
double jac_lagrange_grjm(int i, double x, int Q, const double* z, double a, double b) {
  return lagrange<velquad::Grjm>(i, x, Q, z, a, b);
}
double jac_lagrange_grjp(int i, double x, int Q, const double* z, double a, double b) {
  return lagrange<velquad::Grjp>(i, x, Q, z, a, b);
}
int jac_interpmat_gj(double* I, const double* x, int np, const double* z, int Q, double a,
                     double b) {
  return interpmat<velquad::Gj>(I, x, np, z, Q, a, b);
}
int jac_interpmat_glj(double* I, const double* x, int np, const double* z, int Q, double a,
                      double b) {
  return interpmat<velquad::Glj>(I, x, np, z, Q, a, b);
}
int jac_interpmat_grjm(double* I, const double* x, int np, const double* z, int Q, double a,
                       double b) {
  return interpmat<velquad::Grjm>(I, x, np, z, Q, a, b);
}
int jac_interpmat_grjp(double* I, const double* x, int np, const double* z, int Q, double a,
                       double b) {
  return interpmat<velquad::Grjp>(I, x, np, z, Q, a, b);
}
}
