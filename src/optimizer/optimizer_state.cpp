#include "optimizer/optimizer_state.h"

namespace planwright {

OptimizerState::OptimizerState() : runs(feasibleSqpRuns()) {}

OptimizerState& sharedOptimizerState() {
  static OptimizerState state;
  return state;
}

}  // namespace planwright
