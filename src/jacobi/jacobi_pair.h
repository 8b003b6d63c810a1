// P_n^(a,b)(x) and P_{n-1}^(a+1,b+1)(x) together: the value and, up to the
// factor (n + a + b + 1)/2, the derivative that each Newton step of the zero
// finder needs. The two recurrences are independent chains of dependent
// steps; run in one loop, each step of one hides the latency of the other's.
#ifndef VELQUAD_JACOBI_PAIR_H
#define VELQUAD_JACOBI_PAIR_H

namespace velquad {

struct JacobiPair {
  double p;        // jac_jacobi(x, n, alpha, beta), to the bit
  double shifted;  // jac_jacobi(x, n - 1, alpha + 1.0, beta + 1.0), to the bit; NaN for n <= 0
};

JacobiPair jacobi_and_shifted(double x, int n, double alpha, double beta);

}  // namespace velquad

#endif
