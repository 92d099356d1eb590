#include "layout_designs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/building_setup.h"
#include "model/design_file.h"

namespace planwright::bench {

namespace {

// Rooms are added in this rotation, so every size of plan mixes the kinds.
using AddRoom = int (Building::*)();
constexpr AddRoom kRoomRotation[] = {
    &Building::addBedroom,  &Building::addLivingRoom, &Building::addKitchen,
    &Building::addBathroom, &Building::addDiningRoom, &Building::addBedroom,
    &Building::addRoom,
};
constexpr int kRotationLength = sizeof(kRoomRotation) / sizeof(kRoomRotation[0]);

constexpr Side kWindowSides[] = {South, West, North, East};

constexpr int kSmallestProgram = 3;
constexpr int kLargestProgram = 12;
constexpr int kRoomsPerAccessway = 3;

void require(bool ok) {
  if (!ok) std::abort();  // a recipe that overflows a table, not a measurement
}

// The editor's "Default Room": a Plain unit named "Room" with room defaults.
int addEditorRoom(Building& b) {
  const int i = b.addUnit();
  if (i < 0) return -1;
  b.units[i]->setName("Room");
  return b.applyRoomDefaults(b.units[i].get()) ? i : -1;
}

// The kinds a random program draws from: two living rooms, a bedroom, two
// service rooms and the editor's plain room.
using AddProgramRoom = int (*)(Building&);
constexpr AddProgramRoom kProgramRooms[] = {
    [](Building& b) { return b.addLivingRoom(); }, [](Building& b) { return b.addDiningRoom(); },
    [](Building& b) { return b.addBedroom(); },    [](Building& b) { return b.addKitchen(); },
    [](Building& b) { return b.addBathroom(); },   addEditorRoom,
};
constexpr int kProgramRoomKinds = sizeof(kProgramRooms) / sizeof(kProgramRooms[0]);

void pileUp(Building& b, const std::vector<Unit*>& rooms, double totalMinimumArea, double spread,
            std::mt19937& random) {
  Unit* site = b.boundary();
  const double halfSide = std::sqrt(kBoundaryAreaFactor * totalMinimumArea) / 2.0;
  site->x = site->y = 0.0;
  site->eastExtent = site->westExtent = site->northExtent = site->southExtent = halfSide;
  // A program too large for the boundary's default limits (about 95 rooms
  // fill 100' by 100' with their minimum areas alone) gets limits that hold
  // the site drawn for it: otherwise no plan of it exists at all.
  for (const int limit : {kMaxLength, kMaxWidth}) {
    const Constraint* c = b.findConstraint(limit, site, site);
    if (c != nullptr && c->value < 2.0 * halfSide)
      b.setConstraintValue(limit, site, site, 2.0 * halfSide);
  }
  std::uniform_real_distribution<double> offset(-spread * halfSide, spread * halfSide);
  for (Unit* u : rooms) {
    u->x = offset(random);
    u->y = offset(random);
  }
}

}  // namespace

void makeReadyToSolve(Building& b) {
  b.activateObjective(b.objectives[kHeatingCostObjective].get());
  b.activateObjective(b.objectives[kWastedSpaceObjective].get());
  b.resizeBoundary(kSolveBoundaryMargin);
}

double minimumArea(const Building& b, const Unit* u) {
  const Constraint* c = b.findConstraint(kMinArea, u, u);
  return c == nullptr ? 0.0 : c->value;
}

Side programWindowSide(int w) {
  return kWindowSides[w % 4];
}

int addProgramRoom(Building& b, std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, kProgramRoomKinds - 1);
  return kProgramRooms[kind(random)](b);
}

std::unique_ptr<Building> makeRandomProgram(int roomCount, unsigned seed, std::string* fault) {
  auto b = makeStartupBuilding();
  std::mt19937 random(seed);
  std::vector<Unit*> rooms;
  double totalMinimumArea = 0.0;
  auto refuse = [&](const std::string& why) {
    *fault = why;
    return nullptr;
  };
  for (int r = 0; r < roomCount; ++r) {
    const int i = addProgramRoom(*b, random);
    if (i < 0) return refuse("tables full at room " + std::to_string(r + 1));
    rooms.push_back(b->units[i].get());
    totalMinimumArea += minimumArea(*b, rooms.back());
  }
  pileUp(*b, rooms, totalMinimumArea, kDefaultStartSpread, random);

  for (int r = 1; r < roomCount; ++r) {
    std::uniform_int_distribution<int> parent(0, r - 1);
    if (b->addAccessway(rooms[parent(random)], rooms[r]) < 0) {
      return refuse("tables full at accessway " + std::to_string(r));
    }
  }
  b->placeAccessways();

  const int windows = std::max(1, roomCount / kRoomsPerWindow);
  std::uniform_int_distribution<int> windowRoom(0, roomCount - 1);
  for (int w = 0; w < windows; ++w) {
    // A room drawn twice for one side keeps its one window there.
    rooms[windowRoom(random)]->addWindow(programWindowSide(w));
  }

  makeReadyToSolve(*b);
  return b;
}

std::unique_ptr<Building> makeGeneratedLayout(const LayoutRecipe& recipe) {
  auto b = makeStartupBuilding();
  std::vector<Unit*> rooms;
  double totalMinimumArea = 0.0;
  for (int r = 0; r < recipe.rooms; ++r) {
    const int i =
        recipe.editorRooms ? addEditorRoom(*b) : (b.get()->*kRoomRotation[r % kRotationLength])();
    require(i >= 0);
    rooms.push_back(b->units[i].get());
    totalMinimumArea += minimumArea(*b, rooms.back());
  }

  // Our own generator, not the program's sequence: the start must not depend
  // on what else drew from that.
  std::mt19937 random(recipe.seed);
  pileUp(*b, rooms, totalMinimumArea, recipe.startSpread, random);

  // Accessways join neighbours in the order added; spacing them out spreads
  // the ties over the whole plan.
  const int stride = recipe.accessways > 0 ? std::max(1, recipe.rooms / recipe.accessways) : 1;
  for (int a = 0; a < recipe.accessways; ++a) {
    const int from = (a * stride) % recipe.rooms;
    const int to = (from + 1) % recipe.rooms;
    require(b->addAccessway(rooms[from], rooms[to]) >= 0);
  }
  b->placeAccessways();

  for (int w = 0; w < recipe.windows; ++w) {
    const int room = (w * recipe.rooms) / std::max(1, recipe.windows);
    require(rooms[room]->addWindow(programWindowSide(w)));
  }

  makeReadyToSolve(*b);
  return b;
}

std::unique_ptr<Building> loadShippedExample() {
  auto b = makeStartupBuilding();
  const LoadResult loaded = loadDesign(PLANWRIGHT_EXAMPLE_DESIGN, *b);
  std::fputs(loadReportText(PLANWRIGHT_EXAMPLE_DESIGN, loaded).c_str(), stdout);
  if (!loaded.loaded()) return nullptr;
  makeReadyToSolve(*b);
  return b;
}

LayoutRecipe randomProgramRecipe(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> roomCount(kSmallestProgram, kLargestProgram);
  LayoutRecipe recipe;
  recipe.rooms = roomCount(random);
  recipe.accessways = recipe.rooms / kRoomsPerAccessway;
  recipe.windows = std::max(1, recipe.rooms / kRoomsPerWindow);
  recipe.seed = seed;
  recipe.editorRooms = true;
  return recipe;
}

std::vector<int> parseSizes(const char* text) {
  std::vector<int> sizes;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) sizes.push_back(std::atoi(item.c_str()));
  return sizes;
}

}  // namespace planwright::bench
