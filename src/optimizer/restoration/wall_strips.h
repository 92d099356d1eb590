// A quick proof that no plan of a design exists, along each wall: a window
// ties its room's edge to within a foot of its wall, and the room must keep
// inside that wall, so two rooms with windows on the same wall cannot keep
// clear of each other across it (neither fits in the foot between the other
// and the wall). They must keep clear along the wall instead, so their least
// extents along it, the clearances between them and their insets from the
// two end walls must all fit in the boundary's largest length (North and
// South walls) or width (East and West). A corner room counts on both of its
// walls.
#pragma once

#include <optional>
#include <string>

#include "model/building.h"
#include "optimizer/restoration/layout_program.h"

namespace planwright::restoration {

// Why the rooms on one wall of b cannot all fit along it, with the figures,
// or nothing when every wall has room (which proves nothing). p is b's
// layout program.
std::optional<std::string> wallStripShortfall(const LayoutProgram& p, const Building& b);

// The least extent of a placed rectangle along an axis that its size
// constraints allow: its least side, its least area over its largest other
// side and, where its proportions are bounded, the ratio's share of the
// other side's least.
double leastExtent(const Building& b, const PlacedRect& r, int axis);

}  // namespace planwright::restoration
