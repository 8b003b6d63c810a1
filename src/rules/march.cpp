// The zeros nearest the end, one after another, from the differential
// equation (1-x^2) y'' + (b - a - (a+b+2) x) y' + n(n+a+b+1) y = 0 of
// P_n^(a,b) (Glaser, Liu and Rokhlin). About a zero x0 = 1 - u0 the Taylor
// coefficients c_k = P^(k)(x0)/k! satisfy
//   (1-x0^2)(k+1)(k+2) c_{k+2} = ((2k+a+b+2) x0 + a - b)(k+1) c_{k+1}
//                                + (k(k+a+b+1) - n(n+a+b+1)) c_k,
// written here in u0, with 1 - x0^2 = u0 (2 - u0), so that nothing depends
// on a rounded x near the end. The series is that of a polynomial and
// converges at any distance; with x = x0 + tH it is scaled to c_1 H = 1.
#include <cmath>

#include "methods.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

constexpr int kMaxTerms = 80;

// The local frequency of the normal form v'' + w^2 v = 0 of
// v = s^(a+1/2) c^(b+1/2) P_n: w^2 = rho^2 + (1/4-a^2)/(4s^2) + (1/4-b^2)/(4c^2).
double frequency(const Half& h, double t) {
  const double rho = static_cast<double>(h.n) + ((h.a + h.b) + 1.0) * 0.5;
  const double s = std::sin(0.5 * t);
  const double c = std::cos(0.5 * t);
  const double w2 =
      rho * rho + (0.25 - h.a * h.a) / (4.0 * s * s) + (0.25 - h.b * h.b) / (4.0 * c * c);
  const double floor = 0.01 * rho * rho;
  return std::sqrt(w2 > floor ? w2 : floor);
}

}  // namespace

int march_to_end(const Half& h, std::size_t k0, double* t, double* g) {
  const double dn = static_cast<double>(h.n);
  const double ab = h.a + h.b;
  const double lambda = dn * ((dn + ab) + 1.0);
  const double A = h.a + 0.5;
  const double B = h.b + 0.5;
  double coef[kMaxTerms + 1];
  for (std::size_t k = k0; k > 0; --k) {
    const double t0 = t[k];
    const double s0 = std::sin(0.5 * t0);
    const double c0 = std::cos(0.5 * t0);
    const double u0 = 2.0 * s0 * s0;
    // The next zero is half a period of the normal form further out.
    double tp = t0 - kPi / frequency(h, t0 - 0.5 * kPi / frequency(h, t0));
    if (!(tp > 0.05 * t0)) tp = 0.05 * t0;
    const double sp = std::sin(0.5 * tp);
    const double H = u0 - 2.0 * sp * sp;  // x moves towards +1 by about H
    const double D = u0 * (2.0 - u0);
    coef[0] = 0.0;
    coef[1] = 1.0;
    // P_n is a polynomial of degree n: beyond it the recurrence would only
    // grow the rounding of the vanishing terms.
    const int most = h.n < static_cast<std::size_t>(kMaxTerms) ? static_cast<int>(h.n) : kMaxTerms;
    int terms = most;
    double reach = 1.5;  // 1.5^(j+2): the terms at t up to 1.5
    for (int j = 0; j + 2 <= most; ++j) {
      const double dj = j;
      const double bj = ((2.0 * dj + 2.0 * h.a) + 2.0) - ((2.0 * dj + ab) + 2.0) * u0;
      const double cj = dj * ((dj + ab) + 1.0) - lambda;
      coef[j + 2] =
          H * (bj * (dj + 1.0) * coef[j + 1] + H * cj * coef[j]) / (D * (dj + 1.0) * (dj + 2.0));
      reach *= 1.5;
      // Past the phase of the step the terms fall faster than geometrically:
      // stop when two in a row are negligible.
      if (j >= 6 && (std::fabs(coef[j + 2]) * reach + std::fabs(coef[j + 1]) * reach) < 1e-18) {
        terms = j + 2;
        break;
      }
    }
    // Newton on the truncated series from t = 1, kept inside the interval
    // between the zero and the end.
    const double t_max = u0 / H;
    double tt = 1.0, fp = 1.0, last_step = INFINITY;
    bool converged = false;
    for (int it = 0; it < 50 && !converged; ++it) {
      double f = coef[terms];
      double d = terms * coef[terms];
      for (int j = terms - 1; j >= 1; --j) {
        f = f * tt + coef[j];
        d = d * tt + j * coef[j];
      }
      f = f * tt;
      fp = d;
      const double step = f / d;
      double next = tt - step;
      if (!std::isfinite(next)) return JAC_ERANGE;
      if (next <= 0.0) next = 0.5 * tt;
      if (next >= t_max) next = 0.5 * (tt + t_max);
      // Done at full precision, or where the steps stop falling at the
      // level of the series' rounding.
      const double size = std::fabs(step);
      converged = size <= 0x1p-50 * tt || (size < 1e-10 * tt && size >= 0.5 * last_step);
      last_step = size;
      tt = next;
    }
    if (!converged) return JAC_ERANGE;
    // fp is the derivative at the iterate before the last step: one more
    // evaluation at the final point.
    {
      double d = terms * coef[terms];
      for (int j = terms - 1; j >= 1; --j) d = d * tt + j * coef[j];
      fp = d;
    }
    const double u = u0 - tt * H;
    if (!(u > 0.0 && u < u0)) return JAC_ERANGE;
    const double s = std::sqrt(0.5 * u);
    const double c = std::sqrt(1.0 - 0.5 * u);
    const double tk = 2.0 * std::asin(s);
    // g = |dP/dt| s^A c^B / C_n, dP/dt = -sin t P'(x), sin t = 2 s c.
    const double ratio =
        std::fabs(fp) * ((s * c) / (s0 * c0)) * std::pow(s / s0, A) * std::pow(c / c0, B);
    t[k - 1] = tk;
    g[k - 1] = g[k] * ratio;
    if (!(std::isfinite(g[k - 1]) && g[k - 1] > 0.0 && tk < t0)) return JAC_ERANGE;
  }
  return JAC_SUCCESS;
}

}  // namespace rules
}  // namespace velquad
