// The mathematical constants of the library, each once, rounded to
// double (pi/2 also to twice the precision).
#ifndef VELQUAD_NUMBERS_CONSTANTS_H
#define VELQUAD_NUMBERS_CONSTANTS_H

namespace velquad {

constexpr double kPi = 3.14159265358979323846;
// pi/2 = kHalfPi + kHalfPiLow to twice the precision; kHalfPi = 0.5 kPi.
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kHalfPiLow = 6.123233995736766e-17;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kSqrtPi = 1.7724538509055160273;

}  // namespace velquad

#endif
