// "Size Constraints": minimum area, minimum and maximum length and width of
// one unit (codes 15 to 19).
#pragma once

#include "model/constraint_type.h"

namespace planwright {

// Values a unit gets when the type is applied; the default-constraint
// operations of the building then set their own.
constexpr double kInitialMinArea = 6;
constexpr double kInitialMinSide = 3;
constexpr double kInitialMaxSide = 100;

// The limits the designer sets one at a time: a side limit holds for the
// length and the width alike.
enum class SizeLimit { MinArea, MinSide, MaxSide };

class SizeConstraints final : public ConstraintType {
 public:
  explicit SizeConstraints(Building* b);
  bool apply(Unit* a, Unit* b) override;
  void removeFromUnit(Unit* a) override;

  // The limit's value for u (for a side limit, the length's); 0 when u has
  // no such constraint.
  double limit(const Unit* u, SizeLimit which) const;
  // Sets the limit of u: a side limit sets the length's and the width's.
  void setLimit(const Unit* u, SizeLimit which, double value);
};

}  // namespace planwright
