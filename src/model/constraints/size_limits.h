// Codes 15 to 19: bounds on a unit's area, length and width. The bound is the
// constraint's value.
#pragma once

#include "model/constraint.h"
#include "model/unit.h"

namespace planwright {

// value - A.area <= 0
class MinArea final : public Constraint {
 public:
  // The unit is passed as both A and B, which is why size lookups use the pair (u, u). This bound
  // alone is nonlinear and counts against a different table from the other four.
  MinArea(Unit* a, double bound) : Constraint(kMinArea, kInequality, kNonlinear, a, a, bound) {}
  // A bound of 6 gives -2 for an area of 8, which is met, and 1 for an area of 5, the amount
  // missing.
  double evaluate() const override { return value - unitA->area(); }
  std::string description() const override;
};

// value - A.length <= 0
class MinLength final : public Constraint {
 public:
  MinLength(Unit* a, double bound) : Constraint(kMinLength, kInequality, kLinear, a, a, bound) {}
  double evaluate() const override { return value - unitA->length(); }
  std::string description() const override;
};

// value - A.width <= 0
class MinWidth final : public Constraint {
 public:
  MinWidth(Unit* a, double bound) : Constraint(kMinWidth, kInequality, kLinear, a, a, bound) {}
  // The bound is read at each call, so changing value takes effect without building a new
  // constraint.
  double evaluate() const override { return value - unitA->width(); }
  std::string description() const override;
};

// A.length - value <= 0
class MaxLength final : public Constraint {
 public:
  MaxLength(Unit* a, double bound) : Constraint(kMaxLength, kInequality, kLinear, a, a, bound) {}
  // The operands are reversed from the minimum bounds: a length of 120 against 100 gives 20, and
  // exactly 100 gives 0, still met.
  double evaluate() const override { return unitA->length() - value; }
  std::string description() const override;
};

// A.width - value <= 0
class MaxWidth final : public Constraint {
 public:
  MaxWidth(Unit* a, double bound) : Constraint(kMaxWidth, kInequality, kLinear, a, a, bound) {}
  double evaluate() const override { return unitA->width() - value; }
  std::string description() const override;
};

}  // namespace planwright
