// Integration matrices from barycentric weights: B_ij = the integral of the
// Lagrange basis function l_j from a to z_i, by the Gauss-Legendre rule of
// G = ceil(Q/2) points on [a, z_i], which is exact for the degree Q - 1 of
// the l_j:
//   B_ij = h_i sum_g w_g l_j(m_i + h_i t_g),  h_i = (z_i - a)/2, m_i = a + h_i,
// the l_j at the points from the barycentric interpolation matrix
// (jac_barycentric_interpmat, which also serves points outside the nodes
// and on them). O(Q^3 / 2) in all, no solve; the nodes in any order.
#include "velquad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "../interrupt.h"
#include "checked_nodes.h"

#include "../strict_fp.h"

namespace {

// The points of a row go to the interpolation matrix kChunk at a time, so
// that its set-up, a pass over the nodes, is shared by as many rows.
constexpr std::size_t kChunk = 16;

// rows: kChunk * m; rest: the points of a chunk (kChunk), the rule t[G],
// w[G] and 2G doubles of scratch for its weights.
int integrate_rows(const double* z, double* B, std::size_t m, const double* lambda, double from,
                   double* rows, double* rest) {
  const int Q = static_cast<int>(m);
  const int G = (Q + 1) / 2;
  const std::size_t g_count = static_cast<std::size_t>(G);
  double* x = rest;
  double* t = x + kChunk;
  double* w = t + g_count;
  int status = jac_zeros_gj(t, G, 0.0, 0.0);
  if (status == JAC_SUCCESS) status = jac_weights_gj(t, w, G, 0.0, 0.0, w + g_count);
  if (status != JAC_SUCCESS) return status;
  return velquad::in_blocks(m, 4 * g_count * m, [&](std::size_t i0, std::size_t count) -> int {
    for (std::size_t i = i0; i < i0 + count; ++i) {
      double* out = B + i * m;
      for (std::size_t j = 0; j < m; ++j) out[j] = 0.0;
      const double h = (z[i] - from) * 0.5;
      const double mid = from + h;
      for (std::size_t g0 = 0; g0 < g_count; g0 += kChunk) {
        const std::size_t c = std::min(kChunk, g_count - g0);
        for (std::size_t g = 0; g < c; ++g) x[g] = mid + h * t[g0 + g];
        const int s = jac_barycentric_interpmat(rows, x, static_cast<int>(c), z, Q, lambda);
        if (s != JAC_SUCCESS) return s;
        for (std::size_t g = 0; g < c; ++g) {
          const double wg = w[g0 + g];
          const double* r = rows + g * m;
          for (std::size_t j = 0; j < m; ++j) out[j] = out[j] + wg * r[j];
        }
      }
      for (std::size_t j = 0; j < m; ++j) out[j] = out[j] * h;
    }
    return JAC_SUCCESS;
  });
}

}  // namespace

extern "C" {

int jac_barycentric_intmat(const double* z, double* B, int Q, const double* lambda, double from,
                           double* work) {
  if (Q < 1) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(Q);
  return velquad::barycentric::on_distinct_nodes(
      z, m, B, (kChunk + 2) * m + kChunk + 2, work, std::isfinite(from), [&](double* scratch) {
        return integrate_rows(z, B, m, lambda, from, scratch, scratch + kChunk * m);
      });
}

}  // extern "C"
