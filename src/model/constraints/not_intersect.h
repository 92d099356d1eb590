// Code 0: two units stay apart by at least a clearance along one axis.
#pragma once

#include <algorithm>

#include "model/constraint.h"
#include "model/unit.h"

namespace planwright {

// min(dx, dy) + clearance <= 0, where dx and dy are the overlaps of A and B
// along x and y (negative when apart).
class NotIntersect final : public Constraint {
 public:
  NotIntersect(Unit* a, Unit* b, double clearance = kClearance)
      : Constraint(kNotIntersect, kInequality, kNonlinear, a, b, clearance) {}
  double evaluate() const override {
    const double dx =
        std::min(unitA->eastEdge() - unitB->westEdge(), unitB->eastEdge() - unitA->westEdge());
    const double dy =
        std::min(unitA->northEdge() - unitB->southEdge(), unitB->northEdge() - unitA->southEdge());
    return std::min(dx, dy) + value;
  }
  std::string description() const override { return pairDescription(" must not intersect "); }
};

}  // namespace planwright
