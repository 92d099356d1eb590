// The sizes each placed rectangle may take in the placement. Minimum area is
// the one size constraint that is not linear; fixing a least length and width
// whose product meets it (in the rectangle's own proportions, kept within
// 1:2) makes every size constraint a difference row, and capping each side at
// 1 / ratio times the other's least keeps the length-to-width ratios linear too
// (the shorter least side is first raised to ratio times the longer, so that
// the least shape itself keeps the ratios).
#pragma once

#include <vector>

#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/separation_sides.h"

namespace planwright::restoration {

struct ShapeLimits {
  double least[kAxes] = {0.0, 0.0};
  double most[kAxes] = {kUnbounded, kUnbounded};
};

// One entry per placed rectangle, from its constraints and its size now.
std::vector<ShapeLimits> chooseShapes(const LayoutProgram& p, const std::vector<Box>& current);

// hi - lo >= least and lo - hi >= -most on both axes of every rectangle.
void addShapeRows(const std::vector<ShapeLimits>& shapes, std::vector<DifferenceRow> rows[]);

}  // namespace planwright::restoration
