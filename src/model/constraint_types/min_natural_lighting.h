// "Min Natural Lighting": one unit receives at least 100 lumens of natural
// light a year (code 26).
#pragma once

#include "model/constraint_type.h"

namespace planwright {

class MinNaturalLighting final : public ConstraintType {
 public:
  explicit MinNaturalLighting(Building* b);
  bool apply(Unit* a, Unit* b) override;
  void removeFromUnit(Unit* a) override;
};

}  // namespace planwright
