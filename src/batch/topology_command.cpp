#include "batch/topology_command.h"

#include <cstdio>

#include "batch/batch_design.h"
#include "batch/exit_status.h"
#include "batch/output_folder.h"
#include "batch/run_summary.h"
#include "model/building_setup.h"
#include "model/file_replace.h"
#include "optimizer/optimizer_state.h"
#include "optimizer/reported_save.h"
#include "topology/program_file.h"

namespace planwright::batch {

namespace {

// The first six columns are those of explore's summary, so a sweep merges
// both alike; objective, violated and file are the plan's.
constexpr const char* kTopologySummaryHeader =
    "rank,seed,status,objective,violated,file,faults,score,topology\n";

int faultTotal(const topology::TopologyCounters& c) {
  return c.overlapCount + c.forcedViolationCount + c.exteriorViolationCount +
         c.adjacencyViolationCount + c.pathViolationCount + c.wallViolationCount + c.crossingCount;
}

// A plan is laid out feasibly or with constraints violated; without one, a
// score above 0 is a topology laid out by the search as specified, 0 one
// that passed the topology tests but was not laid out, below 0 one that
// failed them.
const char* topologyStatus(const topology::SavedTopology& t) {
  if (t.planned) return t.planViolations == 0 ? "Planned" : "PlanViolated";
  if (t.score > 0.0f) return "LaidOut";
  return t.score == 0.0f ? "NotLaidOut" : "Unacceptable";
}

// A file that was not written is named nowhere (one of that name may be an
// older run's), and its row is NotSaved.
std::string summaryRow(const topology::SavedTopology& t, int rank, unsigned seed) {
  char plan[128] = ",,";
  if (t.planned && t.planWritten) {
    std::snprintf(plan, sizeof plan, "%.6f,%d,%s", t.planObjective, t.planViolations,
                  topology::planFileName(rank).c_str());
  }
  char rest[128];
  std::snprintf(rest, sizeof rest, ",%d,%.6f,%s\n", faultTotal(t.counters),
                static_cast<double>(t.score),
                t.written ? topology::topologyFileName(rank).c_str() : "");
  const bool saved = t.written && (!t.planned || t.planWritten);
  return std::to_string(rank + 1) + "," + std::to_string(seed) + "," +
         (saved ? topologyStatus(t) : kNotSavedStatus) + "," + plan + rest;
}

// As the search always wrote it: "objective" holds the score and
// "violated" the topology faults; "pass" holds the rank from 1. A topology
// whose file could not be written is NotSaved and names no file.
bool writeSpecifiedSummary(const topology::TopologySearchResult& result, unsigned seed) {
  Summary summary;
  if (!startSummary(summary, kSummaryFile)) return false;
  for (int rank = 0; rank < result.savedCount; ++rank) {
    const topology::SavedTopology& t = result.saved[static_cast<std::size_t>(rank)];
    SummaryRow row{rank + 1, seed, kNotSavedStatus, {}, {}, ""};
    if (t.written) {
      row = SummaryRow{rank + 1,
                       seed,
                       topologyStatus(t),
                       t.score,
                       faultTotal(t.counters),
                       topology::topologyFileName(rank)};
    }
    if (!addSummaryRow(summary, row)) return false;
  }
  return true;
}

// One row per saved topology, best first.
bool writeTopologySummary(const topology::TopologySearchResult& result, unsigned seed) {
  std::string text = kTopologySummaryHeader;
  for (int rank = 0; rank < result.savedCount; ++rank) {
    text += summaryRow(result.saved[static_cast<std::size_t>(rank)], rank, seed);
  }
  const SaveResult saved = replaceFile(kSummaryFile, [&text](std::FILE* f) {
    return std::fwrite(text.data(), 1, text.size(), f) == text.size();
  });
  if (!saved.saved()) reportSaveFailure(kSummaryFile, saved);
  return saved.saved();
}

const char* endWord(topology::SearchEnd end) {
  switch (end) {
    case topology::SearchEnd::Generations:
      return "generations";
    case topology::SearchEnd::Stopped:
      return "stopped";
    case topology::SearchEnd::LayoutBudgetSpent:
      return "layout-budget-spent";
    case topology::SearchEnd::LayoutAttemptsSpent:
      return "layout-attempts-spent";
  }
  return "generations";
}

bool programUsable(const topology::ProgramResult& program, const std::string& file) {
  switch (program.status) {
    case topology::ProgramStatus::Made:
      return true;
    case topology::ProgramStatus::NoRooms:
      std::fprintf(stderr, "planwright-batch: the program \"%s\" has no rooms\n", file.c_str());
      return false;
    case topology::ProgramStatus::TooManyRooms:
      std::fprintf(stderr, "planwright-batch: the program \"%s\" has %d rooms; at most %d\n",
                   file.c_str(), program.roomCount, topology::kMaxProgramRooms);
      return false;
  }
  return false;
}

// A program file searches its rooms in the start-up building, as the
// example is searched; any other file is a design whose rooms are searched
// in its own building. Null, with the reason printed, when neither works.
std::unique_ptr<Building> loadProgram(const TopologyRun& run, topology::ProgramResult& program) {
  const topology::ProgramFileResult file = topology::readProgramFile(run.program);
  if (file.read()) {
    std::unique_ptr<Building> building = makeStartupBuilding();
    activateObjectives(*building, run.objectives);
    program.program = file.program;
    return building;
  }
  if (file.status != topology::ProgramFileStatus::NotAProgram &&
      file.status != topology::ProgramFileStatus::CannotOpen) {
    std::fprintf(stderr, "planwright-batch: the program \"%s\": %s\n", run.program.c_str(),
                 file.message.c_str());
    return nullptr;
  }
  CommandLine line;
  line.design = run.program;
  line.objectives = run.objectives;
  std::unique_ptr<Building> building = loadBatchDesign(line);
  if (building == nullptr) return nullptr;
  program = topology::programFromDesign(*building);
  if (!programUsable(program, run.program)) return nullptr;
  return building;
}

}  // namespace

int runTopology(const TopologyRun& run) {
  if (run.generations < 0 || run.population < topology::kMinPopulationSize ||
      run.population > topology::kMaxPopulationSize) {
    std::fprintf(stderr,
                 "planwright-batch: topology needs generations >= 0 and a population of %d to %d\n",
                 topology::kMinPopulationSize, topology::kMaxPopulationSize);
    return kExitBadInput;
  }
  if (!run.program.empty() && run.asSpecified) {
    std::fprintf(stderr, "planwright-batch: --as-specified searches the built-in example only\n");
    return kExitBadInput;
  }
  std::unique_ptr<Building> building;
  topology::ProgramResult program;
  if (run.program.empty()) {
    building = makeStartupBuilding();
    activateObjectives(*building, run.objectives);
  } else {
    building = loadProgram(run, program);
    if (building == nullptr) return kExitBadInput;
  }
  const TakenFolder folder = takeOutputFolder(run.outDir);
  if (folder.status != kExitOk) return folder.status;
  // A fresh state: its random sequence starts where a new program's does.
  OptimizerState optimizer;
  topology::TopologySearchState state(optimizer, *building);
  topology::TopologySearchOptions options;
  options.generations = run.generations;
  options.populationSize = run.population;
  options.seed = run.seed;
  options.mode = run.asSpecified ? topology::SearchMode::AsSpecified : topology::SearchMode::Plans;
  if (!run.program.empty()) options.program = &program.program;
  const double start = state.clock();
  const topology::TopologySearchResult result = topology::runTopologySearch(state, options);
  std::printf(
      "\nlayouts attempted=%d feasible=%d layout-seconds=%.3f seconds=%.3f "
      "longest-layout-seconds=%.3f",
      state.layoutsAttempted, state.feasibleDesignCount, state.layoutSeconds, state.clock() - start,
      state.longestLayoutSeconds);
  if (!run.asSpecified) {
    std::printf(" generations=%d first-feasible=%d restarts=%d repairs=%d reused=%d end=%s",
                result.generations, result.firstFeasibleGeneration, result.restarts, result.repairs,
                state.layoutsReused, endWord(result.end));
  }
  std::printf("\n");
  std::fflush(stdout);
  const bool summarized = run.asSpecified ? writeSpecifiedSummary(result, run.seed)
                                          : writeTopologySummary(result, run.seed);
  if (result.unwrittenFiles == 0 && summarized) return kExitOk;
  if (result.unwrittenFiles > 0) {
    std::fprintf(stderr, "planwright-batch: %d output file(s) could not be written\n",
                 result.unwrittenFiles);
  }
  return kExitNotSaved;
}

}  // namespace planwright::batch
