#include "batch/optimize_command.h"

#include <chrono>
#include <cstdio>

#include "batch/batch_design.h"
#include "batch/exit_status.h"
#include "model/design_file.h"
#include "optimizer/strategies.h"

namespace planwright::batch {

namespace {

// The boundary margin of key O: room for the units to move.
constexpr double kBoundaryMargin = 10.0;

int violatedCount(const Building& b) {
  int count = 0;
  b.forEachConstraint([&](const Constraint& c) { count += b.isViolated(c); });
  return count;
}

OptimizerState& prepareState(Building& b, const CommandLine& line) {
  OptimizerState& s = sharedOptimizerState();
  s.currentBuilding = &b;
  s.autoPerturb = line.autoPerturb;
  s.autoMaxIterations = line.autoIterations;
  s.maxIterations = s.baseMaxIterations = line.iterations;
  s.progress.enabled = true;
  return s;
}

}  // namespace

int runOptimize(const CommandLine& line) {
  const std::unique_ptr<Building> building = loadBatchDesign(line);
  if (building == nullptr) return kExitBadInput;
  OptimizerState& s = prepareState(*building, line);

  const auto start = std::chrono::steady_clock::now();
  int status = NotRun;
  if (line.rounds > 0) {
    building->resizeBoundary(kBoundaryMargin);
    optimizeRounds(s, line.iterations, line.rounds, &status);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (!saveDesignReported(line.output.c_str(), *building)) {
    std::fprintf(stderr, "planwright-batch: cannot write \"%s\"\n", line.output.c_str());
    return kExitNotSaved;
  }
  building->reportObjectives();
  building->reportViolations();
  const int violated = violatedCount(*building);
  // With no run there is no word from the solver, only its initial value.
  const int feasibility = status == NotRun ? NotRun : s.feasibilityStatus;
  std::printf("\nstatus=%s feasibility=%s objective=%f violated=%d seconds=%.3f\n",
              runStatusName(status), runStatusName(feasibility), building->weightedObjective(),
              violated, seconds);
  std::fflush(stdout);
  if (s.unsavedFiles > 0) return kExitNotSaved;
  return violated == 0 ? kExitOk : kExitViolated;
}

int runExplore(const CommandLine& line) {
  const std::unique_ptr<Building> building = loadBatchDesign(line);
  if (building == nullptr) return kExitBadInput;
  OptimizerState& s = prepareState(*building, line);
  for (int pass = 1; pass <= line.passes; ++pass) {
    const int foundBefore = s.autoSaveCount;
    const int unsavedBefore = s.unsavedFiles;
    exploreStrategically(s, line.iterations, line.rounds);
    const bool found = s.autoSaveCount > foundBefore;
    const int unsaved = s.unsavedFiles - unsavedBefore;
    if (found && unsaved > 0) {
      // Which files they were is on standard error.
      std::printf(
          "\npass %d: local optimum found as auto%d, but %d file(s) of the pass could "
          "not be saved\n",
          pass, s.autoSaveCount, unsaved);
    } else if (found) {
      std::printf("\npass %d: local optimum saved as auto%d\n", pass, s.autoSaveCount);
    } else {
      std::printf("\npass %d: no local optimum\n", pass);
    }
  }
  std::fflush(stdout);
  return s.unsavedFiles > 0 ? kExitNotSaved : kExitOk;
}

}  // namespace planwright::batch
