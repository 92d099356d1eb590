// The building as the program sets it up at start-up: one unnamed boundary
// with room defaults, the five catalogue objectives and the seven constraint
// types in their fixed order.
#pragma once

#include <memory>

#include "model/building.h"

namespace planwright {

// Adds the five objectives (positions 0 to 4, none active).
void addDefaultObjectives(Building& b);
// Adds the seven constraint types (positions 0 to 6).
void addDefaultConstraintTypes(Building& b);
// A new building with one boundary named "", the default objectives and
// constraint types, and room defaults on the boundary.
std::unique_ptr<Building> makeStartupBuilding();

}  // namespace planwright
