/*
 * Gives one unit its two ratio bounds as a set, clearing earlier ones first so that applying again
 * does not double them.
 */
#include "model/constraint_types/length_to_width_ratios.h"

#include <memory>

#include "model/building.h"
#include "model/constraints/proportions.h"

namespace planwright {

LengthToWidthRatios::LengthToWidthRatios(Building* b)
    : ConstraintType("Length to Width Ratios", b, 1, kLengthToWidthRatio) {}

bool LengthToWidthRatios::apply(Unit* u, Unit* /*same*/) {
  removeFromUnit(u);
  // Both bounds are linear inequalities, so room for two is checked before either is added; the
  // unit never gets just one.
  if (!building->tableHasRoom(kInequality, kLinear, 2)) return false;
  building->addConstraint(std::make_unique<WidthToLengthRatio>(u, kDefaultRatio));
  building->addConstraint(std::make_unique<LengthToWidthRatio>(u, kDefaultRatio));
  return true;
}

void LengthToWidthRatios::removeFromUnit(Unit* a) {
  removeCodesFrom(kLengthToWidthRatio, kWidthToLengthRatio, a);
}

}  // namespace planwright
