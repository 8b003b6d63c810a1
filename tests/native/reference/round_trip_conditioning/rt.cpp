// dump: rules by the per-node row and the expansion row; roundtrip: errors at every node from a rule file.
#include <cstdio>
#include <cmath>
#include <cstring>
#include <vector>
#include <algorithm>
#include "fast_rules/assemble.h"
#include "velquad.h"
using namespace velquad;
// Builds one Radau rule with the node +1 fixed, by the method asked for, and writes it as "node
// weight" lines. The status goes to stderr, apart from the data.
static void dump(const char* name, rules::Method m, int Q, double a, double b) {
  std::vector<double> z(Q), w(Q);
  int s = fast_rule<Grjp>(Q, a, b, z.data(), w.data(), nullptr, m);
  FILE* f = fopen(name, "w");
  // 17 significant digits bring every double back unchanged when the file is read again.
  for (int i = 0; i < Q; ++i) fprintf(f, "%.17g %.17g\n", z[i], w[i]);
  fclose(f);
  fprintf(stderr, "%s status %d\n", name, s);
}
int main(int argc, char** argv) {
  int Q = 1000; double a = 1, b = 0.5;
  if (!strcmp(argv[1], "dump")) {
    dump("pernode.txt", rules::Method::per_node, Q, a, b);
    dump("expansion.txt", rules::Method::expansion, Q, a, b);
    dump("auto.txt", rules::Method::automatic, Q, a, b);
    return 0;
  }
  FILE* f = fopen(argv[2], "r");
  std::vector<double> z(Q), w(Q), fv(Q), c(Q), back(Q);
  // The file must hold at least Q = 1000 pairs, as dump writes them.
  for (int i = 0; i < Q; ++i) if (fscanf(f, "%lf %lf", &z[i], &w[i]) != 2) return 1;
  double top = 0;
  for (int s = 0; s < 2; ++s) {
    for (int q = 0; q < Q; ++q) { fv[q] = s == 0 ? std::exp(std::sin(3 * z[q])) : 1.0 / (1.0 + 25 * z[q] * z[q]); top = std::max(top, std::fabs(fv[q])); }
    for (int normalized : {1, 0}) {
      // The Q coefficients are summed again at the same nodes. The rule is exact to degree 2Q - 2,
      // enough for products of two polynomials of degree Q - 1, so without rounding back would
      // equal fv.
      jac_jacobi_coefficients(Q, z.data(), w.data(), 1, fv.data(), c.data(), a, b, normalized, nullptr);
      jac_jacobi_series(Q, z.data(), Q, c.data(), back.data(), a, b, normalized, nullptr);
      double worst = 0; int at = 0;
      for (int q = 0; q < Q; ++q) { double e = std::fabs(back[q] - fv[q]); if (e > worst) { worst = e; at = q; } }
      printf("%s f%d norm%d: worst %.1f Q eps max|f| at node %d (x=%.17g); at +1: %.1f\n", argv[2], s, normalized,
             worst / (Q * 2.220446049250313e-16 * top), at, z[at], std::fabs(back[Q-1]-fv[Q-1]) / (Q * 2.220446049250313e-16 * top));
    }
  }
}
