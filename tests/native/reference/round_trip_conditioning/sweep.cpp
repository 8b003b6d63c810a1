/*
 * Measures how far the Jacobi series of exp(sin 3x), summed back at a rule's own nodes, misses the
 * function values, in units of Q eps max|f|. Given a file, it perturbs that 1000-node rule 40
 * times and prints the spread, which shows how much error rounding of the rule alone can cause.
 * Otherwise it sweeps computed Radau rules over several a and Q.
 */
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <algorithm>
#include <random>
#include "velquad.h"
static double rt(const std::vector<double>& z, const std::vector<double>& w, double a, double b) {
  int Q = z.size(); std::vector<double> f(Q), c(Q), back(Q); double top = 0;
  for (int q = 0; q < Q; ++q) { f[q] = std::exp(std::sin(3 * z[q])); top = std::max(top, std::fabs(f[q])); }
  jac_jacobi_coefficients(Q, z.data(), w.data(), 1, f.data(), c.data(), a, b, 1, nullptr);
  jac_jacobi_series(Q, z.data(), Q, c.data(), back.data(), a, b, 1, nullptr);
  double worst = 0; for (int q = 0; q < Q; ++q) worst = std::max(worst, std::fabs(back[q] - f[q]));
  return worst / (Q * 2.220446049250313e-16 * top);
}
int main(int argc, char** argv) {
  if (argc > 1) {  // perturbation of a rule file: nodes by up to 1 ulp, weights by up to 4 eps
    int Q = 1000; std::vector<double> z(Q), w(Q); FILE* f = fopen(argv[1], "r");
    for (int i = 0; i < Q; ++i) if (fscanf(f, "%lf %lf", &z[i], &w[i]) != 2) return 1;
    // The constant seed makes the draws repeat from run to run.
    std::mt19937 g(1); std::uniform_int_distribution<int> u(-1, 1); std::uniform_real_distribution<double> r(-4, 4);
    std::vector<double> e;
    for (int t = 0; t < 40; ++t) {
      auto zz = z, ww = w;
      // Both end nodes and their weights stay as read; elsewhere k = -1, 0 or 1 moves the node one
      // double down, not at all or one up.
      for (int i = 1; i < Q - 1; ++i) { int k = u(g); zz[i] = k > 0 ? std::nextafter(z[i], 2.0) : k < 0 ? std::nextafter(z[i], -2.0) : z[i]; ww[i] = w[i] * (1 + r(g) * 2.220446049250313e-16); }
      e.push_back(rt(zz, ww, 1, 0.5));
    }
    std::sort(e.begin(), e.end());
    printf("perturbed (nodes +-1 ulp, weights +-4 eps), 40 draws: min %.0f median %.0f max %.0f Q eps\n", e[0], e[20], e[39]);
    return 0;
  }
  for (double a : {0.0, 0.5, 1.0, 3.0}) {
    printf("grjp (%g, 0.5):", a);
    for (int Q : {100, 250, 500, 1000, 2000, 4000}) {
      std::vector<double> z(Q), w(Q); jac_rule_grjp(z.data(), w.data(), Q, a, 0.5);
      printf("  Q=%d %.0f", Q, rt(z, w, a, 0.5));
    }
    printf("   (Q eps max|f|)\n");
  }
}
