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
#include "batch/start_schedule.h"
#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/layout_signature.h"
#include "optimizer/reported_save.h"
#include "optimizer/restoration/arrangement_proof.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/strategies.h"

namespace planwright::batch {

namespace {

// A start as a stage left it, with its rank: the fewest violated
// constraints, then the lowest objective, then the earliest start.
struct Ranked {
  StartResult start;
  int violated = 0;
  double objective = 0.0;
};

bool ranksBefore(const Ranked& a, const Ranked& b) {
  if (a.violated != b.violated) return a.violated < b.violated;
  if (a.objective != b.objective) return a.objective < b.objective;
  return a.start.start < b.start.start;
}

// The starts of a stage, best first, one line each; failed ones are said
// and dropped. `label` says what each start was.
std::vector<Ranked> rankStarts(std::vector<StartResult> starts, int count,
                               const char* (*label)(int start)) {
  std::vector<Ranked> ranked;
  for (StartResult& r : starts) {
    if (r.design == nullptr) {
      std::printf("--Start %d: failed\n", r.start + 1);
      continue;
    }
    Ranked k{std::move(r), 0, 0.0};
    k.violated = violatedCount(*k.start.design);
    k.objective = k.start.design->weightedObjective();
    const int number = k.start.start + 1;
    if (number == 1 && ranked.empty()) {
      std::printf("\n--Start 1 of %d %s: objective %f, violated %d\n", count, label(0), k.objective,
                  k.violated);
    } else {
      std::printf("%s--Start %d %s: objective %f, violated %d\n", ranked.empty() ? "\n" : "",
                  number, label(k.start.start), k.objective, k.violated);
    }
    ranked.push_back(std::move(k));
  }
  std::stable_sort(ranked.begin(), ranked.end(), ranksBefore);
  return ranked;
}

// The best `count` of ranked (best first) whose layouts differ: scrambled
// starts often restore into one arrangement, and copies of it would only go
// on to one optimum.
std::vector<Ranked> distinctLayouts(std::vector<Ranked> ranked, int count) {
  std::vector<Ranked> best;
  std::vector<LayoutSignature> layouts;
  for (Ranked& r : ranked) {
    if (static_cast<int>(best.size()) == count) break;
    LayoutSignature layout = layoutSignature(*r.start.design);
    if (std::find(layouts.begin(), layouts.end(), layout) != layouts.end()) continue;
    layouts.push_back(std::move(layout));
    best.push_back(std::move(r));
  }
  return best;
}

const char* firstStageLabel(int start) {
  return start == 0 ? "(the design as given)" : "(scrambled)";
}

const char* secondStageLabel(int) {
  return "(after more steps)";
}

// More rounds for a start from where it ended, its boundary as it is, into
// result; files an earlier stage could not write stay listed.
void goOn(const CommandLine& line, Building& b, RoundsResult& result) {
  std::vector<std::string> unsaved = std::move(result.unsaved);
  result = optimizeDesign(line, b, 0.0);
  result.unsaved.insert(result.unsaved.begin(), unsaved.begin(), unsaved.end());
}

struct Screened {
  int rounds = 0;  // the rounds the stages took
  int kept = 0;    // the start kept
};

// Into b and result, the best start of the schedule's screened in its
// stages, from b as loaded.
Screened screenStarts(const CommandLine& line, const StartSchedule& schedule, int jobs,
                      std::unique_ptr<Building>& b, RoundsResult& result) {
  const int starts = schedule.starts;
  CommandLine first = line;
  first.rounds = schedule.firstRounds;
  first.iterations = schedule.firstIterations;
  std::vector<StartResult> all;
  {
    StartPool pool(first, *b, starts);
    pool.launch(jobs - 1);  // this process runs start 0 meanwhile
    result = optimizeDesign(first, *b);
    all = pool.finish(jobs);
  }
  all.insert(all.begin(), StartResult{0, std::move(b), result.status, result.feasibility});
  std::vector<Ranked> best = distinctLayouts(rankStarts(std::move(all), starts, firstStageLabel),
                                             std::max(1, schedule.secondStarts));
  int rounds = first.rounds;

  if (schedule.rounds > rounds && best.size() > 1) {
    CommandLine second = line;
    second.rounds = std::min(schedule.rounds - rounds, schedule.secondRounds);
    second.iterations = schedule.iterations;
    std::printf("--Starts");
    for (std::size_t k = 0; k < best.size(); ++k) {
      std::printf("%s %d",
                  k == 0                 ? ""
                  : k + 1 == best.size() ? " and"
                                         : ",",
                  best[k].start.start + 1);
    }
    std::printf(" go on for %d more steps.\n", second.rounds);
    std::vector<GoingOn> goingOn;
    for (const Ranked& r : best) goingOn.push_back({r.start.start, r.start.design.get()});
    std::vector<StartResult> again;
    {
      StartPool pool(second, goingOn);
      pool.launch(jobs - 1);  // this process runs the best meanwhile
      StartResult& top = best.front().start;
      goOn(second, *top.design, result);
      top.status = result.status;
      top.feasibility = result.feasibility;
      again = pool.finish(jobs);
    }
    again.insert(again.begin(), std::move(best.front().start));
    best = rankStarts(std::move(again), starts, secondStageLabel);
    rounds += second.rounds;
  }
  StartResult& kept = best.front().start;
  std::printf("--Start %d kept.\n", kept.start + 1);
  b = std::move(kept.design);
  result.status = kept.status;
  result.feasibility = kept.feasibility;
  return Screened{rounds, kept.start};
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
  const int starts = line.rounds == 0 || noPlanReason(*building) ? 1
                     : line.starts > 0                           ? line.starts
                                                                 : defaultStarts();
  const StartSchedule schedule = startSchedule(line, starts, designVariableCount(*building));
  if (schedule.sized) {
    const int steps = schedule.rounds - schedule.firstRounds;
    std::printf("\n--A design of %d variables: at most %d more step%s of %d iterations.\n",
                designVariableCount(*building), steps, steps == 1 ? "" : "s", schedule.iterations);
  }

  const auto start = std::chrono::steady_clock::now();
  RoundsResult result;
  int rounds = schedule.rounds;
  int kept = 0;
  if (starts > 1) {
    const Screened screened = screenStarts(line, schedule, jobs, building, result);
    rounds = screened.rounds;
    kept = screened.kept;
  } else {
    CommandLine one = line;
    one.rounds = schedule.rounds;
    one.iterations = schedule.iterations;
    result = optimizeDesign(one, *building);
  }
  if (rounds < schedule.rounds && result.status != LocalOptimum) {
    std::printf("\n--Start %d goes on from where it ended.\n", kept + 1);
    CommandLine rest = line;
    rest.rounds = schedule.rounds - rounds;
    rest.iterations = schedule.iterations;
    goOn(rest, *building, result);
  }
  if (line.rounds != 0 && violatedCount(*building) > 0 && !noPlanReason(*building)) {
    // No feasible design and no quick proof: search every arrangement, so
    // the designer learns whether any plan exists at all.
    const restoration::ArrangementProof proof = restoration::proveNoArrangement(*building);
    if (proof.status == restoration::ArrangementProofStatus::NoPlan) {
      std::printf("\n--no plan exists: %s.\n", proof.reason.c_str());
    }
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
  const TakenFolder folder = takeOutputFolder(line.outDir);
  if (folder.status != kExitOk) return folder.status;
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
      // A file an earlier try could not write still counts against the pass.
      std::vector<std::string> unsaved = std::move(result.rounds.unsaved);
      result = exploreStrategically(s, *building, line.iterations, line.rounds);
      result.rounds.unsaved.insert(result.rounds.unsaved.begin(), unsaved.begin(), unsaved.end());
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
