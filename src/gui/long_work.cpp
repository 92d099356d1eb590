/*
 * Keeps the window alive while the optimizer or the topology search runs, and stops that work on
 * request. runAsLongWork sets work.busy around the work; inside it, wrapped solver runs and the
 * constraint evaluations call handleEvents, through which a stop request can arrive. Such a
 * request only sets stopRequested, which the runs check; the stop itself is carried out by
 * runAsLongWork once the work has returned. The counters in ui.work feed the line printed then.
 */
#include "gui/long_work.h"

#include <cstdio>

#include "gui/best_optimum.h"
#include "gui/camera.h"
#include "gui/design_changes.h"
#include "gui/status_line.h"
#include "gui/work_kept.h"
#include "model/building_setup.h"
#include "model/design_snapshot.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/solver_run.h"
#include "optimizer/strategies.h"
#include "topology/topology_search.h"

namespace planwright::gui {
namespace {

constexpr unsigned kEvaluationsPerClockRead = 32;

void printStopLine(const FrontEnd& ui) {
  const LongWork& w = ui.work;
  switch (w.kind) {
    case WorkKind::Optimizing:
      std::printf("\n\nOptimization stopped after %s; the design is as the last run left it.",
                  counted(w.runs, "run", "runs").c_str());
      break;
    case WorkKind::Tunneling:
      std::printf("\n\nTunneling stopped after %s; the design is the best one known.",
                  counted(w.runs, "run", "runs").c_str());
      break;
    case WorkKind::Exploring:
      std::printf("\n\nExploration stopped after %s; it saved %s as auto files.",
                  counted(w.passes, "pass", "passes").c_str(),
                  counted(w.optima, "optimum", "optima").c_str());
      break;
    case WorkKind::Topology:
      std::printf(
          "\n\nTopology search stopped at generation %s of %s; its outputs hold the generations "
          "done.",
          withThousands(w.generation).c_str(), withThousands(w.generations).c_str());
      break;
    // Reached when a stop comes after a mode was switched on but before an idle pass has run any
    // work.
    case WorkKind::None:
      std::printf("\n\nOptimization stopped before its first run.");
      break;
  }
}

}  // namespace

bool workWaiting(const FrontEnd& ui) {
  return ui.optimizer.optimizationMode != OptimizationMode::Idle ||
         ui.optimizer.strategicExploration;
}

void requestStop(FrontEnd& ui) {
  if (ui.work.busy) {
    ui.optimizer.stopRequested = true;  // said when the work has stopped
  } else if (workWaiting(ui)) {
    stopWork(ui);
  } else {
    std::printf("\n\nNothing to stop.");
  }
}

void stopWork(FrontEnd& ui) {
  // Printed first, because the line depends on work.kind, which is cleared below.
  printStopLine(ui);
  stopOptimizing(ui.optimizer, ui.building());
  if (ui.work.kind == WorkKind::Exploring) showBestOptimum(ui);
  ui.work.kind = WorkKind::None;
  ui.postRedisplay();
}

void runAsLongWork(FrontEnd& ui, WorkKind kind, const std::function<void()>& work) {
  LongWork& w = ui.work;
  // The same kind of work carries on over many idle passes, so its counts add up; a change of kind
  // starts them from zero. When nothing waits any more the kind returns to None below, and the
  // next start counts afresh.
  if (w.kind != kind) {
    w.kind = kind;
    w.runs = w.passes = w.optima = 0;
    w.bestOptimum = {};
  }
  w.busy = true;
  work();
  w.busy = false;
  if (ui.optimizer.stopRequested) stopWork(ui);
  if (!workWaiting(ui)) w.kind = WorkKind::None;
  const unsigned char after = w.afterStop;
  // Cleared before the undo or redo runs, so one request is carried out once.
  w.afterStop = 0;
  if (after == kUndoKey) undoChange(ui);
  if (after == kRedoKey) redoChange(ui);
}

void handleEvents(FrontEnd& ui) {
  const auto now = std::chrono::steady_clock::now();
  if (now - ui.work.lastEvents < kEventInterval) return;
  // Set before the events are processed, so a nested call within the interval returns at once.
  ui.work.lastEvents = now;
  ui.postRedisplay();
  ui.processEvents();
}

// Wraps whatever runs are installed. A second call on the same runs would wrap them twice and
// count each run twice.
void watchSolverRuns(FrontEnd& ui) {
  const auto watched = [&ui](SolverRun run) -> SolverRun {
    return [&ui, run](Building& b, int maxIterations) {
      handleEvents(ui);
      // A stop seen before the run skips it, uncounted, and gives back an empty outcome.
      if (ui.optimizer.stopRequested) return RunOutcome{};
      ++ui.work.runs;
      const RunOutcome outcome = run(b, maxIterations);
      handleEvents(ui);
      return outcome;
    };
  };
  SolverRuns& runs = ui.optimizer.runs;
  runs.runOptimization = watched(runs.runOptimization);
  runs.runTunneling = watched(runs.runTunneling);
}

void watchFeasibleSqpRuns(FrontEnd& ui) {
  // Within a run too: the window keeps drawing while the solver works. The
  // clock is read every few evaluations only: constraints are cheap. Esc
  // read there ends the run at the solver's next iteration.
  ui.optimizer.runs = feasibleSqpRuns(
      {[](void* data) {
         FrontEnd& watched = *static_cast<FrontEnd*>(data);
         // With 32 evaluations per clock read, evaluations 32, 64, 96 and so on look for events.
         if (++watched.work.evaluations % kEvaluationsPerClockRead == 0) handleEvents(watched);
       },
       [](void* data) { return static_cast<FrontEnd*>(data)->optimizer.stopRequested; }, &ui});
  watchSolverRuns(ui);
}

void runWatchedTopologySearch(FrontEnd& ui, const topology::TopologyProgram* program) {
  topology::TopologySearchState search(ui.optimizer, ui.building());
  LongWork& w = ui.work;
  search.laidOut = [&ui, &w](double score) {
    // The first layout is taken whatever its score, later ones only if they score higher: of 5, 3
    // and 7, the first and third are shown.
    if (w.shown != nullptr && score <= w.shownScore) return;
    if (w.shown == nullptr) w.shown = makeStartupBuilding();
    // Copied into a building of its own, so the display keeps the best layout while the search
    // goes on changing the other one.
    restoreSnapshot(takeSnapshot(ui.building()), *w.shown);
    w.shownScore = score;
    fitView(ui);
  };
  topology::TopologySearchOptions options;
  options.program = program;
  w.generation = 0;
  w.generations = options.generations;
  w.stoppedSearch = false;
  options.betweenGenerations = [&ui, &w](const topology::GenerationView& view) {
    w.generation = view.generation;
    w.generations = view.generations;
    w.bestScore = view.bestScore;
    handleEvents(ui);
    if (!ui.optimizer.stopRequested) return true;
    // The outputs take a while to write: show at once that the search stopped.
    w.stoppedSearch = true;
    // Resets the time of the last events, so that the next call gets past the interval check.
    w.lastEvents = {};
    handleEvents(ui);
    return false;
  };
  topology::TopologySearchResult result;
  runAsLongWork(ui, WorkKind::Topology,
                [&] { result = topology::runTopologySearch(search, options); });
  // With the copy gone, the next search shows its first layout whatever it scores.
  w.shown.reset();
  w.stoppedSearch = false;
  // The building now holds GA0.plan, the best layout, when there is one;
  // once that file is written, the design is what it holds.
  const topology::SavedTopology& best = result.saved[0];
  if (best.planned) ui.designName = topology::planFileName(0);
  if (best.planned && best.planWritten) markSaved(ui);
  fitView(ui);
}

}  // namespace planwright::gui
