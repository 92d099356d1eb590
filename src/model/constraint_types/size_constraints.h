// "Size Constraints": minimum area, minimum and maximum length and width of
// one unit (codes 15 to 19).
#pragma once

#include <cstdio>

#include "model/constraint_type.h"

namespace planwright {

// Values a unit gets when the type is applied; the default-constraint
// operations of the building then set their own.
constexpr double kInitialMinArea = 6;
constexpr double kInitialMinSide = 3;
constexpr double kInitialMaxSide = 100;

class SizeConstraints final : public ConstraintType {
 public:
  explicit SizeConstraints(Building* b);
  bool apply(Unit* a, Unit* b) override;
  void removeFromUnit(Unit* a) override;
  // Three console prompts: minimum area, minimum length & width, maximum
  // length & width. An empty answer keeps the value.
  void modifyFrom(Unit* a, Unit* b, std::FILE* input) override;
};

}  // namespace planwright
