// Barycentric weights of arbitrary distinct nodes: lambda_k = c / q'(z_k),
// q'(z_k) = prod_{j != k} (z_k - z_j), each product carried as mantissa
// and exponent. With q'(z_k) = m_k 2^e_k the largest |lambda| belongs to
// the smallest e_k and, among those, the smallest |m_k|; c is the power of
// two and mantissa that make it exactly 1.
#include "velquad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "../interrupt.h"
#include "../simd/isa.h"
#include "../work_array.h"
#include "differences.h"

#include "../strict_fp.h"

namespace bary = velquad::barycentric;

extern "C" {

int jac_barycentric_weights(const double* z, double* lambda, int Q, double* work) {
  if (Q < 1) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(Q);
  // Mantissas go to lambda, exponents (whole numbers far inside the range
  // where doubles hold them exactly) to the work array.
  double* E = velquad::work_or_heap(work, m);
  if (E == nullptr) return JAC_ENOMEM;
  std::size_t top = 0;
  const velquad::Isa isa = velquad::best_isa();
  // lambda serves as scratch until the products fill it.
  const bary::NodeSurvey survey = bary::survey_nodes(m, z, lambda);
  // 5 ns for each of the Q factors of a product, erring high (about 1 ns
  // on the vectorised paths); whole blocks of products between the checks.
  constexpr std::size_t kChunk = 2 * bary::kProductBlock;
  const int status = velquad::in_blocks(
      m, 5 * m,
      [&](std::size_t first, std::size_t count) {
        velquad::Scaled P[kChunk];
        for (std::size_t k0 = first; k0 < first + count; k0 += kChunk) {
          const std::size_t n = std::min(kChunk, first + count - k0);
          bary::products_at_nodes(isa, survey, k0, n, m, z, P);
          for (std::size_t k = k0; k < k0 + n; ++k) {
            const velquad::Scaled& p = P[k - k0];
            if (!std::isfinite(p.m) || p.m == 0.0) return JAC_EDOM;
            lambda[k] = p.m;
            E[k] = static_cast<double>(p.e);
            if (E[k] < E[top] || (E[k] == E[top] && std::fabs(lambda[k]) < std::fabs(lambda[top])))
              top = k;
          }
        }
        return JAC_SUCCESS;
      },
      kChunk);
  if (status == JAC_EDOM) {
    for (std::size_t k = 0; k < m; ++k) lambda[k] = std::numeric_limits<double>::quiet_NaN();
  } else if (status == JAC_SUCCESS) {
    // lambda_k = (|m_top| / m_k) 2^(e_top - e_k), both factors at most 1 in
    // magnitude; the shift is bounded so that it fits an int.
    const double mt = std::fabs(lambda[top]);
    for (std::size_t k = 0; k < m; ++k) {
      const double shift = std::fmax(E[top] - E[k], -2200.0);
      lambda[k] = std::ldexp(mt / lambda[k], static_cast<int>(shift));
    }
  }
  velquad::release_work(E, work);
  return status;
}

}  // extern "C"
