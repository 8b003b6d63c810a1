// Every routine of include/velquad.h as a table of function pointers taken
// from a library opened at run time, so that two builds of the library can
// run side by side in one process.
#ifndef VELQUAD_TESTS_ROUTINE_TABLE_H
#define VELQUAD_TESTS_ROUTINE_TABLE_H

#include "velquad.h"
#include "velquad_gsl.h"

#include <string>

// Kept equal to the routines of velquad.h and velquad_gsl.h by
// tools/check-install.sh. The GSL-named ones come from libvelquad_gsl in the
// native build and from the R module itself.
// clang-format off
#define VELQUAD_ROUTINES(X)                                                                  \
  X(jac_jacobi) X(jac_jacobi_e) X(jac_jacobi_P0) X(jac_jacobi_P1) X(jac_jacobi_P0_e)         \
  X(jac_jacobi_P1_e) X(jac_jacobi_array)                                                     \
  X(jac_djacobi) X(jac_djacobi_e) X(jac_djacobi_P0) X(jac_djacobi_P1) X(jac_djacobi_P0_e)    \
  X(jac_djacobi_P1_e) X(jac_djacobi_array)                                                   \
  X(jac_jacobi_zeros)                                                                        \
  X(jac_integrate) X(jac_differentiate) X(jac_interpolate)                                   \
  X(jac_barycentric_weights) X(jac_barycentric_interp) X(jac_barycentric_interpmat)          \
  X(jac_barycentric_apply) X(jac_barycentric_diffmat) X(jac_barycentric_differentiate)       \
  X(jac_set_interrupt_check)                                                                 \
  X(jac_jacobi_matrix) X(jac_jacobi_series) X(jac_jacobi_coefficients)                       \
  X(jac_barycentric_diffmat_k) X(jac_barycentric_intmat)                                    \
  X(jac_weight_mass)

// The routines of family f, for each family of VELQUAD_FAMILIES.
#define VELQUAD_FAMILY_ROUTINES(X, f)                                                        \
  X(jac_zeros_##f) X(jac_weights_##f) X(jac_diffmat_##f) X(jac_lagrange_##f)                 \
  X(jac_interpmat_##f) X(jac_rule_##f) X(jac_barycentric_weights_##f)                       \
  X(jac_rule_barycentric_##f) X(jac_rule_##f##_part) X(jac_rule_##f##_part_lambda)         \
  X(jac_prob_rule_##f) X(jac_prob_rule_##f##_part) X(jac_prob_rule_##f##_part_lambda)
// clang-format on

#define VELQUAD_GSL_ROUTINES(X) X(gsl_sf_gamma) X(gsl_sf_fact) X(gsl_pow_int)

namespace velquad_test {

struct RoutineTable {
#define VELQUAD_FIELD(name) decltype(&::name) name = nullptr;
#define VELQUAD_FAMILY_FIELDS(f) VELQUAD_FAMILY_ROUTINES(VELQUAD_FIELD, f)
  VELQUAD_ROUTINES(VELQUAD_FIELD)
  VELQUAD_FAMILIES(VELQUAD_FAMILY_FIELDS)
  VELQUAD_GSL_ROUTINES(VELQUAD_FIELD)
#undef VELQUAD_FAMILY_FIELDS
#undef VELQUAD_FIELD
};

// Opens the library at path, and the one at gsl_path for the GSL-named
// routines (the same file for the R module), each with its own symbol scope
// (RTLD_LOCAL), so that their calls between their own routines stay inside
// them even when another build exporting the same names is loaded, and
// checks that every routine found is defined in that very file. Returns
// false with a message on failure.
bool load_routines(const std::string& path, const std::string& gsl_path, RoutineTable& table,
                   std::string& error);

}  // namespace velquad_test

#endif
