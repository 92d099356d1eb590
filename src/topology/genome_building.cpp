#include "topology/genome_building.h"

#include "topology/building_genome.h"

namespace planwright::topology {

namespace {

int addRoom(Building& b, RoomMaker maker) {
  switch (maker) {
    case RoomMaker::Hall:
      return b.addHall();
    case RoomMaker::Kitchen:
      return b.addKitchen();
    case RoomMaker::DiningRoom:
      return b.addDiningRoom();
    case RoomMaker::LivingRoom:
      return b.addLivingRoom();
    case RoomMaker::Bedroom:
      return b.addBedroom();
    case RoomMaker::Bathroom:
      return b.addBathroom();
  }
  return -1;
}

void makePoint(Unit& u) {
  u.northExtent = u.southExtent = u.eastExtent = u.westExtent = 0.0;
}

// One grid step beyond the outermost rooms on every side.
void placeBoundary(const BuildingGenome& g, Unit& boundary) {
  boundary.x = 0.0;
  boundary.y = 0.0;
  boundary.northExtent = kGridStep * (g.maxGridY() + 1);
  boundary.southExtent = kGridStep * (1 - g.minGridY());
  boundary.eastExtent = kGridStep * (g.maxGridX() + 1);
  boundary.westExtent = kGridStep * (1 - g.minGridX());
}

Unit& roomUnit(Building& b, int room) {
  return *b.units[room + 1];
}

}  // namespace

bool toBuilding(const BuildingGenome& g, Building& b) {
  b.deleteAllButBoundary();
  placeBoundary(g, *b.boundary());
  for (int r = 0; r < kRoomCount; ++r) {
    const int index = addRoom(b, topologyRooms[r].maker);
    if (index < 0) return false;
    Unit& u = *b.units[index];
    u.setName(topologyRooms[r].label);
    u.x = kGridStep * g.x(r);
    u.y = kGridStep * g.y(r);
    makePoint(u);
  }
  for (int i = 0; i < kRoomCount; ++i) {
    for (int j = i + 1; j < kRoomCount; ++j) {
      if (!g.isConnected(i, j)) continue;
      const int index = b.addAccessway(&roomUnit(b, i), &roomUnit(b, j));
      if (index < 0) return false;
      makePoint(*b.units[index]);
    }
  }
  for (int r = 0; r < kRoomCount; ++r) {
    for (int wall = kNorthWall; wall <= kWestWall; ++wall) {
      if (g.isConnected(wall, r) && !roomUnit(b, r).addWindow(wall + kWallCount)) return false;
    }
  }
  return true;
}

}  // namespace planwright::topology
