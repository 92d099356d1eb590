// The report of a search's best topology, written to the console and to
// "gasoln": the genome's picture, its score and the counters of its own
// evaluation, then how many feasible topologies the search tried to lay out
// and how many of those layouts ended feasible.
#pragma once

#include <ostream>

namespace planwright::topology {

class BuildingGenome;

struct LayoutCounts {
  int attempted = 0;
  int feasible = 0;
};

void writeTopologyReport(const BuildingGenome& best, float score, const LayoutCounts& layouts,
                         std::ostream& os);

}  // namespace planwright::topology
