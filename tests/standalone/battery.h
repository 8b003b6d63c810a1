// A battery of calls of every routine, recording each result's bits, for
// running the same calls against two builds and comparing the records.
#ifndef VELQUAD_TESTS_BATTERY_H
#define VELQUAD_TESTS_BATTERY_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "routine_table.h"

namespace velquad_test {

// The bits of the marker NaN every output starts out as.
constexpr std::uint64_t kUnwritten = 0x7ff80000deadbeefULL;

// Results in the order produced; each value knows the call it came from.
struct Record {
  std::vector<std::string> calls;
  std::vector<std::size_t> call_of;
  std::vector<std::uint64_t> bits;

  void call(std::string label) { calls.push_back(std::move(label)); }
  void put(double v);
  void put_status(int s);
  void put(const std::vector<double>& v) {
    for (double e : v) put(e);
  }
};

void run_battery(const RoutineTable& t, Record& out);

}  // namespace velquad_test

#endif
