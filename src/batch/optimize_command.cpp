#include "batch/optimize_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "batch/batch_design.h"
#include "batch/exit_status.h"
#include "batch/optimize_starts.h"
#include "batch/output_folder.h"
#include "batch/run_summary.h"
#include "model/design_file.h"
#include "optimizer/reported_save.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/strategies.h"

namespace planwright::batch {

namespace {

// The best of the starts (the fewest violated constraints, then the lowest
// objective, then the earliest) into b, with its rounds' last run; one line
// per start when there were several.
void keepTheBestStart(std::unique_ptr<Building>& b, RoundsResult& result,
                      std::vector<StartResult>& others) {
  if (others.empty()) return;
  struct Score {
    int start;
    int violated;
    double objective;
  };
  const auto better = [](const Score& a, const Score& c) {
    if (a.violated != c.violated) return a.violated < c.violated;
    return a.objective < c.objective;
  };
  Score best{0, violatedCount(*b), b->weightedObjective()};
  std::printf("\n--Start 1 of %zu (the design as given): objective %f, violated %d\n",
              others.size() + 1, best.objective, best.violated);
  StartResult* kept = nullptr;
  for (StartResult& r : others) {
    if (r.design == nullptr) {
      std::printf("--Start %d: failed\n", r.start + 1);
      continue;
    }
    const Score score{r.start, violatedCount(*r.design), r.design->weightedObjective()};
    std::printf("--Start %d (scrambled): objective %f, violated %d\n", r.start + 1, score.objective,
                score.violated);
    if (better(score, best)) {
      best = score;
      kept = &r;
    }
  }
  std::printf("--Start %d kept.\n", best.start + 1);
  if (kept == nullptr) return;
  b = std::move(kept->design);
  result.status = kept->status;
  result.feasibility = kept->feasibility;
}

// How much a seeded exploration scrambles its input before the first pass:
// as much as a pass that found no feasible design.
constexpr double kSeededScramble = 0.2;

const char* outcomeName(ExplorationOutcome outcome) {
  switch (outcome) {
    case ExplorationOutcome::LocalOptimumFound:
      return "LocalOptimum";
    case ExplorationOutcome::RepeatedLayout:
      return "RepeatedLayout";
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
  std::unique_ptr<Building> building = loadBatchDesign(line);
  if (building == nullptr) return kExitBadInput;
  const int jobs = line.jobs > 0
                       ? line.jobs
                       : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // With nothing to run, or no plan to find, one start says it all.
  const int starts = line.rounds == 0 || noPlanReason(*building) ? 1 : line.starts;

  const auto start = std::chrono::steady_clock::now();
  RoundsResult result;
  std::vector<StartResult> others;
  {
    StartPool pool(line, *building, starts);
    pool.launch(jobs - 1);  // this process runs start 0 meanwhile
    result = optimizeDesign(line, *building);
    others = pool.finish(jobs);
  }
  keepTheBestStart(building, result, others);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (!saveDesignReported(line.output.c_str(), *building)) {
    std::fprintf(stderr, "planwright-batch: cannot write \"%s\"\n", line.output.c_str());
    return kExitNotSaved;
  }
  building->reportObjectives();
  building->reportViolations();
  const int violated = violatedCount(*building);
  std::printf("\nstatus=%s feasibility=%s objective=%f violated=%d seconds=%.3f\n",
              runStatusName(result.status), runStatusName(result.feasibility),
              building->weightedObjective(), violated, seconds);
  std::fflush(stdout);
  if (!result.unsaved.empty()) return kExitNotSaved;
  return violated == 0 ? kExitOk : kExitViolated;
}

int runExplore(const CommandLine& line) {
  const std::unique_ptr<Building> building = loadBatchDesign(line);
  if (building == nullptr) return kExitBadInput;
  Summary summary;
  if (!enterOutputFolder(line.outDir)) return kExitBadInput;
  switch (lockOutputFolder(line.outDir)) {
    case FolderLock::Taken:
      break;
    case FolderLock::InUse:
      return kExitFolderInUse;
    case FolderLock::Failed:
      return kExitNotSaved;
  }
  if (!startSummary(summary, kSummaryFile)) return kExitNotSaved;
  OptimizerState s = optimizerStateFor(line);
  s.distinctLayoutsOnly = true;  // a sweep ranks layouts, not repeats of one
  if (line.seeded) s.random.state = line.seed;
  const unsigned seed = s.random.state;
  // Otherwise every seed's first pass would optimize the same design and
  // save the same optimum. Seed 1, the default, starts from the design as
  // it is, so a run without --seed stays the run of seed 1.
  if (seed != RandomSequence{}.state) randomizeDesign(s.random, *building, kSeededScramble);
  bool allSaved = true;
  int optima = 0;
  for (int pass = 1; pass <= line.passes; ++pass) {
    ExplorationResult result = exploreStrategically(s, *building, line.iterations, line.rounds);
    for (int tries = 1;
         tries < kExploreTriesPerPass && result.outcome == ExplorationOutcome::RepeatedLayout;
         ++tries) {
      result = exploreStrategically(s, *building, line.iterations, line.rounds);
    }
    SummaryRow row{pass, seed, outcomeName(result.outcome), {}, {}, ""};
    const std::vector<std::string>& saved = result.rounds.saved;
    const std::size_t unsaved = result.rounds.unsaved.size();
    const bool found = result.outcome == ExplorationOutcome::LocalOptimumFound;
    optima += found || result.outcome == ExplorationOutcome::RepeatedLayout;
    allSaved = allSaved && unsaved == 0;
    if (found && (unsaved > 0 || saved.empty())) {
      // Which files they were is on standard error; the row names no file,
      // since the one of that name may be an older design.
      row.status = kNotSavedStatus;
      std::printf(
          "\npass %d: local optimum found as auto%d, but %zu file(s) of the pass could "
          "not be saved\n",
          pass, s.autoSaveCount, unsaved);
    } else if (found) {
      measureSavedDesign(line, saved.back(), row);
      std::printf("\npass %d: local optimum saved as %s\n", pass, saved.back().c_str());
    } else if (result.outcome == ExplorationOutcome::RepeatedLayout) {
      std::printf("\npass %d: local optimum of the layout of %s, not saved again\n", pass,
                  result.repeated.c_str());
    } else {
      std::printf("\npass %d: no local optimum\n", pass);
    }
    std::fflush(stdout);
    if (!addSummaryRow(summary, row)) return kExitNotSaved;
  }
  std::printf("\nexplore: passes=%d local-optima=%d distinct-layouts=%d\n", line.passes, optima,
              s.savedLayouts.count());
  std::fflush(stdout);
  return allSaved ? kExitOk : kExitNotSaved;
}

}  // namespace planwright::batch
