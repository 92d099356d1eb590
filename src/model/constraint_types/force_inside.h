// "Force Inside": a stays inside b with the clearance on every side (codes 6
// to 9), and apart from every sibling already inside b that it need not
// overlap. Rooms are kept apart from halls and accessways; halls and
// accessways may overlap each other.
#pragma once

#include "model/constraint_type.h"

namespace planwright {

class ForceInside final : public ConstraintType {
 public:
  explicit ForceInside(Building* b);
  // a is the inner unit, b the outer one; b becomes an Enclosure.
  bool apply(Unit* a, Unit* b) override;
  void removePair(Unit* a, Unit* b) override;  // exactly (a, b)
  void removeFromUnit(Unit* a) override;
  int isAppliedToPair(Unit* a, Unit* b) const override;  // exactly (a, b)
  int isAppliedToUnit(Unit* a) const override;           // a is the inner unit
};

}  // namespace planwright
