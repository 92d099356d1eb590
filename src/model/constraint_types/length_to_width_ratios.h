// "Length to Width Ratios": keeps one unit's length-to-width ratio between
// 0.4 and 2.5 (codes 21 and 20).
#pragma once

#include "model/constraint_type.h"

namespace planwright {

class LengthToWidthRatios final : public ConstraintType {
 public:
  explicit LengthToWidthRatios(Building* b);
  bool apply(Unit* a, Unit* b) override;
  void removeFromUnit(Unit* a) override;
};

}  // namespace planwright
