/*
 * Keeps two units apart with one NotIntersect in the building. Overlap and inside ties would
 * contradict it, so applying takes them off the pair through their own types before adding it.
 */
#include "model/constraint_types/prohibit_intersection.h"

#include <memory>

#include "model/building.h"
#include "model/constraints/not_intersect.h"

namespace planwright {

ProhibitIntersection::ProhibitIntersection(Building* b)
    : ConstraintType("Prohibit Intersection", b, 2, kNotIntersect) {}

bool ProhibitIntersection::apply(Unit* a, Unit* b) {
  removePair(a, b);
  typeAt(kForceMinIntersectionType).removePair(a, b);
  // Inside has a direction, so it is cleared once for a within b and once for b within a.
  typeAt(kForceInsideType).removePair(a, b);
  typeAt(kForceInsideType).removePair(b, a);
  return building->addConstraint(std::make_unique<NotIntersect>(a, b, kClearance)) >= 0;
}

void ProhibitIntersection::removePair(Unit* a, Unit* b) {
  building->removeConstraint(kNotIntersect, a, b);
  building->removeConstraint(kNotIntersect, b, a);
}

void ProhibitIntersection::removeFromUnit(Unit* a) {
  building->removeConstraintsNaming(kNotIntersect, a);
}

int ProhibitIntersection::isAppliedToPair(Unit* a, Unit* b) const {
  return building->hasConstraint(kNotIntersect, a, b) ||
         building->hasConstraint(kNotIntersect, b, a);
}

}  // namespace planwright
