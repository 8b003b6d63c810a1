// Writes one rule of the library, as computed, to a file for the accuracy
// table (tools/accuracy-table.sh): the status, log M (the probability rules;
// NaN for the others), then the Q nodes and the Q weights or probabilities,
// all native binary; then, for each K of the optional list, the rule's
// moment sum_i w_i ((1 + z_i) / 2)^K in long double (powl of the exact
// (1 + z_i) / 2, compensated summation) and the moment's floor (its error
// bound from correctly rounded nodes), each written as three doubles: head
// and tail of its fraction in [0.5, 1) and its exponent, so that the table
// sees its 64 bits and moments beyond the double range.
//   velquad_rule_dump gj|glj|grjm|grjp rule|prob Q ALPHA BETA FILE [K,K,...]
// The parameters are read with strtod, so every double is reachable.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "velquad.h"
// Last: the moments are summed in the order written.
#include "strict_fp.h"

namespace {

using Rule = int (*)(double*, double*, int, double, double);
using Prob = int (*)(double*, double*, int, double, double, double*);

struct Family {
  const char* name;
  Rule rule;
  Prob prob;
};

const Family kFamilies[] = {{"gj", jac_rule_gj, jac_prob_rule_gj},
                            {"glj", jac_rule_glj, jac_prob_rule_glj},
                            {"grjm", jac_rule_grjm, jac_prob_rule_grjm},
                            {"grjp", jac_rule_grjp, jac_prob_rule_grjp}};

// Neumaier's compensated sum of w_i x_i^k, x_i = (1 + z_i) / 2, and into
// *floor the moment's error bound from the rounding of the nodes alone,
// sum_i w_i x_i^k k u_i, u_i = (ulp(z_i) / 2) / (1 + z_i) the relative error
// of x_i from z_i correctly rounded.
long double moment(const std::vector<double>& z, const std::vector<double>& w, std::size_t n,
                   long k, long double* floor) {
  long double sum = 0.0L, carry = 0.0L, bound = 0.0L;
  for (std::size_t i = 0; i < n; ++i) {
    const long double x = (1.0L + z[i]) * 0.5L;
    const long double term =
        static_cast<long double>(w[i]) * std::pow(x, static_cast<long double>(k));
    const long double t = sum + term;
    carry += std::fabs(sum) >= std::fabs(term) ? (sum - t) + term : (term - t) + sum;
    sum = t;
    const double ulp = std::nextafter(std::fabs(z[i]), INFINITY) - std::fabs(z[i]);
    if (x > 0.0L) bound += term * static_cast<long double>(k) * (0.5L * ulp) / (2.0L * x);
  }
  *floor = bound;
  return sum + carry;
}

int usage() {
  std::fputs("usage: velquad_rule_dump gj|glj|grjm|grjp rule|prob Q ALPHA BETA FILE [K,K,...]\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) return usage();
  const Family* family = nullptr;
  for (const Family& f : kFamilies)
    if (std::strcmp(argv[1], f.name) == 0) family = &f;
  const bool prob = std::strcmp(argv[2], "prob") == 0;
  if (family == nullptr || (!prob && std::strcmp(argv[2], "rule") != 0)) return usage();
  const long Q = std::strtol(argv[3], nullptr, 10);
  if (Q < 0 || Q > 100000000) return usage();
  const double alpha = std::strtod(argv[4], nullptr), beta = std::strtod(argv[5], nullptr);
  const std::size_t n = static_cast<std::size_t>(Q);
  std::vector<double> z(n + 1, NAN), w(n + 1, NAN);
  double log_mass = NAN;
  const int status =
      prob ? family->prob(z.data(), w.data(), static_cast<int>(Q), alpha, beta, &log_mass)
           : family->rule(z.data(), w.data(), static_cast<int>(Q), alpha, beta);
  std::FILE* out = std::fopen(argv[6], "wb");
  if (out == nullptr) return 3;
  const std::int32_t s = status;
  bool ok = std::fwrite(&s, sizeof s, 1, out) == 1 &&
            std::fwrite(&log_mass, sizeof log_mass, 1, out) == 1 &&
            std::fwrite(z.data(), sizeof(double), n, out) == n &&
            std::fwrite(w.data(), sizeof(double), n, out) == n;
  if (argc == 8) {
    for (const char* k = argv[7]; *k != '\0';) {
      char* end = nullptr;
      const long power = std::strtol(k, &end, 10);
      if (end == k) break;
      long double floor = NAN;
      const long double m = status == 0 ? moment(z, w, n, power, &floor) : NAN;
      for (const long double v : {m, floor}) {
        int e = 0;
        const long double f = std::frexp(v, &e);
        const double triple[3] = {static_cast<double>(f),
                                  static_cast<double>(f - static_cast<double>(f)),
                                  static_cast<double>(e)};
        ok = ok && std::fwrite(triple, sizeof(double), 3, out) == 3;
      }
      k = *end == ',' ? end + 1 : end;
    }
  }
  ok = std::fclose(out) == 0 && ok;
  return ok ? 0 : 3;
}
