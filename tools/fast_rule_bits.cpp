// The bits of the fast rules, for comparing two builds of the engine: one
// line per family, Q, alpha and beta with the statuses of jac_rule_* and
// jac_barycentric_weights_* and a 64-bit FNV-1a hash of the bits of z, w
// and lambda. The cases are those of the reference generator
// (tests/native/reference/rule_reference.py): its parameter grid, all 81
// pairs at Q = 2..100, 200, 1000, 10^4 and 10^5, and at 10^6 besides.
// Built and run by tools/fast-rule-bits.sh; two outputs that differ in a
// line differ in a bit of that rule.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "velquad.h"

namespace {

const double kGrid[] = {-0.9, -0.5, 0.0, 0.5, 1.0, 2.5, 5.0, 10.0, 20.0};

struct Family {
  const char* name;
  int (*rule)(double*, double*, int, double, double);
  int (*lambda)(double*, int, double, double, double*);
};
const Family kFamilies[] = {
    {"gj", jac_rule_gj, jac_barycentric_weights_gj},
    {"glj", jac_rule_glj, jac_barycentric_weights_glj},
    {"grjm", jac_rule_grjm, jac_barycentric_weights_grjm},
    {"grjp", jac_rule_grjp, jac_barycentric_weights_grjp},
};

struct Case {
  const Family* family;
  int Q;
  double a, b;
};

std::uint64_t fnv(std::uint64_t h, const double* v, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t bits;
    std::memcpy(&bits, &v[i], sizeof bits);
    for (int j = 0; j < 8; ++j) {
      h ^= (bits >> (8 * j)) & 0xffu;
      h *= 0x100000001b3ull;
    }
  }
  return h;
}

std::string run(const Case& c) {
  const std::size_t m = static_cast<std::size_t>(c.Q);
  std::vector<double> z(m), w(m), lambda(m);
  const int rs = c.family->rule(z.data(), w.data(), c.Q, c.a, c.b);
  const int ls = c.family->lambda(lambda.data(), c.Q, c.a, c.b, nullptr);
  std::uint64_t h = 0xcbf29ce484222325ull;
  h = fnv(h, z.data(), m);
  h = fnv(h, w.data(), m);
  h = fnv(h, lambda.data(), m);
  char line[128];
  std::snprintf(line, sizeof line, "%s %d %g %g %d %d %016llx\n", c.family->name, c.Q, c.a, c.b, rs,
                ls, static_cast<unsigned long long>(h));
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 4u;
  std::vector<int> sizes;
  for (int Q = 2; Q <= 100; ++Q) sizes.push_back(Q);
  for (int Q : {200, 1000, 10000, 100000, 1000000}) sizes.push_back(Q);
  std::vector<Case> cases;
  for (int Q : sizes)
    for (double a : kGrid)
      for (double b : kGrid)
        for (const Family& f : kFamilies) cases.push_back({&f, Q, a, b});
  std::vector<std::string> out(cases.size());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < (threads ? threads : 1u); ++t)
    pool.emplace_back([&, t] {
      for (std::size_t i = t; i < cases.size(); i += (threads ? threads : 1u))
        out[i] = run(cases[i]);
    });
  for (std::thread& th : pool) th.join();
  for (const std::string& s : out) std::fputs(s.c_str(), stdout);
  return 0;
}
