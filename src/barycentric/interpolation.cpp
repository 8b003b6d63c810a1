// Interpolation by the barycentric formulas. With t_j = lambda_j / (x - z_j)
// and l(x) = prod_j (x - z_j) / c (lambda_j = c / q'(z_j)):
//   second (true) form  p(x) = sum_j t_j f_j / sum_j t_j,
//   first form          p(x) = l(x) sum_j t_j f_j.
// The second form holds for any common scale of the t_j and is the one used
// between the outermost nodes, on the plain vectorised sums, and just beyond
// them. Further out the t_j all have one sign of x - z_j, their sum cancels
// ever more as x moves away and the first form takes over. A point where the plain sums cannot
// be trusted takes a careful scalar path instead:
//   - x equal to a node: the nodal value itself;
//   - x or a node so large that x - z_j may overflow;
//   - x so close to a node that some t_j overflows, or the sum of the t_j,
//     or of the t_j f_j, leaves the normal range (a product past the range,
//     or data so small that the products lose digits below it): each t_j is
//     formed as mantissa and exponent, the largest brought to [0.5, 1) and
//     the rest by the same power of two, and data beyond 2^+-960 are scaled
//     by a power of two too, so that neither sum leaves the range unless
//     p(x) does;
//   - x infinite or NaN: NaN.
// Every scaling is by a power of two, so where the plain sums stay in range
// the careful path gives their bits.
#include "velquad.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "../interrupt.h"
#include "kernels.h"
#include "differences.h"

#include "../strict_fp.h"

namespace {

namespace bary = velquad::barycentric;
using bary::kWide;
using velquad::Scaled;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A sum of terms that the plain path may divide by.
bool usable(double s) { return std::fabs(s) >= DBL_MIN && std::fabs(s) <= DBL_MAX; }

// The power of two that brings data beyond 2^+-960 to [1, 2) (0 for data
// inside those bounds, all zero, or not finite): with terms below 1 in
// magnitude, a sum of Q < 2^31 products then stays inside the range, and
// the digits lost to products below it are far beneath those of the sum.
int data_exponent(std::size_t Q, const double* f) {
  double top = 0.0;
  for (std::size_t j = 0; j < Q; ++j) top = std::fmax(top, std::fabs(f[j]));
  if (!std::isfinite(top) || top == 0.0 || (top >= 0x1p-960 && top <= 0x1p+960)) return 0;
  return std::ilogb(top);
}

// The nodes and weights of one call, with what every point needs of them.
class Nodes {
 public:
  Nodes(std::size_t Q, const double* z, const double* lambda)
      : Q_(Q), z_(z), lambda_(lambda), lo_(z[0]), hi_(z[0]) {
    for (std::size_t j = 0; j < Q; ++j) {
      wide_ = wide_ || !(std::fabs(z[j]) < kWide);
      lo_ = std::fmin(lo_, z[j]);
      hi_ = std::fmax(hi_, z[j]);
    }
  }

  std::size_t size() const { return Q_; }
  const double* z() const { return z_; }
  const double* lambda() const { return lambda_; }
  // Whether x goes by the plain sums of the second form.
  bool plain(double x) const { return !wide_ && x >= lo_ && x <= hi_; }
  // Whether x, not on the plain path, is beyond the outermost nodes.
  bool outside(double x) const { return x < lo_ || x > hi_; }

  // The index of the node equal to x, or Q.
  std::size_t node_at(double x) const {
    for (std::size_t j = 0; j < Q_; ++j)
      if (x == z_[j]) return j;
    return Q_;
  }

  // t_j as mantissa and exponent (x on no node): the quotient of the
  // mantissas of lambda_j and x - z_j, rounded as the plain quotient is
  // wherever that is normal.
  Scaled term(double x, std::size_t j) const {
    const Scaled d = bary::difference(x, z_[j]);
    const Scaled l = velquad::scaled(lambda_[j]);
    return velquad::scaled(l.m / d.m, l.e - d.e);
  }

  // The exponent of the largest t_j (0 when every weight is 0).
  std::int64_t top_exponent(double x) const {
    std::int64_t top = std::numeric_limits<std::int64_t>::min();
    for (std::size_t j = 0; j < Q_; ++j) {
      const Scaled t = term(x, j);
      if (t.m != 0.0) top = std::max(top, t.e);
    }
    return top == std::numeric_limits<std::int64_t>::min() ? 0 : top;
  }

  // t_j times 2^-top, below 1 in magnitude; a term more than 2^1074 below
  // the largest is 0.
  double scaled_term(double x, std::size_t j, std::int64_t top) const {
    const Scaled t = term(x, j);
    return velquad::to_double({t.m, t.e - top});
  }

  // l(x) t_j for x beyond the nodes: l(x) = L 2^le, lambda_j = m 2^me and
  // x - z_j = d 2^de give L (m / d) 2^(le + me - de), rounded twice and
  // scaled exactly. exponent() is le + me - de.
  Scaled first_form_entry(const Scaled& l, double x, std::size_t j) const {
    const Scaled d = bary::difference(x, z_[j]);
    const Scaled m = velquad::scaled(lambda_[j]);
    return {l.m * (m.m / d.m), l.e + m.e - d.e};
  }

  // p(x) by the first form for x beyond the nodes, summed at the scale of
  // the largest power of two among the entries and of the data, so that the
  // sum overflows only when p(x) itself does.
  double first_form(double x, const double* f) const {
    const Scaled l = nodal_factor(x);
    const int F = data_exponent(Q_, f);
    std::int64_t top = 0;
    bool any = false;
    for (std::size_t j = 0; j < Q_; ++j) {
      if (lambda_[j] == 0.0) continue;
      const std::int64_t e = first_form_entry(l, x, j).e;
      top = any ? std::max(top, e) : e;
      any = true;
    }
    double sum = 0.0;
    for (std::size_t j = 0; j < Q_; ++j) {
      const Scaled e = first_form_entry(l, x, j);
      sum += velquad::to_double({e.m, e.e - top}) * std::ldexp(f[j], -F);
    }
    return velquad::to_double(velquad::scaled(sum, top + F));
  }

  // l(x) as mantissa and exponent, with c = lambda_k q'(z_k) taken at the
  // node nearest x (the largest weight should that one be 0). Weights that
  // hold only to some accuracy for the nodes as rounded (those of a rule
  // from its angles, off by up to about Q^2 u near the ends) then make no
  // error in the terms of the nearest nodes, which dominate near the ends,
  // and far beyond every node's is the same.
  Scaled nodal_factor(double x) const {
    std::size_t k = 0, top = 0;
    for (std::size_t j = 1; j < Q_; ++j) {
      if (std::fabs(x - z_[j]) < std::fabs(x - z_[k])) k = j;
      if (std::fabs(lambda_[j]) > std::fabs(lambda_[top])) top = j;
    }
    if (lambda_[k] == 0.0) k = top;
    const Scaled qk = bary::product_of_differences(z_[k], Q_, z_, k);
    const Scaled qx = bary::product_of_differences(x, Q_, z_, Q_);
    const Scaled lk = velquad::scaled(lambda_[k]);
    int ec = 0;
    const double mc = std::frexp(lk.m * qk.m, &ec);
    return velquad::scaled(qx.m / mc, qx.e - (qk.e + lk.e + ec));
  }

 private:
  std::size_t Q_;
  const double *z_, *lambda_;
  double lo_, hi_;
  bool wide_ = false;
};

// ---- The careful path ------------------------------------------------------
// Beyond the outermost nodes, sum |t_j| / |sum t_j| is the Lebesgue function
// at x, the factor by which the sum of the second form cancels. Just beyond
// them it is small and the second form stands; it also forgives weights
// that hold only to some accuracy for the rounded nodes (a rule's, from its
// angles), which the first form does not. Further out it grows without
// bound and the first form takes over, from 2^16 on, where the second form
// could have lost that many units in the last place.
bool second_form_holds(double sum, double size) { return size <= 65536.0 * std::fabs(sum); }

void careful_row(const Nodes& n, double x, double* row) {
  const std::size_t Q = n.size();
  if (!std::isfinite(x)) {
    for (std::size_t j = 0; j < Q; ++j) row[j] = kNaN;
    return;
  }
  const std::size_t at = n.node_at(x);
  if (at < Q) {
    for (std::size_t j = 0; j < Q; ++j) row[j] = j == at ? 1.0 : 0.0;
    return;
  }
  const std::int64_t top = n.top_exponent(x);
  double s = 0.0, size = 0.0;
  for (std::size_t j = 0; j < Q; ++j) {
    row[j] = n.scaled_term(x, j, top);
    s += row[j];
    size += std::fabs(row[j]);
  }
  if (n.outside(x) && !second_form_holds(s, size)) {
    const Scaled l = n.nodal_factor(x);
    for (std::size_t j = 0; j < Q; ++j) row[j] = velquad::to_double(n.first_form_entry(l, x, j));
    return;
  }
  for (std::size_t j = 0; j < Q; ++j) row[j] = row[j] / s;
}

double careful_point(const Nodes& n, double x, const double* f) {
  const std::size_t Q = n.size();
  if (!std::isfinite(x)) return kNaN;
  const std::size_t at = n.node_at(x);
  if (at < Q) return f[at];
  const std::int64_t top = n.top_exponent(x);
  const int F = data_exponent(Q, f);
  double num = 0.0, den = 0.0, size = 0.0;
  for (std::size_t j = 0; j < Q; ++j) {
    const double t = n.scaled_term(x, j, top);
    den += t;
    num += t * std::ldexp(f[j], -F);
    size += std::fabs(t);
  }
  if (n.outside(x) && !second_form_holds(den, size)) return n.first_form(x, f);
  if (F == 0) return num / den;
  return velquad::to_double(velquad::scaled(num / den, F));
}

// ---- One point, one row ----------------------------------------------------
// Row entries t_j / sum t, as t_j times the reciprocal of the sum, which
// must itself be normal.
void row(velquad::Isa isa, const Nodes& n, double x, double* out) {
  if (n.plain(x)) {
    double s;
    bary::row(isa, x, n.size(), n.z(), n.lambda(), out, &s);
    if (bary::invertible(s)) return;
  }
  careful_row(n, x, out);
}

// The plain quotient stands when both sums are normal: then no term
// overflowed, and what products below the range lost is below the sums'
// own rounding.
double point(velquad::Isa isa, const Nodes& n, double x, const double* f) {
  if (n.plain(x)) {
    double num, den;
    bary::sums(isa, x, n.size(), n.z(), n.lambda(), f, &num, &den);
    if (usable(den) && usable(num)) return num / den;
  }
  return careful_point(n, x, f);
}

std::size_t count(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

}  // namespace

extern "C" {

double jac_barycentric_interp(double x, int Q, const double* z, const double* lambda,
                              const double* f) {
  if (Q < 1) return kNaN;
  return point(velquad::best_isa(), Nodes(count(Q), z, lambda), x, f);
}

int jac_barycentric_interpmat(double* I, const double* x, int np, const double* z, int Q,
                              const double* lambda) {
  const std::size_t rows = count(np), m = count(Q);
  if (rows == 0 || m == 0) return JAC_SUCCESS;
  const velquad::Isa isa = velquad::best_isa();
  const Nodes n(m, z, lambda);
  return velquad::in_blocks(rows, m, [&](std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) row(isa, n, x[i], I + i * m);
    return JAC_SUCCESS;
  });
}

int jac_barycentric_apply(int Q, int np, const double* z, const double* lambda, const double* f,
                          const double* x, double* fx) {
  const std::size_t rows = count(np), m = count(Q);
  if (rows == 0) return JAC_SUCCESS;
  if (m == 0) {
    for (std::size_t i = 0; i < rows; ++i) fx[i] = kNaN;
    return JAC_SUCCESS;
  }
  const velquad::Isa isa = velquad::best_isa();
  const Nodes n(m, z, lambda);
  return velquad::in_blocks(rows, m, [&](std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) fx[i] = point(isa, n, x[i], f);
    return JAC_SUCCESS;
  });
}

}  // extern "C"
