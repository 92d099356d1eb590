// The fixed example that the topology search plans: 23 rooms in four
// apartments and a shared Entryway, and the four outside walls that a room
// can be connected to. Rooms and walls together are the nodes of a topology.
#pragma once

#include <array>

namespace planwright::topology {

constexpr int kRoomCount = 23;
constexpr int kWallCount = 4;

// Walls are nodes with negative numbers, in the order North, South, East,
// West, so that wall + kWallCount is the window side of the unit model.
constexpr int kNorthWall = -4;
constexpr int kSouthWall = -3;
constexpr int kEastWall = -2;
constexpr int kWestWall = -1;
constexpr int kFirstNode = kNorthWall;
constexpr int kLastNode = kRoomCount - 1;

constexpr int kEntryway = 0;
constexpr std::array<int, 4> kLivingRooms = {3, 9, 15, 20};

// The Building operation that makes a room's unit (and so its kind and size
// limits).
enum class RoomMaker { Hall, Kitchen, DiningRoom, LivingRoom, Bedroom, Bathroom, Room };

struct TopologyRoom {
  const char* label;
  int apartment;  // 0 for the Entryway, else 1 to 4
  RoomMaker maker;
};

extern const std::array<TopologyRoom, kRoomCount> topologyRooms;

// 0 for the Entryway, 1 to 4 for the rooms of an apartment.
inline int apartmentOf(int room) {
  return topologyRooms[room].apartment;
}

inline bool isWall(int node) {
  return node < 0;
}

}  // namespace planwright::topology
