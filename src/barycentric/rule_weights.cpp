// Barycentric weights of the rules of the four families in O(Q), from the
// fast rules' angles (fast_rules/assemble.h), which give 1 / q'(z_k) without
// forming a product of differences or anything small from a rounded node.
#include "velquad.h"

#include <cstddef>

#include "../fast_rules/assemble.h"
#include "../work_array.h"

#include "../strict_fp.h"

namespace {

template <class F>
int rule_weights(double* lambda, int Q, double alpha, double beta, double* work) {
  if (Q < F::min_nodes) return JAC_EDOM;
  const std::size_t m = static_cast<std::size_t>(Q);
  // The nodes and weights of the rule, computed on the way, are scratch.
  const velquad::WorkArray room(work, 2 * m);
  if (room.failed()) return JAC_ENOMEM;
  double* s = room.data();
  return velquad::fast_rule<F>(m, alpha, beta, s, s + m, lambda);
}

}  // namespace

extern "C" {
int jac_barycentric_weights_gj(double* lambda, int Q, double a, double b, double* work) {
  return rule_weights<velquad::Gj>(lambda, Q, a, b, work);
}
int jac_barycentric_weights_glj(double* lambda, int Q, double a, double b, double* work) {
  return rule_weights<velquad::Glj>(lambda, Q, a, b, work);
}
int jac_barycentric_weights_grjm(double* lambda, int Q, double a, double b, double* work) {
  return rule_weights<velquad::Grjm>(lambda, Q, a, b, work);
}
int jac_barycentric_weights_grjp(double* lambda, int Q, double a, double b, double* work) {
  return rule_weights<velquad::Grjp>(lambda, Q, a, b, work);
}
}
