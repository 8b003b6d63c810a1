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
#include <cstdint>
#include <limits>

#include "../special/gamma_quotient.h"
#include "../jacobi/points.h"
#include "../work_array.h"
#include "../simd/isa.h"
#include "../interrupt.h"
#include "../family.h"
#include "interpolant_rows.h"

#include "../strict_fp.h"

namespace {

using velquad::bit_exact_or_scaled;
using velquad::Scaled;
using velquad::Tracked;
using velquad::tracked;

// (-1)^m, as the closed forms take it.
double sign(int m) { return std::pow(-1.0, static_cast<double>(m)); }

// Gamma(x) / Gamma(y) in scaled numbers.
Scaled ratio(double x, double y) { return velquad::gamma_ratio_scaled(x, y); }

// The values q' at the fixed ends, -1 first, as scaled numbers; a family
// without that end leaves it {0, 0}.
struct EndValues {
  Scaled minus{0.0, 0}, plus{0.0, 0};
};

// Per family: q'/p' at a zero of p, q' at the fixed ends, the general
// diagonal and the corners. The end values keep their bit-exact grouping
// where it is finite and normal; otherwise they are formed from ratios of
// gamma values a few whole steps apart: with n the degree of p,
// Gamma(n + b + 1) / (Gamma(n + 1) Gamma(b + 1)).
template <class F>
struct DiffmatFormula;

template <>
struct DiffmatFormula<velquad::Gj> {
  static double factor(double, double v) { return v; }
  static EndValues fixed_values(int, double, double) { return {}; }
  static double diagonal(double z, double a, double b) {
    return (((a + b) + 2.0) * z + (a - b)) / (1.0 - z * z) * 0.5;
  }
  static void corners(double*, std::size_t, int, double, double) {}
};

template <>
struct DiffmatFormula<velquad::Glj> {
  static double factor(double z, double v) { return ((1.0 - z) * (1.0 + z)) * v; }
  static EndValues fixed_values(int Q, double a, double b) {
    // 2 p(-1) and -2 p(+1) for p = P_{Q-2}^(a+1,b+1).
    const double q = Q;
    const Tracked gq1 = tracked(velquad::gamma(q - 1.0));
    EndValues e;
    e.minus = bit_exact_or_scaled(
        [&] {
          return (tracked(velquad::gamma(q + b)) * tracked(2.0 * sign(Q))) /
                 (tracked(velquad::gamma(b + 2.0)) * gq1);
        },
        [&] {
          return velquad::scaled(2.0 * sign(Q)) * ratio(q + b, b + 2.0) / ratio(q - 1.0, 1.0);
        });
    e.plus = bit_exact_or_scaled(
        [&] {
          return (tracked(velquad::gamma(q + a)) * tracked(-2.0)) /
                 (tracked(velquad::gamma(a + 2.0)) * gq1);
        },
        [&] { return velquad::scaled(-2.0) * ratio(q + a, a + 2.0) / ratio(q - 1.0, 1.0); });
    return e;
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
  static EndValues fixed_values(int Q, double, double b) {
    // p(-1) for p = P_{Q-1}^(a,b+1).
    const double q = Q;
    EndValues e;
    e.minus = bit_exact_or_scaled(
        [&] {
          return ((tracked(velquad::gamma((q + b) + 1.0)) * tracked(sign(Q - 1))) /
                  tracked(velquad::gamma(q))) /
                 tracked(velquad::gamma(b + 2.0));
        },
        [&] {
          return velquad::scaled(sign(Q - 1)) * ratio((q + b) + 1.0, b + 2.0) / ratio(q, 1.0);
        });
    return e;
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
  static EndValues fixed_values(int Q, double a, double) {
    // -p(+1) for p = P_{Q-1}^(a+1,b).
    const double q = Q;
    EndValues e;
    e.plus = bit_exact_or_scaled(
        [&] {
          return (tracked(-velquad::gamma((q + a) + 1.0)) / tracked(velquad::factorial(q - 1.0))) /
                 tracked(velquad::gamma(a + 2.0));
        },
        [&] { return velquad::scaled(-1.0) * ratio((q + a) + 1.0, a + 2.0) / ratio(q, 1.0); });
    return e;
  }
  static double diagonal(double z, double a, double b) {
    return (((a + b) + 1.0) * z + ((a - b) - 1.0)) / (1.0 - z * z) * 0.5;
  }
  static void corners(double* D, std::size_t m, int Q, double a, double b) {
    D[m * m - 1] = ((Q - 1.0) * 0.5 * (((Q + a) + b) + 1.0)) / (a + 2.0);
  }
};

// The off-diagonal entries whose plain value (V_i / V_j) / (z_i - z_j)
// lost bits to the ends of the range, formed again from the node values as
// scaled numbers, the values at the zeros of p recomputed where they left
// the range themselves. Where every V is normal and they span less than
// 2^1000, no quotient V_i / V_j leaves the normal range, and only the
// entries need looking at. S: 2m doubles, the node values' mantissas and
// exponents. Returns JAC_ERANGE when an entry is outside the double range.
template <class F>
int mend_quotients(const double* z, const double* V, const EndValues& ends, int Q, double alpha,
                   double beta, double* S, double* D) {
  const std::size_t m = static_cast<std::size_t>(Q);
  double vmin = HUGE_VAL, vmax = 0.0;
  for (std::size_t i = 0; i < m; ++i) {
    const double v = std::fabs(V[i]);
    vmin = v < vmin ? v : vmin;
    vmax = v > vmax ? v : vmax;
  }
  const bool narrow = std::isnormal(vmin) && std::isfinite(vmax) && vmax / vmin < 0x1p1000;
  bool filled = false;
  auto fill = [&] {
    for (std::size_t i = 0; i < m; ++i) {
      Scaled v = velquad::scaled(V[i]);
      if (F::fixed_minus && i == 0) {
        v = ends.minus;
      } else if (F::fixed_plus && i == m - 1) {
        v = ends.plus;
      } else if (!std::isnormal(V[i])) {
        const Scaled d = velquad::scaled_djacobi(velquad::Grouping::array, z[i], F::p_degree(Q),
                                                 F::p_alpha(alpha), F::p_beta(beta));
        v = velquad::scaled(DiffmatFormula<F>::factor(z[i], d.m), d.e);
      }
      S[i] = v.m;
      S[m + i] = static_cast<double>(v.e);
    }
    filled = true;
  };
  auto node_value = [&](std::size_t i) {
    return Scaled{S[i], static_cast<std::int64_t>(S[m + i])};
  };
  int status = JAC_SUCCESS;
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      double& d = D[i * m + j];
      if (i == j || (std::isnormal(d) && (narrow || (std::isnormal(V[i]) && std::isnormal(V[j]) &&
                                                     std::isnormal(V[i] / V[j])))))
        continue;
      if (!filled) fill();
      d = velquad::to_double(node_value(i) / node_value(j) / velquad::scaled(z[i] - z[j]));
      if (!std::isfinite(d)) status = JAC_ERANGE;
    }
  }
  return status;
}

// The matrix with V, 3 Q doubles of scratch, in hand; out of line, as
// inlined into diffmat below its mending loop takes 10% more instructions.
template <class F>
__attribute__((noinline)) int diffmat_with(const double* z, double* D, int Q, double alpha,
                                           double beta, double* V) {
  using Formula = DiffmatFormula<F>;
  const std::size_t m = static_cast<std::size_t>(Q);
  double* S = V + m;

  // q'(z_i) at the zeros of p: p' from one many-point call, times q/p's
  // derivative factor. With scratch supplied the call fails only when
  // interrupted.
  const std::size_t lo = F::first_zero;
  const std::size_t hi = m - (F::fixed_plus ? 1 : 0);
  int status = jac_djacobi_array(static_cast<int>(hi - lo), z + lo, F::p_degree(Q), V + lo,
                                 F::p_alpha(alpha), F::p_beta(beta), S);
  if (status == JAC_SUCCESS) {
    for (std::size_t i = lo; i < hi; ++i) V[i] = Formula::factor(z[i], V[i]);
    const EndValues ends = Formula::fixed_values(Q, alpha, beta);
    if (F::fixed_minus) V[0] = velquad::to_double(ends.minus);
    if (F::fixed_plus) V[m - 1] = velquad::to_double(ends.plus);
    // Every entry independent: the rows in vector lanes, then the diagonal.
    const velquad::Isa isa = velquad::best_isa();
    status = velquad::in_blocks(m, 4 * m, [&](std::size_t first, std::size_t rows) {
      velquad::quotient_rows(isa, rows, z + first, V + first, m, z, V, D + first * m);
      return JAC_SUCCESS;
    });
    if (status == JAC_SUCCESS) status = mend_quotients<F>(z, V, ends, Q, alpha, beta, S, D);
  }
  if (status == JAC_SUCCESS || status == JAC_ERANGE) {
    for (std::size_t i = 0; i < m; ++i) D[i * m + i] = Formula::diagonal(z[i], alpha, beta);
    Formula::corners(D, m, Q, alpha, beta);
  }
  return status;
}

template <class F>
int diffmat(const double* z, double* D, int Q, double alpha, double beta, double* work) {
  if (Q < 1) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(Q);
  if (Q < F::min_nodes) {
    for (std::size_t k = 0; k < m * m; ++k) D[k] = std::numeric_limits<double>::quiet_NaN();
    return JAC_SUCCESS;
  }
  double* V = velquad::work_or_heap(work, 3 * m);
  if (V == nullptr) return JAC_ENOMEM;
  const int status = diffmat_with<F>(z, D, Q, alpha, beta, V);
  velquad::release_work(V, work);
  return status;
}

}  // namespace

#define VELQUAD_DIFFMAT(f)                                                                   \
  int jac_diffmat_##f(const double* z, double* D, int Q, double a, double b, double* work) { \
    return diffmat<velquad::by_name::f>(z, D, Q, a, b, work);                                \
  }
extern "C" {
VELQUAD_FAMILIES(VELQUAD_DIFFMAT)
}
#undef VELQUAD_DIFFMAT
