// What a topology search plans: its rooms (labels, the operation that makes
// each unit, groups that may be joined, who needs an outside wall), the
// connections forced on the hall and the path requirements. The genome, the
// fitness and toBuilding take their sizes from it at run time. The built-in
// example of 23 rooms is one program, a program file (program_file.h)
// another; a design's own rooms make a third.
#pragma once

#include <string>
#include <vector>

#include "model/building.h"
#include "topology/path_search.h"
#include "topology/topology_rooms.h"

namespace planwright::topology {

// Up to 60 rooms, so 64 nodes with the walls.
constexpr int kMaxProgramRooms = 60;
constexpr int kMaxProgramNodes = kWallCount + kMaxProgramRooms;

constexpr float kExampleBitMutationProbability = 0.005f;
constexpr float kExampleBitInheritProbability = 0.05f;
constexpr int kExampleBitCount = 345;

constexpr double kHallWithoutWallPenalty = 10.0;
constexpr double kRoomWithoutWallPenalty = 1.0;

// A design's own size values, laid over those of the room's maker; a value
// the design does not give stays the maker's.
constexpr double kMakersLimit = -1.0;
struct SizeLimits {
  double minArea = kMakersLimit;
  double minLength = kMakersLimit;
  double minWidth = kMakersLimit;
  double maxLength = kMakersLimit;
  double maxWidth = kMakersLimit;
};

struct ProgramRoom {
  std::string label;
  RoomMaker maker = RoomMaker::Hall;
  // Rooms of two different groups are never connected.
  int group = 0;
  bool ownLimits = false;  // true: the unit takes `kind` and `limits`
  int kind = Plain;
  SizeLimits limits;
};

struct TopologyProgram {
  std::vector<ProgramRoom> rooms;
  // The room in the Entryway's role, or -1: it reads no room bit, its links
  // to the rooms marked in forcedToHall are always there.
  int hall = -1;
  std::vector<bool> forcedToHall;
  // Rooms that need an outside wall, in the order tested, each with the
  // penalty of lacking one.
  std::vector<int> wallRooms;
  std::vector<double> wallPenalties;
  std::vector<PathRequirement> paths;
  // Per-bit chances of a flip in mutation and of a swap in inheritance. A
  // larger program's string has more bits: its chances are scaled down so a
  // child changes by as many bits as one of the example does.
  float bitMutationProbability = kExampleBitMutationProbability;
  float bitInheritProbability = kExampleBitInheritProbability;

  int roomCount() const { return static_cast<int>(rooms.size()); }
  int nodeCount() const { return kWallCount + roomCount(); }
  // The bit layout of the connection string: a row of roomCount bits per
  // wall, then for each room i a row for the rooms after it.
  int wallBitCount() const { return kWallCount * roomCount(); }
  int connectionBitCount() const { return wallBitCount() + roomCount() * (roomCount() - 1) / 2; }
  int wallBitIndex(int w, int r) const { return (w + kWallCount) * roomCount() + r; }
  int roomBitIndex(int i, int j) const {
    return wallBitCount() + i * (roomCount() - 1) - i * (i - 1) / 2 + (j - i - 1);
  }
  // The bit of nodes a and b (either order), or -1 for a node with itself
  // or two walls.
  int bitIndex(int a, int b) const {
    const int lo = a < b ? a : b;
    const int hi = a < b ? b : a;
    if (lo == hi || isWall(hi)) return -1;
    return isWall(lo) ? wallBitIndex(lo, hi) : roomBitIndex(lo, hi);
  }
  // Whether the pair (lo < hi, either may be a wall) has a bit that counts.
  bool readsBit(int lo, int hi) const {
    if (lo == hall || hi == hall) return isWall(lo);
    return isWall(lo) ||
           rooms[static_cast<std::size_t>(lo)].group == rooms[static_cast<std::size_t>(hi)].group;
  }
  bool isForced(int lo, int hi) const {
    if (isWall(lo) || (lo != hall && hi != hall)) return false;
    return forcedToHall[static_cast<std::size_t>(lo == hall ? hi : lo)];
  }
};

// The 23-room example: the program file examples/apartments.program, whose
// text the build puts into the binary.
const TopologyProgram& builtInProgram();

// The per-bit chances for a connection string of this many bits: the
// example's, scaled down for a longer string.
struct BitChances {
  float mutation;
  float inherit;
};
BitChances defaultBitChances(int connectionBitCount);

enum class ProgramStatus { Made, NoRooms, TooManyRooms };

struct ProgramResult {
  ProgramStatus status = ProgramStatus::Made;
  TopologyProgram program;
  int roomCount = 0;
};

// The program of a design's rooms (every unit but the boundary and the
// accessways, in unit order): its first hall in the Entryway's role, its
// accessways as required connections (forced when they touch that hall),
// its rooms with windows, its bedrooms and its hall needing an outside wall.
ProgramResult programFromDesign(const Building& design);

}  // namespace planwright::topology
