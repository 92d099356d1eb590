// Code 26: a unit receives at least a given amount of natural light a year.
#pragma once

#include "model/constraint.h"
#include "model/unit.h"

namespace planwright {

constexpr double kDefaultMinLumens = 100.0;

// value - A.daylight <= 0. daylight() sums a few monthly products of the
// unit's own window lengths: no allocation, independent of the unit count.
class MinNaturalLight final : public Constraint {
 public:
  MinNaturalLight(Unit* a, double lumens)
      : Constraint(kMinNaturalLight, kInequality, kNonlinear, a, a, lumens) {}
  double evaluate() const override { return value - unitA->daylight(); }
  std::string description() const override;
};

}  // namespace planwright
