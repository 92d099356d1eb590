/*
 * Manages five bounds on one unit, added and removed as a set. The building holds the constraints;
 * limit() and setLimit() find them by code, with codesOf() turning one designer limit into the one
 * or two codes behind it.
 */
#include "model/constraint_types/size_constraints.h"

#include <memory>

#include "model/building.h"
#include "model/constraints/size_limits.h"

namespace planwright {

SizeConstraints::SizeConstraints(Building* b)
    : ConstraintType("Size Constraints", b, 1, kMinArea) {}

bool SizeConstraints::apply(Unit* u, Unit* /*same*/) {
  removeFromUnit(u);
  // The area bound is nonlinear and the four side bounds are linear. Checking both tables before
  // adding gives the unit all five or none.
  if (!building->tableHasRoom(kInequality, kNonlinear, 1) ||
      !building->tableHasRoom(kInequality, kLinear, 4)) {
    return false;
  }
  building->addConstraint(std::make_unique<MinArea>(u, kInitialMinArea));
  building->addConstraint(std::make_unique<MinLength>(u, kInitialMinSide));
  building->addConstraint(std::make_unique<MinWidth>(u, kInitialMinSide));
  building->addConstraint(std::make_unique<MaxLength>(u, kInitialMaxSide));
  building->addConstraint(std::make_unique<MaxWidth>(u, kInitialMaxSide));
  return true;
}

void SizeConstraints::removeFromUnit(Unit* a) {
  removeCodesFrom(kMinArea, kMaxWidth, a);
}

namespace {
// The constraints a limit sets: the first is the one it is read from.
struct LimitCodes {
  int first;
  int second;
};
LimitCodes codesOf(SizeLimit which) {
  switch (which) {
    case SizeLimit::MinArea:
      // The same code twice tells setLimit() that there is only one constraint to write.
      return {kMinArea, kMinArea};
    case SizeLimit::MinSide:
      return {kMinLength, kMinWidth};
    case SizeLimit::MaxSide:
      // MaxSide leaves the switch for the final return, so every path returns a value.
      break;
  }
  return {kMaxLength, kMaxWidth};
}
}  // namespace

double SizeConstraints::limit(const Unit* u, SizeLimit which) const {
  // One-unit constraints store the unit as both A and B, hence the lookup by (u, u).
  const Constraint* c = building->findConstraint(codesOf(which).first, u, u);
  return c != nullptr ? c->value : 0.0;
}

void SizeConstraints::setLimit(const Unit* u, SizeLimit which, double value) {
  const LimitCodes codes = codesOf(which);
  building->setConstraintValue(codes.first, u, u, value);
  if (codes.second != codes.first) building->setConstraintValue(codes.second, u, u, value);
}

}  // namespace planwright
