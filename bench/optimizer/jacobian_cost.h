// The cost of one whole constraint Jacobian of a layout at its current
// design: every constraint's gradient by the full forward-difference routine
// against the skipping routine, in constraint-callback calls and in time.
// Both must give the same matrix; the largest entry difference says whether
// they did.
#pragma once

#include "model/building.h"

namespace planwright::bench {

struct JacobianCost {
  int constraints = 0;
  int variables = 0;
  long fullCalls = 0;
  long skippingCalls = 0;
  double fullSeconds = 0.0;
  double skippingSeconds = 0.0;
  double largestDifference = 0.0;  // between the two Jacobians, entry by entry

  double callRatio() const { return skippingCalls > 0 ? double(fullCalls) / skippingCalls : 0.0; }
  double timeRatio() const { return skippingSeconds > 0 ? fullSeconds / skippingSeconds : 0.0; }
};

JacobianCost measureJacobianCost(Building& b);

}  // namespace planwright::bench
