// A quick proof that no plan of a design exists, by areas: rooms that must
// keep clear of one another each hold, grown by half their clearance on
// every side, a rectangle of their own, and those rectangles must all fit in
// their boundary at its largest length and width (less the rooms' insets
// from its walls, plus half a clearance on every side). A room's grown
// rectangle is at least its least area plus the clearance times its least
// half-perimeter plus the clearance squared.
#pragma once

#include <optional>
#include <string>

#include "model/building.h"
#include "optimizer/restoration/layout_program.h"

namespace planwright::restoration {

// Why the rooms of b cannot fit inside their boundary, with the figures, or
// nothing when the areas allow it (which proves nothing). p is b's layout
// program.
std::optional<std::string> areaShortfall(const LayoutProgram& p, const Building& b);

}  // namespace planwright::restoration
