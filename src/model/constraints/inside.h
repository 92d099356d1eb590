// Codes 6 to 9: A stays inside B with a clearance on every side.
#pragma once

#include "model/constraint.h"
#include "model/unit.h"

namespace planwright {

// Common base of the four edge constraints. It makes each a linear inequality and stores the
// clearance in value, which every evaluate() adds to its gap. One constraint holds one edge only,
// so it takes all four to confine A.
class InsideEdgeConstraint : public Constraint {
 public:
  InsideEdgeConstraint(int classCode, Unit* a, Unit* b, double clearance)
      : Constraint(classCode, kInequality, kLinear, a, b, clearance) {}
  // All four edges share this text, so it does not tell which one is broken.
  std::string description() const override { return pairDescription(" must be inside of "); }
};

// B.westEdge - A.westEdge + clearance <= 0
class InsideWestEdge final : public InsideEdgeConstraint {
 public:
  InsideWestEdge(Unit* a, Unit* b, double clearance = kClearance)
      : InsideEdgeConstraint(kInsideWestEdge, a, b, clearance) {}
  // With B's west edge at 0, A's at 2 and a clearance of 1, this gives -1 and is met; with A's at
  // 0.5 it gives 0.5 and is not.
  double evaluate() const override { return unitB->westEdge() - unitA->westEdge() + value; }
};

// B.southEdge - A.southEdge + clearance <= 0
class InsideSouthEdge final : public InsideEdgeConstraint {
 public:
  InsideSouthEdge(Unit* a, Unit* b, double clearance = kClearance)
      : InsideEdgeConstraint(kInsideSouthEdge, a, b, clearance) {}
  double evaluate() const override { return unitB->southEdge() - unitA->southEdge() + value; }
};

// A.eastEdge - B.eastEdge + clearance <= 0
class InsideEastEdge final : public InsideEdgeConstraint {
 public:
  InsideEastEdge(Unit* a, Unit* b, double clearance = kClearance)
      : InsideEdgeConstraint(kInsideEastEdge, a, b, clearance) {}
  // The operands swap here because A must end before B does: 9 against 10 with a clearance of 1
  // gives 0, just met.
  double evaluate() const override { return unitA->eastEdge() - unitB->eastEdge() + value; }
};

// A.northEdge - B.northEdge + clearance <= 0
class InsideNorthEdge final : public InsideEdgeConstraint {
 public:
  InsideNorthEdge(Unit* a, Unit* b, double clearance = kClearance)
      : InsideEdgeConstraint(kInsideNorthEdge, a, b, clearance) {}
  // Together with the south constraint this needs B to be deeper than A by at least twice the
  // clearance.
  double evaluate() const override { return unitA->northEdge() - unitB->northEdge() + value; }
};

}  // namespace planwright
