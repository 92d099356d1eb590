// A genome's connections read out once into a node-by-node table, so the
// fitness looks a connection up instead of working out its bit each time.
// Plain data on the stack: building one allocates nothing.
#pragma once

#include <cstdint>

#include "topology/topology_program.h"

namespace planwright::topology {

class BuildingGenome;

struct ConnectionTable {
  std::uint8_t connected[kMaxProgramNodes][kMaxProgramNodes];

  // Nodes -4..rooms - 1, either order; the same answer as BuildingGenome::isConnected.
  int isConnected(int a, int b) const { return connected[a + kWallCount][b + kWallCount]; }
};

// Fills t from g: the bits that count (and the hall's forced links).
void readConnections(const BuildingGenome& g, ConnectionTable& t);

}  // namespace planwright::topology
