/*
 * Puts the default yearly light minimum on one unit, dropping its earlier one first so that a
 * repeated apply does not stack them. A negative result from addConstraint counts as failure.
 */
#include "model/constraint_types/min_natural_lighting.h"

#include <memory>

#include "model/building.h"
#include "model/constraints/natural_light.h"

namespace planwright {

MinNaturalLighting::MinNaturalLighting(Building* b)
    : ConstraintType("Min Natural Lighting", b, 1, kMinNaturalLight) {}

bool MinNaturalLighting::apply(Unit* u, Unit* /*same*/) {
  removeFromUnit(u);
  return building->addConstraint(std::make_unique<MinNaturalLight>(u, kDefaultMinLumens)) >= 0;
}

void MinNaturalLighting::removeFromUnit(Unit* a) {
  building->removeConstraintsFrom(kMinNaturalLight, a);
}

}  // namespace planwright
