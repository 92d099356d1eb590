#include "batch/topology_command.h"

#include <cstdio>

#include "batch/exit_status.h"
#include "model/building_setup.h"
#include "optimizer/optimizer_state.h"
#include "topology/topology_search.h"

namespace planwright::batch {

int runTopology(int generations, int population, unsigned seed) {
  if (generations < 0 || population < topology::kMinPopulationSize ||
      population > topology::kMaxPopulationSize) {
    std::fprintf(stderr,
                 "planwright-batch: topology needs generations >= 0 and a population of %d to %d\n",
                 topology::kMinPopulationSize, topology::kMaxPopulationSize);
    return kExitBadInput;
  }
  const std::unique_ptr<Building> building = makeStartupBuilding();
  // A fresh state: its random sequence starts where a new program's does.
  OptimizerState optimizer;
  optimizer.currentBuilding = building.get();
  topology::TopologySearchState state(optimizer);
  topology::TopologySearchOptions options;
  options.generations = generations;
  options.populationSize = population;
  options.seed = seed;
  const double start = state.clock();
  const topology::TopologySearchResult result = topology::runTopologySearch(state, options);
  std::printf("\nlayouts attempted=%d feasible=%d layout-seconds=%.3f seconds=%.3f\n",
              state.layoutsAttempted, state.feasibleDesignCount, state.layoutSeconds,
              state.clock() - start);
  std::fflush(stdout);
  if (result.unwrittenFiles == 0) return kExitOk;
  std::fprintf(stderr, "planwright-batch: %d output file(s) could not be written\n",
               result.unwrittenFiles);
  return kExitNotSaved;
}

}  // namespace planwright::batch
