// Gamma at the moderate arguments of the rules' constants at small degrees,
// where the general gamma routine's series costs more than the rule itself.
#ifndef VELQUAD_SPECIAL_MODERATE_GAMMA_H
#define VELQUAD_SPECIAL_MODERATE_GAMMA_H

namespace velquad {
namespace rules {

// Largest argument of moderate_gamma.
constexpr double kModerateGammaLimit = 10.0;

// Gamma(x) for 0 < x <= kModerateGammaLimit, to about two ulp; NaN
// elsewhere. Exact at whole x.
double moderate_gamma(double x);

}  // namespace rules
}  // namespace velquad

#endif
