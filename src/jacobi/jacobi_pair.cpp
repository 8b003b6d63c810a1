// The chains of jacobi_pair.h in one loop, each step written as jac_jacobi
// writes it (recurrence.h, Grouping::scalar).
#include "jacobi_pair.h"

#include <limits>

#include "velquad.h"

#include "derivative.h"
#include "explicit_sum.h"
#include "recurrence.h"

#include "../strict_fp.h"

namespace velquad {
namespace {

using Scalar = Recurrence<Grouping::scalar>;
using ScalarStep = Step<Grouping::scalar>;

// Whether either recurrence divides by zero somewhere: then each value is
// taken from its own evaluator, which goes past the singular step.
bool singular_pair(int n, double alpha, double beta) {
  return last_singular_step(n, alpha, beta) != 0 ||
         last_singular_step(n - 1, alpha + 1.0, beta + 1.0) != 0;
}

// The recurrences of P_n^(a,b) and of the shifted P_{n-1}^(a+1,b+1).
struct Pair {
  Scalar p, shifted;
  Pair(double alpha, double beta) : p(alpha, beta), shifted(alpha + 1.0, beta + 1.0) {}
};

}  // namespace

JacobiPair jacobi_and_shifted(double x, int n, double alpha, double beta) {
  JacobiPair r;
  if (n <= 1 || singular_pair(n, alpha, beta)) {
    r.p = jac_jacobi(x, n, alpha, beta);
    r.shifted = n >= 1 ? jac_jacobi(x, n - 1, alpha + 1.0, beta + 1.0)
                       : std::numeric_limits<double>::quiet_NaN();
    return r;
  }
  const Pair rec(alpha, beta);
  Chain<double> p = rec.p.start(x), q = rec.shifted.start(x);
  // P_n takes steps k = 1 .. n - 1, the shifted polynomial k = 1 .. n - 2.
  for (int k = 1; k < n - 1; ++k) {
    p.advance(rec.p.step(k), x);
    q.advance(rec.shifted.step(k), x);
  }
  p.advance(rec.p.step(n - 1), x);
  r.p = p.cur;
  r.shifted = q.cur;
  return r;
}

namespace {

template <bool kWithPz>
InterpolantValues values(double x, double z, int n, double alpha, double beta) {
  InterpolantValues r;
  if (n < 2 || singular_pair(n, alpha, beta)) {
    r.px = jac_jacobi(x, n, alpha, beta);
    r.pz = kWithPz ? jac_jacobi(z, n, alpha, beta) : 0.0;
    r.dpz = jac_djacobi(z, n, alpha, beta);
    return r;
  }
  const Pair rec(alpha, beta);
  Chain<double> px = rec.p.start(x), pz = rec.p.start(z), d = rec.shifted.start(z);
  // p(x) and p(z) share each step's coefficients.
  for (int k = 1; k < n - 1; ++k) {
    const ScalarStep s = rec.p.step(k);
    px.advance(s, x);
    if (kWithPz) pz.advance(s, z);
    d.advance(rec.shifted.step(k), z);
  }
  const ScalarStep s = rec.p.step(n - 1);
  px.advance(s, x);
  if (kWithPz) pz.advance(s, z);
  r.px = px.cur;
  r.pz = kWithPz ? pz.cur : 0.0;
  r.dpz = scalar_derivative(d.cur, n, alpha, beta);
  return r;
}

}  // namespace

InterpolantValues interpolant_values(double x, double z, int n, double alpha, double beta,
                                     bool with_pz) {
  return with_pz ? values<true>(x, z, n, alpha, beta) : values<false>(x, z, n, alpha, beta);
}

// One stored step per polynomial and degree: P_n's at 8(k-1), the shifted
// polynomial's at 8(k-1) + 4.
constexpr std::size_t kPairStride = 2 * ScalarStep::kStored;

std::size_t pair_table_size(int n) {
  return n >= 2 ? kPairStride * static_cast<std::size_t>(n - 1) : 0;
}

PairTable::PairTable(int n, double alpha, double beta, double* storage)
    : n_(n),
      alpha_(alpha),
      beta_(beta),
      tab_(storage),
      one_(degree_one_constants(alpha, beta)),
      one_shifted_(degree_one_constants(alpha + 1.0, beta + 1.0)) {
  if (n >= 2 && singular_pair(n, alpha, beta)) tab_ = nullptr;
  if (n < 2 || tab_ == nullptr) return;
  const Pair rec(alpha, beta);
  for (int k = 1; k < n; ++k) {
    double* t = storage + kPairStride * static_cast<std::size_t>(k - 1);
    rec.p.step(k).store(t);
    rec.shifted.step(k).store(t + ScalarStep::kStored);
  }
}

JacobiPair PairTable::operator()(double x) const {
  double unused;
  return (*this)(x, nullptr, 0, &unused);
}

JacobiPair PairTable::operator()(double x, const double* poles, std::size_t count,
                                 double* sum) const {
  double s = 0.0;
  std::size_t j = 0;
  JacobiPair r;
  if (n_ <= 1 || tab_ == nullptr) {
    r = jacobi_and_shifted(x, n_, alpha_, beta_);
  } else {
    Chain<double> p = {degree_one<Grouping::scalar>(one_, x), 1.0};
    Chain<double> q = {degree_one<Grouping::scalar>(one_shifted_, x), 1.0};
    const double* t = tab_;
    // Steps k = 1 .. n - 2 of both chains, the terms of the sum beside them.
    const std::size_t steps = static_cast<std::size_t>(n_ - 2);
    const std::size_t both = steps < count ? steps : count;
    for (; j < both; ++j, t += kPairStride) {
      p.advance(ScalarStep::load(t), x);
      q.advance(ScalarStep::load(t + ScalarStep::kStored), x);
      s += 1.0 / (x - poles[j]);
    }
    for (std::size_t k = j; k < steps; ++k, t += kPairStride) {
      p.advance(ScalarStep::load(t), x);
      q.advance(ScalarStep::load(t + ScalarStep::kStored), x);
    }
    p.advance(ScalarStep::load(t), x);
    r.p = p.cur;
    r.shifted = q.cur;
  }
  for (; j < count; ++j) s += 1.0 / (x - poles[j]);
  *sum = s;
  return r;
}

}  // namespace velquad
