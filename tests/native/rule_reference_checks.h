// The rules at any size (jac_rule_*), checked against the references of
// rule_reference_values.inc; shared by the native tests and the long ones.
#ifndef VELQUAD_TEST_RULE_REFERENCE_CHECKS_H
#define VELQUAD_TEST_RULE_REFERENCE_CHECKS_H

#include <string>
#include <vector>

#include "family_routines.h"
#include "rule_cases.h"
#include "test_support.h"
#include "velquad.h"

namespace rule_references {

// Named tolerances. Nodes: absolute. Weights: relative, for |alpha|,
// |beta| <= 5; beyond, the error of the documented weights at the same
// nodes, whichever is larger.
constexpr double kNodeTolerance = kTol0;  // 2 * 2^-52
constexpr double kWeightTolerance = 1e-14;

// One reference rule: sampled nodes and weights, rounded to double.
struct ReferenceCase {
  const char* family;
  int Q;
  double alpha, beta;
  int first, count;  // its entries in the values
};
struct ReferenceValue {
  int index;
  double node, weight;
};

// Largest errors of one rule against its reference, and where they are.
struct CaseErrors {
  int status = 0;
  double node = 0, weight = 0, bit_exact_weight = 0;
  int node_index = -1, weight_index = -1;
};

// The parameter grid of the references.
constexpr double kGrid[] = {-0.9, -0.5, 0.0, 0.5, 1.0, 2.5, 5.0, 10.0, 20.0};

// jac_rule_<family>: nodes and weights (NaN where not written), status.
Rule make(const FamilyRoutines& f, int Q, double a, double b);

// 2^(a+b+1) B(a+1, b+1), the integral of the weight function.
double mass(double a, double b);

// Compensated sum (Neumaier): the rounding of a long sum stays below the
// weights' own error.
double sum(const std::vector<double>& t);

// Strictly ascending nodes inside (-1, 1) between the fixed ends, which
// are exactly -1 and +1; positive finite weights; for a = b the Gauss and
// Lobatto rules are their own mirror images to the bit, with 0 exactly in
// the middle of an odd rule.
void expect_structure(const FamilyRoutines& f, int Q, double a, double b);

// Discrete orthogonality of P_i^(a,b) and P_j^(a,b), i + j up to the
// rule's degree, and sum w P_i^2 against the closed form, within what the
// node and weight tolerances allow; the polynomials from jac_jacobi_array
// and jac_djacobi_array at the nodes.
void expect_orthogonal(const FamilyRoutines& f, int Q, double a, double b);

// A routine of the shape of jac_rule_*.
using RuleRoutine = int (*)(double* z, double* w, int Q, double alpha, double beta);

// Compares jac_rule_<family> (or rule, where given) with the reference;
// with bit_exact set, also the documented weights at the rounded
// reference nodes (O(Q^2)).
CaseErrors check_case(const ReferenceCase& c, const ReferenceValue* values, bool bit_exact,
                      RuleRoutine rule = nullptr);

// The errors of rule against every selected reference case of its family.
struct CaseResult {
  ReferenceCase c;
  CaseErrors e;
};
std::vector<CaseResult> case_errors(const char* family, RuleRoutine rule,
                                    bool (*select)(const ReferenceCase&));

// A case known to miss its tolerance: reported, not failed, as long as it
// misses; once it passes the test fails until it is taken off the list.
struct KnownMiss {
  const char* family;
  int Q;
  double alpha, beta;
};

// Runs check_case over the selected reference cases and reports every case
// outside its tolerance, with the largest errors per family and size.
void check_cases(bool (*select)(const ReferenceCase&), std::vector<KnownMiss> known = {});

}  // namespace rule_references

#endif
