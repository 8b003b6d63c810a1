// Differentiation from barycentric weights: for the Lagrange basis h_j of
// any distinct nodes, h_j'(z_i) = lambda_j / (lambda_i (z_i - z_j)) off the
// diagonal (one division per entry), and, since the h_j sum to 1, the
// diagonal is minus the sum of the rest of its row, which keeps D times a
// constant at zero to rounding and is more accurate than any closed form of
// h_i'(z_i). Nothing depends on the order of the nodes.
#include "velquad.h"

#include <cstddef>

#include "../interrupt.h"
#include "kernels.h"

#include "../strict_fp.h"

namespace bary = velquad::barycentric;

extern "C" {

int jac_barycentric_diffmat(const double* z, double* D, int Q, const double* lambda) {
  if (Q < 1) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(Q);
  const velquad::Isa isa = velquad::best_isa();
  return velquad::in_blocks(m, 4 * m, [&](std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) {
      double s;
      bary::diff_row(isa, i, m, z, lambda, D + i * m, &s);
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
    for (std::size_t i = first; i < first + count; ++i)
      bary::diff_apply(isa, i, m, z, lambda, f, df + i);
    return JAC_SUCCESS;
  });
}

}  // extern "C"
