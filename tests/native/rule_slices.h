// The slices every slice test tries on a rule of Q nodes: the first and
// last nodes, single nodes, the march near each end, the middle where the
// halves meet, the whole, and past 1100 nodes across the kernel's chunks.
#ifndef VELQUAD_TEST_RULE_SLICES_H
#define VELQUAD_TEST_RULE_SLICES_H

#include <cmath>
#include <vector>

#include "velquad.h"

struct Slice {
  int first, count;
};

inline std::vector<Slice> slices(int Q) {
  std::vector<Slice> s = {{0, 1},  {Q - 1, 1},   {1, 1},         {0, 3},     {Q - 3, 3},
                          {5, 20}, {Q - 25, 20}, {Q / 2 - 3, 7}, {Q / 2, 1}, {0, Q}};
  if (Q > 1100) {
    s.push_back({510, 5});  // across a chunk of the kernel's scratch
    s.push_back({Q - 1030, 1030});
  }
  std::vector<Slice> inside;
  for (const Slice& c : s)
    if (c.first >= 0 && c.count >= 1 && c.first + c.count <= Q) inside.push_back(c);
  return inside;
}

// Arguments that every slice routine refuses with JAC_EDOM or answers as an
// empty slice, for a family of at least min_nodes nodes: slices outside
// the rule, negative counts and sizes, parameters at or below -1 and NaN.
struct PartArguments {
  int Q;
  double a, b;
  int first, count, status;
};

inline std::vector<PartArguments> part_arguments(int min_nodes) {
  return {
      {100, 0.0, 0.0, 0, 0, JAC_SUCCESS},
      {100, 0.0, 0.0, 100, 0, JAC_SUCCESS},
      {100, 0.0, 0.0, 99, 2, JAC_EDOM},
      {100, 0.0, 0.0, -1, 1, JAC_EDOM},
      {100, 0.0, 0.0, 0, -1, JAC_EDOM},
      {100, 0.0, 0.0, 101, 0, JAC_EDOM},
      {-1, 0.0, 0.0, 0, 0, JAC_EDOM},
      {100, -1.0, 0.0, 0, 1, JAC_EDOM},
      {100, 0.0, NAN, 0, 1, JAC_EDOM},
      {0, 0.0, 0.0, 0, 0, JAC_SUCCESS},
      {0, -1.0, 0.0, 0, 0, JAC_EDOM},
      {0, 0.0, 0.0, 0, 1, JAC_EDOM},
      {1, 0.0, 0.0, 0, 0, min_nodes == 1 ? JAC_SUCCESS : JAC_EDOM},
  };
}

#endif
