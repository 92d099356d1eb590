// The path requirements of the example: every room but the Entryway and the
// living rooms must reach its own apartment's living room. A requirement
// carries the apartment rooms a longer path may pass through; the search is
// an iterative deepening over a depth-limited search. With the example's
// lists (one or two rooms) no depth above 1 is possible, so a requirement is
// met exactly when the room is directly connected to its living room.
#pragma once

#include <array>

namespace planwright::topology {

class BuildingGenome;
struct ConnectionTable;

constexpr int kMaxPathListRooms = 6;  // an apartment's rooms

// Rooms that a path may pass through, passed by value: the search removes
// each room it uses.
struct RoomList {
  int rooms[kMaxPathListRooms] = {};
  int count = 0;
};

struct PathRequirement {
  int room;
  int livingRoom;
  RoomList through;
};

constexpr int kPathRequirementCount = 18;
extern const std::array<PathRequirement, kPathRequirementCount> pathRequirements;

// 1 when room reaches livingRoom directly or, at depth d (1 .. count - 1),
// through d - 1 distinct rooms of the list, each connected to the next.
int hasCorrectPath(const BuildingGenome& g, int room, int livingRoom, RoomList list);
int hasCorrectPath(const ConnectionTable& t, int room, int livingRoom, RoomList list);

}  // namespace planwright::topology
