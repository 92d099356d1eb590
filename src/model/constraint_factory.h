// Makes constraints from design-file records.
#pragma once

#include <memory>

#include "model/constraint.h"

namespace planwright {

// The constraint of class `code` for (a, b). Codes 0 to 14 take the value
// their type gives (v unused); codes 15 to 19 take v; codes 22 to 25 need no
// value. Any other code gives null; a reader of records says so.
std::unique_ptr<Constraint> makeConstraint(int code, Unit* a, Unit* b, double v);

// Whether makeConstraint knows the code, and if so which table its
// constraints go to. Prints nothing.
bool constraintTableOf(int code, int* inequality, int* nonlinear);

}  // namespace planwright
