#include "large_design.h"

#include <cstdlib>

#include "model/building_setup.h"

namespace planwright::bench {

namespace {

constexpr int kWings = 10;
constexpr int kAccesswaysPerWing = 3;
constexpr int kWindowEvery = 4;  // one room in four has a south window

Unit* addPlaced(Building& b, double x, double y, double halfLength, double halfWidth) {
  const int i = b.addUnit();
  if (i < 0) std::abort();
  Unit* u = b.units[i].get();
  u->x = x;
  u->y = y;
  u->eastExtent = u->westExtent = halfLength;
  u->northExtent = u->southExtent = halfWidth;
  return u;
}

void require(bool ok) {
  if (!ok) std::abort();  // a generator fault, not a measurement
}

}  // namespace

std::unique_ptr<Building> makeLargeDesign() {
  auto b = makeStartupBuilding();
  for (int k = 0; k < kCatalogueObjectiveCount; ++k) b->activateObjective(b->objectives[k].get());
  Unit* site = b->boundary();
  site->eastExtent = site->westExtent = 260;
  site->northExtent = site->southExtent = 60;

  ConstraintType& size = *b->constraintType(kSizeConstraintsType);
  ConstraintType& inside = *b->constraintType(kForceInsideType);
  Unit* wings[kWings];
  for (int w = 0; w < kWings; ++w) {
    wings[w] = addPlaced(*b, -234 + 52 * w, 0, 25, 58);
    require(b->applyRoomDefaults(wings[w]));
  }
  // 189 units inside the wings: 16 rooms and 3 accessways each, one room
  // fewer in the last wing.
  int room = 0;
  for (int w = 0; w < kWings; ++w) {
    const int rooms = w == kWings - 1 ? 15 : 16;
    Unit* wingRooms[16];
    for (int r = 0; r < rooms; ++r, ++room) {
      Unit* u = addPlaced(*b, wings[w]->x - 12 + 24 * (r % 2), -52 + 7 * (r / 2), 6, 3);
      u->kind = r % 3 == 0 ? Bedroom : Living;
      require(size.apply(u, u));
      require(inside.apply(u, wings[w]));
      if (room % kWindowEvery == 0) {
        require(u->addWindow(South));
        u->southWindow = 4;
      }
      wingRooms[r] = u;
    }
    for (int a = 0; a < kAccesswaysPerWing; ++a) {
      const int i = b->addAccessway(wingRooms[2 * a], wingRooms[2 * a + 1]);
      require(i >= 0);
      require(inside.apply(b->units[i].get(), wings[w]));
    }
  }
  require(b->unitCount == kMaxUnits);
  return b;
}

}  // namespace planwright::bench
