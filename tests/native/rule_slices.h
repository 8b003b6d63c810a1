// The slices every slice test tries on a rule of Q nodes: the first and
// last nodes, single nodes, the march near each end, the middle where the
// halves meet, the whole, and past 1100 nodes across the kernel's chunks.
#ifndef VELQUAD_TEST_RULE_SLICES_H
#define VELQUAD_TEST_RULE_SLICES_H

#include <vector>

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

#endif
