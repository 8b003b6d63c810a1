// Blocks of points run the degree loop with v_k and v_{k-1} in registers
// and store every degree on the way; the coefficients are formed once per
// call, a table of kSteps degrees at a time, and between tables each block
// takes its state back from the two degrees it stored last. Parameters
// where the recurrence of P_k divides by zero (a + b a negative whole
// number) take every degree point by point, as the single-degree
// evaluators do; P_1 comes from its closed form before the blocks start.
#include "all_degrees.h"

#include <algorithm>
#include <cmath>

#include "velquad.h"

#include "../interrupt.h"
#include "../simd/dispatch.h"
#include "../numbers/constants.h"
#include "../special/gamma_ratio.h"
#include "../special/moderate_gamma.h"
#include "../work_array.h"
#include "derivative.h"
#include "explicit_sum.h"
#include "orthonormal.h"
#include "points.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

constexpr std::size_t kSteps = 128;  // degrees per coefficient table
using ArrayStep = Step<Grouping::array>;

// Steps k0 + 1 .. of the table advance from degree k0, whose state is p0
// and 0 when k0 == 0 and the stored degrees k0 and k0 - 1 otherwise.
template <class V, int kVecs>
VELQUAD_INLINE void degrees_block(const double* x, double* out, std::size_t stride,
                                  const double* tab, std::size_t k0, std::size_t steps, double p0) {
  constexpr std::size_t w = sizeof(V) / sizeof(double);
  V xv[kVecs], cur[kVecs], prev[kVecs];
  VELQUAD_UNROLL for (int v = 0; v < kVecs; ++v) {
    load(xv[v], x + v * w);
    if (k0 == 0) {
      broadcast(cur[v], p0);
      broadcast(prev[v], 0.0);
      store(out + v * w, cur[v]);
    } else {
      load(cur[v], out + k0 * stride + v * w);
      load(prev[v], out + (k0 - 1) * stride + v * w);
    }
  }
  for (std::size_t s = 0; s < steps; ++s) {
    const ArrayStep step = ArrayStep::load(tab + ArrayStep::kStored * s);
    double* row = out + (k0 + s + 1) * stride;
    VELQUAD_UNROLL for (int v = 0; v < kVecs; ++v) {
      step.advance(xv[v], cur[v], prev[v]);
      store(row + v * w, cur[v]);
    }
  }
}

struct DegreesKernel {
  static constexpr int kVecs = 4;

  // Degrees first + 1 .. n from the stored degree first (and first - 1).
  template <class V>
  static VELQUAD_INLINE void run(std::size_t m, const double* x, std::size_t first, std::size_t n,
                                 double* out, std::size_t stride, const BasisSteps* basis) {
    constexpr std::size_t w = sizeof(V) / sizeof(double);
    constexpr std::size_t b = w * kVecs;
    double tab[ArrayStep::kStored * kSteps];
    for (std::size_t k0 = first; k0 < n; k0 += kSteps) {
      const std::size_t steps = std::min(kSteps, n - k0);
      for (std::size_t s = 0; s < steps; ++s)
        basis->step(static_cast<std::int64_t>(k0 + s)).store(tab + ArrayStep::kStored * s);
      std::size_t j = 0;
      for (; j + b <= m; j += b)
        degrees_block<V, kVecs>(x + j, out + j, stride, tab, k0, steps, basis->p0);
      for (; j + w <= m; j += w)
        degrees_block<V, 1>(x + j, out + j, stride, tab, k0, steps, basis->p0);
      for (; j < m; ++j)
        degrees_block<double, 1>(x + j, out + j, stride, tab, k0, steps, basis->p0);
    }
  }
};

// Degrees 0 .. top of P_k point by point as jacobi_points takes them: 1 and
// P_1's closed form, and up to past a last singular step the finite sums.
void pointwise_degrees(std::size_t m, const double* x, int top, double* out, std::size_t stride,
                       const Recurrence<Grouping::array>& r) {
  for (int d = 0; d <= top; ++d) {
    double* row = out + static_cast<std::size_t>(d) * stride;
    const int k = d >= 2 ? last_singular_step(d, r.alpha, r.beta) : 0;
    for (std::size_t j = 0; j < m; ++j) {
      if (d == 0)
        row[j] = 1.0;
      else if (d == 1)
        row[j] = degree_one<Grouping::array>(r.one, x[j]);
      else
        row[j] = k != 0 ? past_singular_step(r, x[j], d, k) : r.value(x[j], d);
    }
  }
}

// Every degree of P_k past a last singular step k of degree n, point by
// point: the degrees up to k + 1 as above, and beyond them the chain that
// past_singular_step runs, from the finite sums of degrees k + 1 and k.
void singular_degrees(std::size_t m, const double* x, int n, int k, double* out, std::size_t stride,
                      const Recurrence<Grouping::array>& r) {
  pointwise_degrees(m, x, k + 1, out, stride, r);
  for (std::size_t j = 0; j < m; ++j) {
    Chain<double> c{explicit_sum(x[j], k + 1, r.alpha, r.beta),
                    explicit_sum(x[j], k, r.alpha, r.beta)};
    for (int d = k + 1; d < n; ++d) {
      c.advance(r.step(d), x[j]);
      out[static_cast<std::size_t>(d + 1) * stride + j] = c.cur;
    }
  }
}

}  // namespace

BasisSteps::BasisSteps(bool o, double a, double b)
    : orthonormal(o), alpha(a), beta(b), jacobi(a, b), p0(o ? orthonormal_p0(a, b) : 1.0) {}

ArrayStep BasisSteps::step(std::int64_t k) const {
  if (orthonormal) return orthonormal_step(k, alpha, beta);
  if (k == 0) return {jacobi.one.offset * 0.5, jacobi.one.slope * 0.5, 0.0};
  return jacobi.step(static_cast<int>(k));
}

int all_degrees(Isa isa, std::size_t m, const double* x, int n, double* out, std::size_t stride,
                const BasisSteps& basis) {
  const std::size_t top = static_cast<std::size_t>(n);
  if (top == 0) {
    for (std::size_t j = 0; j < m; ++j) out[j] = basis.p0;
    return JAC_SUCCESS;
  }
  // P_1 by its closed form, which the step from degree 0 matches except
  // where (a + b + 2) x alone overflows.
  const bool closed_one = !basis.orthonormal;
  const int singular = closed_one ? last_singular_step(n, basis.alpha, basis.beta) : 0;
  return in_blocks(
      m, points_cost(n),
      [&](std::size_t j0, std::size_t count) {
        if (singular != 0) {
          singular_degrees(count, x + j0, n, singular, out + j0, stride, basis.jacobi);
          return JAC_SUCCESS;
        }
        if (closed_one) pointwise_degrees(count, x + j0, 1, out + j0, stride, basis.jacobi);
        dispatch<DegreesKernel>(isa, count, x + j0, closed_one ? std::size_t{1} : 0, top, out + j0,
                                stride, &basis);
        return JAC_SUCCESS;
      },
      points_per_block(n));
}

double orthonormal_p0(double alpha, double beta) {
  const double s = (alpha + beta) + 1.0;
  if (s + 1.0 < 170.0 && alpha < 170.0 && beta < 170.0) {
    const double h0 =
        std::pow(2.0, s) * ((gamma_of(alpha + 1.0) * gamma_of(beta + 1.0)) / gamma_of(s + 1.0));
    return 1.0 / std::sqrt(h0);
  }
  return std::exp(-0.5 * log_gamma_sum(s * kLn2, {alpha + 1.0, beta + 1.0}, {s + 1.0}));
}

}  // namespace velquad

namespace {

using velquad::BasisSteps;

bool classical(double a, double b) {
  return std::isfinite(a) && std::isfinite(b) && a > -1.0 && b > -1.0;
}

// The factor of column k of the derivatives: P_k' = ((k + a + b + 1)/2)
// P_{k-1}^(a+1,b+1) and p_k' = sqrt(k (k + a + b + 1)) p_{k-1}^(a+1,b+1).
double derivative_factor(bool orthonormal, int k, double alpha, double beta) {
  if (!orthonormal) return velquad::derivative_scale(k, alpha, beta);
  return std::sqrt(k * (((alpha + beta) + k) + 1.0));
}

}  // namespace

extern "C" {

int jac_jacobi_matrix(int np, const double* x, int n, double* V, double alpha, double beta,
                      int normalized, int derivative) {
  const bool o = normalized != 0;
  if (np < 0 || n < 0 || (derivative != 0 && derivative != 1) || (o && !classical(alpha, beta)))
    return JAC_EDOM;
  const std::size_t m = static_cast<std::size_t>(np);
  if (derivative == 0)
    return velquad::all_degrees(velquad::best_isa(), m, x, n, V, m, BasisSteps(o, alpha, beta));
  for (std::size_t j = 0; j < m; ++j) V[j] = 0.0;
  if (n == 0) return JAC_SUCCESS;
  const int status = velquad::all_degrees(velquad::best_isa(), m, x, n - 1, V + m, m,
                                          BasisSteps(o, alpha + 1.0, beta + 1.0));
  if (status != JAC_SUCCESS) return status;
  for (int k = 1; k <= n; ++k) {
    const double f = derivative_factor(o, k, alpha, beta);
    double* col = V + static_cast<std::size_t>(k) * m;
    for (std::size_t j = 0; j < m; ++j) col[j] = col[j] * f;
  }
  return JAC_SUCCESS;
}

int jac_jacobi_series(int np, const double* x, int ncoef, const double* coef, double* out,
                      double alpha, double beta, int normalized, double* work) {
  const bool o = normalized != 0;
  if (np < 0 || ncoef < 1 || (o && !classical(alpha, beta))) return JAC_EDOM;
  if (!o && velquad::last_singular_step(ncoef - 1, alpha, beta) != 0) return JAC_EDOM;
  const std::size_t m = static_cast<std::size_t>(np), N = static_cast<std::size_t>(ncoef);
  constexpr std::size_t kStored = velquad::Step<velquad::Grouping::array>::kStored;
  double* tab = velquad::work_or_heap(work, kStored * N);
  if (tab == nullptr) return JAC_ENOMEM;
  const BasisSteps basis(o, alpha, beta);
  for (std::size_t k = 0; k < N; ++k)
    basis.step(static_cast<std::int64_t>(k)).store(tab + kStored * k);
  // Clenshaw: b_k = c_k + (c3_k x + c2_k) b_{k+1} - c4_{k+1} b_{k+2} from
  // k = N - 1 down to 0, and the sum is v_0 b_0.
  const int status = velquad::in_blocks(m, N, [&](std::size_t j0, std::size_t count) {
    for (std::size_t j = j0; j < j0 + count; ++j) {
      const double xj = x[j];
      double b1 = 0.0, b2 = 0.0;
      for (std::size_t k = N; k-- > 0;) {
        const double* s = tab + kStored * k;
        const double c4_next = k + 1 < N ? tab[kStored * (k + 1) + 2] : 0.0;
        const double bk = (coef[k] + (s[1] * xj + s[0]) * b1) - c4_next * b2;
        b2 = b1;
        b1 = bk;
      }
      out[j] = basis.p0 * b1;
    }
    return JAC_SUCCESS;
  });
  velquad::release_work(tab, work);
  return status;
}

}  // extern "C"
