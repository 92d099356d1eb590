// The report of a search's best topology, written to the console and to
// "gasoln": the genome's picture, its score and the counters of its own
// evaluation.
#pragma once

#include <ostream>

namespace planwright::topology {

class BuildingGenome;

void writeTopologyReport(const BuildingGenome& best, float score, std::ostream& os);

}  // namespace planwright::topology
