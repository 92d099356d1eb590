// The first stage of the topology fitness: how far a topology is from being
// acceptable, from its graph and grid alone. Every fault lowers the score
// below 0; only a score of exactly 0 is a feasible topology.
//
// This runs for every one of the search's millions of evaluations. It reads
// the connections once into a table, collects the connected room pairs and
// tests only those pairs against each other, so its work follows the
// connections present rather than all 31 878 pairs of room pairs. It
// allocates nothing: everything lives in fixed arrays on the stack.
#pragma once

#include "topology/building_genome.h"

namespace planwright::topology {

// Penalty weights.
constexpr double kOverlapPenalty = 1.0;
constexpr double kCrossingPenalty = 1.0;
constexpr double kEntrywayWithoutWallPenalty = 10.0;
constexpr double kBedroomWithoutWallPenalty = 1.0;
constexpr double kMissingPathPenalty = 2.0;

// The bedrooms that must lie on an outside wall, in the order tested.
constexpr int kBedroomsOnWalls[] = {4, 6, 7, 12, 13, 21};

struct TopologyScore {
  double score = 0.0;  // 0 or below; wall distances count in grid steps
  TopologyCounters counters;
};

TopologyScore scoreTopology(const BuildingGenome& g);

}  // namespace planwright::topology
