// "Prohibit Intersection": two units keep apart (one NotIntersect).
#pragma once

#include "model/constraint_type.h"

namespace planwright {

class ProhibitIntersection final : public ConstraintType {
 public:
  explicit ProhibitIntersection(Building* b);
  // Replaces any overlap or inside ties between the two by a NotIntersect.
  bool apply(Unit* a, Unit* b) override;
  void removePair(Unit* a, Unit* b) override;            // either order
  void removeFromUnit(Unit* a) override;                 // a on either side
  int isAppliedToPair(Unit* a, Unit* b) const override;  // either order
};

}  // namespace planwright
