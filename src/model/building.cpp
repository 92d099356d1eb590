// The building's units: adding rooms and accessways with their default
// constraints, deleting units with what depends on them, and reshaping the
// boundary.
#include "model/building.h"

#include <algorithm>

#include "model/constraint_types/size_constraints.h"

namespace planwright {

namespace {

// Default size limits of rooms and accessways.
constexpr double kRoomMinArea = 100;
constexpr double kRoomMinSide = 8;
constexpr double kAccesswayMinArea = 10;
constexpr double kAccesswayMinSide = 3;
constexpr double kAccesswayMaxSide = 6.0;
// Loose upper limit of the defaults; addAccessway tightens it to kAccesswayMaxSide afterwards.
constexpr double kAnyMaxSide = 100;

}  // namespace

Building::Building(int n) : climate(std::make_unique<ClimateData>()) {
  for (int i = 0; i < n; ++i) addUnit();
}

Building::~Building() {
  deleteAllUnits();
  // Constraints name units, so none can be left; the tables, catalogue and
  // types are released by their owners' destructors.
}

int Building::addUnit() {
  return addUnit(kDefaultWallHeight);
}

// The new unit's index is its position in units, a match that destroyUnit restores after each
// removal.
int Building::addUnit(double wallHeight) {
  if (unitCount >= kMaxUnits) return -1;
  units[unitCount] = std::make_unique<Unit>(this, climate.get(), unitCount, wallHeight);
  return unitCount++;
}

bool Building::deleteUnit(int i) {
  // Negative indexes are refused along with the boundary.
  if (i <= kBoundary || i >= unitCount) return false;
  destroyUnit(units[i].get());
  return true;
}

// Removes u with its constraints and, by recursion, the accessways that end at it. Units are held
// by pointer, so a Unit* to a survivor stays valid while its index may drop; callers must not rely
// on indexes read before.
void Building::destroyUnit(Unit* u) {
  removeConstraintsOfUnit(u);
  // The unit's own ends no longer matter; clearing them first means two
  // accessways that name each other cannot delete each other for ever.
  u->endA = u->endB = nullptr;
  for (int k = 0; k < unitCount;) {
    Unit* other = units[k].get();
    if (other != u && (other->endA == u || other->endB == u)) {
      destroyUnit(other);  // units after k move down: look at k again
    } else {
      ++k;
    }
  }
  // Deleting accessways may have moved u down, so go by its current index.
  const int i = u->index;
  // doomed keeps u alive until the function returns, while the later units close the gap. Removing
  // 2 of 5 moves 3 to 2 and 4 to 3, and the count becomes 4.
  std::unique_ptr<Unit> doomed = std::move(units[i]);
  for (int k = i; k + 1 < unitCount; ++k) {
    units[k] = std::move(units[k + 1]);
    units[k]->index = k;
  }
  --unitCount;
}

void Building::deleteAllButBoundary() {
  while (unitCount > 1) deleteUnit(unitCount - 1);
}

// Works from the end, so the boundary goes last; it calls destroyUnit because deleteUnit refuses
// the boundary.
void Building::deleteAllUnits() {
  // Every constraint goes with the units: at once, not unit by unit.
  removeAllConstraints();
  while (unitCount > 0) destroyUnit(units[unitCount - 1].get());
}

// Old constraints go first, so applying the defaults again does not pile up duplicates.
bool Building::applyRoomDefaults(Unit* u) {
  removeConstraintsOfUnit(u);
  bool complete = constraintType(kSizeConstraintsType)->apply(u, u);
  if (u != boundary()) {
    // The call stands before "&& complete" so that it still runs when the size constraints did not
    // all fit. The boundary is left out, as it cannot lie inside itself.
    complete = constraintType(kForceInsideType)->apply(u, boundary()) && complete;
  }
  setSizeValues(u, kRoomMinArea, kRoomMinSide, kRoomMinSide, kAnyMaxSide, kAnyMaxSide);
  return complete;
}

bool Building::applyAccesswayDefaults(Unit* u) {
  removeConstraintsOfUnit(u);
  bool complete = constraintType(kSizeConstraintsType)->apply(u, u);
  complete = constraintType(kForceInsideType)->apply(u, boundary()) && complete;
  setSizeValues(u, kAccesswayMinArea, kAccesswayMinSide, kAccesswayMinSide, kAnyMaxSide,
                kAnyMaxSide);
  return complete;
}

void Building::setSizeValues(const Unit* u, double minArea, double minLength, double minWidth,
                             double maxLength, double maxWidth) {
  setConstraintValue(kMinArea, u, u, minArea);
  setConstraintValue(kMinLength, u, u, minLength);
  setConstraintValue(kMinWidth, u, u, minWidth);
  setConstraintValue(kMaxLength, u, u, maxLength);
  setConstraintValue(kMaxWidth, u, u, maxWidth);
}

int Building::addRoomOfKind(const char* roomName, int roomKind, double minArea, double minLength,
                            double minWidth, double maxLength, double maxWidth) {
  const int i = addUnit();
  if (i < 0) return -1;
  Unit* u = units[i].get();
  u->setName(roomName);
  u->kind = roomKind;
  if (!applyRoomDefaults(u)) {
    // Also takes out the constraints that did fit, so a full table leaves the building as it was.
    destroyUnit(u);
    return -1;
  }
  // Replaces the general room limits that applyRoomDefaults has just set.
  setSizeValues(u, minArea, minLength, minWidth, maxLength, maxWidth);
  return i;
}

int Building::addRoom() {
  return addRoomOfKind("Room", Living, 100, 8, 8, 100, 100);
}
int Building::addLivingRoom() {
  return addRoomOfKind("Living Room", Living, 160, 12, 12, 40, 40);
}
int Building::addDiningRoom() {
  return addRoomOfKind("Dining Room", Living, 100, 10, 10, 30, 30);
}
int Building::addBathroom() {
  return addRoomOfKind("Bathroom", Service, 30, 5, 5, 20, 20);
}
int Building::addBedroom() {
  return addRoomOfKind("Bedroom", Bedroom, 120, 10, 10, 40, 40);
}
int Building::addKitchen() {
  return addRoomOfKind("Kitchen", Service, 100, 8, 8, 40, 40);
}
int Building::addHall() {
  // With a minimum area of 0 the sides alone set the lower limit: 3 by 3 ft, or 9 sq ft.
  return addRoomOfKind("Hall", Hall, 0, 3, 3, 100, 100);
}

int Building::addAccessway(Unit* a, Unit* b) {
  const int i = addUnit(0.0);
  if (i < 0) return -1;
  Unit* u = units[i].get();
  u->kind = Accessway;
  u->setName("A");
  u->endA = a;
  u->endB = b;
  // Both ends must be set before this call, which places the accessway by them.
  u->collapseBetweenEnds();
  bool complete = applyAccesswayDefaults(u);
  // Must follow applyAccesswayDefaults, which sets both maxima to 100.
  setConstraintValue(kMaxLength, u, u, kAccesswayMaxSide);
  setConstraintValue(kMaxWidth, u, u, kAccesswayMaxSide);
  ConstraintType* overlap = constraintType(kForceMinIntersectionType);
  complete = overlap->apply(u, a) && complete;
  complete = overlap->apply(u, b) && complete;
  if (!complete) {
    // Leaves a and b in place: only units that have u as an end go with it.
    destroyUnit(u);
    return -1;
  }
  return i;
}

void Building::recenter() {
  // The centre is read once, before the loop, because the boundary is itself the first unit moved.
  // With the centre at (10, 5), a unit at (12, 5) goes to (2, 0).
  const double cx = boundary()->centerX();
  const double cy = boundary()->centerY();
  for (int i = 0; i < unitCount; ++i) {
    Unit& u = *units[i];
    u.x -= cx;
    u.y -= cy;
    u.normalizeUnit();
  }
}

// Only ever grows the boundary for a margin of 0 or more, as each edge starts from where it is.
// With the site's east edge at 25, a unit reaching 30 and a margin of 2, the edge moves to 32.
void Building::resizeBoundary(double margin) {
  Unit& site = *boundary();
  double east = site.eastEdge();
  double west = site.westEdge();
  double north = site.northEdge();
  double south = site.southEdge();
  for (int i = 1; i < unitCount; ++i) {
    const Unit& u = *units[i];
    east = std::max(east, u.eastEdge() + margin);
    north = std::max(north, u.northEdge() + margin);
    west = std::min(west, u.westEdge() - margin);
    south = std::min(south, u.southEdge() - margin);
  }
  // The reference point stays, so edges become distances from it, positive outward: an east edge
  // at 32 with site.x at 5 gives 27.
  site.eastExtent = east - site.x;
  site.westExtent = site.x - west;
  site.northExtent = north - site.y;
  site.southExtent = site.y - south;
}

void Building::placeAccessways() {
  for (int i = 0; i < unitCount; ++i) {
    if (units[i]->kind == Accessway) units[i]->collapseBetweenEnds();
  }
}

}  // namespace planwright
