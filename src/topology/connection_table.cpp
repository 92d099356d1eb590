#include "topology/connection_table.h"

#include <cstring>

#include "topology/building_genome.h"

namespace planwright::topology {

namespace {

void setPair(ConnectionTable& t, int a, int b, std::uint8_t c) {
  t.connected[a + kWallCount][b + kWallCount] = c;
  t.connected[b + kWallCount][a + kWallCount] = c;
}

// The index ranges of the four apartments.
constexpr int kApartmentRanges[][2] = {{1, 5}, {6, 11}, {12, 17}, {18, 22}};

}  // namespace

// Reads only the bits that isConnected reads: the wall rows and the pairs
// inside each apartment; everything else is 0 or forced.
void readConnections(const BuildingGenome& g, ConnectionTable& t) {
  std::memset(t.connected, 0, sizeof t.connected);
  for (int wall = kNorthWall; wall <= kWestWall; ++wall) {
    for (int r = 0; r < kRoomCount; ++r) {
      setPair(t, wall, r, static_cast<std::uint8_t>(g.bit(wallBitIndex(wall, r))));
    }
  }
  for (int living : kLivingRooms) setPair(t, kEntryway, living, 1);
  for (const auto& range : kApartmentRanges) {
    for (int i = range[0]; i <= range[1]; ++i) {
      for (int j = i + 1; j <= range[1]; ++j) {
        setPair(t, i, j, static_cast<std::uint8_t>(g.bit(roomBitIndex(i, j))));
      }
    }
  }
}

}  // namespace planwright::topology
