#include "constructed_program.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "layout_designs.h"
#include "model/building_setup.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "slicing_floorplan.h"

namespace planwright::bench {

namespace {

// An accessway on a shared wall: this long along the wall, more than the
// overlap of 3 feet each end asks and within its 6-foot limit...
constexpr double kAccesswayAlong = 4.5;
// ...reaching this far into each room, so across the foot between the rooms
// it is deeper than its least size of 3 feet...
constexpr double kAccesswayReach = 1.25;
// ...and this far from either end of the wall the two rooms share, which
// keeps it clear of the rooms at those ends.
constexpr double kAccesswayEndMargin = 0.5;
constexpr double kLeastSharedWall = kAccesswayAlong + 2.0 * kAccesswayEndMargin;

// The site's proportions and the rooms' shares of it vary by these factors.
constexpr double kSiteAspectSpread = 1.25;
constexpr double kWeightLow = 0.7;
constexpr double kWeightHigh = 1.4;
// A site longer than the boundary's own size limits allow gets limits with
// this share to spare.
constexpr double kLimitSpare = 1.1;
// Plans drawn (floorplan, tree, windows) before the program is given up.
constexpr int kAttempts = 200;
// Broken constraints named in a fault.
constexpr int kFaultsNamed = 5;

struct Joint {
  int low;       // the room below (axis 0: west of) the shared wall
  int high;      // the room above (east of) it
  int axis;      // the axis across the wall
  double along;  // the middle of the wall the two rooms share
};

struct Plan {
  Box site;
  std::vector<Box> rooms;
  std::vector<Joint> tree;
  std::vector<std::pair<int, Side>> windows;
};

double limitOf(const Building& b, const Unit* u, int code) {
  const Constraint* c = b.findConstraint(code, u, u);
  return c == nullptr ? 0.0 : c->value;
}

RoomLimits limitsOf(const Building& b, const Unit* u) {
  RoomLimits l;
  l.minArea = limitOf(b, u, kMinArea);
  l.minSize[0] = limitOf(b, u, kMinLength);
  l.minSize[1] = limitOf(b, u, kMinWidth);
  l.maxSize[0] = limitOf(b, u, kMaxLength);
  l.maxSize[1] = limitOf(b, u, kMaxWidth);
  return l;
}

// The pairs of rooms whose cells meet along a wall that holds an accessway.
std::vector<Joint> jointsOf(const std::vector<Box>& cells, const std::vector<Box>& rooms) {
  std::vector<Joint> joints;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    for (std::size_t j = 0; j < cells.size(); ++j) {
      for (int axis = 0; axis < 2; ++axis) {
        // Cells that meet share the cut's very value, so equality is exact.
        if (i == j || cells[i].hi[axis] != cells[j].lo[axis]) continue;
        const int wall = 1 - axis;
        const double from = std::max(rooms[i].lo[wall], rooms[j].lo[wall]);
        const double to = std::min(rooms[i].hi[wall], rooms[j].hi[wall]);
        if (to - from >= kLeastSharedWall) {
          joints.push_back({static_cast<int>(i), static_cast<int>(j), axis, (from + to) / 2.0});
        }
      }
    }
  }
  return joints;
}

// A random spanning tree (Kruskal's method over the joints in random order);
// empty when the joints do not reach every room.
std::vector<Joint> spanningTree(std::vector<Joint> joints, int rooms, std::mt19937& random) {
  std::shuffle(joints.begin(), joints.end(), random);
  std::vector<int> parent(rooms);
  std::iota(parent.begin(), parent.end(), 0);
  const auto root = [&](int r) {
    while (parent[r] != r) r = parent[r] = parent[parent[r]];
    return r;
  };
  std::vector<Joint> tree;
  for (const Joint& j : joints) {
    const int a = root(j.low);
    const int b = root(j.high);
    if (a == b) continue;
    parent[a] = b;
    tree.push_back(j);
  }
  if (static_cast<int>(tree.size()) != rooms - 1) return {};
  return tree;
}

bool onWall(const Box& cell, const Box& site, Side side) {
  switch (side) {
    case North:
      return cell.hi[1] == site.hi[1];
    case South:
      return cell.lo[1] == site.lo[1];
    case East:
      return cell.hi[0] == site.hi[0];
    default:
      return cell.lo[0] == site.lo[0];
  }
}

std::vector<std::pair<int, Side>> drawWindows(const std::vector<Box>& cells, const Box& site,
                                              std::mt19937& random) {
  const int rooms = static_cast<int>(cells.size());
  std::vector<std::pair<int, Side>> windows;
  for (int w = 0; w < std::max(1, rooms / kRoomsPerWindow); ++w) {
    const Side side = programWindowSide(w);
    std::vector<int> candidates;
    for (int r = 0; r < rooms; ++r) {
      const bool taken =
          std::find(windows.begin(), windows.end(), std::make_pair(r, side)) != windows.end();
      if (onWall(cells[r], site, side) && !taken) candidates.push_back(r);
    }
    if (candidates.empty()) continue;
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    windows.emplace_back(candidates[pick(random)], side);
  }
  return windows;
}

// One try at a plan; false when the floorplan or the tree could not be drawn.
bool drawPlan(const std::vector<RoomLimits>& limits, double siteArea, std::mt19937& random,
              Plan& plan) {
  const int rooms = static_cast<int>(limits.size());
  std::uniform_real_distribution<double> aspectLog(-std::log(kSiteAspectSpread),
                                                   std::log(kSiteAspectSpread));
  const double aspect = std::exp(aspectLog(random));
  const double halfLength = std::sqrt(siteArea * aspect) / 2.0;
  const double halfWidth = std::sqrt(siteArea / aspect) / 2.0;
  plan.site = Box{{-halfLength, -halfWidth}, {halfLength, halfWidth}};

  std::uniform_real_distribution<double> share(kWeightLow, kWeightHigh);
  std::vector<double> weights;
  for (const RoomLimits& l : limits) {
    weights.push_back(std::max(l.minArea, l.minSize[0] * l.minSize[1]) * share(random));
  }
  std::vector<int> order(rooms);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);

  const std::vector<Box> cells = drawSlicingFloorplan(plan.site, limits, weights, order);
  if (cells.empty()) return false;
  plan.rooms.clear();
  for (const Box& c : cells) plan.rooms.push_back(roomInCell(c, plan.site));
  plan.tree = spanningTree(jointsOf(cells, plan.rooms), rooms, random);
  if (rooms > 1 && plan.tree.empty()) return false;
  plan.windows = drawWindows(cells, plan.site, random);
  return true;
}

void placeUnit(Unit& u, const Box& box) {
  u.x = (box.lo[0] + box.hi[0]) / 2.0;
  u.y = (box.lo[1] + box.hi[1]) / 2.0;
  u.eastExtent = u.westExtent = box.size(0) / 2.0;
  u.northExtent = u.southExtent = box.size(1) / 2.0;
}

Box accesswayOn(const Joint& j, const std::vector<Box>& rooms) {
  Box a;
  const int wall = 1 - j.axis;
  a.lo[j.axis] = rooms[j.low].hi[j.axis] - kAccesswayReach;
  a.hi[j.axis] = rooms[j.high].lo[j.axis] + kAccesswayReach;
  a.lo[wall] = j.along - kAccesswayAlong / 2.0;
  a.hi[wall] = j.along + kAccesswayAlong / 2.0;
  return a;
}

std::string brokenConstraints(const Building& b) {
  std::string text;
  int named = 0;
  b.forEachConstraint([&](const Constraint& c) {
    if (!c.inequality || c.evaluate() < 0.0 || named++ >= kFaultsNamed) return;
    text += " code " + std::to_string(c.code) + " " + c.unitA->name + "/" + c.unitB->name + " = " +
            std::to_string(c.evaluate()) + ";";
  });
  return text;
}

ConstructedProgram construct(int roomCount, std::mt19937& random) {
  ConstructedProgram p;
  auto fail = [&](const std::string& why) {
    p.building.reset();
    p.fault = why;
    return std::move(p);
  };
  p.building = makeStartupBuilding();
  Building& b = *p.building;
  std::vector<Unit*> rooms;
  std::vector<RoomLimits> limits;
  double totalMinimumArea = 0.0;
  for (int r = 0; r < roomCount; ++r) {
    const int i = addProgramRoom(b, random);
    if (i < 0) return fail("building full at room " + std::to_string(r + 1));
    rooms.push_back(b.units[i].get());
    limits.push_back(limitsOf(b, rooms.back()));
    totalMinimumArea += minimumArea(b, rooms.back());
  }

  Plan plan;
  int attempt = 0;
  while (!drawPlan(limits, kBoundaryAreaFactor * totalMinimumArea, random, plan)) {
    if (++attempt == kAttempts) {
      return fail("no slicing plan with a spanning accessway tree in " + std::to_string(kAttempts) +
                  " tries");
    }
  }

  Unit* site = b.boundary();
  placeUnit(*site, plan.site);
  for (const auto& [code, size] :
       {std::pair{kMaxLength, site->length()}, std::pair{kMaxWidth, site->width()}}) {
    if (limitOf(b, site, code) <= size) {
      b.setConstraintValue(code, site, site, std::ceil(kLimitSpare * size));
    }
  }
  for (int r = 0; r < roomCount; ++r) placeUnit(*rooms[r], plan.rooms[r]);
  for (const Joint& j : plan.tree) {
    const int a = b.addAccessway(rooms[j.low], rooms[j.high]);
    if (a < 0) return fail("building full at an accessway");
    placeUnit(*b.units[a], accesswayOn(j, plan.rooms));
  }
  for (const auto& [room, side] : plan.windows) {
    Unit& u = *rooms[room];
    if (!u.addWindow(side)) return fail("tables full at a window");
    u.setWindowLength(side, (side == North || side == South ? u.length() : u.width()) / 2.0);
  }

  // The certificate: the restoration's own strict test of the plan.
  if (!meetsEveryInequality(b))
    return fail("reference plan not strictly feasible:" + brokenConstraints(b));
  return p;
}

}  // namespace

ConstructedProgram constructReferencePlan(int rooms, unsigned seed) {
  std::mt19937 random(seed);
  return construct(rooms, random);
}

std::unique_ptr<Building> makeConstructedProgram(int roomCount, unsigned seed, std::string* fault) {
  std::mt19937 random(seed);
  ConstructedProgram p = construct(roomCount, random);
  if (p.building == nullptr) {
    *fault = p.fault;
    return nullptr;
  }
  Building& b = *p.building;
  // The start of a random program: every room at the default size, its
  // centre near the boundary's, accessways collapsed, windows shut.
  const Unit& site = *b.boundary();
  const double halfSide = std::sqrt(site.area()) / 2.0;
  std::uniform_real_distribution<double> offset(-kDefaultStartSpread * halfSide,
                                                kDefaultStartSpread * halfSide);
  for (int i = 1; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    for (int side = 0; side < kSideCount; ++side) u.setWindowLength(side, 0.0);
    if (u.kind == Accessway) continue;
    u.eastExtent = u.westExtent = u.northExtent = u.southExtent = kDefaultExtent;
    u.x = offset(random);
    u.y = offset(random);
  }
  b.placeAccessways();
  makeReadyToSolve(b);
  return std::move(p.building);
}

}  // namespace planwright::bench
