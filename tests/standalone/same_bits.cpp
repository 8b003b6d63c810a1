// The standalone library (gamma from libRmath) and the R module (gamma from
// the interpreter) give the same bits for the same calls.
//
//   same_bits STANDALONE_LIBRARY GSL_NAMES_LIBRARY R_MODULE
//                          run the battery on both, compare; the GSL-named
//                          routines of the standalone side from the second
//   same_bits --routines   list the routines it covers
//
// Both are opened in this one process. R is started embedded first: the
// module's gamma returns R's Inf and NaN constants, which are 0 until R has
// initialised them, so without R every case where Gamma overflows (Q >= 171
// in the rule constants) would differ for that reason alone.
#include <Rembedded.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battery.h"
#include "routine_table.h"

namespace {

using velquad_test::Record;

bool is_nan(std::uint64_t u) { return (u & 0x7fffffffffffffffULL) > 0x7ff0000000000000ULL; }

int compare(const Record& a, const Record& b, const char* name_a, const char* name_b) {
  if (a.bits.size() != b.bits.size() || a.calls != b.calls) {
    std::fprintf(stderr, "same_bits: the two runs made different calls\n");
    return 1;
  }
  std::size_t differ = 0, nans = 0;
  for (std::size_t k = 0; k < a.bits.size(); ++k) {
    if (a.bits[k] == b.bits[k]) continue;
    // A NaN's sign is not a result: R's NaN constant is positive, the NaN
    // that libRmath's gamma forms as 0/0 is negative. A marker left
    // unwritten must still be matched exactly.
    if (is_nan(a.bits[k]) && is_nan(b.bits[k]) && a.bits[k] != velquad_test::kUnwritten &&
        b.bits[k] != velquad_test::kUnwritten) {
      ++nans;
      continue;
    }
    if (++differ <= 10) {
      std::size_t first = k;
      while (first > 0 && a.call_of[first - 1] == a.call_of[k]) --first;
      std::fprintf(stderr, "same_bits: %s, value %zu: %016llx (%s) != %016llx (%s)\n",
                   a.calls[a.call_of[k]].c_str(), k - first,
                   static_cast<unsigned long long>(a.bits[k]), name_a,
                   static_cast<unsigned long long>(b.bits[k]), name_b);
    }
  }
  if (differ != 0) {
    std::fprintf(stderr, "same_bits: %zu of %zu values differ\n", differ, a.bits.size());
    return 1;
  }
  std::printf(
      "same_bits: %zu values from %zu call groups agree to the bit (%zu NaN of either sign)\n",
      a.bits.size(), a.calls.size(), nans);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--routines") {
#define VELQUAD_NAME(name) std::puts(#name);
#define VELQUAD_FAMILY_NAMES(f) VELQUAD_FAMILY_ROUTINES(VELQUAD_NAME, f)
    VELQUAD_ROUTINES(VELQUAD_NAME)
    VELQUAD_FAMILIES(VELQUAD_FAMILY_NAMES)
    VELQUAD_GSL_ROUTINES(VELQUAD_NAME)
#undef VELQUAD_FAMILY_NAMES
#undef VELQUAD_NAME
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s STANDALONE_LIBRARY GSL_NAMES_LIBRARY R_MODULE | --routines\n",
                 argv[0]);
    return 2;
  }
  setenv("R_HOME", VELQUAD_R_HOME, 0);
  char* r_args[] = {argv[0], const_cast<char*>("--vanilla"), const_cast<char*>("--silent"),
                    const_cast<char*>("--no-echo")};
  Rf_initEmbeddedR(4, r_args);

  velquad_test::RoutineTable standalone, module;
  std::string error;
  if (!velquad_test::load_routines(argv[1], argv[2], standalone, error) ||
      !velquad_test::load_routines(argv[3], argv[3], module, error)) {
    std::fprintf(stderr, "same_bits: %s\n", error.c_str());
    return 1;
  }
  Record a, b;
  velquad_test::run_battery(standalone, a);
  velquad_test::run_battery(module, b);
  const int status = compare(a, b, "standalone", "R module");
  Rf_endEmbeddedR(0);
  return status;
}
