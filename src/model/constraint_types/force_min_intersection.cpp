/*
 * Makes two units overlap by filing four linear edge constraints and one nonlinear one for the
 * minimum overlap. The group is filed as (a, b), but pair removal and the pair query try both
 * orders, so a pair never holds one group in each direction.
 */
#include "model/constraint_types/force_min_intersection.h"

#include <memory>

#include "model/building.h"
#include "model/constraints/intersection.h"

namespace planwright {

ForceMinIntersection::ForceMinIntersection(Building* b)
    : ConstraintType("Force Min Intersection", b, 2, kIntersectWestEdge) {}

bool ForceMinIntersection::apply(Unit* a, Unit* b) {
  removePair(a, b);
  // The pair cannot be kept apart and made to overlap at once. Removing before the room check also
  // frees the old group's slots, so reapplying to the same pair works in a full table.
  typeAt(kProhibitIntersectionType).removePair(a, b);
  // All five or none: a partial group would let the units drift apart.
  if (!building->tableHasRoom(kInequality, kLinear, 4) ||
      !building->tableHasRoom(kInequality, kNonlinear, 1)) {
    return false;
  }
  building->addConstraint(std::make_unique<IntersectWestEdge>(a, b));
  building->addConstraint(std::make_unique<IntersectSouthEdge>(a, b));
  building->addConstraint(std::make_unique<IntersectEastEdge>(a, b));
  building->addConstraint(std::make_unique<IntersectNorthEdge>(a, b));
  building->addConstraint(std::make_unique<IntersectByAtLeast>(a, b));
  return true;
}

void ForceMinIntersection::removePair(Unit* a, Unit* b) {
  removeCodes(kIntersectWestEdge, kIntersectByAtLeast, a, b);
  removeCodes(kIntersectWestEdge, kIntersectByAtLeast, b, a);
}

void ForceMinIntersection::removeFromUnit(Unit* a) {
  removeCodesFrom(kIntersectWestEdge, kIntersectByAtLeast, a);
}

// Code 1 alone is enough to test, as the five constraints are filed together.
int ForceMinIntersection::isAppliedToPair(Unit* a, Unit* b) const {
  return building->hasConstraint(kIntersectWestEdge, a, b) ||
         building->hasConstraint(kIntersectWestEdge, b, a);
}

}  // namespace planwright
