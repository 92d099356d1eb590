// A generated design of the building's full 200 units, for measuring the cost
// of evaluating a design: ten wings inside the boundary, each holding rooms
// kept apart from one another and a few accessways between them; some rooms
// have windows.
#pragma once

#include <memory>

#include "model/building.h"

namespace planwright::bench {

// The design with all five catalogue objectives active. Every table stays
// within its capacity.
std::unique_ptr<Building> makeLargeDesign();

}  // namespace planwright::bench
