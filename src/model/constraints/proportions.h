// Codes 20 and 21: together they keep a unit's length-to-width ratio between
// ratio and 1 / ratio (0.4 and 2.5).
#pragma once

#include "model/constraint.h"
#include "model/unit.h"

namespace planwright {

constexpr double kDefaultRatio = 0.4;

// ratio * A.width - A.length <= 0
class LengthToWidthRatio final : public Constraint {
 public:
  explicit LengthToWidthRatio(Unit* a, double leastRatio = kDefaultRatio)
      : Constraint(kLengthToWidthRatio, kInequality, kLinear, a, a, 0.0), ratio(leastRatio) {}
  double evaluate() const override { return ratio * unitA->width() - unitA->length(); }
  std::string description() const override;
  double ratio;
};

// ratio * A.length - A.width <= 0
class WidthToLengthRatio final : public Constraint {
 public:
  explicit WidthToLengthRatio(Unit* a, double leastRatio = kDefaultRatio)
      : Constraint(kWidthToLengthRatio, kInequality, kLinear, a, a, 0.0), ratio(leastRatio) {}
  double evaluate() const override { return ratio * unitA->length() - unitA->width(); }
  std::string description() const override;
  double ratio;
};

}  // namespace planwright
