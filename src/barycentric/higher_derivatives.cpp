// Derivative matrices of any order from barycentric weights, by the
// recursion of Schneider and Werner as Welfert states it: with D^(1) the
// first-derivative matrix and D^(k) that of order k,
//   D^(k)_ij = k (D^(1)_ij D^(k-1)_ii - D^(k-1)_ij / (z_i - z_j))   (i != j),
// and each diagonal minus the sum of the rest of its row, since the
// derivatives of a constant vanish. Row i of D^(k) needs only row i of
// D^(k-1) and of D^(1), so each row goes through its orders in place.
// The node differences are the rounded differences of the nodes
// themselves; each row divides by them once, for the reciprocals
// r_ij = 1 / (z_i - z_j) that every order multiplies by, and forms its
// first order in the same pass as (lambda_j r_ij) (1 / lambda_i), three
// roundings where jac_barycentric_diffmat, which serves k = 1, takes one.
// The cost is O(k Q^2), an order beyond the first one pass over the row.
#include "velquad.h"

#include <cstddef>

#include "../interrupt.h"
#include "checked_nodes.h"
#include "kernels.h"

#include "../strict_fp.h"

namespace bary = velquad::barycentric;

namespace {

int higher_derivatives(const double* z, double* D, std::size_t m, const double* lambda, int k,
                       double* first, double* recip) {
  const velquad::Isa isa = velquad::best_isa();
  return velquad::in_blocks(m, 4 * m * static_cast<std::size_t>(k),
                            [&](std::size_t i0, std::size_t count) {
                              for (std::size_t i = i0; i < i0 + count; ++i) {
                                double* row = D + i * m;
                                double s;
                                bary::first_row(isa, i, m, z, lambda, recip, row, first, &s);
                                double diag = 0.0 - s;
                                for (int level = 2; level <= k; ++level) {
                                  bary::higher_row(isa, i, m, recip, first, diag, level, row, &s);
                                  diag = 0.0 - s;
                                }
                                row[i] = diag;
                              }
                              return JAC_SUCCESS;
                            });
}

}  // namespace

extern "C" {

int jac_barycentric_diffmat_k(const double* z, double* D, int Q, const double* lambda, int k,
                              double* work) {
  if (k < 1) return JAC_EDOM;
  if (Q < 1) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(Q);
  return bary::on_distinct_nodes(z, m, D, 2 * m, work, true, [&](double* scratch) {
    if (k == 1) return jac_barycentric_diffmat(z, D, Q, lambda);
    return higher_derivatives(z, D, m, lambda, k, scratch, scratch + m);
  });
}

}  // extern "C"
