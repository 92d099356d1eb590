// The built-in example as a program, and the program of a design's rooms.
#include "topology/topology_program.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "model/constraint.h"
#include "topology/example_program_text.h"
#include "topology/program_file.h"

namespace planwright::topology {

namespace {

// Kinds without a case of their own become ordinary rooms; the unit's own kind is kept beside the
// maker in ProgramRoom.
RoomMaker makerOfKind(int kind) {
  switch (kind) {
    case Hall:
      return RoomMaker::Hall;
    case Bedroom:
      return RoomMaker::Bedroom;
    case Service:
      return RoomMaker::Kitchen;
    default:
      return RoomMaker::Room;
  }
}

// A unit's own size limit is stored as a constraint with that unit at both ends. Without one, the
// result of -1 leaves the maker's value in force.
double sizeValue(const Building& b, int code, const Unit* u) {
  const Constraint* c = b.findConstraint(code, u, u);
  return c != nullptr ? c->value : kMakersLimit;
}

bool hasWindow(const Unit& u) {
  for (int flag : u.windowFlags) {
    if (flag != 0) return true;
  }
  return false;
}

}  // namespace

// The shipped file is read once; a test keeps it readable, so a fault here
// is a broken build.
const TopologyProgram& builtInProgram() {
  static const TopologyProgram program = [] {
    ProgramFileResult read = readProgramText(kExampleProgramText);
    if (!read.read()) {
      std::fprintf(stderr, "planwright: the built-in example program: %s\n", read.message.c_str());
      std::abort();
    }
    return std::move(read.program);
  }();
  return program;
}

// Scaling keeps the expected number of changes: 345 bits at 0.005 give 1.725 flips, and so do 690
// bits at 0.0025. Shorter strings keep the example's chances and so change fewer bits.
BitChances defaultBitChances(int connectionBitCount) {
  if (connectionBitCount <= kExampleBitCount)
    return {kExampleBitMutationProbability, kExampleBitInheritProbability};
  const float scale = static_cast<float>(kExampleBitCount) / connectionBitCount;
  return {kExampleBitMutationProbability * scale, kExampleBitInheritProbability * scale};
}

// Takes two passes over the units, because an accessway may come before the rooms it joins; roomOf
// carries the room numbers from the first pass to the second.
ProgramResult programFromDesign(const Building& design) {
  ProgramResult result;
  TopologyProgram& p = result.program;
  std::map<const Unit*, int> roomOf;
  for (int i = 1; i < design.unitCount; ++i) {
    const Unit* u = design.units[static_cast<std::size_t>(i)].get();
    if (u == nullptr || u->kind == Accessway) continue;
    // Skipped units leave no gap, so room numbers differ from unit numbers; this one is the index
    // push_back will fill.
    const int room = p.roomCount();
    roomOf[u] = room;
    ProgramRoom r;
    r.label = u->name;
    r.maker = makerOfKind(u->kind);
    r.group = 1;
    r.ownLimits = true;
    r.kind = u->kind;
    r.limits = {sizeValue(design, kMinArea, u), sizeValue(design, kMinLength, u),
                sizeValue(design, kMinWidth, u), sizeValue(design, kMaxLength, u),
                sizeValue(design, kMaxWidth, u)};
    p.rooms.push_back(r);
    // Only the first hall gets the role and group 0. Later halls stay in group 1 and need an
    // outside wall only if they have a window.
    if (u->kind == Hall && p.hall < 0) {
      p.hall = room;
      p.rooms.back().group = 0;
      p.wallRooms.push_back(room);
      p.wallPenalties.push_back(kHallWithoutWallPenalty);
    } else if (hasWindow(*u) || u->kind == Bedroom) {
      p.wallRooms.push_back(room);
      p.wallPenalties.push_back(kRoomWithoutWallPenalty);
    }
  }
  // Set before the early returns, so a caller also learns the size of a program that was refused.
  result.roomCount = p.roomCount();
  if (p.rooms.empty()) {
    result.status = ProgramStatus::NoRooms;
    return result;
  }
  if (p.roomCount() > kMaxProgramRooms) {
    result.status = ProgramStatus::TooManyRooms;
    return result;
  }
  // Needs the final room count: 10 rooms make 40 wall bits and 45 room bits, and those 85 stay
  // below the scaling bound.
  const BitChances chances = defaultBitChances(p.connectionBitCount());
  p.bitMutationProbability = chances.mutation;
  p.bitInheritProbability = chances.inherit;
  p.forcedToHall.assign(p.rooms.size(), false);
  for (int i = 1; i < design.unitCount; ++i) {
    const Unit* u = design.units[static_cast<std::size_t>(i)].get();
    if (u == nullptr || u->kind != Accessway) continue;
    const auto a = roomOf.find(u->endA);
    const auto b = roomOf.find(u->endB);
    // Drops accessways with an end that is no room, such as the boundary, and those from a room to
    // itself.
    if (a == roomOf.end() || b == roomOf.end() || a->second == b->second) continue;
    // The ends differ here, so at most one is the hall: with hall 0, an accessway between 0 and 3
    // sets forcedToHall[3]. Without a hall the index is -1, which matches no room, and each
    // remaining accessway becomes a path.
    if (a->second == p.hall || b->second == p.hall) {
      p.forcedToHall[static_cast<std::size_t>(a->second == p.hall ? b->second : a->second)] = true;
    } else {
      p.paths.push_back({a->second, b->second, RoomList{}});
    }
  }
  return result;
}

}  // namespace planwright::topology
