/*
 * Runs one slice of optimizer work per call, chosen by the optimizer's mode, as a single undoable
 * change. The slice goes through runAsLongWork, which marks the front end busy and deals with a
 * stop once the slice is over. The closing redraw request leads to the next frame.
 */
#include "gui/idle_step.h"

#include "gui/best_optimum.h"
#include "gui/design_changes.h"
#include "gui/long_work.h"
#include "optimizer/strategies.h"

namespace planwright::gui {

std::string optimizerActionName(const OptimizerState& s) {
  switch (s.optimizationMode) {
    case OptimizationMode::Optimizing:
      return s.reformulate ? "optimization with reformulation" : "optimization";
    case OptimizationMode::TunnelingSetUp:
    case OptimizationMode::Tunneling:
      return "tunneling";
    case OptimizationMode::Idle:
      break;
  }
  return "exploration pass";
}

void idleStep(FrontEnd& ui) {
  if (!ui.frameDrawn) {
    ui.postRedisplay();
    return;
  }
  OptimizerState& s = ui.optimizer;
  Building& b = ui.building();
  // Tested before beginChange, so an idle window opens no change.
  if (!workWaiting(ui)) return;
  beginChange(ui, optimizerActionName(s));
  const int rounds = s.reformulate ? kReformulationRounds : kSingleRound;
  if (s.optimizationMode == OptimizationMode::Optimizing) {
    runAsLongWork(ui, WorkKind::Optimizing, [&] { optimizeRounds(s, b, s.maxIterations, rounds); });
  } else if (s.optimizationMode != OptimizationMode::Idle) {
    // Tunneling keeps the bound it raised for its later steps, as the
    // designer's own, until an alternative design resets it.
    runAsLongWork(ui, WorkKind::Tunneling, [&] {
      // The decision's bound is written back, so the next step starts from it.
      s.maxIterations = optimizerStep(s, b, s.maxIterations).decision.maxIterations;
    });
  } else {
    runAsLongWork(ui, WorkKind::Exploring, [&] {
      // Counted before the exploration starts, so a pass cut short by a stop counts too.
      ++ui.work.passes;
      const ExplorationResult pass = exploreStrategically(s, b, s.maxIterations, rounds);
      if (pass.outcome == ExplorationOutcome::LocalOptimumFound) ++ui.work.optima;
      noteExplorationPass(ui, pass);
    });
  }
  endChange(ui);
  ui.postRedisplay();
}

}  // namespace planwright::gui
