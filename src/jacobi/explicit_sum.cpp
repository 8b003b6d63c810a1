#include "explicit_sum.h"

#include <cmath>
#include <initializer_list>

#include "../strict_fp.h"

namespace velquad {
namespace {

// C(r, j) as the product of its j factors.
double binomial(double r, int j) {
  double p = 1.0;
  for (int i = 0; i < j; ++i) p = p * (r - i) / (j - i);
  return p;
}

double power(double v, int j) {
  double p = 1.0;
  for (int i = 0; i < j; ++i) p *= v;
  return p;
}

bool singular(int k, double alpha, double beta) {
  return recurrence_step(k, alpha, beta, 0.0).a1 == 0.0;
}

}  // namespace

int last_singular_step(int n, double alpha, double beta) {
  // Only near k = -(a + b + 1) and k = -(a + b) / 2 can a1 vanish; the
  // neighbours are tried as the evaluators round.
  const double ab = alpha + beta;
  if (!(ab <= -2.0 + 1e-9)) return 0;
  int last = 0;
  for (double centre : {-(ab + 1.0), -0.5 * ab}) {
    if (!(centre < n + 1.0)) continue;
    const int c = static_cast<int>(std::lround(centre));
    for (int k = c - 1; k <= c + 1; ++k)
      if (k >= 1 && k < n && k > last && singular(k, alpha, beta)) last = k;
  }
  return last <= kMaxSingularStep ? last : 0;
}

double explicit_sum(double x, int n, double alpha, double beta) {
  const double u = (x - 1.0) * 0.5;
  const double v = (x + 1.0) * 0.5;
  double sum = 0.0;
  for (int s = 0; s <= n; ++s)
    sum += binomial(n + alpha, n - s) * binomial(n + beta, s) * power(u, s) * power(v, n - s);
  return sum;
}

}  // namespace velquad
