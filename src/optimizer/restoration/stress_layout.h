// A global placement for starts that are far from feasible (piled up,
// scrambled, a new topology): stress majorization (Gansner, Koren and North,
// "Graph drawing by stress majorization", 2004) of the graph of rooms joined
// by accessways. Ideal distances are graph distances whose edges are the sum
// of the two rooms' half sizes plus a little, so joined rooms come out side
// by side and the tree unfolds; every pair is also kept at least its two
// half sizes apart, so the rooms spread instead of piling up.
#pragma once

#include <utility>
#include <vector>

#include "model/unit.h"

namespace planwright::restoration {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// Bits of StressNode::pins: the node stays against that side of the layout
// (a room whose window ties it to a wall of the boundary).
constexpr int pinOf(int side) {
  return 1 << side;
}

// start and radius hold one entry per node; edges join node pairs; pins
// (empty, or one entry per node) hold each node's pinned sides. Returns the
// new centres, with the same mean as the start. Deterministic.
std::vector<Point> stressLayout(const std::vector<Point>& start, const std::vector<double>& radius,
                                const std::vector<std::pair<int, int>>& edges,
                                const std::vector<int>& pins = {});

}  // namespace planwright::restoration
