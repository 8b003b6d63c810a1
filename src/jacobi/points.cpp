/*
 * Sorts each request by degree and parameters: constants and closed forms for low degrees, a
 * point-by-point route where a recurrence step is singular, the many-point kernel otherwise.
 * Derivatives are values of the shifted polynomial, one degree lower with both parameters raised
 * by one, multiplied by a factor afterwards. The array routine wraps both in scratch handling and
 * blocks, while the scaled forms follow the same choice of cases for one point and keep a separate
 * exponent.
 */
#include "points.h"

#include <limits>

#include "velquad.h"

#include "../interrupt.h"
#include "../work_array.h"

#include "derivative.h"
#include "explicit_sum.h"
#include "recurrence_kernel.h"

#include "../strict_fp.h"

namespace velquad {

void jacobi_points(Grouping g, std::size_t m, const double* x, int n, double* out, double alpha,
                   double beta, double* work) {
  if (n < 0) {
    for (std::size_t j = 0; j < m; ++j) out[j] = std::numeric_limits<double>::quiet_NaN();
  } else if (n == 0) {
    for (std::size_t j = 0; j < m; ++j) out[j] = 1.0;
  } else if (n == 1) {
    const DegreeOne one = degree_one_constants(alpha, beta);
    if (g == Grouping::array) {
      for (std::size_t j = 0; j < m; ++j) out[j] = degree_one<Grouping::array>(one, x[j]);
    } else {
      for (std::size_t j = 0; j < m; ++j) out[j] = degree_one<Grouping::scalar>(one, x[j]);
    }
  } else if (const int k = last_singular_step(n, alpha, beta)) {
    // Point by point: only parameters outside the classical range come here.
    if (g == Grouping::array) {
      const Recurrence<Grouping::array> r(alpha, beta);
      for (std::size_t j = 0; j < m; ++j) out[j] = past_singular_step(r, x[j], n, k);
    } else {
      const Recurrence<Grouping::scalar> r(alpha, beta);
      for (std::size_t j = 0; j < m; ++j) out[j] = past_singular_step(r, x[j], n, k);
    }
  } else {
    // The one branch that touches work: the kernel keeps P_k in its first m doubles and P_{k-1} in
    // the next m.
    recurrence_points(best_isa(), g, m, x, n, out, alpha, beta, work);
  }
}

void djacobi_points(Grouping g, std::size_t m, const double* x, int n, double* out, double alpha,
                    double beta, double* work) {
  if (n == 0) {
    for (std::size_t j = 0; j < m; ++j) out[j] = 0.0;
    return;
  }
  // The array grouping does not stop here: its degree 1 goes through the shifted polynomial below.
  if (g == Grouping::scalar && n < 2) {
    // jac_djacobi's own closed forms.
    const double d =
        n < 0 ? std::numeric_limits<double>::quiet_NaN() : degree_one_derivative(alpha, beta);
    for (std::size_t j = 0; j < m; ++j) out[j] = d;
    return;
  }
  // out first holds the shifted values, then each is turned into the derivative in place; for n =
  // 3 and alpha = beta = 0 the factor is (3 + 0 + 0 + 1) / 2 = 2.
  jacobi_points(g, m, x, shifted_degree(n), out, alpha + 1.0, beta + 1.0, work);
  for (std::size_t j = 0; j < m; ++j) out[j] = from_shifted(out[j], n, alpha, beta);
}

int array_routine(Of what, int np, const double* x, int n, double* out, double alpha, double beta,
                  double* work) {
  if (np <= 0) return JAC_SUCCESS;
  const std::size_t m = static_cast<std::size_t>(np);
  const bool values = what == Of::values;
  // No polynomial has a negative degree; the scratch is still requested
  // then, so that the status is that of any call without a work array.
  const bool needed = values ? values_need_work(n) : derivatives_need_work(n);
  double* scratch = work_or_heap(work, 2 * m, needed);
  // A null scratch is an error only where the degree needs one.
  if (needed && scratch == nullptr) return JAC_ENOMEM;
  // Blocks reuse the scratch from its start, as each needs just 2 * count doubles. At n = 65536 a
  // block has 2^25 / 65536 = 512 points.
  const int status = in_blocks(
      m, points_cost(n),
      [&](std::size_t first, std::size_t count) {
        if (values)
          jacobi_points(Grouping::array, count, x + first, n, out + first, alpha, beta, scratch);
        else
          djacobi_points(Grouping::array, count, x + first, n, out + first, alpha, beta, scratch);
        return JAC_SUCCESS;
      },
      points_per_block(n));
  release_work(scratch, work);
  return status;
}

Scaled scaled_jacobi(Grouping g, double x, int n, double alpha, double beta) {
  // None of these cases reads work, so null can be passed.
  if (n < 2 || last_singular_step(n, alpha, beta) != 0) {
    double v;
    jacobi_points(g, 1, &x, n, &v, alpha, beta, nullptr);
    return scaled(v);
  }
  if (g == Grouping::array) return Recurrence<Grouping::array>(alpha, beta).scaled_value(x, n);
  return Recurrence<Grouping::scalar>(alpha, beta).scaled_value(x, n);
}

Scaled scaled_djacobi(Grouping g, double x, int n, double alpha, double beta) {
  if (n == 0 || (g == Grouping::scalar && n < 2)) {
    double d;
    djacobi_points(g, 1, &x, n, &d, alpha, beta, nullptr);
    return scaled(d);
  }
  const Scaled s = scaled_jacobi(g, x, shifted_degree(n), alpha + 1.0, beta + 1.0);
  // The factor goes on the mantissa alone and s.e is carried along, so a derivative outside the
  // double range keeps its digits.
  return scaled(from_shifted(s.m, n, alpha, beta), s.e);
}

}  // namespace velquad
