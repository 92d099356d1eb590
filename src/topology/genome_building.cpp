/*
 * Rebuilds a building from a genome in passes: boundary, rooms, accessways, then windows. The
 * later passes find a room by its position in the unit list, so all rooms must be added before the
 * first accessway. A unit or window that cannot be added ends the build at once, leaving what was
 * placed so far.
 */
#include "topology/genome_building.h"

#include "model/constraint.h"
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
    case RoomMaker::Room:
      return b.addRoom();
  }
  // Reached only for a maker outside the cases above; toBuilding then returns false.
  return -1;
}

void makePoint(Unit& u) {
  u.northExtent = u.southExtent = u.eastExtent = u.westExtent = 0.0;
}

// One grid step beyond the outermost rooms on every side.
void placeBoundary(const BuildingGenome& g, Unit& boundary) {
  boundary.x = 0.0;
  boundary.y = 0.0;
  // Extents are measured from the origin, not from the rooms' middle. With rooms from x = -2 to x
  // = 3, the east extent is 20 * 4 = 80 and the west one 20 * (1 + 2) = 60.
  boundary.northExtent = kGridStep * (g.maxGridY() + 1);
  boundary.southExtent = kGridStep * (1 - g.minGridY());
  boundary.eastExtent = kGridStep * (g.maxGridX() + 1);
  boundary.westExtent = kGridStep * (1 - g.minGridX());
}

// A design's room keeps its own kind and the size values it gave.
void applyOwnLimits(Building& b, const ProgramRoom& room, Unit& u) {
  if (!room.ownLimits) return;
  u.kind = room.kind;
  const int codes[] = {kMinArea, kMinLength, kMinWidth, kMaxLength, kMaxWidth};
  const double values[] = {room.limits.minArea, room.limits.minLength, room.limits.minWidth,
                           room.limits.maxLength, room.limits.maxWidth};
  for (int k = 0; k < 5; ++k) {
    // A value equal to kMakersLimit is skipped, so that constraint keeps what it already had.
    if (values[k] != kMakersLimit) b.setConstraintValue(codes[k], &u, &u, values[k]);
  }
}

Unit& roomUnit(Building& b, int room) {
  return *b.units[room + 1];
}

}  // namespace

bool toBuilding(const BuildingGenome& g, Building& b) {
  b.deleteAllButBoundary();
  placeBoundary(g, *b.boundary());
  const TopologyProgram& p = g.program();
  const int n = p.roomCount();
  for (int r = 0; r < n; ++r) {
    const ProgramRoom& room = p.rooms[static_cast<std::size_t>(r)];
    const int index = addRoom(b, room.maker);
    if (index < 0) return false;
    Unit& u = *b.units[index];
    u.setName(room.label.c_str());
    applyOwnLimits(b, room, u);
    u.x = kGridStep * g.x(r);
    u.y = kGridStep * g.y(r);
    makePoint(u);
  }
  for (int i = 0; i < n; ++i) {
    // Starting at i + 1 visits each pair once, so two connected rooms get one accessway, not two.
    for (int j = i + 1; j < n; ++j) {
      if (!g.isConnected(i, j)) continue;
      const int index = b.addAccessway(&roomUnit(b, i), &roomUnit(b, j));
      if (index < 0) return false;
      makePoint(*b.units[index]);
    }
  }
  for (int r = 0; r < n; ++r) {
    for (int wall = kNorthWall; wall <= kWestWall; ++wall) {
      // Wall nodes are negative; adding kWallCount turns -4..-1 into the window sides 0..3.
      if (g.isConnected(wall, r) && !roomUnit(b, r).addWindow(wall + kWallCount)) return false;
    }
  }
  return true;
}

}  // namespace planwright::topology
