// Barycentric weights of arbitrary distinct nodes: lambda_k = c / q'(z_k),
// q'(z_k) = prod_{j != k} (z_k - z_j), each product carried as mantissa
// and exponent. With q'(z_k) = m_k 2^e_k the largest |lambda| belongs to
// the smallest e_k and, among those, the smallest |m_k|; c is the power of
// two and mantissa that make it exactly 1.
#include "velquad.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "../interrupt.h"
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
  const velquad::WorkArray room(work, m);
  if (room.failed()) return JAC_ENOMEM;
  double* E = room.data();
  std::size_t top = 0;
  // About 5 ns for each of the Q factors of a product.
  const int status = velquad::in_blocks(m, 5 * m, [&](std::size_t first, std::size_t count) {
    for (std::size_t k = first; k < first + count; ++k) {
      const velquad::Scaled P = bary::product_of_differences(z[k], m, z, k);
      if (!std::isfinite(P.m) || P.m == 0.0) return JAC_EDOM;
      lambda[k] = P.m;
      E[k] = static_cast<double>(P.e);
      if (E[k] < E[top] || (E[k] == E[top] && std::fabs(lambda[k]) < std::fabs(lambda[top])))
        top = k;
    }
    return JAC_SUCCESS;
  });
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
  return status;
}

}  // extern "C"
