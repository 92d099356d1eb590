// Codes 1 to 5: an accessway overlaps (or touches) a unit along both axes, and
// overlaps it by at least the larger minOverlap along one of them.
#pragma once

#include <algorithm>

#include "model/constraint.h"
#include "model/unit.h"

namespace planwright {

class IntersectEdgeConstraint : public Constraint {
 public:
  IntersectEdgeConstraint(int classCode, Unit* a, Unit* b)
      : Constraint(classCode, kInequality, kLinear, a, b, 0.0) {}
  std::string description() const override { return pairDescription(" must intersect "); }
};

// A.westEdge - B.eastEdge <= 0
class IntersectWestEdge final : public IntersectEdgeConstraint {
 public:
  IntersectWestEdge(Unit* a, Unit* b) : IntersectEdgeConstraint(kIntersectWestEdge, a, b) {}
  double evaluate() const override { return unitA->westEdge() - unitB->eastEdge(); }
};

// A.southEdge - B.northEdge <= 0
class IntersectSouthEdge final : public IntersectEdgeConstraint {
 public:
  IntersectSouthEdge(Unit* a, Unit* b) : IntersectEdgeConstraint(kIntersectSouthEdge, a, b) {}
  double evaluate() const override { return unitA->southEdge() - unitB->northEdge(); }
};

// B.westEdge - A.eastEdge <= 0
class IntersectEastEdge final : public IntersectEdgeConstraint {
 public:
  IntersectEastEdge(Unit* a, Unit* b) : IntersectEdgeConstraint(kIntersectEastEdge, a, b) {}
  double evaluate() const override { return unitB->westEdge() - unitA->eastEdge(); }
};

// B.southEdge - A.northEdge <= 0
class IntersectNorthEdge final : public IntersectEdgeConstraint {
 public:
  IntersectNorthEdge(Unit* a, Unit* b) : IntersectEdgeConstraint(kIntersectNorthEdge, a, b) {}
  double evaluate() const override { return unitB->southEdge() - unitA->northEdge(); }
};

// min(gx, gy) + max(A.minOverlap, B.minOverlap) <= 0, where gx and gy are the
// gaps along x and y (negative overlaps): met when the deeper overlap is at
// least the larger minOverlap.
class IntersectByAtLeast final : public Constraint {
 public:
  IntersectByAtLeast(Unit* a, Unit* b)
      : Constraint(kIntersectByAtLeast, kInequality, kNonlinear, a, b, 0.0) {}
  double requiredOverlap() const { return std::max(unitA->minOverlap, unitB->minOverlap); }
  double evaluate() const override {
    const double gx =
        std::max(unitB->westEdge() - unitA->eastEdge(), unitA->westEdge() - unitB->eastEdge());
    const double gy =
        std::max(unitB->southEdge() - unitA->northEdge(), unitA->southEdge() - unitB->northEdge());
    return std::min(gx, gy) + requiredOverlap();
  }
  std::string description() const override;
};

}  // namespace planwright
