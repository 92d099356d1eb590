/*
 * Turns a window pixel into a point on the plan and works out which unit and which of its edges
 * lie there. A Shift drag notes the grip and the edges once, at the press. A resize then hands
 * moveGrippedEdges the whole distance since that press.
 */
#include "gui/plan_geometry.h"

#include <algorithm>
#include <cmath>

#include "gui/camera.h"

namespace planwright::gui {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::optional<PlanPoint> planPointAt(const CameraView& camera, int x, int y) {
  if (camera.width <= 0 || camera.height <= 0) return std::nullopt;
  // The ray through the pixel's centre, in the eye's frame: the eye at the
  // origin looking down -z, then moved back by the distance the view was
  // drawn from.
  const double halfHeight = std::tan(kFieldOfViewDegrees / 2 * kPi / 180);
  const double aspect = static_cast<double>(camera.width) / camera.height;
  const double ndcX = 2 * (x + 0.5) / camera.width - 1;
  const double ndcY = 1 - 2 * (y + 0.5) / camera.height;
  const double direction[3] = {ndcX * halfHeight * aspect, ndcY * halfHeight, -1};
  const double* v = camera.viewMatrix;  // v[column * 4 + row]
  const double origin[3] = {-v[12], -v[13], camera.distance - v[14]};
  // Into the plan's frame by the inverse of the rigid view: R transposed.
  double o[3], d[3];
  for (int i = 0; i < 3; ++i) {
    o[i] = v[i * 4 + 0] * origin[0] + v[i * 4 + 1] * origin[1] + v[i * 4 + 2] * origin[2];
    d[i] = v[i * 4 + 0] * direction[0] + v[i * 4 + 1] * direction[1] + v[i * 4 + 2] * direction[2];
  }
  // A ray almost parallel to the plan z = 0 gives no usable crossing; an s at or below 0 would put
  // it behind the eye.
  if (std::fabs(d[2]) < 1e-12) return std::nullopt;
  const double s = -o[2] / d[2];
  if (s <= 0) return std::nullopt;
  return PlanPoint{o[0] + s * d[0], o[1] + s * d[1]};
}

int unitAt(const Building& b, PlanPoint p) {
  int found = -1;
  double smallest = 0;
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    if (p.x < u.westEdge() || p.x > u.eastEdge() || p.y < u.southEdge() || p.y > u.northEdge()) {
      continue;
    }
    const double area = u.length() * u.width();
    // The smallest unit wins, so one lying inside another can be picked; of equal areas the later
    // one is taken.
    if (found < 0 || area <= smallest) {
      found = i;
      smallest = area;
    }
  }
  return found;
}

EdgeGrip gripAt(const Unit& u, PlanPoint p) {
  const UnitEdges e = edgesOf(u);
  const auto share = [](double at, double low, double high) {
    return high > low ? std::clamp((at - low) / (high - low), 0.0, 1.0) : 0.5;
  };
  // The outer thirds grip: on a unit 10 wide, a point 2 from the west edge has share 0.2 and grips
  // west.
  const double fx = share(p.x, e.west, e.east);
  const double fy = share(p.y, e.south, e.north);
  EdgeGrip grip;
  grip.west = fx < 1.0 / 3;
  grip.east = fx > 2.0 / 3;
  grip.south = fy < 1.0 / 3;
  grip.north = fy > 2.0 / 3;
  if (grip.west || grip.east || grip.south || grip.north) return grip;
  // In the middle of both axes the nearest edge by share, not by feet, is taken; the exact centre
  // grips west.
  const double nearest = std::min({fx, 1 - fx, fy, 1 - fy});
  if (nearest == fx) {
    grip.west = true;
  } else if (nearest == 1 - fx) {
    grip.east = true;
  } else if (nearest == fy) {
    grip.south = true;
  } else {
    grip.north = true;
  }
  return grip;
}

UnitEdges edgesOf(const Unit& u) {
  return {u.westEdge(), u.eastEdge(), u.southEdge(), u.northEdge()};
}

// An edge stops at the opposite one: from west 0 and east 10, a dx of 15 puts west at 10 and the
// length at 0. The reference point stays put, so an extent may become negative.
void moveGrippedEdges(Unit& u, const UnitEdges& from, EdgeGrip grip, double dx, double dy) {
  UnitEdges e = from;
  if (grip.west) e.west = std::min(from.west + dx, from.east);
  if (grip.east) e.east = std::max(from.east + dx, from.west);
  if (grip.south) e.south = std::min(from.south + dy, from.north);
  if (grip.north) e.north = std::max(from.north + dy, from.south);
  u.westExtent = u.x - e.west;
  u.eastExtent = e.east - u.x;
  u.southExtent = u.y - e.south;
  u.northExtent = e.north - u.y;
}

}  // namespace planwright::gui
