// "Force Min Intersection": a overlaps b along both axes, and along one of
// them by at least the larger minOverlap (codes 1 to 5).
#pragma once

#include "model/constraint_type.h"

namespace planwright {

class ForceMinIntersection final : public ConstraintType {
 public:
  explicit ForceMinIntersection(Building* b);
  bool apply(Unit* a, Unit* b) override;
  void removePair(Unit* a, Unit* b) override;  // (a, b), then (b, a)
  void removeFromUnit(Unit* a) override;
  int isAppliedToPair(Unit* a, Unit* b) const override;  // either order
};

}  // namespace planwright
