// The built-in example as a program, and the program of a design's rooms.
#include "topology/topology_program.h"

#include <map>

#include "model/constraint.h"
#include "topology/topology_score.h"

namespace planwright::topology {

namespace {

TopologyProgram makeBuiltIn() {
  TopologyProgram p;
  for (const TopologyRoom& r : topologyRooms) {
    ProgramRoom room;
    room.label = r.label;
    room.maker = r.maker;
    room.group = r.apartment;
    p.rooms.push_back(room);
  }
  p.hall = kEntryway;
  p.forcedToHall.assign(kRoomCount, false);
  for (int living : kLivingRooms) p.forcedToHall[static_cast<std::size_t>(living)] = true;
  p.wallRooms.push_back(kEntryway);
  p.wallPenalties.push_back(kEntrywayWithoutWallPenalty);
  for (int bedroom : kBedroomsOnWalls) {
    p.wallRooms.push_back(bedroom);
    p.wallPenalties.push_back(kBedroomWithoutWallPenalty);
  }
  p.paths.assign(pathRequirements.begin(), pathRequirements.end());
  return p;
}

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

const TopologyProgram& builtInProgram() {
  static const TopologyProgram program = makeBuiltIn();
  return program;
}

ProgramResult programFromDesign(const Building& design) {
  ProgramResult result;
  TopologyProgram& p = result.program;
  std::map<const Unit*, int> roomOf;
  for (int i = 1; i < design.unitCount; ++i) {
    const Unit* u = design.units[static_cast<std::size_t>(i)].get();
    if (u == nullptr || u->kind == Accessway) continue;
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
  result.roomCount = p.roomCount();
  if (p.rooms.empty()) {
    result.status = ProgramStatus::NoRooms;
    return result;
  }
  if (p.roomCount() > kMaxProgramRooms) {
    result.status = ProgramStatus::TooManyRooms;
    return result;
  }
  const float scale = static_cast<float>(kExampleBitCount) / p.connectionBitCount();
  if (scale < 1.0f) {
    p.bitMutationProbability = kExampleBitMutationProbability * scale;
    p.bitInheritProbability = kExampleBitInheritProbability * scale;
  }
  p.forcedToHall.assign(p.rooms.size(), false);
  for (int i = 1; i < design.unitCount; ++i) {
    const Unit* u = design.units[static_cast<std::size_t>(i)].get();
    if (u == nullptr || u->kind != Accessway) continue;
    const auto a = roomOf.find(u->endA);
    const auto b = roomOf.find(u->endB);
    if (a == roomOf.end() || b == roomOf.end() || a->second == b->second) continue;
    if (a->second == p.hall || b->second == p.hall) {
      p.forcedToHall[static_cast<std::size_t>(a->second == p.hall ? b->second : a->second)] = true;
    } else {
      p.paths.push_back({a->second, b->second, RoomList{}});
    }
  }
  return result;
}

}  // namespace planwright::topology
