#include "gui/idle_step.h"

#include "optimizer/strategies.h"

namespace planwright::gui {

void idleStep(FrontEnd& ui) {
  if (ui.frameDrawn) {
    OptimizerState& s = ui.optimizer;
    const int rounds = s.reformulate ? kReformulationRounds : kSingleRound;
    if (s.optimizationMode == kOptimizing) {
      optimizeRounds(s, s.maxIterations, rounds);
    } else if (s.optimizationMode > kOptimizing) {
      optimizerStep(s);
    } else if (s.strategicExploration) {
      exploreStrategically(s, s.maxIterations, rounds);
    }
  }
  ui.postRedisplay();
}

}  // namespace planwright::gui
