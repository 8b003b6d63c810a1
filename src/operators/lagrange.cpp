// Lagrange interpolants h_j(x) = q(x) / (q'(z_j) (x - z_j)) of the nodes of
// a rule, singly and as interpolation matrices. q = p times the family's
// factor, and q'(z_j) is written so that it holds at every node, the fixed
// ends included (there p(z_j) != 0 and the p' term vanishes).
//
// The matrix computes every entry by the same operations as the single
// interpolant, so the two agree to the bit; it only evaluates p(x_i) once per
// row and q'(z_j) once per column (per block of columns) instead of once
// per entry, and evaluates them for many points at a time on the
// vectorised recurrence, rounded as the scalar evaluators round.
#include "velquad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "../interrupt.h"
#include "../jacobi/jacobi_pair.h"
#include "../jacobi/points.h"
#include "../numbers/scaled.h"
#include "../simd/isa.h"
#include "../family.h"
#include "interpolant_rows.h"

#include "../strict_fp.h"

namespace {

using velquad::kCoincidence;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The matrix entries must equal the single interpolant's, whose values
// are jac_jacobi's and jac_djacobi's.
constexpr velquad::Grouping kScalar = velquad::Grouping::scalar;

// Per family: q(x) from p(x), and q'(z) from p'(z) and p(z), written once
// for doubles and for scaled numbers.
template <class F>
struct InterpolantFormula;

using velquad::number;

template <>
struct InterpolantFormula<velquad::Gj> {
  static constexpr bool uses_p_at_node = false;
  template <class T>
  static T numerator(T px, double) {
    return px;
  }
  template <class T>
  static T node_derivative(T dpz, T, double) {
    return dpz;
  }
};

template <>
struct InterpolantFormula<velquad::Glj> {
  static constexpr bool uses_p_at_node = true;
  template <class T>
  static T numerator(T px, double x) {
    return px * number<T>(1.0 - x * x);
  }
  template <class T>
  static T node_derivative(T dpz, T pz, double z) {
    return dpz * number<T>(1.0 - z * z) + pz * number<T>(-2.0 * z);
  }
};

template <>
struct InterpolantFormula<velquad::Grjm> {
  static constexpr bool uses_p_at_node = true;
  template <class T>
  static T numerator(T px, double x) {
    return px * number<T>(1.0 + x);
  }
  template <class T>
  static T node_derivative(T dpz, T pz, double z) {
    return dpz * number<T>(1.0 + z) + pz;
  }
};

template <>
struct InterpolantFormula<velquad::Grjp> {
  static constexpr bool uses_p_at_node = true;
  template <class T>
  static T numerator(T px, double x) {
    return px * number<T>(1.0 - x);
  }
  template <class T>
  static T node_derivative(T dpz, T pz, double z) {
    return dpz * number<T>(1.0 - z) - pz;
  }
};

// The polynomial p of a family for a given Q, a and b.
template <class F>
struct NodalPolynomial {
  int n;
  double a, b;
  NodalPolynomial(int Q, double alpha, double beta)
      : n(F::p_degree(Q)), a(F::p_alpha(alpha)), b(F::p_beta(beta)) {}

  // q(x) and q'(z) with exponents of their own, from p's values so formed.
  velquad::Scaled numerator(double x) const {
    return InterpolantFormula<F>::numerator(velquad::scaled_jacobi(kScalar, x, n, a, b), x);
  }
  velquad::Scaled node_derivative(double z) const {
    using Formula = InterpolantFormula<F>;
    const velquad::Scaled pz = Formula::uses_p_at_node ? velquad::scaled_jacobi(kScalar, z, n, a, b)
                                                       : velquad::Scaled{0.0, 0};
    return Formula::node_derivative(velquad::scaled_djacobi(kScalar, z, n, a, b), pz, z);
  }
};

// Whether the plain entry num / (q' d) and all it is formed from is finite
// and normal, so that its bits stand.
bool plain_entry_holds(double num, double qprime, double d, double entry) {
  return std::isnormal(entry) && std::isnormal(num) && std::isnormal(qprime) &&
         std::isnormal(qprime * d);
}

// The entry in scaled numbers, from num and q' where those are normal and
// from scaled values of p where they are not. The single interpolant and
// the matrix both come here, so the two agree to the bit.
double scaled_entry(velquad::Scaled num, velquad::Scaled qprime, double d) {
  return velquad::to_double(num / (qprime * velquad::scaled(d)));
}

template <class F>
double lagrange(int i, double x, int Q, const double* z, double alpha, double beta) {
  if (Q < F::min_nodes) return kNaN;
  const double zi = z[i];
  // A NaN point fails the test and goes on to the formula.
  if (std::fabs(x - zi) < kCoincidence) return 1.0;
  const NodalPolynomial<F> p(Q, alpha, beta);
  // p(x), p(z_i) and p'(z_i) in one loop, each to the bit of its own call.
  using Formula = InterpolantFormula<F>;
  const velquad::InterpolantValues v =
      velquad::interpolant_values(x, zi, p.n, p.a, p.b, Formula::uses_p_at_node);
  const double num = Formula::numerator(v.px, x);
  const double qz = Formula::node_derivative(v.dpz, Formula::uses_p_at_node ? v.pz : 0.0, zi);
  const double d = x - zi;
  const double plain = num / (qz * d);
  if (plain_entry_holds(num, qz, d, plain)) return plain;
  return scaled_entry(std::isnormal(num) ? velquad::scaled(num) : p.numerator(x),
                      std::isnormal(qz) ? velquad::scaled(qz) : p.node_derivative(zi), d);
}

// The entries of one block: the plain value where plain_entry_holds()
// says so, scaled_entry() otherwise. Where every numerator and q' is within
// 2^+-500 no product before the quotient leaves the normal range, and only
// the entries need looking at. An entry stays infinite where the
// interpolant itself overflows (far outside the nodes).
// The matrix in blocks of kCols columns and chunks of kRows rows.
constexpr std::size_t kCols = 256, kRows = 64;

template <class F>
void mend_entries(const NodalPolynomial<F>& p, std::size_t rows, const double* x, const double* num,
                  std::size_t cols, const double* z, const double* qprime, double* I,
                  std::size_t stride) {
  auto moderate = [](double v) { return std::fabs(v) > 0x1p-500 && std::fabs(v) < 0x1p500; };
  const bool narrow = std::all_of(qprime, qprime + cols, moderate);
  velquad::Scaled qs[kCols];
  bool q_formed[kCols] = {};
  for (std::size_t i = 0; i < rows; ++i) {
    const bool row_narrow = narrow && moderate(num[i]);
    velquad::Scaled ns{0.0, 0};
    bool n_formed = false;
    for (std::size_t j = 0; j < cols; ++j) {
      double& e = I[i * stride + j];
      const double d = x[i] - z[j];
      if (!(std::fabs(d) >= kCoincidence)) continue;  // exactly 1, or a NaN point
      if (row_narrow && std::isnormal(e)) continue;
      if (plain_entry_holds(num[i], qprime[j], d, e)) continue;
      if (!n_formed) {
        ns = std::isnormal(num[i]) ? velquad::scaled(num[i]) : p.numerator(x[i]);
        n_formed = true;
      }
      if (!q_formed[j]) {
        qs[j] = std::isnormal(qprime[j]) ? velquad::scaled(qprime[j]) : p.node_derivative(z[j]);
        q_formed[j] = true;
      }
      e = scaled_entry(ns, qs[j], d);
    }
  }
}

template <class F>
int interpmat(double* I, const double* x, int np, const double* z, int Q, double alpha,
              double beta) {
  using Formula = InterpolantFormula<F>;
  if (np <= 0 || Q <= 0) return JAC_SUCCESS;
  const std::size_t rows = static_cast<std::size_t>(np);
  const std::size_t cols = static_cast<std::size_t>(Q);
  if (Q < F::min_nodes) {
    std::fill(I, I + rows * cols, kNaN);
    return JAC_SUCCESS;
  }
  const NodalPolynomial<F> p(Q, alpha, beta);
  const velquad::Isa isa = velquad::best_isa();
  // Columns in blocks of kCols, rows in chunks of kRows: q'(z_j) per block
  // and the numerators per chunk live on the stack, no heap is needed.
  double qprime[kCols], pz[kCols], num[kRows], scratch[2 * kCols];
  for (std::size_t j0 = 0; j0 < cols; j0 += kCols) {
    const std::size_t bw = std::min(cols, j0 + kCols) - j0;
    velquad::djacobi_points(kScalar, bw, z + j0, p.n, qprime, p.a, p.b, scratch);
    if (Formula::uses_p_at_node)
      velquad::jacobi_points(kScalar, bw, z + j0, p.n, pz, p.a, p.b, scratch);
    for (std::size_t j = 0; j < bw; ++j)
      qprime[j] =
          Formula::node_derivative(qprime[j], Formula::uses_p_at_node ? pz[j] : 0.0, z[j0 + j]);
    for (std::size_t i0 = 0; i0 < rows; i0 += kRows) {
      const std::size_t rh = std::min(rows, i0 + kRows) - i0;
      velquad::jacobi_points(kScalar, rh, x + i0, p.n, num, p.a, p.b, scratch);
      for (std::size_t i = 0; i < rh; ++i) num[i] = Formula::numerator(num[i], x[i0 + i]);
      velquad::interpolant_rows(isa, rh, x + i0, num, bw, z + j0, qprime, I + i0 * cols + j0, cols);
      mend_entries(p, rh, x + i0, num, bw, z + j0, qprime, I + i0 * cols + j0, cols);
      if (velquad::should_stop(4 * rh * (bw + static_cast<std::size_t>(p.n)))) return JAC_EINTR;
    }
  }
  return JAC_SUCCESS;
}

}  // namespace

#define VELQUAD_INTERPOLANTS(f)                                                               \
  double jac_lagrange_##f(int i, double x, int Q, const double* z, double a, double b) {      \
    return lagrange<velquad::by_name::f>(i, x, Q, z, a, b);                                   \
  }                                                                                           \
  int jac_interpmat_##f(double* I, const double* x, int np, const double* z, int Q, double a, \
                        double b) {                                                           \
    return interpmat<velquad::by_name::f>(I, x, np, z, Q, a, b);                              \
  }
extern "C" {
VELQUAD_FAMILIES(VELQUAD_INTERPOLANTS)
}
#undef VELQUAD_INTERPOLANTS
