/*
 * Handles a unit's rectangle and its windows. The reference point need not be the centre, so the
 * methods that move it work from edges and centres derived from the point and the extents
 * together. Opening or closing a window changes the unit's flags and also the building's
 * constraint tables, and the flags in turn set how many variables the unit has in the design
 * vector.
 */
#include "model/unit.h"

#include <algorithm>
#include <memory>

#include "model/building.h"
#include "model/constraints/edge_sharing.h"
#include "model/constraints/window_fits.h"
#include "model/name.h"

namespace planwright {

Unit::Unit(Building* owner, ClimateData* climateTable, int position, double wallHeightFeet)
    : index(position),
      wallHeight(wallHeightFeet),
      windowHeight(std::min(kDefaultWindowHeight, wallHeightFeet)),
      climate(climateTable),
      building(owner) {}

double Unit::windowLength(int side) const {
  switch (side) {
    case North:
      return northWindow;
    case South:
      return southWindow;
    case East:
      return eastWindow;
    default:
      return westWindow;
  }
}

void Unit::setWindowLength(int side, double length) {
  switch (side) {
    case North:
      northWindow = length;
      break;
    case South:
      southWindow = length;
      break;
    case East:
      eastWindow = length;
      break;
    default:
      westWindow = length;
      break;
  }
}

void Unit::setName(const char* text) {
  copyName(name, text);
}

void Unit::normalizeUnit() {
  // Sizes and centre are read before any extent is overwritten, since all of them derive from the
  // extents. With x = 10, east 8 and west 2, the edges are 18 and 8; x becomes 13 and both extents
  // 5, which gives the same edges.
  const double halfLength = length() / 2.0;
  const double halfWidth = width() / 2.0;
  x = centerX();
  y = centerY();
  eastExtent = westExtent = halfLength;
  northExtent = southExtent = halfWidth;
}

void Unit::collapseUnit() {
  // The centre must be taken first: once the extents are 0, centerX() would just return the old x.
  x = centerX();
  y = centerY();
  eastExtent = westExtent = northExtent = southExtent = 0.0;
}

void Unit::collapseBetweenEnds() {
  if (endA == nullptr || endB == nullptr) return;
  x = (endA->centerX() + endB->centerX()) / 2.0;
  y = (endA->centerY() + endB->centerY()) / 2.0;
  eastExtent = westExtent = northExtent = southExtent = 0.0;
}

UnitGeometry Unit::geometry() const {
  // The order follows the fields of UnitGeometry, which differs from the order of the extents in
  // Unit; swapping two would compile unnoticed.
  return {x, y, northExtent, southExtent, eastExtent, westExtent};
}

void Unit::setGeometry(const UnitGeometry& g) {
  x = g.x;
  y = g.y;
  northExtent = g.northExtent;
  southExtent = g.southExtent;
  eastExtent = g.eastExtent;
  westExtent = g.westExtent;
}

void copyGeometry(const Unit& from, Unit& to) {
  to.setGeometry(from.geometry());
}

namespace {

std::unique_ptr<Constraint> makeEdgeTie(int side, Unit* u, Unit* boundary) {
  switch (side) {
    case North:
      return std::make_unique<ShareNorthEdge>(u, boundary);
    case South:
      return std::make_unique<ShareSouthEdge>(u, boundary);
    case East:
      return std::make_unique<ShareEastEdge>(u, boundary);
    default:
      return std::make_unique<ShareWestEdge>(u, boundary);
  }
}

std::unique_ptr<Constraint> makeWindowFit(int side, Unit* u) {
  switch (side) {
    case North:
      return std::make_unique<NorthWindowFits>(u);
    case South:
      return std::make_unique<SouthWindowFits>(u);
    case East:
      return std::make_unique<EastWindowFits>(u);
    default:
      return std::make_unique<WestWindowFits>(u);
  }
}

}  // namespace

bool Unit::addWindow(int side) {
  // Room in both tables is checked before anything changes, so a refusal cannot leave a flag set
  // or one constraint without the other.
  if (!building->tableHasRoom(kInequality, kNonlinear, 1) ||
      !building->tableHasRoom(kInequality, kLinear, 1)) {
    return false;
  }
  // The flag adds one variable to the unit's block, shifting the blocks of later units in the
  // design vector.
  windowFlags[side] = 1;
  building->addConstraint(makeEdgeTie(side, this, building->boundary()));
  building->addConstraint(makeWindowFit(side, this));
  return true;
}

void Unit::deleteWindow(int side) {
  windowFlags[side] = 0;
  // With its flag cleared the length is no longer a design variable, so it is zeroed here.
  setWindowLength(side, 0.0);
  // The sum relies on the four edge-tie ids being consecutive in the order of Side: East, 2, gives
  // the third.
  building->removeConstraintsFrom(kShareNorthEdge + side, this);
}

}  // namespace planwright
