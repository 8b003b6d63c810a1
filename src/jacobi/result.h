// The record of the status-returning evaluators.
#ifndef VELQUAD_JACOBI_RESULT_H
#define VELQUAD_JACOBI_RESULT_H

#include "velquad.h"

namespace velquad {

// val, with the error estimate the evaluators give (always 0).
inline int exact_result(jac_result* r, double val) {
  r->val = val;
  r->err = 0.0;
  return JAC_SUCCESS;
}

}  // namespace velquad

#endif
