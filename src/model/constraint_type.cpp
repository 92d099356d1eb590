/*
 * Supplies the default behaviour for types of arity 1, where the presence of the marker code
 * stands for the whole group; ForceInside and ForceMinIntersection, of arity 2, override the pair
 * methods. The removal helpers walk a run of codes, so a type's codes must be adjacent in
 * ConstraintCode.
 */
#include "model/constraint_type.h"

#include "model/building.h"
#include "model/name.h"

namespace planwright {

ConstraintType::ConstraintType(const char* displayName, Building* owner, int arityValue, int marker)
    : building(owner), arity(arityValue), markerCode(marker) {
  copyName(name, displayName);
}

void ConstraintType::removePair(Unit* a, Unit* /*b*/) {
  removeFromUnit(a);
}

int ConstraintType::isAppliedToPair(Unit* a, Unit* b) const {
  return building->hasConstraintNaming(markerCode, a) ||
         building->hasConstraintNaming(markerCode, b);
}

int ConstraintType::isAppliedToUnit(Unit* a) const {
  return building->hasConstraintNaming(markerCode, a);
}

// Dereferences the entry, so the type at that position must already have been added.
ConstraintType& ConstraintType::typeAt(ConstraintTypePosition position) const {
  return *building->constraintType(position);
}

void ConstraintType::removeCodesFrom(int first, int last, const Unit* a) {
  for (int code = first; code <= last; ++code) building->removeConstraintsFrom(code, a);
}

void ConstraintType::removeCodes(int first, int last, const Unit* a, const Unit* b) {
  for (int code = first; code <= last; ++code) building->removeConstraint(code, a, b);
}

}  // namespace planwright
