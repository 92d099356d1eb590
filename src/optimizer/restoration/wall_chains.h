// Rooms on a chain of joins between rooms tied to opposite walls span the
// plan between those walls: the chain's rooms and the gaps of its
// accessways add up to the whole depth. A global placement that lays such a
// chain at its rooms' least sizes leaves holes between joined rooms that
// the stress layout then fills with other rooms, and the side repair can
// rarely undo that knot. Shapes stretched along the chain to the plan's
// depth give the placement a chain that already spans it.
#pragma once

#include <vector>

#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/room_shapes.h"
#include "optimizer/restoration/separation_sides.h"

namespace planwright::restoration {

// Least sizes of the rooms on every shortest chain of joins between two
// rooms tied to opposite walls of one encloser, raised (within their most)
// so that the chain spans `share` of the encloser's size at `boxes`.
void stretchWallChains(const LayoutProgram& p, const std::vector<Box>& boxes, double share,
                       std::vector<ShapeLimits>& shapes);

}  // namespace planwright::restoration
