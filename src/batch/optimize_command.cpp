#include "batch/optimize_command.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "batch/batch_design.h"
#include "batch/exit_status.h"
#include "batch/output_folder.h"
#include "batch/run_summary.h"
#include "model/design_file.h"
#include "optimizer/strategies.h"

namespace planwright::batch {

namespace {

OptimizerState& prepareState(Building& b, const CommandLine& line) {
  OptimizerState& s = sharedOptimizerState();
  s.currentBuilding = &b;
  s.autoPerturb = line.autoPerturb;
  s.autoMaxIterations = line.autoIterations;
  s.maxIterations = s.baseMaxIterations = line.iterations;
  s.progress.enabled = true;
  return s;
}

const char* outcomeName(ExplorationOutcome outcome) {
  switch (outcome) {
    case ExplorationOutcome::LocalOptimumFound:
      return "LocalOptimum";
    case ExplorationOutcome::NoFeasibleDesignFound:
      return "NoFeasibleDesign";
    case ExplorationOutcome::NoOptimumFound:
      break;
  }
  return "NoOptimum";
}

// The objective and violations of a design as saved, read back with the
// command's objectives; the row names no file when it cannot be read.
void measureSavedDesign(const CommandLine& line, const std::string& file, SummaryRow& row) {
  const std::unique_ptr<Building> b = readBackDesign(file, line.objectives);
  if (b == nullptr) return;
  row.objective = b->weightedObjective();
  row.violated = violatedCount(*b);
  row.file = file;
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
  Summary summary;
  if (!enterOutputFolder(line.outDir)) return kExitBadInput;
  if (!startSummary(summary, kSummaryFile)) return kExitNotSaved;
  OptimizerState& s = prepareState(*building, line);
  if (line.seeded) s.random.state = line.seed;
  const unsigned seed = s.random.state;
  for (int pass = 1; pass <= line.passes; ++pass) {
    const int savedBefore = s.autoSaveCount;
    const int unsavedBefore = s.unsavedFiles;
    const ExplorationOutcome outcome = exploreStrategically(s, line.iterations, line.rounds);
    SummaryRow row{pass, seed, outcomeName(outcome), {}, {}, ""};
    const bool found = s.autoSaveCount > savedBefore;
    const int unsaved = s.unsavedFiles - unsavedBefore;
    if (found && unsaved > 0) {
      // Which files they were is on standard error; the row names no file,
      // since the one of that name may be an older design.
      row.status = kNotSavedStatus;
      std::printf(
          "\npass %d: local optimum found as auto%d, but %d file(s) of the pass could "
          "not be saved\n",
          pass, s.autoSaveCount, unsaved);
    } else if (found) {
      measureSavedDesign(line, "auto" + std::to_string(s.autoSaveCount), row);
      std::printf("\npass %d: local optimum saved as auto%d\n", pass, s.autoSaveCount);
    } else {
      std::printf("\npass %d: no local optimum\n", pass);
    }
    std::fflush(stdout);
    if (!addSummaryRow(summary, row)) return kExitNotSaved;
  }
  return s.unsavedFiles > 0 ? kExitNotSaved : kExitOk;
}

}  // namespace planwright::batch
