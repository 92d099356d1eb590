// The first stage of the topology fitness written the straightforward way:
// every pair of room pairs visited, every connection worked out from its bit,
// the extremes recomputed for every wall test. The tests hold the fast
// scoreTopology to it, and the benchmark measures one against the other.
#pragma once

#include "topology/topology_score.h"

namespace planwright::topology::testing {

TopologyScore referenceScore(const BuildingGenome& g);

}  // namespace planwright::topology::testing
