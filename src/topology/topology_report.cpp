/*
 * Formats one search result as labelled text on the stream it is given, computing nothing: the
 * caller supplies the score, which for a laid-out topology comes from its layout's objective.
 */
#include "topology/topology_report.h"

#include "topology/building_genome.h"

namespace planwright::topology {

void writeTopologyReport(const BuildingGenome& best, float score, const LayoutCounts& layouts,
                         std::ostream& os) {
  const TopologyCounters& c = best.counters;
  os << "\nthe ga generated:\n";
  best.write(os);
  os << "\n";
  os << "\nObjective Function Value : " << static_cast<double>(score) << std::endl;
  os << "\nNumber of overlaps:\n" << c.overlapCount << std::endl;
  os << "\nNumber of forced connections violated:\n" << c.forcedViolationCount << std::endl;
  os << "\nNumber of rooms not connected to outside (but should be):\n"
     << c.exteriorViolationCount << std::endl;
  os << "\nNumber of adjacencies violated:\n" << c.adjacencyViolationCount << std::endl;
  os << "\nNumber of rooms lacking correct paths:\n" << c.pathViolationCount << std::endl;
  // Counts wall connections, not distance: a room 3 grid steps short of its side adds 1 here but
  // costs 3 in the first-stage score.
  os << "\nNumber of rooms connected to wall (but not on wall):\n"
     << c.wallViolationCount << std::endl;
  os << "\nNumber of line crossings:\n" << c.crossingCount << std::endl;
  // The search passes the last attempt's counts, since each restart resets them.
  os << "\nNumber of layouts attempted:\n" << layouts.attempted << std::endl;
  os << "\nNumber of layouts ended feasible:\n" << layouts.feasible << std::endl;
}

}  // namespace planwright::topology
