// Gamma(x) = Gamma(y) (y)_m with y = x - m in [1, 2): each factor x - j is
// exact, and 1/Gamma, entire and near 1 on [1, 2], is a short polynomial
// whose terms fall fast enough that its roundings stay below one ulp.
#include "moderate_gamma.h"

#include <cmath>

#include "gamma.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

// p(h) ~ 1/Gamma(3/2 + h) for |h| <= 1/2, lowest power first, within
// 2e-17 relative (tools/reciprocal_gamma_coefficients.py).
constexpr double kReciprocal[16] = {
    0x1.20dd750429b6dp+0,   -0x1.514d3d90584b3p-5, -0x1.0da5a671c048cp-1,  0x1.669be41a93892p-3,
    0x1.a18540be33653p-5,   -0x1.5955cc3972186p-5, 0x1.b16203e548491p-8,   0x1.15f7f0609c138p-9,
    -0x1.232bd852d67ecp-10, 0x1.3f84605541cc3p-13, 0x1.a96374da02946p-16,  -0x1.d24cdaed928e6p-17,
    0x1.2172c2ddcbee9p-19,  0x1.f2ae41d5b51adp-25, -0x1.82a4ea6702998p-24, 0x1.21263fe0d7581p-26,
};

// The polynomial in Estrin's grouping, fixed: pairs, then pairs of pairs by
// h^2, h^4 and h^8, a chain four products long instead of fifteen.
double reciprocal_near(double h) {
  const double h2 = h * h, h4 = h2 * h2, h8 = h4 * h4;
  double q[8];
  for (int i = 0; i < 8; ++i) q[i] = kReciprocal[2 * i] + kReciprocal[2 * i + 1] * h;
  const double r0 = q[0] + q[1] * h2, r1 = q[2] + q[3] * h2;
  const double r2 = q[4] + q[5] * h2, r3 = q[6] + q[7] * h2;
  return (r0 + r1 * h4) + (r2 + r3 * h4) * h8;
}

}  // namespace

double moderate_gamma(double x) {
  if (!(x > 0.0 && x <= kModerateGammaLimit)) return NAN;
  if (x == std::floor(x)) {
    double f = 1.0;
    for (double j = 2.0; j < x; j += 1.0) f *= j;
    return f;
  }
  if (x < 1.0) return 1.0 / (x * reciprocal_near((x + 1.0) - 1.5));
  // x - j is exact for whole j < x: its ulp divides x's.
  const double m = std::floor(x) - 1.0;
  double shift = 1.0;
  for (double j = 1.0; j <= m; j += 1.0) shift *= x - j;
  return shift / reciprocal_near((x - m) - 1.5);
}

double gamma_of(double x) {
  if (is_whole(x) && x >= 1.0 && x <= kProductFactors + 1.0)
    return product_over(0.0, 1, static_cast<std::size_t>(x) - 1);
  if (x > 0.0 && x <= kModerateGammaLimit) return moderate_gamma(x);
  return velquad::gamma(x);
}

bool accurate_gamma(double x) {
  return x > 0.0 && (x <= kModerateGammaLimit || (is_whole(x) && x <= kProductFactors + 1.0));
}

double gamma_product_quotient(double x, double y, double z) {
  if (!(accurate_gamma(x) && accurate_gamma(y) && accurate_gamma(z))) return NAN;
  return gamma_of(x) * gamma_of(y) / gamma_of(z);
}

}  // namespace velquad
