// Integer powers by squaring, from the lowest bit of the exponent.
#include "gamma.h"

#include "../strict_fp.h"

namespace velquad {

double pow_int(double x, int n) {
  double base = x;
  // The magnitude is taken in unsigned arithmetic, where -INT_MIN is 2^31.
  unsigned m = static_cast<unsigned>(n);
  if (n < 0) {
    base = 1.0 / x;
    m = 0u - m;
  }
  double result = 1.0;
  do {
    if (m & 1u) result *= base;
    m >>= 1;
    base *= base;
  } while (m != 0);
  return result;
}

}  // namespace velquad
