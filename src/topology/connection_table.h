// A genome's connections read out once into a node-by-node table, so the
// fitness looks a connection up instead of working out its bit each time.
// Plain data on the stack: building one allocates nothing.
#pragma once

#include <cstdint>

#include "topology/topology_rooms.h"

namespace planwright::topology {

class BuildingGenome;

constexpr int kNodeCount = kWallCount + kRoomCount;  // 27

struct ConnectionTable {
  std::uint8_t connected[kNodeCount][kNodeCount];

  // Nodes -4..22, either order; the same answer as BuildingGenome::isConnected.
  int isConnected(int a, int b) const { return connected[a + kWallCount][b + kWallCount]; }
};

// Fills t from g: 345 bit reads (and the forced Entryway links).
void readConnections(const BuildingGenome& g, ConnectionTable& t);

}  // namespace planwright::topology
