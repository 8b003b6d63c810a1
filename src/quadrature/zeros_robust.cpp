// Zeros of P_n^(alpha,beta) by Newton's method held to its zero by Sturm
// counts.
//
// P_0(x), ..., P_n(x) is a Sturm sequence (orthogonal, positive leading
// coefficients): its number of sign changes at x is the number of zeros of
// P_n above x. The pass of the three-term recurrence that gives P_n and P_n'
// for a Newton step therefore also tells how many zeros lie below the
// iterate. Taking the zeros in ascending order, each is kept in a bracket
// that holds it and no zero below it; a step that leaves the bracket, comes
// from beyond the next zero or does not halve fast enough is replaced by
// bisection. So the iteration cannot jump to another zero, repeat one or
// leave (-1, 1), whatever the starting guesses, and those only set the
// speed: quadratic extrapolation in theta = arccos x from the three zeros
// below (smooth in the index in theta, also near the ends), Bessel-zero
// asymptotics for the first two. One to three passes of O(n) per zero for n >= 200,
// up to about seven for a few zeros with large alpha, beta.
//
// Sign changes alone, searched for in theta, can step over a pair of zeros
// where the spacing departs from pi/n (large alpha or beta); eigenvalues of
// the Jacobi matrix by QL need the matrix stored; pure bisection on the
// same count costs some 55 passes per zero. The counts met on the way are
// upper bounds of later zeros and are kept in z itself, so nothing is
// allocated.
#include "zeros_robust.h"

#include <cmath>
#include <cstddef>

#include "velquad.h"

#include "../interrupt.h"
#include "../jacobi/normal_form.h"
#include "../jacobi/recurrence.h"
#include "../numbers/constants.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

// An accepted Newton step this small ends the iteration: the error after it
// is about |P''/(2 P')| step^2, and |P''/P'| at a zero is below ~n^2, far
// under the rounding of x for any degree that O(n^2) work allows.
constexpr double kStepTolerance = 0x1p-45;
// A bracket this narrow ends bisection, which could otherwise crawl through
// the exponents towards a zero at 0.
constexpr double kBracketTolerance = 0x1p-60;
constexpr int kMaxPasses = 200;

struct Sample {
  double p;           // P_n(x) times a power of two
  double dp;          // P_n'(x) times the same power
  std::size_t below;  // zeros of P_n under x
};

// The recurrence of ../jacobi/recurrence.h with its scalar step, the sums
// of each coefficient grouped as sums of positive terms (Terms::positive):
// with alpha and beta both near -1, 2 + alpha + beta is tiny and the
// grouping of the evaluators leaves it with only the bits of alpha + beta
// beyond 2; the step from P_1 to P_2 then cancels them, and the zeros next
// to +-1 move by up to (alpha + 1)^-2 ulps. For the same reason P_1's slope
// is (alpha + 1) + (beta + 1). Powers of two keep the chain in range
// (P_n(1) grows like n^alpha), by |P_k| + |P_{k-1}| against 2^+-512.
Sample sample(double x, std::size_t n, double alpha, double beta) {
  const Recurrence<Grouping::scalar, Terms::positive> rec(alpha, beta);
  const Pass p = rec.pass<Rescale<512, true, true>, true, true>(x, n);
  return {p.p, p.dp, n - p.changes};
}

// j_{nu,m} for m = 1, 2, to a few per cent: McMahon's expansion for small
// nu, the expansion about the turning point (zeros a_m of Ai) for large.
double bessel_zero(double nu, int m) {
  if (nu < 3.0) {
    const double b = (m + 0.5 * nu - 0.25) * kPi;
    const double mu = 4.0 * nu * nu;
    const double e = 8.0 * b;
    return b - (mu - 1.0) / e - 4.0 * (mu - 1.0) * (7.0 * mu - 31.0) / (3.0 * e * e * e);
  }
  const double a = m == 1 ? 2.338107410459767 : 4.087949444130971;
  const double c = std::cbrt(0.5 * nu);
  return nu + a * c + 0.15 * a * a / c;
}

// Starting point for the zero of index k, from the zeros under it.
double guess(const double* z, std::size_t k, std::size_t n, double alpha, double beta) {
  if (k < 2) {
    // theta near pi: pi - theta ~ j_{beta,m} / nu (the end at -1 is ruled
    // by beta, as the end at +1 by alpha).
    const double rho = normal_rho(n, alpha, beta);
    const double nu2 = rho * rho + (1.0 - beta * beta - 3.0 * alpha * alpha) / 12.0;
    const double nu = nu2 > 0.0 ? std::sqrt(nu2) : rho;
    return -std::cos(bessel_zero(beta, static_cast<int>(k) + 1) / nu);
  }
  const double t1 = std::acos(z[k - 1]);
  const double t2 = std::acos(z[k - 2]);
  if (k == 2) return std::cos(t1 + (t1 - t2));
  const double t3 = std::acos(z[k - 3]);
  const double t = 3.0 * (t1 - t2) + t3;
  return t > 0.0 ? std::cos(t) : 2.0;  // 2: no guess, bisect
}

// The zero of index k into z[k], given the zeros under it in z[0..k-1] and
// upper bounds of the others in z[k..n-1]. False when it cannot be had.
bool solve(double* z, std::size_t k, std::size_t n, double alpha, double beta) {
  const double bottom = k == 0 ? -1.0 : z[k - 1];
  double lo = bottom;
  double hi = z[k];
  double x = guess(z, k, n, alpha, beta);
  if (!(lo < x && x < hi)) x = lo + 0.5 * (hi - lo);
  double last = hi - lo, before = hi - lo;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    const Sample s = sample(x, n, alpha, beta);
    if (s.below > k) {
      hi = x;
      for (std::size_t j = s.below; j > k && z[j - 1] > x; --j) z[j - 1] = x;
    } else {
      lo = x;
    }
    // Up to the zero of index k + 1 only the zero sought lies between x and
    // the side of the bracket that the step must head for.
    const bool near = s.below <= k + 1;
    if (near && s.p == 0.0) {
      z[k] = x;
      return true;
    }
    const double step = s.p / s.dp;
    const double next = x - step;
    // next may round back to x, which has just become a side of the bracket.
    const bool inside = lo <= next && next <= hi && next > bottom && next < 1.0;
    const double size = std::fabs(step);
    if (near && inside && (size <= 0.5 * before || size <= kStepTolerance)) {
      before = last;
      last = size;
      x = next;
      if (last <= kStepTolerance) {
        z[k] = x;
        return true;
      }
      continue;
    }
    const double mid = lo + 0.5 * (hi - lo);
    if (!(lo < mid && mid < hi)) {
      // Neighbouring doubles: either is as near as a double gets, but the
      // initial sides are the zero below and the end of the interval.
      if (hi < 1.0) {
        z[k] = hi;
      } else if (lo > bottom) {
        z[k] = lo;
      } else {
        return false;
      }
      return true;
    }
    if (hi - lo <= kBracketTolerance) {
      z[k] = mid;
      return true;
    }
    before = last;
    last = hi - lo;
    x = mid;
  }
  return false;
}

}  // namespace

int robust_jacobi_zeros(double* z, std::size_t n, double alpha, double beta) {
  if (n == 0) return JAC_SUCCESS;
  if (!(alpha > -1.0 && beta > -1.0 && std::isfinite(alpha) && std::isfinite(beta)))
    return JAC_EMAXITER;
  for (std::size_t j = 0; j < n; ++j) z[j] = 1.0;
  for (std::size_t k = 0; k < n; ++k) {
    if (!solve(z, k, n, alpha, beta)) return JAC_EMAXITER;
    // A few passes of the recurrence per zero, each with a division per step.
    if (should_stop(16 * n)) return JAC_EINTR;
  }
  // The brackets keep the zeros ascending and inside; rounding past the
  // end cannot be ruled out for parameters far outside the usual ones.
  if (!(z[0] > -1.0 && z[n - 1] < 1.0)) return JAC_EMAXITER;
  for (std::size_t j = 1; j < n; ++j) {
    if (!(z[j] > z[j - 1])) return JAC_EMAXITER;
  }
  return JAC_SUCCESS;
}

}  // namespace velquad
