// planwright-batch topology: the topology search without a window, writing
// GA0.top ... GA9.top, their layouts GA0.plan ..., "gasoln", "bog.dat" and
// summary.csv into its output folder.
#pragma once

#include <string>
#include <vector>

#include "model/objective.h"
#include "topology/topology_search.h"

namespace planwright::batch {

struct TopologyRun {
  int generations = topology::kDefaultGenerations;
  int population = topology::kDefaultPopulationSize;
  unsigned seed = 0;   // 0 lets GAlib choose
  std::string outDir;  // empty: the working directory
  // What the layouts are ranked by: catalogue positions to activate.
  std::vector<int> objectives = {kHeatingCostObjective, kWastedSpaceObjective};
  bool asSpecified = false;  // the search exactly as it always ran, topologies only
  std::string program;       // a program file or a design to search; empty: the example
};

// Runs the search from the start-up building with a fresh optimizer state, so
// a seed other than 0 repeats its outputs exactly. The population must be at
// least 10 (one per GAlib deme). The outputs go to outDir, created if
// missing. Ends with a summary line: the layouts attempted, how many ended
// feasible (and how many were clones answered from earlier layouts), their
// time and the whole search's, and how the run ended.
// With a program, the file is read before the folder is entered. A program
// file is searched as the example is; a design's rooms are searched in the
// design (its boundary and constraint types stay).
// Exit status: 0; 2 for a bad count, an unusable folder, a program file
// with a fault, a design that cannot be loaded, has no rooms or too many,
// or a program with asSpecified; 3
// for an output file that could not be written.
int runTopology(const TopologyRun& run);

}  // namespace planwright::batch
