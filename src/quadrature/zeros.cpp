// Zeros of P_n^(alpha,beta). The primary method is Newton's iteration with
// deflation: root i is sought as a zero of P_n(x) / prod_{k<i} (x - z_k),
// whose Newton step is
//   delta = -P / (P' - P s),  s = sum_{k<i} 1 / (x - z_k),
// so the iteration cannot fall back onto a root already found. For large
// alpha it can still fail (an iterate where P_n overflows, a root outside
// the interval, the step limit); then every zero is computed again by a
// bracketing method, which returns them in ascending order.
#include "velquad.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "../interrupt.h"
#include "../jacobi/derivative.h"
#include "../jacobi/jacobi_pair.h"
#include "../numbers/constants.h"
#include "zeros_newton.h"
#include "zeros_robust.h"

#include "../strict_fp.h"

namespace {

using velquad::kPi;
constexpr double kStepTolerance = 100.0 * 2.220446049250313e-16;  // 100 * 2^-52
constexpr int kMaxSteps = 200;

// The recurrence coefficients of both polynomials are formed once per
// call: up to this degree in 16 KB of stack, beyond it on the heap, and if
// that request fails, once per step (the same bits, only slower).
constexpr int kStackDegree = 257;
constexpr std::size_t kStackTable = 8 * (kStackDegree - 1);

// The coefficient table of one call, from the stack or the heap.
class Table {
 public:
  explicit Table(int n) : heap_(nullptr) {
    const std::size_t size = velquad::pair_table_size(n);
    if (size <= kStackTable) {
      data_ = stack_;
    } else {
      heap_ = static_cast<double*>(std::malloc(size * sizeof(double)));
      data_ = heap_;
    }
  }
  ~Table() { std::free(heap_); }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  double* data() { return data_; }  // NULL when the heap request failed

 private:
  double stack_[kStackTable];
  double* heap_;
  double* data_;
};

// P_n(x) and P_n'(x), the latter through the shifted polynomial, each to the
// bit of a jac_jacobi or jac_djacobi call; the two recurrences run in one
// loop.
struct Polynomial {
  int n;
  double alpha, beta;
  velquad::PairTable table;

  Polynomial(int n_, double a, double b, double* storage)
      : n(n_), alpha(a), beta(b), table(n_, a, b, storage) {}

  // Also *s, the deflation sum over the roots z[0..i-1].
  void evaluate(double x, const double* z, int i, double* p, double* d, double* s) const {
    const velquad::JacobiPair v = table(x, z, static_cast<std::size_t>(i), s);
    *p = v.p;
    *d = velquad::scalar_derivative(v.shifted, n, alpha, beta);
  }
};

// A root is acceptable when it is finite and differs from every root found
// before it; in the classical range it must also lie inside (-1, 1), where
// all n zeros are.
bool acceptable(double r, const double* z, std::size_t i, bool classical) {
  if (!std::isfinite(r)) return false;
  if (classical && !(r > -1.0 && r < 1.0)) return false;
  for (std::size_t k = 0; k < i; ++k)
    if (z[k] == r) return false;
  return true;
}

}  // namespace

namespace velquad {

int newton_jacobi_zeros(double* z, int n, double alpha, double beta, std::size_t* evaluations) {
  const bool classical = alpha > -1.0 && beta > -1.0;
  Table storage(n);
  const Polynomial P(n, alpha, beta, storage.data());
  for (int i = 0; i < n; ++i) {
    // Chebyshev-like start, moved halfway towards the root found before.
    double r = -std::cos(((2.0 * i + 1.0) / (2.0 * n)) * kPi);
    if (i > 0) r = (r + z[i - 1]) * 0.5;
    int steps = 1;
    for (;; ++steps) {
      double p, d, s;
      P.evaluate(r, z, i, &p, &d, &s);
      if (evaluations != nullptr) ++*evaluations;
      const double delta = -p / (d - p * s);
      r = r + delta;
      // The limit is tested first: a 201st step never counts as converged.
      if (steps > kMaxSteps) return JAC_EMAXITER;
      // 0/0 where the polynomial overflows: no root was found.
      if (std::isnan(delta)) return JAC_EMAXITER;
      if (!(std::fabs(delta) > kStepTolerance)) break;
    }
    if (!acceptable(r, z, static_cast<std::size_t>(i), classical)) return JAC_EMAXITER;
    z[i] = r;
    // Each step passed over the recurrence and the deflation sum.
    const std::size_t work = 4 * static_cast<std::size_t>(steps) * static_cast<std::size_t>(n + i);
    if (velquad::should_stop(work)) return JAC_EINTR;
  }
  return JAC_SUCCESS;
}

}  // namespace velquad

extern "C" int jac_jacobi_zeros(double* z, int n, double alpha, double beta) {
  if (n <= 0) return JAC_SUCCESS;
  const int status = velquad::newton_jacobi_zeros(z, n, alpha, beta, nullptr);
  if (status == JAC_SUCCESS || status == JAC_EINTR) return status;
  return velquad::robust_jacobi_zeros(z, static_cast<std::size_t>(n), alpha, beta);
}
