// A constraint type: a kind of constraint that the designer applies to one
// unit or to an ordered pair of units. Applying it adds, replaces or removes
// the group of constraints that expresses it.
#pragma once

#include "model/limits.h"

namespace planwright {

class Building;
class Unit;

// Fixed positions in Building::constraintTypes; the types find one another
// through them.
enum ConstraintTypePosition {
  kProhibitIntersectionType = 0,
  kForceMinIntersectionType = 1,
  kForceInsideType = 2,
  kSizeConstraintsType = 3,
  kForceToEdgeType = 4,
  kLengthToWidthRatiosType = 5,
  kMinNaturalLightingType = 6,
};
constexpr int kDefaultConstraintTypeCount = 7;

class ConstraintType {
 public:
  ConstraintType(const char* displayName, Building* owner, int arityValue, int marker);
  virtual ~ConstraintType() = default;

  // Adds the type's constraints for the units, replacing any it had made for
  // them. False when a constraint table was full: the constraints that fitted
  // stay, the caller reports it.
  virtual bool apply(Unit* a, Unit* b) = 0;
  // Arity 1: the same as removeFromUnit(a).
  virtual void removePair(Unit* a, Unit* b);
  // Removes the type's constraints whose first unit is a.
  virtual void removeFromUnit(Unit* a) = 0;
  // Arity 1: a marker constraint names a or names b.
  virtual int isAppliedToPair(Unit* a, Unit* b) const;
  // A marker constraint names a.
  virtual int isAppliedToUnit(Unit* a) const;

  char name[kNameCapacity];
  Building* building;  // not owned
  int arity;           // 1: one unit (passed as both a and b); 2: an ordered pair
  int markerCode;      // the constraint code that shows the type is applied

 protected:
  ConstraintType& typeAt(ConstraintTypePosition position) const;
  // Removes codes [first, last] whose first unit is a.
  void removeCodesFrom(int first, int last, const Unit* a);
  // Removes codes [first, last] for exactly (a, b).
  void removeCodes(int first, int last, const Unit* a, const Unit* b);
};

}  // namespace planwright
