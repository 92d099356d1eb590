// Accessways go in after the rooms: each spans the gap between its two rooms
// along the axis that separates them, reaching a little into both, and sits
// centred in their common overlap across it. Its size constraints then hold
// by construction, and since the gap is shorter than any room, no third room
// that keeps clear of both rooms can touch it.
#pragma once

#include "model/unit.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/separation_sides.h"

namespace planwright::restoration {

// Places accessway u of tie a between the rooms at boxes endA and endB.
void placeAccessway(const AccesswayTie& a, const Box& endA, const Box& endB, Unit& u);

}  // namespace planwright::restoration
