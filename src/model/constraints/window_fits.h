// Codes 22 to 25: a window is no longer than the wall it sits in.
#pragma once

#include "model/constraint.h"
#include "model/unit.h"

namespace planwright {

// A.northWindow - A.length <= 0
class NorthWindowFits final : public Constraint {
 public:
  // The limit is the unit's own length, not a stored number, so value stays 0 and resizing the
  // unit moves the limit.
  explicit NorthWindowFits(Unit* a)
      : Constraint(kNorthWindowFits, kInequality, kLinear, a, a, 0.0) {}
  // A window of 4 on a length of 10 gives -6 and fits; one of 12 gives 2 and does not. A window as
  // long as the wall gives 0 and fits.
  double evaluate() const override { return unitA->northWindow - unitA->length(); }
  std::string description() const override;
};

// A.southWindow - A.length <= 0
class SouthWindowFits final : public Constraint {
 public:
  explicit SouthWindowFits(Unit* a)
      : Constraint(kSouthWindowFits, kInequality, kLinear, a, a, 0.0) {}
  double evaluate() const override { return unitA->southWindow - unitA->length(); }
  std::string description() const override;
};

// A.eastWindow - A.width <= 0
class EastWindowFits final : public Constraint {
 public:
  explicit EastWindowFits(Unit* a) : Constraint(kEastWindowFits, kInequality, kLinear, a, a, 0.0) {}
  // The east and west walls run along the width, so that is the limit here.
  double evaluate() const override { return unitA->eastWindow - unitA->width(); }
  std::string description() const override;
};

// A.westWindow - A.width <= 0
class WestWindowFits final : public Constraint {
 public:
  explicit WestWindowFits(Unit* a) : Constraint(kWestWindowFits, kInequality, kLinear, a, a, 0.0) {}
  // A window length of 0 meets this for any width that is not negative.
  double evaluate() const override { return unitA->westWindow - unitA->width(); }
  std::string description() const override;
};

}  // namespace planwright
