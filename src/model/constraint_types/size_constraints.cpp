#include "model/constraint_types/size_constraints.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "model/building.h"
#include "model/console_input.h"
#include "model/constraints/size_limits.h"

namespace planwright {

SizeConstraints::SizeConstraints(Building* b)
    : ConstraintType("Size Constraints", b, 1, kMinArea) {}

bool SizeConstraints::apply(Unit* u, Unit* /*same*/) {
  removeFromUnit(u);
  if (!building->tableHasRoom(kInequality, kNonlinear, 1) ||
      !building->tableHasRoom(kInequality, kLinear, 4)) {
    return false;
  }
  building->addConstraint(std::make_unique<MinArea>(u, kInitialMinArea));
  building->addConstraint(std::make_unique<MinLength>(u, kInitialMinSide));
  building->addConstraint(std::make_unique<MinWidth>(u, kInitialMinSide));
  building->addConstraint(std::make_unique<MaxLength>(u, kInitialMaxSide));
  building->addConstraint(std::make_unique<MaxWidth>(u, kInitialMaxSide));
  return true;
}

void SizeConstraints::removeFromUnit(Unit* a) {
  removeCodesFrom(kMinArea, kMaxWidth, a);
}

void SizeConstraints::modifyFrom(Unit* a, Unit* b, std::FILE* input) {
  const Constraint* minArea = building->findConstraint(kMinArea, a, b);
  if (minArea == nullptr) return;
  std::string line;

  std::printf("\nNew value for minimum area of %s <%lf sq. ft.>: ", a->name, minArea->value);
  std::fflush(stdout);
  if (readConsoleLine(input, line) && !line.empty()) {
    building->setConstraintValue(kMinArea, a, b, std::atof(line.c_str()));
  }

  const Constraint* minLength = building->findConstraint(kMinLength, a, b);
  const double minSide = minLength != nullptr ? minLength->value : 0.0;
  std::printf("\nNew value for minimum length & width of %s <%lf'>: ", a->name, minSide);
  std::fflush(stdout);
  if (readConsoleLine(input, line) && !line.empty()) {
    const double v = std::atof(line.c_str());
    building->setConstraintValue(kMinLength, a, b, v);
    building->setConstraintValue(kMinWidth, a, b, v);
  }

  const Constraint* maxLength = building->findConstraint(kMaxLength, a, b);
  const double maxSide = maxLength != nullptr ? maxLength->value : 0.0;
  std::printf("\nNew value for maximum length & width of %s <%lf'>: ", a->name, maxSide);
  std::fflush(stdout);
  if (readConsoleLine(input, line) && !line.empty()) {
    const double v = std::atof(line.c_str());
    building->setConstraintValue(kMaxLength, a, b, v);
    building->setConstraintValue(kMaxWidth, a, b, v);
  }
}

}  // namespace planwright
