// Differentiation from barycentric weights: for the Lagrange basis h_j of
// any distinct nodes, h_j'(z_i) = lambda_j / (lambda_i (z_i - z_j)) off the
// diagonal (one division per entry), and, since the h_j sum to 1, the
// diagonal is minus the sum of the rest of its row, which keeps D times a
// constant at zero to rounding and is more accurate than any closed form of
// h_i'(z_i). Nothing depends on the order of the nodes.
//
// A row whose plain sum is not finite, from finite nodes, weights and data,
// has lost an entry or a term to the ends of the range on the way (a
// product lambda_i (z_i - z_j) below it, a difference f_j - f_i or z_i - z_j
// above it) and is formed again from mantissas and exponents: each entry
// rounded as the plain one is wherever that is normal, infinite only where
// the entry itself is past the range, and the sum of the terms of a
// derivative taken at the scale of the largest.
#include "velquad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "../interrupt.h"
#include "../numbers/scaled.h"
#include "differences.h"
#include "kernels.h"

#include "../strict_fp.h"

namespace bary = velquad::barycentric;
using velquad::Scaled;

namespace {

// lambda_j / (lambda_i (z_i - z_j)) as mantissa and exponent.
Scaled entry(std::size_t i, std::size_t j, const double* z, const double* lambda) {
  const Scaled lj = velquad::scaled(lambda[j]), li = velquad::scaled(lambda[i]);
  const Scaled d = bary::difference(z[i], z[j]);
  return velquad::scaled(lj.m / (li.m * d.m), lj.e - li.e - d.e);
}

// The sum of term(j) over j != i, each term a scaled number, at the scale
// of the largest: past the double range only where the sum itself is.
template <class Term>
double scaled_sum(std::size_t i, std::size_t Q, const Term& term) {
  std::int64_t top = 0;
  bool any = false;
  for (std::size_t j = 0; j < Q; ++j) {
    if (j == i) continue;
    const Scaled t = term(j);
    if (t.m == 0.0 || !std::isfinite(t.m)) continue;
    top = any ? std::max(top, t.e) : t.e;
    any = true;
  }
  double lanes[bary::kLanes] = {};
  for (std::size_t j = 0; j < Q; ++j) {
    if (j == i) continue;
    const Scaled t = term(j);
    lanes[j % bary::kLanes] += velquad::to_double({t.m, t.e - top});
  }
  const double sum = bary::lane_sum(bary::kLanes, lanes, bary::kLanes);
  return velquad::to_double(velquad::scaled(sum, top));
}

// Row i off its diagonal, returning the sum of its entries.
double careful_row(std::size_t i, std::size_t Q, const double* z, const double* lambda,
                   double* row) {
  for (std::size_t j = 0; j < Q; ++j)
    if (j != i) row[j] = velquad::to_double(entry(i, j, z, lambda));
  return scaled_sum(i, Q, [&](std::size_t j) { return entry(i, j, z, lambda); });
}

// sum_{j != i} D_ij (f_j - f_i).
double careful_derivative(std::size_t i, std::size_t Q, const double* z, const double* lambda,
                          const double* f) {
  return scaled_sum(
      i, Q, [&](std::size_t j) { return entry(i, j, z, lambda) * bary::difference(f[j], f[i]); });
}

}  // namespace

extern "C" {

int jac_barycentric_diffmat(const double* z, double* D, int Q, const double* lambda) {
  if (Q < 1) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(Q);
  const velquad::Isa isa = velquad::best_isa();
  return velquad::in_blocks(m, 4 * m, [&](std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) {
      double s;
      bary::diff_row(isa, i, m, z, lambda, D + i * m, &s);
      if (!std::isfinite(s)) s = careful_row(i, m, z, lambda, D + i * m);
      D[i * m + i] = 0.0 - s;
    }
    return JAC_SUCCESS;
  });
}

int jac_barycentric_differentiate(int Q, const double* z, const double* lambda, const double* f,
                                  double* df) {
  if (Q < 1) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(Q);
  const velquad::Isa isa = velquad::best_isa();
  return velquad::in_blocks(m, 4 * m, [&](std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) {
      bary::diff_apply(isa, i, m, z, lambda, f, df + i);
      if (!std::isfinite(df[i])) df[i] = careful_derivative(i, m, z, lambda, f);
    }
    return JAC_SUCCESS;
  });
}

}  // extern "C"
