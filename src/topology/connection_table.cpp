#include "topology/connection_table.h"

#include <cstring>

#include "topology/building_genome.h"

namespace planwright::topology {

namespace {

void setPair(ConnectionTable& t, int a, int b, std::uint8_t c) {
  t.connected[a + kWallCount][b + kWallCount] = c;
  t.connected[b + kWallCount][a + kWallCount] = c;
}

}  // namespace

// Reads only the bits that isConnected reads: the wall rows and the pairs
// inside each group; everything else is 0 or forced.
void readConnections(const BuildingGenome& g, ConnectionTable& t) {
  const TopologyProgram& p = g.program();
  const int n = p.roomCount();
  for (int row = 0; row < p.nodeCount(); ++row) {
    std::memset(t.connected[row], 0, static_cast<std::size_t>(p.nodeCount()));
  }
  for (int wall = kNorthWall; wall <= kWestWall; ++wall) {
    for (int r = 0; r < n; ++r) {
      setPair(t, wall, r, static_cast<std::uint8_t>(g.bit(p.wallBitIndex(wall, r))));
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (p.isForced(i, j)) {
        setPair(t, i, j, 1);
      } else if (p.readsBit(i, j)) {
        setPair(t, i, j, static_cast<std::uint8_t>(g.bit(p.roomBitIndex(i, j))));
      }
    }
  }
}

}  // namespace planwright::topology
