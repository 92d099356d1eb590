// "Force To Edge": a lies flush with b on one side, any side (code 10).
#pragma once

#include "model/constraint_type.h"

namespace planwright {

class ForceToEdge final : public ConstraintType {
 public:
  explicit ForceToEdge(Building* b);
  bool apply(Unit* a, Unit* b) override;
  void removePair(Unit* a, Unit* b) override;  // either order
  void removeFromUnit(Unit* a) override;
  int isAppliedToPair(Unit* a, Unit* b) const override;  // either order
};

}  // namespace planwright
