/*
 * Backs a pair type with a single ShareValidEdge in the building. Applying clears the pair in both
 * orders, then adds a new constraint, and the pair query accepts either order too.
 */
#include "model/constraint_types/force_to_edge.h"

#include <memory>

#include "model/building.h"
#include "model/constraints/edge_sharing.h"

namespace planwright {

ForceToEdge::ForceToEdge(Building* b) : ConstraintType("Force To Edge", b, 2, kShareValidEdge) {}

bool ForceToEdge::apply(Unit* a, Unit* b) {
  // Without this, applying again or with the units swapped could leave two constraints on one
  // pair.
  removePair(a, b);
  return building->addConstraint(std::make_unique<ShareValidEdge>(a, b)) >= 0;
}

void ForceToEdge::removePair(Unit* a, Unit* b) {
  building->removeConstraint(kShareValidEdge, a, b);
  building->removeConstraint(kShareValidEdge, b, a);
}

void ForceToEdge::removeFromUnit(Unit* a) {
  building->removeConstraintsFrom(kShareValidEdge, a);
}

int ForceToEdge::isAppliedToPair(Unit* a, Unit* b) const {
  return building->hasConstraint(kShareValidEdge, a, b) ||
         building->hasConstraint(kShareValidEdge, b, a);
}

}  // namespace planwright
