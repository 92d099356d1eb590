// Where the cursor is on the plan, and what lies there: the point of the
// ground plane under a window pixel for the camera as it stands, the unit
// under a point, and the edges of a unit a resize by the cursor takes hold
// of. Plain geometry, apart from GL, so the tests can check it directly.
#pragma once

#include <optional>

#include "model/building.h"

namespace planwright::gui {

struct PlanPoint {
  double x = 0, y = 0;  // feet: x east, y north
};

// The camera the frame is drawn with: the accumulated view (rigid, column-
// major), the eye's distance, the window's size in pixels.
struct CameraView {
  const double* viewMatrix;
  double distance;
  int width, height;
};

// The point of the plane z = 0 seen at window pixel (x, y) (y grows
// downward), or nothing when the pixel's ray does not reach the plane.
std::optional<PlanPoint> planPointAt(const CameraView& camera, int x, int y);

// The smallest unit whose rectangle holds p (edges included; of equal
// areas the one drawn last), -1 when none does.
int unitAt(const Building& b, PlanPoint p);

// The edges a resize moves: one edge, or the two of a corner.
struct EdgeGrip {
  bool west = false, east = false, south = false, north = false;
  bool operator==(const EdgeGrip& o) const {
    return west == o.west && east == o.east && south == o.south && north == o.north;
  }
};

// The edge or corner of u nearest p: the unit's outer thirds take the edge
// on their side, its corner ninths the corner; in the middle ninth, and
// from outside the unit, the nearest edge.
EdgeGrip gripAt(const Unit& u, PlanPoint p);

// A unit's edges, as the extents about its reference point give them.
struct UnitEdges {
  double west, east, south, north;
};

UnitEdges edgesOf(const Unit& u);
// Sets u's gripped edges to those of `from` moved by (dx, dy), the others
// as in `from`; an edge stops at the opposite one, so no size goes below 0.
// The reference point stays.
void moveGrippedEdges(Unit& u, const UnitEdges& from, EdgeGrip grip, double dx, double dy);

}  // namespace planwright::gui
