// Codes 10 to 14: A lies flush with B on a side.
#pragma once

#include "model/constraint.h"
#include "model/unit.h"

namespace planwright {

// Equality: the smallest (A.edge - B.edge)^2 over the allowed sides, taken
// North, South, East, West; with no side allowed, the sum of all four squares.
// value is the allowed side when exactly one is allowed, else -1.
class ShareValidEdge final : public Constraint {
 public:
  static constexpr double kAnySide = -1.0;

  // All four sides allowed.
  ShareValidEdge(Unit* a, Unit* b);
  ShareValidEdge(Unit* a, Unit* b, const int (&allowed)[kSideCount]);
  double evaluate() const override;
  std::string description() const override {
    return pairDescription(" must share at least one valid edge with ");
  }

  int sideAllowed[kSideCount] = {1, 1, 1, 1};
};

// (A.edge - B.edge)^2 - 1 <= 0 for one named edge: the edges are within a foot.
class ShareSideEdge : public Constraint {
 public:
  ShareSideEdge(int side, Unit* a, Unit* b)
      : Constraint(kShareNorthEdge + side, kInequality, kNonlinear, a, b, 0.0) {}
  std::string description() const override;

 protected:
  static double squaredGapLessOne(double edgeA, double edgeB) {
    const double gap = edgeA - edgeB;
    return gap * gap - 1.0;
  }
};

class ShareNorthEdge final : public ShareSideEdge {
 public:
  ShareNorthEdge(Unit* a, Unit* b) : ShareSideEdge(North, a, b) {}
  double evaluate() const override {
    return squaredGapLessOne(unitA->northEdge(), unitB->northEdge());
  }
};

class ShareSouthEdge final : public ShareSideEdge {
 public:
  ShareSouthEdge(Unit* a, Unit* b) : ShareSideEdge(South, a, b) {}
  double evaluate() const override {
    return squaredGapLessOne(unitA->southEdge(), unitB->southEdge());
  }
};

class ShareEastEdge final : public ShareSideEdge {
 public:
  ShareEastEdge(Unit* a, Unit* b) : ShareSideEdge(East, a, b) {}
  double evaluate() const override {
    return squaredGapLessOne(unitA->eastEdge(), unitB->eastEdge());
  }
};

class ShareWestEdge final : public ShareSideEdge {
 public:
  ShareWestEdge(Unit* a, Unit* b) : ShareSideEdge(West, a, b) {}
  double evaluate() const override {
    return squaredGapLessOne(unitA->westEdge(), unitB->westEdge());
  }
};

}  // namespace planwright
