// libFuzzer's entry: each input is one call of the harness.
#include <cstddef>
#include <cstdint>

#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velquad_fuzz::run_one(data, size);
  return 0;
}
