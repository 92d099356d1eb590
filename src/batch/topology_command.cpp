#include "batch/topology_command.h"

#include <cstdio>

#include "batch/exit_status.h"
#include "batch/output_folder.h"
#include "batch/run_summary.h"
#include "model/building_setup.h"
#include "optimizer/optimizer_state.h"
#include "topology/topology_search.h"

namespace planwright::batch {

namespace {

int violationTotal(const topology::TopologyCounters& c) {
  return c.overlapCount + c.forcedViolationCount + c.exteriorViolationCount +
         c.adjacencyViolationCount + c.pathViolationCount + c.wallViolationCount + c.crossingCount;
}

// A score above 0 is a topology laid out by the optimizer, 0 one that passed
// the topology tests but was not laid out, below 0 one that failed them.
const char* topologyStatus(float score) {
  if (score > 0.0f) return "LaidOut";
  return score == 0.0f ? "NotLaidOut" : "Unacceptable";
}

// One row per saved topology, best first; "pass" holds its rank from 1. A
// topology whose file could not be written is NotSaved and names no file.
bool writeTopologySummary(const topology::TopologySearchResult& result, unsigned seed) {
  Summary summary;
  if (!startSummary(summary, kSummaryFile)) return false;
  for (int rank = 0; rank < result.savedCount; ++rank) {
    const topology::SavedTopology& t = result.saved[static_cast<std::size_t>(rank)];
    SummaryRow row{rank + 1, seed, kNotSavedStatus, {}, {}, ""};
    // A file of that name that was not written may be an older run's.
    if (t.written) {
      row = SummaryRow{rank + 1,
                       seed,
                       topologyStatus(t.score),
                       t.score,
                       violationTotal(t.counters),
                       topology::topologyFileName(rank)};
    }
    if (!addSummaryRow(summary, row)) return false;
  }
  return true;
}

}  // namespace

int runTopology(int generations, int population, unsigned seed, const std::string& outDir) {
  if (generations < 0 || population < topology::kMinPopulationSize ||
      population > topology::kMaxPopulationSize) {
    std::fprintf(stderr,
                 "planwright-batch: topology needs generations >= 0 and a population of %d to %d\n",
                 topology::kMinPopulationSize, topology::kMaxPopulationSize);
    return kExitBadInput;
  }
  if (!enterOutputFolder(outDir)) return kExitBadInput;
  const std::unique_ptr<Building> building = makeStartupBuilding();
  // A fresh state: its random sequence starts where a new program's does.
  OptimizerState optimizer;
  topology::TopologySearchState state(optimizer, *building);
  topology::TopologySearchOptions options;
  options.generations = generations;
  options.populationSize = population;
  options.seed = seed;
  const double start = state.clock();
  const topology::TopologySearchResult result = topology::runTopologySearch(state, options);
  std::printf(
      "\nlayouts attempted=%d feasible=%d layout-seconds=%.3f seconds=%.3f "
      "longest-layout-seconds=%.3f\n",
      state.layoutsAttempted, state.feasibleDesignCount, state.layoutSeconds, state.clock() - start,
      state.longestLayoutSeconds);
  std::fflush(stdout);
  const bool summarized = writeTopologySummary(result, seed);
  if (result.unwrittenFiles == 0 && summarized) return kExitOk;
  if (result.unwrittenFiles > 0) {
    std::fprintf(stderr, "planwright-batch: %d output file(s) could not be written\n",
                 result.unwrittenFiles);
  }
  return kExitNotSaved;
}

}  // namespace planwright::batch
