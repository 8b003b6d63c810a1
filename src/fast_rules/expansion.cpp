// P_n^(a,b) in the interior by its asymptotic expansion (Hale and Townsend;
// DLMF 18.15.6), in the reduced form f = s^A c^B P_n(cos t) / C_n,
// s = sin(t/2), c = cos(t/2), A = a + 1/2, B = b + 1/2:
//   f(t) = sum_m 1/(2^m (2n+a+b+2)_m) sum_{l<=m} c_{m,l} cos(psi_{m,l}) / (s^l c^(m-l)),
//   c_{m,l} = (A)_l (1-A)_l (B)_{m-l} (1-B)_{m-l} / (l! (m-l)!),
//   psi_{m,l} = phi_m - l pi/2,  phi_m = rho t - A pi/2 + m t/2,  rho = n + (a+b+1)/2.
// The phases phi_m advance by the rotation (c, s); cos(psi_{m,l}) cycles
// through cos, sin, -cos, -sin of phi_m. The terms fall like
// (|1/4 - a^2| / (rho t))^l / l!, so where rho t and rho (pi - t) are large
// a few terms reach full precision; f is of unit amplitude, and at a zero
// f'' = 0 (f solves f'' + w^2 f = 0), which makes Newton's method on f
// converge fast and its slope at the last iterate nearly exact.
//
// The phase rho t reaches rho pi/2: formed in doubles it would carry an
// error of rho t eps, as much as the whole error budget of the zero. It is
// formed to twice the precision instead (n t exactly, pi/2 in two parts,
// t itself carried in two parts by Newton's method), so that each zero is
// within about eps / rho of its angle.
#include <cmath>

#include "../interrupt.h"
#include "../jacobi/normal_form.h"
#include "../numbers/twofold.h"
#include "../special/weight_mass.h"
#include "expansion.h"
#include "lanes.h"
#include "methods.h"
#include "starts.h"
#include "velquad.h"

#include "../strict_fp.h"

namespace velquad {
namespace rules {
namespace {

constexpr int kMaxIterations = 12;

}  // namespace

// s^A c^B, with one power where A = B.
double amplitude_factor(double s, double c, double A, double B) {
  if (A == B) return A == 0.5 ? std::sqrt(s * c) : std::pow(s * c, A);
  return std::pow(s, A) * std::pow(c, B);
}

// s^A c^B 2^exponent of the half (half.h) at the angle t + t_lo, s and c
// of t / 2: beyond the range of the powers themselves, from their
// logarithms, with s^2 = (1 - cos t) / 2 and c^2 = (1 + cos t) / 2 away
// from the ends, cos t from pi/2 - t to twice the precision. The powers
// of large parameters multiply every rounding of s and c (by A / 2 and
// B / 2): so near the middle, where s^A c^B changes slowly with t for
// A = B, the product keeps every digit.
double amplitude_factor(const Half& h, double t, double t_lo, double s, double c) {
  if (!h.scaled) return amplitude_factor(s, c, h.a + 0.5, h.b + 0.5);
  const Twofold d = add(two_sum(kHalfPi, -t), Twofold{kHalfPiLow - t_lo, 0.0});
  const double cos_t = std::sin(d.hi) + std::cos(d.hi) * d.lo;
  Twofold ss = two_sum(0.5, -0.5 * cos_t), cc = two_sum(0.5, 0.5 * cos_t);
  if (cos_t > 0.5) ss = two_prod(s, s);
  if (cos_t < -0.5) cc = two_prod(c, c);
  return scaled_power_product(ss, 0.5 * (h.a + 0.5), cc, 0.5 * (h.b + 0.5), h.exponent);
}

double expansion_node(const Expansion& e, double t) {
  double f, fp;
  e.evaluate(t, 0.0, &f, &fp);
  const Twofold angle = two_sum(t, -f / fp);
  double s, c;
  lanes::sin_cos_precise<double>(angle.hi, angle.lo, s, c);
  return c;
}

namespace {

// s^A c^B at t + t_lo for a slope: past lanes::kWideParameter from s and
// c in two parts, as the per-node kernel forms it, where s and c rounded
// to doubles would leave some A and B times half an ulp in the weight.
struct SlopeAmplitude {
  const Half& h;
  bool wide;
  lanes::Power pa, pb;

  explicit SlopeAmplitude(const Half& half)
      : h(half),
        wide(!half.scaled && lanes::wide_parameters(half.a, half.b)),
        pa(half.a + 0.5),
        pb(half.b + 0.5) {}

  double operator()(double t, double t_lo, double s, double c) const {
    return wide ? lanes::amplitude_parts<double>(pa, pb, t, t_lo)
                : amplitude_factor(h, t, t_lo, s, c);
  }
};

}  // namespace

double expansion_slope(const Half& h, double t) {
  double f, fp, s, c;
  const double t_lo = t == kHalfPi ? kHalfPiLow : 0.0;
  Expansion(h).evaluate(t, t_lo, &f, &fp, &s, &c);
  return SlopeAmplitude(h)(t, t_lo, s, c) / std::fabs(fp);
}

int expansion_newton(const Half& h, std::size_t first, std::size_t last, double* t, double* g,
                     double* first_lo) {
  const Expansion e(h);
  const SlopeAmplitude amplitude(h);
  for (std::size_t k = first; k < last; ++k) {
    // A zero costs a few evaluations of some hundred operations each.
    if ((k - first) % 1024 == 1023 && should_stop(1024 * 2000)) return JAC_EINTR;
    double th = t[k], lo = 0.0;
    bool done = false;
    for (int it = 0; it < kMaxIterations && !done; ++it) {
      double f, fp, s, c;
      const double at = th, at_lo = lo;  // where s, c, f' are taken
      e.evaluate(th, lo, &f, &fp, &s, &c);
      const double step = -f / fp;
      if (!std::isfinite(step)) return JAC_ERANGE;
      const Twofold next = two_sum(th, lo + step);
      th = next.hi;
      lo = next.lo;
      // Stop once rho |step| < 1e-6: the next step would be below 1e-18 of
      // the spacing. The slope at the iterate before the step is off by
      // w^2 step^2 / 2 relative (f'' = 0 at the zero), which is corrected.
      if (e.rho * std::fabs(step) < 1e-6) {
        // g = s^A c^B / |f'| at the zero: s^A c^B moves by 1 + L step.
        const double w2 = frequency_squared(e.rho, h.a, h.b, s, c);
        const double L = log_amplitude_slope(e.A, h.b + 0.5, s, c);
        g[k] = amplitude(at, at_lo, s, c) * (1.0 + L * step) /
               (std::fabs(fp) * (1.0 + 0.5 * w2 * step * step));
        done = true;
      }
    }
    if (!done || !(th > 0.0 && th < kPi)) return JAC_ERANGE;
    t[k] = th;
    if (k == first) *first_lo = lo;
  }
  return JAC_SUCCESS;
}

}  // namespace rules
}  // namespace velquad
