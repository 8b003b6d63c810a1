// Runs the fuzz harness without libFuzzer, in the normal test run: every
// file of the given corpus directories (the cases kept from fuzzing), then
// a seeded stream of random inputs, so that the harness also runs where
// no fuzzing engine is built.
//   velquad_fuzz_replay [--random COUNT SEED] DIR_OR_FILE...
// A broken promise aborts the program with the routine and the fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "harness.h"

namespace {

std::vector<std::uint8_t> read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void run(const std::vector<std::uint8_t>& input) {
  velquad_fuzz::run_one(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long random_count = 0, seed = 0;
  std::vector<std::filesystem::path> files;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--random") == 0 && k + 2 < argc) {
      random_count = std::strtoull(argv[k + 1], nullptr, 10);
      seed = std::strtoull(argv[k + 2], nullptr, 10);
      k += 2;
    } else if (std::filesystem::is_directory(argv[k])) {
      for (const auto& e : std::filesystem::directory_iterator(argv[k]))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.emplace_back(argv[k]);
    }
  }
  for (const auto& p : files) {
    if (!std::filesystem::is_regular_file(p)) {
      std::fprintf(stderr, "fuzz replay: no such input %s\n", p.c_str());
      return 1;
    }
    run(read_file(p));
  }
  std::mt19937_64 gen(seed);
  for (unsigned long long r = 0; r < random_count; ++r) {
    // Mostly short inputs, where every choice is made by the bytes given.
    std::vector<std::uint8_t> input(1 + gen() % (gen() % 4 == 0 ? 512 : 48));
    for (auto& b : input) b = static_cast<std::uint8_t>(gen());
    run(input);
  }
  std::printf("fuzz replay: %zu kept inputs and %llu random inputs (seed %llu), no fault\n",
              files.size(), random_count, seed);
  return 0;
}
