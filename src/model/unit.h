// One unit of a design: an axis-aligned rectangle stored as a reference point
// and four extents, with its kind, name and windows.
#pragma once

#include "model/limits.h"

namespace planwright {

struct ClimateData;
class Building;

enum UnitKind {
  Enclosure = 1,  // other units have been forced inside it
  Plain = 2,
  Hall = 3,
  Accessway = 4,  // joins endA and endB
  Bedroom = 5,
  Living = 6,
  Service = 7,
};
constexpr int kFirstUnitKind = Enclosure;
constexpr int kLastUnitKind = Service;

// Sides are numbered the same way wherever a number names one: windows, the
// design file and the optimizer's variables.
enum Side { North = 0, South = 1, East = 2, West = 3 };
constexpr int kSideCount = 4;

constexpr double kDefaultExtent = 5.0;
constexpr double kDefaultWallHeight = 8.0;
constexpr double kDefaultWindowHeight = 5.0;
constexpr double kDefaultMinOverlap = 3.0;

// Where a unit is and how large: its reference point and four extents.
struct UnitGeometry {
  double x = 0.0;
  double y = 0.0;
  double northExtent = 0.0;
  double southExtent = 0.0;
  double eastExtent = 0.0;
  double westExtent = 0.0;
};

class Unit {
 public:
  Unit(Building* owner, ClimateData* climateTable, int position, double wallHeightFeet);

  int kind = Plain;
  int index = 0;  // always equal to the unit's position in its building
  char name[kNameCapacity] = "Unit";
  double minOverlap = kDefaultMinOverlap;
  int windowFlags[kSideCount] = {0, 0, 0, 0};
  double x = 0.0;
  double y = 0.0;
  double eastExtent = kDefaultExtent;
  double westExtent = kDefaultExtent;
  double northExtent = kDefaultExtent;
  double southExtent = kDefaultExtent;
  double southWindow = 0.0;
  double westWindow = 0.0;
  double eastWindow = 0.0;
  double northWindow = 0.0;
  double wallHeight = kDefaultWallHeight;
  double windowHeight = kDefaultWindowHeight;
  ClimateData* climate = nullptr;  // the building's table, not owned
  Building* building = nullptr;    // not owned
  Unit* endA = nullptr;            // accessways only, not owned
  Unit* endB = nullptr;

  double westEdge() const { return x - westExtent; }
  double eastEdge() const { return x + eastExtent; }
  double southEdge() const { return y - southExtent; }
  double northEdge() const { return y + northExtent; }
  double length() const { return eastExtent + westExtent; }   // East-West size
  double width() const { return northExtent + southExtent; }  // North-South size
  double centerX() const { return (eastEdge() + westEdge()) / 2.0; }
  double centerY() const { return (northEdge() + southEdge()) / 2.0; }
  double area() const { return length() * width(); }

  // Length of the window on a side (0 North, 1 South, 2 East, 3 West).
  double windowLength(int side) const;
  void setWindowLength(int side, double length);

  // Natural light received per year, from the south and west windows.
  double daylight() const;

  // Entries of this unit's block in the optimizer's design vector: six
  // geometric variables and one length per window present. Inline: every
  // write of a trial design asks it of every unit.
  int designVariableCount() const {
    return 6 + windowFlags[North] + windowFlags[South] + windowFlags[East] + windowFlags[West];
  }

  void setName(const char* text);

  // Reference point to the centre, opposite extents equal; edges stay put.
  void normalizeUnit();
  // Reference point to the centre, all extents 0.
  void collapseUnit();
  // An accessway's reference point to the midpoint of its ends' centres, all
  // extents 0: where the optimizer opens it again. Nothing for a unit
  // without both ends.
  void collapseBetweenEnds();

  UnitGeometry geometry() const;
  void setGeometry(const UnitGeometry& g);

  // Opens a window on the side and ties the unit to that side of the
  // boundary. Returns false, changing nothing, when a constraint table has no
  // room for the two constraints.
  bool addWindow(int side);
  // Closes the window and drops the edge tie; the window-length constraint
  // stays (it is always met at length 0).
  void deleteWindow(int side);
};

// Gives `to` the reference point and extents of `from`; nothing else of it
// changes.
void copyGeometry(const Unit& from, Unit& to);

}  // namespace planwright
