// A quick proof that no plan of a design exists: a room whose windows tie it
// to two opposite walls of its boundary (North and South, or East and West)
// spans the whole plan and cuts it in two, as a curve from one side of a
// rectangle to the opposite side separates the other two sides. Rooms that
// are joined to each other without that room stay on one side of it, so a
// group of them cannot hold rooms tied to both of the other two walls; and
// two such rooms, one each way, would have to cross. (A chain of joined
// rooms across the plan is no proof: another pair can be joined through the
// gap of one of its accessways.)
#pragma once

#include <optional>
#include <string>

#include "model/building.h"
#include "optimizer/restoration/layout_program.h"

namespace planwright::restoration {

// Why no plan of b exists, or nothing when this test finds no cut (which
// proves nothing). p is b's layout program.
std::optional<std::string> spanningRoomCut(const LayoutProgram& p, const Building& b);

}  // namespace planwright::restoration
