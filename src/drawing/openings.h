// Where each accessway opens the wall between its two units, as an
// architect reads a plan: on the wall the two share, over the span where the
// accessway passes it (touching it counts). Walls the accessway merely lies
// along or ends at, but that belong to other units, are not openings. When
// the two units share no wall (the accessway bridges a gap between them),
// each opens on its sides that face the other and that the accessway
// passes, opposite the other unit where the accessway reaches that far.
#pragma once

#include <vector>

#include "drawing/plan_contents.h"

namespace planwright::drawing {

// Edges closer than this, in feet, are one wall: an optimized design meets
// its constraints to about this.
constexpr double kSameWall = 1e-3;

struct Opening {
  int accessway = 0;          // unit index
  int between[2] = {-1, -1};  // the units on the two sides of the wall
  bool eastWest = false;      // the wall runs East-West (a North or South side)
  double across = 0;          // the wall's y (East-West wall) or x, in feet
  double from = 0, to = 0;    // the doorway along the wall, from < to
};

std::vector<Opening> findOpenings(const PlanContents& plan);

}  // namespace planwright::drawing
