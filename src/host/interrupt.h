// Ctrl-C during a long core call. R_CheckUserInterrupt jumps to R's top
// level when an interrupt is pending; inside R_ToplevelExec the jump ends
// there instead, so the check that the host installs for the core turns the
// interrupt into a return value, and the core unwinds through its own
// frames, releasing what it took. Once the core has returned, the host
// raises the interrupt again as R's own (the "interrupt" condition, then the
// jump to the top level), and R reclaims what the frame protected and
// allocated.
#ifndef VELQUAD_HOST_INTERRUPT_H
#define VELQUAD_HOST_INTERRUPT_H

#include <R_ext/GraphicsEngine.h>  // Rf_onintr, declared with R's interrupt flags
#include <R_ext/Utils.h>
#include <Rinternals.h>

#include "velquad.h"

namespace velquad {
namespace host {

inline void check_user_interrupt(void*) { R_CheckUserInterrupt(); }
inline int interrupt_pending(void*) {
  return R_ToplevelExec(check_user_interrupt, nullptr) ? 0 : 1;
}

// Runs call() with the check installed on this (R's) thread for its
// duration and returns its status, JAC_EINTR included: for frames that
// must leave their C++ objects' scopes before R's error jumps over them.
template <class Call>
int with_interrupt_check(Call call) {
  jac_set_interrupt_check(interrupt_pending, nullptr);
  const int status = call();
  jac_set_interrupt_check(nullptr, nullptr);
  return status;
}

// R's interrupt, or its error where interrupts are suspended (then R
// returns from Rf_onintr; the result is incomplete all the same).
inline void raise_interrupt() {
  Rf_onintr();
  Rf_error("the computation was interrupted");
}

// The same, returning the status unless it stopped for an interrupt.
template <class Call>
int interruptible(Call call) {
  const int status = with_interrupt_check(call);
  if (status == JAC_EINTR) raise_interrupt();
  return status;
}

// For loops of the host itself over core routines that cannot stop: how
// many calls of cost_each (in the core's units, src/interrupt.h) to make
// between two looks at R's interrupt.
inline int calls_per_look(int cost_each) {
  return cost_each >= (1 << 18) ? 1 : (1 << 18) / (cost_each > 0 ? cost_each : 1);
}

}  // namespace host
}  // namespace velquad

#endif
