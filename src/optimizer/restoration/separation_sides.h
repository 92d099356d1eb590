// Deciding the disjunction of every pair that must stay apart: which of the
// four sides (a west of b, b west of a, a south of b, b south of a) it keeps,
// chosen by the least displacement from where the rectangles are now (as in
// the two-stage floorplanning of VLSI design: relative positions first, then
// a convex program). Once chosen, a side is a few difference rows.
#pragma once

#include <vector>

#include "optimizer/restoration/layout_program.h"

namespace planwright::restoration {

// A rectangle by its edges: lo/hi along x (west, east) and y (south, north).
struct Box {
  double lo[kAxes] = {0.0, 0.0};
  double hi[kAxes] = {0.0, 0.0};
  double centre(int axis) const { return (lo[axis] + hi[axis]) / 2.0; }
  double size(int axis) const { return hi[axis] - lo[axis]; }
};

// The edges of every box along one axis, as difference-system variables.
std::vector<double> edgesOf(const std::vector<Box>& boxes, int axis);

// Side k of a pair: along axis k / 2, with a first (west or south) when k is
// even.
constexpr int kSideOptions = 4;
inline int sideAxis(int option) {
  return option / 2;
}
inline bool sideAFirst(int option) {
  return option % 2 == 0;
}

// How far the rectangles at `boxes` are from keeping side `option` of the
// pair: the shortfall of the clearance, and for a joined pair also of the
// shared wall across and of the reach along. Zero when it already holds.
double sideCost(const LayoutProgram& p, const SeparatedPair& pair, const std::vector<Box>& boxes,
                int option);

// Whether side `option` can hold at all: a room tied to its boundary's west
// wall cannot have a room it keeps clear of to its west, and so on; a pair
// with a fixed side may take only that one.
bool sideAllowed(const LayoutProgram& p, const SeparatedPair& pair, int option);

// The cheapest allowed side (or the cheapest when none is allowed), ties going to the order of the
// centres, then to x.
int cheapestSide(const LayoutProgram& p, const SeparatedPair& pair, const std::vector<Box>& boxes);

// Appends the rows of side `option` of pair `index` to rows (both axes).
void addSideRows(const LayoutProgram& p, int index, int option, std::vector<DifferenceRow> rows[]);

// The axis along which an overlap pair overlaps now the most.
int overlapAxis(const OverlapPair& pair, const std::vector<Box>& boxes);
void addOverlapRows(const OverlapPair& pair, int axis, std::vector<DifferenceRow> rows[]);

}  // namespace planwright::restoration
