// The quotient of two gamma values without forming either, for the weight
// constants and end values whose gamma factors overflow long before their
// ratio does.
#ifndef VELQUAD_JACOBI_GAMMA_RATIO_H
#define VELQUAD_JACOBI_GAMMA_RATIO_H

namespace velquad {

// Γ(x) / Γ(y) for x, y > 0, accurate to a few ulp also where Γ(x) and Γ(y)
// themselves overflow; returns ±inf/0 only when the ratio itself leaves the
// double range. NaN for a NaN or non-positive argument and for Γ(∞)/Γ(∞).
double gamma_ratio(double x, double y);

}  // namespace velquad

#endif
