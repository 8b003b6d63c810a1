// Quadrature weights. With p the family's Jacobi polynomial and C a constant
// of gamma values, each weight is C over the square of one polynomial value
// at the node, times the family's factor:
//   gj      w_i = C / (P_Q'(z_i)^2 (1 - z_i^2))
//   glj     w_i = C / P_{Q-1}(z_i)^2, times b + 1 at -1 and a + 1 at +1
//   grjm    w_i = (1 - z_i) C / P_{Q-1}(z_i)^2, times b + 1 at -1
//   grjp    w_i = (1 + z_i) C / P_{Q-1}(z_i)^2, times a + 1 at +1
// The polynomial values come from one many-point call into w; the weights
// are then formed in place.
#include "velquad.h"

#include <cmath>
#include <cstddef>

#include "../special/gamma_quotient.h"
#include "../jacobi/points.h"
#include "../family.h"

#include "../strict_fp.h"

namespace {

using velquad::gamma_quotient;
using velquad::number;
using velquad::Scaled;
using velquad::Tracked;
using velquad::tracked;

// The gamma values of every constant, in scaled numbers: with s = 1 for gj
// and 0 for the others, Gamma(Q + a + s) Gamma(Q + b + s) / (Gamma(Q + s)
// Gamma(Q + a + b + 1)), the smaller parameter paired with Gamma(Q + s) so
// that each ratio is as few whole steps apart as the parameters allow.
// Where both parameters are too large for that, the quotient goes through
// B(a + 1, b + 1), every ratio left then Q or so steps apart.
Scaled gamma_part(double Q, double a, double b, double s) {
  using velquad::gamma_ratio_scaled;
  const double lo = a < b ? a : b;
  const double hi = a < b ? b : a;
  if (!(lo >= 0x1p21)) {
    const Scaled steps = gamma_ratio_scaled((Q + lo) + s, Q + s) *
                         gamma_ratio_scaled((Q + hi) + s, ((a + b) + Q) + 1.0);
    if (std::isfinite(steps.m) || !(lo >= 0x1p20)) return steps;
  }
  return gamma_ratio_scaled((Q + a) + s, a + 1.0) * gamma_ratio_scaled((Q + b) + s, b + 1.0) *
         gamma_ratio_scaled((a + b) + 2.0, ((a + b) + Q) + 1.0) *
         velquad::beta_scaled(a + 1.0, b + 1.0) / gamma_ratio_scaled(Q + s, 1.0);
}

// The constant and the node formula of each family. Every constant is a
// product of three brackets, each formed on its own, multiplied left to
// right; in scaled numbers it is the same product regrouped. The weight of
// node i, from the polynomial value v there, is written once for both
// number types (Tracked keeps the bit-exact grouping).
template <class F>
struct WeightFormula;

template <>
struct WeightFormula<velquad::Gj> {
  static Tracked constant(double Q, double a, double b) {
    const Tracked b1 = gamma_quotient((Q + a) + 1.0, Q + 1.0);
    const Tracked b2 = tracked(std::pow(2.0, (a + b) + 1.0));
    const Tracked b3 = gamma_quotient((Q + b) + 1.0, ((a + b) + Q) + 1.0);
    return b1 * b2 * b3;
  }
  static Scaled scaled_constant(double Q, double a, double b) {
    return velquad::pow2((a + b) + 1.0) * gamma_part(Q, a, b, 1.0);
  }
  template <class T>
  static T weight(T C, T v, const double* z, std::size_t i, std::size_t, double, double) {
    return ((number<T>(1.0) / (v * v)) * C) / number<T>(1.0 - z[i] * z[i]);
  }
};

template <>
struct WeightFormula<velquad::Glj> {
  static Tracked constant(double Q, double a, double b) {
    const Tracked b1 = tracked(std::pow(2.0, (a + b) + 1.0)) / tracked(Q - 1.0);
    return b1 * gamma_quotient(Q + a, Q) * gamma_quotient(Q + b, ((a + b) + Q) + 1.0);
  }
  static Scaled scaled_constant(double Q, double a, double b) {
    return velquad::pow2((a + b) + 1.0) / velquad::scaled(Q - 1.0) * gamma_part(Q, a, b, 0.0);
  }
  template <class T>
  static T weight(T C, T v, const double*, std::size_t i, std::size_t m, double a, double b) {
    if (i == 0) return (number<T>(b + 1.0) * C) / (v * v);
    if (i == m - 1) return (number<T>(a + 1.0) * C) / (v * v);
    return C / (v * v);
  }
};

template <>
struct WeightFormula<velquad::Grjm> {
  static Tracked constant(double Q, double a, double b) {
    const Tracked b1 = tracked(std::pow(2.0, a + b)) / tracked(Q + b);
    return b1 * gamma_quotient(Q + a, Q) * gamma_quotient(Q + b, ((a + b) + Q) + 1.0);
  }
  static Scaled scaled_constant(double Q, double a, double b) {
    return velquad::pow2(a + b) / velquad::scaled(Q + b) * gamma_part(Q, a, b, 0.0);
  }
  template <class T>
  static T weight(T C, T v, const double* z, std::size_t i, std::size_t, double, double b) {
    const T w = number<T>(1.0 - z[i]) * (C / (v * v));
    return i == 0 ? number<T>(b + 1.0) * w : w;
  }
};

template <>
struct WeightFormula<velquad::Grjp> {
  static Tracked constant(double Q, double a, double b) {
    const Tracked b1 = tracked(std::pow(2.0, a + b)) / tracked(Q + a);
    return b1 * gamma_quotient(Q + a, Q) * gamma_quotient(Q + b, ((a + b) + Q) + 1.0);
  }
  static Scaled scaled_constant(double Q, double a, double b) {
    return velquad::pow2(a + b) / velquad::scaled(Q + a) * gamma_part(Q, a, b, 0.0);
  }
  template <class T>
  static T weight(T C, T v, const double* z, std::size_t i, std::size_t m, double a, double) {
    const T w = number<T>(z[i] + 1.0) * (C / (v * v));
    return i == m - 1 ? number<T>(a + 1.0) * w : w;
  }
};

// The family's polynomial value at a node, as the many-point routine gives
// it, with an exponent of its own.
template <class F>
Scaled node_value(double z, int Q, double alpha, double beta) {
  const velquad::Grouping g = velquad::Grouping::array;
  return F::degree_shift == 0 ? velquad::scaled_djacobi(g, z, Q, alpha, beta)
                              : velquad::scaled_jacobi(g, z, Q - 1, alpha, beta);
}

// The plain weight where it and all it is formed from is finite and
// normal; otherwise the same formula in scaled numbers, with the polynomial
// value too where that left the range. It fails only where the weight
// itself is outside the range (JAC_ERANGE), or the scaled constant cannot
// be formed (JAC_EDOM).
template <class F>
int form_weights(const double* z, double* w, std::size_t m, double Q, double alpha, double beta) {
  using Formula = WeightFormula<F>;
  const Tracked C = Formula::constant(Q, alpha, beta);
  Scaled C_scaled{0.0, 0};
  bool C_scaled_formed = false;
  int status = JAC_SUCCESS;
  for (std::size_t i = 0; i < m; ++i) {
    const double v = w[i];
    if (C.ok) {
      const Tracked r = Formula::weight(C, tracked(v), z, i, m, alpha, beta);
      if (r.ok) {
        w[i] = r.v;
        continue;
      }
    }
    if (!C_scaled_formed) {
      C_scaled = velquad::bit_exact_or_scaled(
          [&] { return C; }, [&] { return Formula::scaled_constant(Q, alpha, beta); });
      C_scaled_formed = true;
    }
    if (!std::isfinite(C_scaled.m) && status == JAC_SUCCESS) status = JAC_EDOM;
    const Scaled vs = std::isnormal(v) ? velquad::scaled(v)
                                       : node_value<F>(z[i], static_cast<int>(m), alpha, beta);
    w[i] = velquad::to_double(Formula::weight(C_scaled, vs, z, i, m, alpha, beta));
    if (!std::isfinite(w[i]) && status == JAC_SUCCESS) status = JAC_ERANGE;
  }
  return status;
}

// One node of a Lobatto rule, which has no rule: both end factors apply to
// the one element, in this order, and the weight is not a number (with
// status 0, as the header says).
void lobatto_one_node(double* w, double C, double a, double b) {
  w[0] = ((b + 1.0) * C) / (w[0] * w[0]);
  w[0] = ((a + 1.0) * C) / (w[0] * w[0]);
}

template <class F>
int weights(const double* z, double* w, int Q, double alpha, double beta, double* work) {
  if (Q < 1) return JAC_SUCCESS;
  // gj needs P_Q' at its nodes, the others P_{Q-1} at the rule's own a, b.
  const int status = F::degree_shift == 0 ? jac_djacobi_array(Q, z, Q, w, alpha, beta, work)
                                          : jac_jacobi_array(Q, z, Q - 1, w, alpha, beta, work);
  if (status != JAC_SUCCESS) return status;
  if (Q < F::min_nodes) {
    lobatto_one_node(w, WeightFormula<F>::constant(Q, alpha, beta).v, alpha, beta);
    return JAC_SUCCESS;
  }
  return form_weights<F>(z, w, static_cast<std::size_t>(Q), Q, alpha, beta);
}

}  // namespace

#define VELQUAD_WEIGHTS(f)                                                                   \
  int jac_weights_##f(const double* z, double* w, int Q, double a, double b, double* work) { \
    return weights<velquad::by_name::f>(z, w, Q, a, b, work);                                \
  }
extern "C" {
VELQUAD_FAMILIES(VELQUAD_WEIGHTS)
}
#undef VELQUAD_WEIGHTS
