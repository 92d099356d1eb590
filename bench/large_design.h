// Generated designs for measuring the cost of evaluating and optimizing a
// design: buildings of wings of rooms up to the full building, and grids of
// rooms that carry a constraint for every pair.
#pragma once

#include <memory>

#include "model/building.h"

namespace planwright::bench {

// A design of `units` units (a multiple of 20, up to kMaxUnits) in wings of
// 16 rooms and 3 accessways, ten wings a row, with all five catalogue objectives
// active. Every table stays within its capacity.
std::unique_ptr<Building> makeLargeDesign(int units = kMaxUnits);

// `rooms` bathrooms (6' squares, 2' apart) on a grid of up to 20 columns, with
// the constraints that addBathroom gives them: forced inside the boundary,
// which keeps every pair of them apart (all rooms·(rooms − 1)/2 NotIntersect
// constraints). The start is feasible. With
// kMaxUnits - 1 rooms the building is full.
std::unique_ptr<Building> makeAllPairsDesign(int rooms);

}  // namespace planwright::bench
