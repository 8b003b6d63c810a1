// P_n^(a,b)(x) and P_{n-1}^(a+1,b+1)(x) together: the value and, up to the
// factor (n + a + b + 1)/2, the derivative that each Newton step of the zero
// finder needs. The two recurrences are independent chains of dependent
// steps; run in one loop, each step of one hides the latency of the other's.
#ifndef VELQUAD_JACOBI_PAIR_H
#define VELQUAD_JACOBI_PAIR_H

#include <cstddef>

#include "recurrence.h"

namespace velquad {

struct JacobiPair {
  double p;        // jac_jacobi(x, n, alpha, beta), to the bit
  double shifted;  // jac_jacobi(x, n - 1, alpha + 1.0, beta + 1.0), to the bit; NaN for n <= 0
};

JacobiPair jacobi_and_shifted(double x, int n, double alpha, double beta);

// What a single Lagrange interpolant needs: p(x), p(z) and p'(z) for
// p = P_n^(a,b). The two values share each step's coefficients, and the
// chains run in one loop.
struct InterpolantValues {
  double px;   // jac_jacobi(x, n, alpha, beta), to the bit
  double pz;   // jac_jacobi(z, n, alpha, beta), to the bit; 0 unless with_pz
  double dpz;  // jac_djacobi(z, n, alpha, beta), to the bit
};

InterpolantValues interpolant_values(double x, double z, int n, double alpha, double beta,
                                     bool with_pz);

// The same pair with the coefficients of both recurrences formed once, for a
// caller (the zero finder) that evaluates one n, alpha and beta at many
// points: each step is then the bracket alone, and the two chains overlap.
// storage: pair_table_size(n) doubles, owned by the caller, filled by the
// constructor and only read afterwards; with NULL the steps are formed as
// they are taken (the same bits, more work per call).
std::size_t pair_table_size(int n);

class PairTable {
 public:
  PairTable(int n, double alpha, double beta, double* storage);
  JacobiPair operator()(double x) const;
  // The pair, and *sum = the sum of 1 / (x - poles[k]) over k < count, added
  // in ascending k from 0 (the zero finder's deflation). The additions are a
  // chain of their own; run in the same loop, they hide in the latency of
  // the recurrences.
  JacobiPair operator()(double x, const double* poles, std::size_t count, double* sum) const;

 private:
  int n_;
  double alpha_, beta_;
  const double* tab_;
  DegreeOne one_, one_shifted_;  // P_1 of both polynomials
};

}  // namespace velquad

#endif
