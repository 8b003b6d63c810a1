// Nodal values to the coefficients of their interpolant in a Jacobi basis,
// on the nodes z and weights w of a rule of that basis's weight. When the
// rule makes the basis functions v_0 .. v_{Q-1} discretely orthogonal
// (sum_q w_q v_n(z_q) v_m(z_q) = 0 for n != m: Gauss, whose exactness
// 2Q - 1 covers every product, Radau with 2Q - 2, Lobatto with 2Q - 3,
// which misses only the square of the last), the interpolant
// u = sum_n c_n v_n has
//   c_n = sum_q w_q f_q v_n(z_q) / nu_n,  nu_n = sum_q w_q v_n(z_q)^2,
// exactly: nu_n is 1 (orthonormal) or h_n for every n a rule integrates,
// and for Lobatto's last mode it is the discrete norm, (2Q - 1)/(Q - 1)
// times the continuous one for Legendre. Dividing every mode by its own
// nu_n makes one formula of all the families.
#include "velquad.h"

#include <cstddef>

#include "../interrupt.h"
#include "../work_array.h"

#include "../strict_fp.h"

extern "C" {

int jac_jacobi_coefficients(int Q, const double* z, const double* w, int nf, const double* f,
                            double* c, double alpha, double beta, int normalized, double* work) {
  if (Q < 1 || nf < 0) return JAC_EDOM;
  const std::size_t m = static_cast<std::size_t>(Q), nfun = static_cast<std::size_t>(nf);
  double* V = velquad::work_or_heap(work, m * m + m);
  if (V == nullptr) return JAC_ENOMEM;
  double* nu = V + m * m;
  int status = jac_jacobi_matrix(Q, z, Q - 1, V, alpha, beta, normalized, 0);
  if (status == JAC_SUCCESS) {
    // Row n of V becomes w_q v_n(z_q), and nu_n its products with v_n.
    for (std::size_t n = 0; n < m; ++n) {
      double* v = V + n * m;
      double s = 0.0;
      for (std::size_t q = 0; q < m; ++q) {
        const double wv = w[q] * v[q];
        s = s + wv * v[q];
        v[q] = wv;
      }
      nu[n] = s;
    }
    status = velquad::in_blocks(
        nfun, m * m,
        [&](std::size_t s0, std::size_t count) {
          for (std::size_t s = s0; s < s0 + count; ++s) {
            const double* fs = f + s * m;
            for (std::size_t n = 0; n < m; ++n) {
              const double* v = V + n * m;
              double acc = 0.0;
              for (std::size_t q = 0; q < m; ++q) acc = acc + v[q] * fs[q];
              c[s * m + n] = acc / nu[n];
            }
          }
          return JAC_SUCCESS;
        },
        1);
  }
  velquad::release_work(V, work);
  return status;
}

}  // extern "C"
