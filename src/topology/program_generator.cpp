#include "topology/program_generator.h"

#include "model/building_setup.h"

namespace planwright::topology {

namespace {

// A small generator of its own, so a program does not depend on the state
// of the search's generator.
struct Draws {
  unsigned state;
  int below(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
  }
};

constexpr double kSketchSpacing = 30.0;  // feet between room centres
constexpr int kSketchColumns = 6;

int addRoomOfPlace(Building& b, int k) {
  if (k == 0) return b.addHall();
  switch (k % 4) {
    case 1:
      return b.addLivingRoom();
    case 2:
      return b.addBedroom();
    case 3:
      return b.addKitchen();
    default:
      return b.addBathroom();
  }
}

}  // namespace

std::unique_ptr<Building> generateProgram(int rooms, unsigned seed) {
  std::unique_ptr<Building> b = makeStartupBuilding();
  b->deleteAllButBoundary();
  Draws draws{seed};
  int first = -1;
  for (int k = 0; k < rooms; ++k) {
    const int index = addRoomOfPlace(*b, k);
    if (index < 0) return nullptr;
    if (first < 0) first = index;
    Unit& u = *b->units[static_cast<std::size_t>(index)];
    u.x = kSketchSpacing * (k % kSketchColumns);
    u.y = -kSketchSpacing * (k / kSketchColumns);
    if (k > 0) {
      // Mostly to a recent room, sometimes back to the hall: a tree with
      // branches rather than one corridor.
      const int to = draws.below(3) == 0 ? 0 : k - 1 - draws.below(k < 3 ? k : 3);
      if (b->addAccessway(b->units[static_cast<std::size_t>(first + to)].get(), &u) < 0) {
        return nullptr;
      }
    }
    if (k % 4 == 1 && draws.below(2) == 0 && !u.addWindow(South)) return nullptr;
  }
  Unit& boundary = *b->boundary();
  const int rows = (rooms + kSketchColumns - 1) / kSketchColumns;
  boundary.x = 0.0;
  boundary.y = 0.0;
  boundary.westExtent = kSketchSpacing / 2;
  boundary.northExtent = kSketchSpacing / 2;
  boundary.eastExtent = kSketchSpacing * (kSketchColumns - 1) + kSketchSpacing / 2;
  boundary.southExtent = kSketchSpacing * (rows - 1) + kSketchSpacing / 2;
  return b;
}

}  // namespace planwright::topology
