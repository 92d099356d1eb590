// Generated designs for measuring the cost of evaluating and optimizing a
// design: the building's full 200 units in wings, and grids of rooms that
// carry a constraint for every pair.
#pragma once

#include <memory>

#include "model/building.h"

namespace planwright::bench {

// The design with all five catalogue objectives active. Every table stays
// within its capacity.
std::unique_ptr<Building> makeLargeDesign();

// `rooms` bathrooms (6' squares, 2' apart) on a grid of up to 20 columns, with
// the constraints that addBathroom gives them: forced inside the boundary,
// which keeps every pair of them apart (all rooms·(rooms − 1)/2 NotIntersect
// constraints). The start is feasible. With
// 199 rooms the building is full (200 units, 19,701 pairs).
std::unique_ptr<Building> makeAllPairsDesign(int rooms);

}  // namespace planwright::bench
