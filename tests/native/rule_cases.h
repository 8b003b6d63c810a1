// The reference rules of reference_values.inc, and the nodes and weights
// of a rule of any family.
#ifndef VELQUAD_TEST_RULE_CASES_H
#define VELQUAD_TEST_RULE_CASES_H

#include <string>
#include <vector>

#include "family_routines.h"
#include "velquad.h"

struct RuleCase {
  std::string family;
  int Q;
  double alpha, beta;
  std::vector<double> nodes, weights, D, points, I;
};

// Nodes and weights of a rule.
struct Rule {
  std::vector<double> z, w;
  int status;
};

inline Rule make_rule(const FamilyRoutines& f, int Q, double a, double b) {
  Rule r{std::vector<double>(Q), std::vector<double>(Q), 0};
  r.status = f.zeros(r.z.data(), Q, a, b);
  if (r.status == 0) r.status = f.weights(r.z.data(), r.w.data(), Q, a, b, nullptr);
  return r;
}

#endif
