/*
 * Assembles the start-up building in one pass: makeStartupBuilding creates it, then hands it to
 * the two add functions, which append to the building's objectives and constraint types. The order
 * of the calls is part of the design, because constraint types are later looked up by position and
 * not by name.
 */
#include "model/building_setup.h"

#include "model/constraint_types/force_inside.h"
#include "model/constraint_types/force_min_intersection.h"
#include "model/constraint_types/force_to_edge.h"
#include "model/constraint_types/length_to_width_ratios.h"
#include "model/constraint_types/min_natural_lighting.h"
#include "model/constraint_types/prohibit_intersection.h"
#include "model/constraint_types/size_constraints.h"

namespace planwright {

void addDefaultObjectives(Building& b) {
  b.addObjective(std::make_unique<HeatingCost>(&b));
  b.addObjective(std::make_unique<WastedSpace>(&b));
  b.addObjective(std::make_unique<HallSize>(&b));
  b.addObjective(std::make_unique<CoolingCost>(&b));
  b.addObjective(std::make_unique<LightingCost>(&b));
}

// Must run on a building that has no constraint types yet, and in this order: each call takes the
// next free position, which has to equal the type's ConstraintTypePosition. ForceInside, added
// third, lands at 2 = kForceInsideType. Swapping two lines would make typeAt return the wrong
// type.
void addDefaultConstraintTypes(Building& b) {
  b.addConstraintType(std::make_unique<ProhibitIntersection>(&b));
  b.addConstraintType(std::make_unique<ForceMinIntersection>(&b));
  b.addConstraintType(std::make_unique<ForceInside>(&b));
  b.addConstraintType(std::make_unique<SizeConstraints>(&b));
  b.addConstraintType(std::make_unique<ForceToEdge>(&b));
  b.addConstraintType(std::make_unique<LengthToWidthRatios>(&b));
  b.addConstraintType(std::make_unique<MinNaturalLighting>(&b));
}

std::unique_ptr<Building> makeStartupBuilding() {
  auto b = std::make_unique<Building>(1);
  b->boundary()->setName("");
  addDefaultObjectives(*b);
  addDefaultConstraintTypes(*b);
  b->applyRoomDefaults(b->boundary());
  return b;
}

}  // namespace planwright
