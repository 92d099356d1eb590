/*
 * Puts one unit inside another by clearing what would conflict, separating the inner unit from its
 * new siblings, and then filing the four edge constraints. The marker code 6 stands for the whole
 * group, which works because the four are filed and removed together.
 */
#include "model/constraint_types/force_inside.h"

#include <memory>

#include "model/building.h"
#include "model/constraints/inside.h"

namespace planwright {

namespace {
bool isCirculation(const Unit& u) {
  return u.kind == Hall || u.kind == Accessway;
}
}  // namespace

ForceInside::ForceInside(Building* b) : ConstraintType("Force Inside", b, 2, kInsideWestEdge) {}

bool ForceInside::apply(Unit* a, Unit* b) {
  removePair(a, b);
  // Drops b inside a, since two units cannot each lie inside the other with a clearance.
  removePair(b, a);
  typeAt(kProhibitIntersectionType).removeFromUnit(a);
  // Clears codes 6 to 9 towards every outer unit, so a has at most one container.
  removeFromUnit(a);

  bool complete = true;
  ConstraintType& prohibit = typeAt(kProhibitIntersectionType);
  for (int i = 1; i < building->unitCount; ++i) {
    Unit* sibling = building->units[i].get();
    if (sibling == a || sibling == b) continue;
    if (isCirculation(*a) && isCirculation(*sibling)) continue;
    if (building->hasConstraint(kInsideWestEdge, sibling, b) &&
        !building->hasConstraint(kIntersectByAtLeast, a, sibling)) {
      // The call stands before && so that it still runs for the remaining siblings after one has
      // failed.
      complete = prohibit.apply(a, sibling) && complete;
    }
  }

  // The four sides go in together or not at all; prohibitions filed above stay either way.
  if (building->tableHasRoom(kInequality, kLinear, 4)) {
    building->addConstraint(std::make_unique<InsideWestEdge>(a, b, kClearance));
    building->addConstraint(std::make_unique<InsideSouthEdge>(a, b, kClearance));
    building->addConstraint(std::make_unique<InsideEastEdge>(a, b, kClearance));
    building->addConstraint(std::make_unique<InsideNorthEdge>(a, b, kClearance));
  } else {
    complete = false;
  }
  b->kind = Enclosure;
  return complete;
}

void ForceInside::removePair(Unit* a, Unit* b) {
  removeCodes(kInsideWestEdge, kInsideNorthEdge, a, b);
}

void ForceInside::removeFromUnit(Unit* a) {
  removeCodesFrom(kInsideWestEdge, kInsideNorthEdge, a);
}

int ForceInside::isAppliedToPair(Unit* a, Unit* b) const {
  return building->hasConstraint(kInsideWestEdge, a, b);
}

int ForceInside::isAppliedToUnit(Unit* a) const {
  return building->hasConstraintFrom(kInsideWestEdge, a);
}

}  // namespace planwright
