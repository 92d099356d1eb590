// What the feasibility restoration reads from a building: the rectangles it
// places, the separable linear rows their own constraints give on each axis,
// the pairs that must stay apart (each a disjunction of four sides), and the
// accessways, which it leaves out of the placement and puts on the shared
// wall of their two rooms afterwards.
//
// Every placed rectangle k has four edge variables: on each axis a low edge
// (west or south), variable 2k, and a high edge (east or north), 2k + 1. With
// the sides of every pair fixed, each constraint of the layout is then a
// difference constraint v[to] - v[from] >= gap on one axis (Dwyer, Marriott
// and Stuckey's separation constraints; the constraint graphs of VLSI
// compaction).
#pragma once

#include <string>
#include <vector>

#include "model/building.h"

namespace planwright::restoration {

enum Axis { kAxisX = 0, kAxisY = 1 };
constexpr int kAxes = 2;

// Every row and size keeps this much beyond its bound, so that the point
// passes the model's exact formulas strictly.
constexpr double kRowMargin = 0.02;
constexpr double kUnbounded = 1e9;

inline int lowEdge(int rect) {
  return 2 * rect;
}
inline int highEdge(int rect) {
  return 2 * rect + 1;
}

// v[to] - v[from] >= gap on one axis. pair names the separated pair whose
// chosen side made the row, or is -1 for a row of the design itself.
struct DifferenceRow {
  int from = 0;
  int to = 0;
  double gap = 0.0;
  int pair = -1;
};

// A unit that the restoration moves as a rectangle (every unit but the
// accessways it places afterwards).
struct PlacedRect {
  int unit = 0;                        // index in the building
  double minSize[kAxes] = {0.0, 0.0};  // minimum length, width
  double maxSize[kAxes] = {kUnbounded, kUnbounded};
  double minArea = 0.0;
  double leastRatio = 0.0;  // > 0 when the length-to-width ratios apply
  bool encloses = false;    // other units are forced inside it
  // Bits 1 << side of the walls of its encloser it is tied to (its windows'
  // walls): nothing it must keep clear of can lie beyond it on that side.
  int wallTies = 0;
};

// Two placed rectangles that must keep `clearance` apart along one axis.
// A pair joined by an accessway must also stay close enough for it.
struct SeparatedPair {
  int a = 0;  // placed indexes
  int b = 0;
  double clearance = kClearance;
  int accessway = -1;  // index into LayoutProgram::accessways, or -1
  // The one side the pair may take, or -1 for any (a pinwheel of crossing
  // accessways fixes the sides of its rooms: accessway_crossings.h).
  int fixedOption = -1;
};

// Two placed rectangles that must overlap by `required` along one axis
// (the designer's "Force Min Intersection" between two rooms).
struct OverlapPair {
  int a = 0;
  int b = 0;
  double required = 0.0;
};

// An accessway between two placed rectangles, with its own size limits.
struct AccesswayTie {
  int unit = 0;  // index in the building
  int endA = 0;  // placed indexes
  int endB = 0;
  double minSize[kAxes] = {0.0, 0.0};
  double maxSize[kAxes] = {kUnbounded, kUnbounded};
  double minArea = 0.0;
  double requiredOverlap = 0.0;  // along the wall it crosses
  double largestGap = 0.0;       // between its rooms, so no third room fits in
};

// a's edge on `side` within a foot of b's (a window's tie to its wall).
struct EdgeTie {
  int a = 0;  // placed indexes
  int b = 0;
  int side = North;
};

struct LayoutProgram {
  std::vector<PlacedRect> rects;
  std::vector<int> rectOfUnit;             // placed index of each unit, -1 for accessways
  std::vector<DifferenceRow> rows[kAxes];  // the design's own rows
  std::vector<SeparatedPair> pairs;
  std::vector<OverlapPair> overlaps;
  std::vector<AccesswayTie> accessways;
  std::vector<EdgeTie> ties;
};

LayoutProgram readLayoutProgram(const Building& b);

// Along the wall an accessway crosses: the least common overlap its two rooms
// need so that it fits inside the overlap. Across it: the largest gap that
// still lets it reach both rooms.
// An accessway reaches this far into each of its rooms.
constexpr double kAccesswayInset = 0.1;
double sharedWallNeeded(const AccesswayTie& a);
double largestReach(const AccesswayTie& a);

}  // namespace planwright::restoration
