// The interrupt check of each thread, and the work done since it was last
// asked.
#include "interrupt.h"

namespace velquad {
namespace {

struct Check {
  jac_interrupt_check check = nullptr;
  void* data = nullptr;
  std::size_t work = 0;
  bool stopped = false;
};

thread_local Check current;

}  // namespace

bool should_stop(std::size_t work) {
  Check& c = current;
  if (c.stopped) return true;
  if (c.check == nullptr) return false;
  c.work += work;
  if (c.work < kLookInterval) return false;
  c.work = 0;
  c.stopped = c.check(c.data) != 0;
  return c.stopped;
}

bool interrupt_check_installed() { return current.check != nullptr; }

}  // namespace velquad

extern "C" void jac_set_interrupt_check(jac_interrupt_check check, void* data) {
  velquad::current = {check, data, 0, false};
}
