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
#define VELQUAD_ROUTINES(X)                                                                        \
  X(jac_jacobi)                                                                                    \
  X(jac_jacobi_e)                                                                                  \
  X(jac_jacobi_P0)                                                                                 \
  X(jac_jacobi_P1)                                                                                 \
  X(jac_jacobi_P0_e)                                                                               \
  X(jac_jacobi_P1_e)                                                                               \
  X(jac_jacobi_array) X(jac_djacobi) X(jac_djacobi_e) X(jac_djacobi_P0) X(jac_djacobi_P1)          \
      X(jac_djacobi_P0_e) X(jac_djacobi_P1_e) X(jac_djacobi_array) X(jac_jacobi_zeros) X(          \
          jac_zeros_gj) X(jac_zeros_glj) X(jac_zeros_grjm) X(jac_zeros_grjp) X(jac_weights_gj)     \
          X(jac_weights_glj) X(jac_weights_grjm) X(jac_weights_grjp) X(jac_diffmat_gj) X(          \
              jac_diffmat_glj) X(jac_diffmat_grjm) X(jac_diffmat_grjp) X(jac_lagrange_gj)          \
              X(jac_lagrange_glj) X(jac_lagrange_grjm) X(jac_lagrange_grjp) X(jac_interpmat_gj) X( \
                  jac_interpmat_glj) X(jac_interpmat_grjm) X(jac_interpmat_grjp) X(jac_integrate)  \
                  X(jac_differentiate) X(jac_interpolate) X(jac_barycentric_weights)               \
                      X(jac_barycentric_interp) X(jac_barycentric_interpmat)                       \
                          X(jac_barycentric_apply) X(jac_barycentric_diffmat)                      \
                              X(jac_barycentric_differentiate) X(jac_rule_gj) X(jac_rule_glj)      \
                                  X(jac_rule_grjm) X(jac_rule_grjp) X(jac_set_interrupt_check)     \
                                      X(jac_barycentric_weights_gj) X(jac_barycentric_weights_glj) \
                                          X(jac_barycentric_weights_grjm)                          \
                                              X(jac_barycentric_weights_grjp) X(jac_weight_mass)   \
                                                  X(jac_prob_rule_gj) X(jac_prob_rule_glj)         \
                                                      X(jac_prob_rule_grjm) X(jac_prob_rule_grjp)

#define VELQUAD_GSL_ROUTINES(X) X(gsl_sf_gamma) X(gsl_sf_fact) X(gsl_pow_int)

namespace velquad_test {

struct RoutineTable {
#define VELQUAD_FIELD(name) decltype(&::name) name = nullptr;
  VELQUAD_ROUTINES(VELQUAD_FIELD)
  VELQUAD_GSL_ROUTINES(VELQUAD_FIELD)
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
