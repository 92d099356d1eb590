// planwright-batch topology: the topology search without a window, writing
// GA0.top ... GA9.top, "gasoln", "bog.dat" and summary.csv into its output
// folder.
#pragma once

#include <string>

namespace planwright::batch {

// Runs the search from the start-up building with a fresh optimizer state, so
// a seed other than 0 repeats its outputs exactly; 0 lets GAlib choose one.
// The population must be at least 10 (one per GAlib deme). The outputs go
// to outDir, created if missing (empty: the working directory). Ends with a
// summary line: the layouts attempted, how many ended feasible, their time
// and the whole search's.
// Exit status: 0; 2 for a bad count or an unusable folder; 3 for an output
// file that could not be written.
int runTopology(int generations, int population, unsigned seed, const std::string& outDir = "");

}  // namespace planwright::batch
