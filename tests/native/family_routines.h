// The routines of each rule family, callable by family, with what the
// tests need to know of it; shared by the native tests and the fuzz harness.
#ifndef VELQUAD_TEST_FAMILY_ROUTINES_H
#define VELQUAD_TEST_FAMILY_ROUTINES_H

#include <stdexcept>
#include <string>

#include "velquad.h"

struct FamilyRoutines {
  const char* name;
  int (*zeros)(double*, int, double, double);
  int (*weights)(const double*, double*, int, double, double, double*);
  int (*diffmat)(const double*, double*, int, double, double, double*);
  double (*lagrange)(int, double, int, const double*, double, double);
  int (*interpmat)(double*, const double*, int, const double*, int, double, double);
  int (*rule)(double*, double*, int, double, double);  // nodes and weights at any size
  int (*barycentric_weights)(double*, int, double, double, double*);        // of those nodes
  int (*rule_barycentric)(double*, double*, double*, int, double, double);  // both in one call
  int exact_degree_offset;  // the rule is exact up to degree 2Q - offset
  int min_nodes;
  bool fixed_minus, fixed_plus;                                  // node -1 first, node +1 last
  int (*part)(double*, double*, int, double, double, int, int);  // a slice of rule's
  int (*part_lambda)(double*, double*, double*, int, double, double, int, int);  // and lambda
  int (*prob_rule)(double*, double*, int, double, double, double*);              // weights / mass
  int (*prob_part)(double*, double*, int, double, double, int, int, double*);    // a slice of it
  int (*prob_part_lambda)(double*, double*, double*, int, double, double, int, int, double*);
};

// One table for the whole test program (an inline variable), so that the
// inline family() and every test see the same rows.
inline const FamilyRoutines kFamilies[] = {
    {"gj", jac_zeros_gj, jac_weights_gj, jac_diffmat_gj, jac_lagrange_gj, jac_interpmat_gj,
     jac_rule_gj, jac_barycentric_weights_gj, jac_rule_barycentric_gj, 1, 1, false, false,
     jac_rule_gj_part, jac_rule_gj_part_lambda, jac_prob_rule_gj, jac_prob_rule_gj_part,
     jac_prob_rule_gj_part_lambda},
    {"glj", jac_zeros_glj, jac_weights_glj, jac_diffmat_glj, jac_lagrange_glj, jac_interpmat_glj,
     jac_rule_glj, jac_barycentric_weights_glj, jac_rule_barycentric_glj, 3, 2, true, true,
     jac_rule_glj_part, jac_rule_glj_part_lambda, jac_prob_rule_glj, jac_prob_rule_glj_part,
     jac_prob_rule_glj_part_lambda},
    {"grjm", jac_zeros_grjm, jac_weights_grjm, jac_diffmat_grjm, jac_lagrange_grjm,
     jac_interpmat_grjm, jac_rule_grjm, jac_barycentric_weights_grjm, jac_rule_barycentric_grjm, 2,
     1, true, false, jac_rule_grjm_part, jac_rule_grjm_part_lambda, jac_prob_rule_grjm,
     jac_prob_rule_grjm_part, jac_prob_rule_grjm_part_lambda},
    {"grjp", jac_zeros_grjp, jac_weights_grjp, jac_diffmat_grjp, jac_lagrange_grjp,
     jac_interpmat_grjp, jac_rule_grjp, jac_barycentric_weights_grjp, jac_rule_barycentric_grjp, 2,
     1, false, true, jac_rule_grjp_part, jac_rule_grjp_part_lambda, jac_prob_rule_grjp,
     jac_prob_rule_grjp_part, jac_prob_rule_grjp_part_lambda},
};

// An unknown name in a test table is a fault of the table: it throws, and
// the test that looked it up fails, rather than testing another family.
inline const FamilyRoutines& family(const std::string& name) {
  for (const FamilyRoutines& f : kFamilies)
    if (name == f.name) return f;
  throw std::invalid_argument("no rule family named '" + name + "'");
}

#endif
