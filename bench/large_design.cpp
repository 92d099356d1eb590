#include "large_design.h"

#include <cstdlib>
#include <vector>

#include "model/building_setup.h"
#include "model/constraint_factory.h"

namespace planwright::bench {

namespace {

constexpr int kRoomsPerWing = 16;
constexpr int kAccesswaysPerWing = 3;
constexpr int kUnitsPerWing = 1 + kRoomsPerWing + kAccesswaysPerWing;
constexpr double kWingPitch = 52;      // a 50' wing and a 2' gap
constexpr double kWingRowPitch = 120;  // a 116' wing and a 4' gap
// Ten wings a row keeps a full building within the window's far plane when
// key F fits it in view.
constexpr int kWingsPerRow = 10;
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

std::unique_ptr<Building> makeLargeDesign(int units) {
  require(units >= kUnitsPerWing && units <= kMaxUnits && units % kUnitsPerWing == 0);
  const int wingCount = units / kUnitsPerWing;
  auto b = makeStartupBuilding();
  for (int k = 0; k < kCatalogueObjectiveCount; ++k) b->activateObjective(b->objectives[k].get());
  Unit* site = b->boundary();
  const int columns = wingCount < kWingsPerRow ? wingCount : kWingsPerRow;
  const int rows = (wingCount + kWingsPerRow - 1) / kWingsPerRow;
  site->eastExtent = site->westExtent = kWingPitch / 2 * columns;
  site->northExtent = site->southExtent = kWingRowPitch / 2 * rows;

  ConstraintType& size = *b->constraintType(kSizeConstraintsType);
  ConstraintType& inside = *b->constraintType(kForceInsideType);
  std::vector<Unit*> wings(wingCount);
  for (int w = 0; w < wingCount; ++w) {
    wings[w] = addPlaced(*b, -site->westExtent + kWingPitch * (w % kWingsPerRow + 0.5),
                         -site->southExtent + kWingRowPitch * (w / kWingsPerRow + 0.5), 25, 58);
    require(b->applyRoomDefaults(wings[w]));
  }
  // The units inside the wings: 16 rooms and 3 accessways each, one room
  // fewer in the last wing (the boundary takes its place).
  int room = 0;
  for (int w = 0; w < wingCount; ++w) {
    const int rooms = w == wingCount - 1 ? kRoomsPerWing - 1 : kRoomsPerWing;
    Unit* wingRooms[kRoomsPerWing];
    for (int r = 0; r < rooms; ++r, ++room) {
      Unit* u =
          addPlaced(*b, wings[w]->x - 12 + 24 * (r % 2), wings[w]->y - 52 + 7 * (r / 2), 6, 3);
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
  require(b->unitCount == units);
  return b;
}

std::unique_ptr<Building> makeAllPairsDesign(int rooms) {
  constexpr int kColumns = 20;
  constexpr double kPitch = 8.0;     // a 6' room and a 2' gap
  constexpr double kHalfRoom = 3.0;  // 36 sq. ft., above a bathroom's minimum 30
  constexpr double kMargin = 2.0;    // room to spare inside the boundary
  constexpr double kBathroomMinArea = 30, kBathroomMinSide = 5, kBathroomMaxSide = 20;
  auto b = makeStartupBuilding();
  b->activateObjective(b->objectives[kHeatingCostObjective].get());
  b->activateObjective(b->objectives[kWastedSpaceObjective].get());
  const int columns = rooms < kColumns ? rooms : kColumns;
  const int rows = (rooms + kColumns - 1) / kColumns;
  Unit* site = b->boundary();
  site->eastExtent = site->westExtent = columns * kPitch / 2 + kMargin;
  site->northExtent = site->southExtent = rows * kPitch / 2 + kMargin;
  b->setConstraintValue(kMaxLength, site, site, 2 * site->eastExtent + 100);
  b->setConstraintValue(kMaxWidth, site, site, 2 * site->northExtent + 100);
  ConstraintType& size = *b->constraintType(kSizeConstraintsType);
  for (int r = 0; r < rooms; ++r) {
    // What addBathroom makes, filed directly, as the designs the figures in
    // bench/README.md were measured on were made.
    const int i = b->addUnit();
    require(i >= 0);
    Unit* u = b->units[i].get();
    u->setName("Bathroom");
    u->kind = Service;
    require(size.apply(u, u));
    b->setConstraintValue(kMinArea, u, u, kBathroomMinArea);
    b->setConstraintValue(kMinLength, u, u, kBathroomMinSide);
    b->setConstraintValue(kMinWidth, u, u, kBathroomMinSide);
    b->setConstraintValue(kMaxLength, u, u, kBathroomMaxSide);
    b->setConstraintValue(kMaxWidth, u, u, kBathroomMaxSide);
    for (int other = 1; other < i; ++other)
      require(b->addConstraint(makeConstraint(kNotIntersect, u, b->units[other].get(), 0)) > 0);
    for (int code = kInsideWestEdge; code <= kInsideNorthEdge; ++code)
      require(b->addConstraint(makeConstraint(code, u, site, 0)) > 0);
    site->kind = Enclosure;
    u->x = -site->westExtent + kMargin + kPitch * (r % kColumns + 0.5);
    u->y = -site->southExtent + kMargin + kPitch * (r / kColumns + 0.5);
    u->eastExtent = u->westExtent = u->northExtent = u->southExtent = kHalfRoom;
  }
  return b;
}

}  // namespace planwright::bench
