// What a drawing shows of a design, taken from the building once: each
// unit's rectangle, kind, colours, windows and whether a violated constraint
// names it, the objective and the violated constraints in the reports'
// words. Painting and export read this, not the building.
#pragma once

#include <string>
#include <vector>

#include "drawing/plan_palette.h"
#include "model/building.h"

namespace planwright::drawing {

// A rectangle in plan feet: x east, y north.
struct PlanBox {
  double west = 0, south = 0, east = 0, north = 0;
  double length() const { return east - west; }
  double width() const { return north - south; }
};

struct PlanUnit {
  int index = 0;
  int kind = Plain;
  std::string name;
  PlanBox box;  // west <= east and south <= north, whatever the extents' signs
  double area = 0;
  double windows[kSideCount] = {0, 0, 0, 0};  // length of each side's window, 0 for none
  // Sides with a window, also where the window's length is 0 (as the
  // heating objective often leaves them).
  bool windowed[kSideCount] = {false, false, false, false};
  int endA = -1, endB = -1;  // an accessway's two units, by index; -1 for none
  Rgb fill{};
  bool violated = false;  // a violated constraint names the unit
  bool isBoundary() const { return index == kBoundary; }
};

struct PlanContents {
  std::string title;  // the design's file name
  double objective = 0;
  std::vector<std::string> violations;  // each violated constraint's description, one line
  std::vector<PlanUnit> units;          // in index order, the boundary first
  PlanBox extent;                       // around every unit
};

// The kind's name as the model names it ("Bedroom"); "Other" for a kind
// it has not.
const char* kindName(int kind);

PlanContents describePlan(const Building& b, const std::string& title);

// The description without its surrounding line breaks.
std::string oneLine(const std::string& description);

}  // namespace planwright::drawing
