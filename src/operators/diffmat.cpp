// Differentiation matrices D[i][j] = h_j'(z_i) of the nodal basis. With q
// the nodal polynomial and V_i = q'(z_i),
//   off the diagonal  D[i][j] = (V_i / V_j) / (z_i - z_j),
//   on the diagonal   D[i][i] = q''(z_i) / (2 q'(z_i)),
// which the Jacobi differential equation turns into a closed form in z_i, a
// and b at the zeros of p, and in Q, a and b at the fixed ends (where the
// general diagonal divides by 1 - z^2 = 0 and is overwritten).
#include "velquad.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "../jacobi/gamma_quotient.h"
#include "../simd/isa.h"
#include "../quadrature/family.h"
#include "interpolant_rows.h"

#include "../strict_fp.h"

namespace {

using velquad::documented_or_ratio;
using velquad::gamma_quotient;

// (-1)^m, as the closed forms take it.
double sign(int m) { return std::pow(-1.0, static_cast<double>(m)); }

// Per family: q'/p' at a zero of p, q' at the fixed ends, the general
// diagonal and the corners.
template <class F>
struct DiffmatFormula;

template <>
struct DiffmatFormula<velquad::Gj> {
  static double factor(double, double v) { return v; }
  static void fixed_values(double*, int, double, double) {}
  static double diagonal(double z, double a, double b) {
    return (((a + b) + 2.0) * z + (a - b)) / (1.0 - z * z) * 0.5;
  }
  static void corners(double*, std::size_t, int, double, double) {}
};

template <>
struct DiffmatFormula<velquad::Glj> {
  static double factor(double z, double v) { return ((1.0 - z) * (1.0 + z)) * v; }
  static void fixed_values(double* V, int Q, double a, double b) {
    // 2 p(-1) and -2 p(+1) for p = P_{Q-2}^(a+1,b+1).
    const double q = Q;
    const double gq1 = gsl_sf_gamma(q - 1.0);
    const double gb = gsl_sf_gamma(q + b);
    const double ga = gsl_sf_gamma(q + a);
    V[0] = documented_or_ratio(
        {gb, gq1}, [&] { return (gb * (2.0 * sign(Q))) / (gsl_sf_gamma(b + 2.0) * gq1); },
        [&] { return (gamma_quotient(q + b, q - 1.0) * (2.0 * sign(Q))) / gsl_sf_gamma(b + 2.0); });
    V[Q - 1] = documented_or_ratio(
        {ga, gq1}, [&] { return (ga * -2.0) / (gsl_sf_gamma(a + 2.0) * gq1); },
        [&] { return (gamma_quotient(q + a, q - 1.0) * -2.0) / gsl_sf_gamma(a + 2.0); });
  }
  static double diagonal(double z, double a, double b) {
    return ((a + b) * z + (a - b)) * 0.5 / (1.0 - z * z);
  }
  static void corners(double* D, std::size_t m, int Q, double a, double b) {
    const double K = (Q - 1.0) * ((Q + a) + b);
    D[0] = ((a - K) * 0.5) / (b + 2.0);
    D[m * m - 1] = ((b - K) * -0.5) / (a + 2.0);
  }
};

template <>
struct DiffmatFormula<velquad::Grjm> {
  static double factor(double z, double v) { return (z + 1.0) * v; }
  static void fixed_values(double* V, int Q, double, double b) {
    // p(-1) for p = P_{Q-1}^(a,b+1).
    const double q = Q;
    const double gb = gsl_sf_gamma((q + b) + 1.0);
    const double gq = gsl_sf_gamma(q);
    V[0] = documented_or_ratio(
        {gb, gq}, [&] { return ((gb * sign(Q - 1)) / gq) / gsl_sf_gamma(b + 2.0); },
        [&] { return (gamma_quotient((q + b) + 1.0, q) * sign(Q - 1)) / gsl_sf_gamma(b + 2.0); });
  }
  static double diagonal(double z, double a, double b) {
    return (((a + b) + 1.0) * z + ((a - b) + 1.0)) / (1.0 - z * z) * 0.5;
  }
  static void corners(double* D, std::size_t, int Q, double a, double b) {
    D[0] = ((Q - 1.0) * -0.5 / (b + 2.0)) * (((Q + a) + b) + 1.0);
  }
};

template <>
struct DiffmatFormula<velquad::Grjp> {
  static double factor(double z, double v) { return (1.0 - z) * v; }
  static void fixed_values(double* V, int Q, double a, double) {
    // -p(+1) for p = P_{Q-1}^(a+1,b).
    const double q = Q;
    const double ga = gsl_sf_gamma((q + a) + 1.0);
    const double fq = gsl_sf_fact(q - 1.0);
    V[Q - 1] = documented_or_ratio(
        {ga, fq}, [&] { return (-ga / fq) / gsl_sf_gamma(a + 2.0); },
        [&] { return -gamma_quotient((q + a) + 1.0, q) / gsl_sf_gamma(a + 2.0); });
  }
  static double diagonal(double z, double a, double b) {
    return (((a + b) + 1.0) * z + ((a - b) - 1.0)) / (1.0 - z * z) * 0.5;
  }
  static void corners(double* D, std::size_t m, int Q, double a, double b) {
    D[m * m - 1] = ((Q - 1.0) * 0.5 * (((Q + a) + b) + 1.0)) / (a + 2.0);
  }
};

template <class F>
int diffmat(const double* z, double* D, int Q, double alpha, double beta, double* work) {
  using Formula = DiffmatFormula<F>;
  if (Q < 1) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(Q);
  if (Q < F::min_nodes) {
    for (std::size_t k = 0; k < m * m; ++k) D[k] = std::numeric_limits<double>::quiet_NaN();
    return JAC_SUCCESS;
  }

  double* V = work;
  if (V == nullptr) {
    V = static_cast<double*>(std::malloc(3 * m * sizeof(double)));
    if (V == nullptr) return JAC_ENOMEM;
  }
  double* S = V + m;

  // q'(z_i) at the zeros of p: p' from one many-point call, times q/p's
  // derivative factor. With scratch supplied the call cannot fail.
  const std::size_t lo = F::first_zero;
  const std::size_t hi = m - (F::fixed_plus ? 1 : 0);
  jac_djacobi_array(static_cast<int>(hi - lo), z + lo, F::p_degree(Q), V + lo, F::p_alpha(alpha),
                    F::p_beta(beta), S);
  for (std::size_t i = lo; i < hi; ++i) V[i] = Formula::factor(z[i], V[i]);
  Formula::fixed_values(V, Q, alpha, beta);

  // Every entry independent: the rows in vector lanes, then the diagonal.
  velquad::quotient_rows(velquad::best_isa(), m, z, V, D);
  for (std::size_t i = 0; i < m; ++i) D[i * m + i] = Formula::diagonal(z[i], alpha, beta);
  Formula::corners(D, m, Q, alpha, beta);

  if (work == nullptr) std::free(V);
  return JAC_SUCCESS;
}

}  // namespace

extern "C" {
int jac_diffmat_gj(const double* z, double* D, int Q, double a, double b, double* work) {
  return diffmat<velquad::Gj>(z, D, Q, a, b, work);
}
int jac_diffmat_glj(const double* z, double* D, int Q, double a, double b, double* work) {
  return diffmat<velquad::Glj>(z, D, Q, a, b, work);
}
int jac_diffmat_grjm(const double* z, double* D, int Q, double a, double b, double* work) {
  return diffmat<velquad::Grjm>(z, D, Q, a, b, work);
}
int jac_diffmat_grjp(const double* z, double* D, int Q, double a, double b, double* work) {
  return diffmat<velquad::Grjp>(z, D, Q, a, b, work);
}
}
