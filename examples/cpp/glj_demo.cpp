// The Gauss-Lobatto-Jacobi rule of weight (1 - x) (alpha = 1, beta = 0) from
// C++: integrate (1 - x) sin(pi x) over [-1, 1] (exactly -2/pi) and
// differentiate sin(pi x) at the nodes, and print both errors.
#include <velquad.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The nodes, weights and differentiation matrix of one rule.
struct GljRule {
  GljRule(int Q, double alpha, double beta) : q(static_cast<std::size_t>(Q)), z(q), w(q), D(q * q) {
    std::vector<double> work(3 * q);  // enough for weights (2Q) and matrix (3Q)
    if (jac_zeros_glj(z.data(), Q, alpha, beta) != JAC_SUCCESS ||
        jac_weights_glj(z.data(), w.data(), Q, alpha, beta, work.data()) != JAC_SUCCESS ||
        jac_diffmat_glj(z.data(), D.data(), Q, alpha, beta, work.data()) != JAC_SUCCESS)
      throw std::runtime_error("glj rule failed");
  }
  int size() const { return static_cast<int>(q); }

  std::size_t q;
  std::vector<double> z, w, D;
};

}  // namespace

int main() try {
  const double exact = -2.0 / kPi;
  std::printf("%3s %12s %12s\n", "Q", "int_err", "diff_err");
  for (int Q = 6; Q <= 22; Q += 4) {
    const GljRule rule(Q, 1.0, 0.0);
    std::vector<double> f(rule.q), df(rule.q);
    for (std::size_t i = 0; i < rule.q; ++i) f[i] = std::sin(kPi * rule.z[i]);
    const double int_err = std::abs(jac_integrate(rule.size(), f.data(), rule.w.data()) - exact);
    jac_differentiate(rule.size(), f.data(), rule.D.data(), df.data());
    double diff_err = 0.0;
    for (std::size_t i = 0; i < rule.q; ++i)
      diff_err = std::max(diff_err, std::abs(df[i] - kPi * std::cos(kPi * rule.z[i])));
    std::printf("%3d %12.3e %12.3e\n", Q, int_err, diff_err);
  }
  return EXIT_SUCCESS;
} catch (const std::exception& e) {
  std::fprintf(stderr, "%s\n", e.what());
  return EXIT_FAILURE;
}
