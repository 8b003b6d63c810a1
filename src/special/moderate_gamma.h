// Gamma values at the moderate arguments of the rules' constants at small
// degrees, where the general gamma routine's series costs more than the
// rule itself: the one place that chooses how a gamma value is formed.
#ifndef VELQUAD_SPECIAL_MODERATE_GAMMA_H
#define VELQUAD_SPECIAL_MODERATE_GAMMA_H

#include <cmath>
#include <cstddef>

namespace velquad {

// Largest argument of moderate_gamma.
constexpr double kModerateGammaLimit = 10.0;
// Factors up to which a product of whole or half-whole shifts is taken as
// it stands: at most this many roundings.
constexpr double kProductFactors = 16.0;

inline bool is_whole(double v) { return v == std::floor(v); }

// prod_{j=first}^{last} (x + j), each factor rounded once; 1 when empty.
inline double product_over(double x, std::size_t first, std::size_t last) {
  double p = 1.0;
  for (std::size_t j = first; j <= last; ++j) p *= x + static_cast<double>(j);
  return p;
}

// Gamma(x) for 0 < x <= kModerateGammaLimit, to about two ulp; NaN
// elsewhere. Exact at whole x.
double moderate_gamma(double x);

// Gamma(x): exact from the factorial at whole x up to kProductFactors + 1,
// moderate_gamma up to its limit, the library's gamma (velquad::gamma)
// beyond.
double gamma_of(double x);

// Arguments at which gamma_of is good to a few ulp.
bool accurate_gamma(double x);

// Gamma(x) Gamma(y) / Gamma(z) where all three are accurate_gamma; NaN
// otherwise.
double gamma_product_quotient(double x, double y, double z);

}  // namespace velquad

#endif
