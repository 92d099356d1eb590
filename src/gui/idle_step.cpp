#include "gui/idle_step.h"

#include "gui/design_changes.h"
#include "gui/long_work.h"
#include "optimizer/strategies.h"

namespace planwright::gui {

std::string optimizerActionName(const OptimizerState& s) {
  if (s.optimizationMode == kOptimizing) {
    return s.reformulate ? "optimization with reformulation" : "optimization";
  }
  if (s.optimizationMode > kOptimizing) return "tunneling";
  return "exploration pass";
}

void idleStep(FrontEnd& ui) {
  if (!ui.frameDrawn) {
    ui.postRedisplay();
    return;
  }
  OptimizerState& s = ui.optimizer;
  if (!workWaiting(ui)) return;
  beginChange(ui, optimizerActionName(s));
  const int rounds = s.reformulate ? kReformulationRounds : kSingleRound;
  if (s.optimizationMode == kOptimizing) {
    runAsLongWork(ui, WorkKind::Optimizing, [&] { optimizeRounds(s, s.maxIterations, rounds); });
  } else if (s.optimizationMode > kOptimizing) {
    runAsLongWork(ui, WorkKind::Tunneling, [&] { optimizerStep(s); });
  } else {
    runAsLongWork(ui, WorkKind::Exploring, [&] {
      ++ui.work.passes;
      exploreStrategically(s, s.maxIterations, rounds);
    });
  }
  endChange(ui);
  ui.postRedisplay();
}

}  // namespace planwright::gui
