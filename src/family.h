// The four rule families. A rule of Q nodes is the fixed end nodes of its
// family together with the zeros of one Jacobi polynomial p of a shifted
// degree and shifted parameters:
//
//   family  fixed ends  p
//   gj      none        P_Q^(a,b)
//   glj     -1 and +1   P_{Q-2}^(a+1,b+1)
//   grjm    -1          P_{Q-1}^(a,b+1)
//   grjp    +1          P_{Q-1}^(a+1,b)
//
// The nodal polynomial q, whose zeros are the Q nodes, is p times (1 - x^2),
// (1 + x) or (1 - x). Each algorithm is written once over these traits; the
// closed forms that differ per family stay with the algorithm that uses
// them, each with its own grouping. The list of the families is
// VELQUAD_FAMILIES in include/velquad.h; the routines of each are generated
// from it.
#ifndef VELQUAD_FAMILY_H
#define VELQUAD_FAMILY_H

#include <cstddef>

namespace velquad {

template <int DegreeShift, bool AtMinus, bool AtPlus, int AlphaShift, int BetaShift>
struct FamilyTraits {
  static constexpr int degree_shift = DegreeShift;
  static constexpr bool fixed_minus = AtMinus;  // node -1 at index 0
  static constexpr bool fixed_plus = AtPlus;    // node +1 at index Q - 1
  // Index of the first zero of p in the node array.
  static constexpr std::size_t first_zero = AtMinus ? 1 : 0;
  // Fewest nodes for which the operators are defined: one per fixed end.
  static constexpr int min_nodes = (AtMinus && AtPlus) ? 2 : 1;

  // Parameters of p. A zero shift returns the parameter itself, so that
  // -0.0 stays -0.0.
  static double p_alpha(double alpha) { return AlphaShift ? alpha + 1.0 : alpha; }
  static double p_beta(double beta) { return BetaShift ? beta + 1.0 : beta; }
  static int p_degree(int Q) { return Q - DegreeShift; }
};

struct Gj : FamilyTraits<0, false, false, 0, 0> {};
struct Glj : FamilyTraits<2, true, true, 1, 1> {};
struct Grjm : FamilyTraits<1, true, false, 0, 1> {};
struct Grjp : FamilyTraits<1, false, true, 1, 0> {};

// The traits by the name that VELQUAD_FAMILIES (include/velquad.h) gives
// each family, for the wrappers generated from that list.
namespace by_name {
using gj = Gj;
using glj = Glj;
using grjm = Grjm;
using grjp = Grjp;
}  // namespace by_name

}  // namespace velquad

#endif
