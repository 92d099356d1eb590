// Repairing a choice of sides that cannot all hold. With the sides fixed, an
// axis is infeasible exactly when its difference constraints hold a cycle of
// positive length; the chosen sides on that cycle are the ones in conflict.
// Each round flips the one whose cheapest other side costs least (a short
// tabu tenure and a growing price per flip keep it from flipping back and
// forth), in the manner of the side-repair loops of two-stage floorplanning.
// A room caught in a knot of conflicts (flipped again and again) is moved
// next to one of the rooms it is joined to, at the spot that conflicts
// least, and its sides are chosen afresh. A cycle of the design's own rows
// only (a room larger than its boundary may be) cannot be repaired.
#pragma once

#include <functional>
#include <vector>

#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/separation_sides.h"

namespace planwright::restoration {

struct RepairResult {
  bool feasible = false;
  int rounds = 0;
  int moves = 0;            // rooms moved out of a knot
  long long rowVisits = 0;  // the work done, in rows looked at
  // The rows of both axes for the final sides (the design's and the sides').
  std::vector<DifferenceRow> rows[kAxes];
  // Where the rectangles are wanted: the start, with moved rooms moved.
  std::vector<Box> boxes;
  // Not feasible because the design's own rows conflict, with a placed
  // rectangle on the conflicting cycle that encloses none (or -1).
  bool conflict = false;
  int conflictRect = -1;
  bool gaveUp = false;  // giveUp ended the repair
  // Not feasible: the placed rectangles that enclose none on the last cycle
  // found, in the order the cycle met them (the rooms whose constraints stood
  // in the way at the end).
  std::vector<int> lastCycleRects;
};

// sides holds one option per pair of p and is updated in place; boxes are
// where the rectangles are now, from which the costs of sides are measured.
// The repair gives up after maxRounds flips or once it has looked at
// maxRowVisits rows (a bound on its work that, unlike a clock, gives the
// same result on every machine). giveUp, when set, is asked every round: a
// large design's repair takes many seconds, and a stop request or a clock
// must be answered within it.
RepairResult repairSides(const LayoutProgram& p, const std::vector<DifferenceRow> fixedRows[],
                         const std::vector<Box>& boxes, std::vector<int>& sides, int maxRounds,
                         long long maxRowVisits, const std::function<bool()>& giveUp = {});

}  // namespace planwright::restoration
