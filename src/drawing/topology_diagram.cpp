/*
 * Draws a plan of point rooms as dots joined by lines, and counts what its caption reports. isNode
 * decides what is a room and links() turns accessways into lines, for the painter and the counts
 * alike, so picture and caption agree. Coordinates stay in plan feet, y growing northwards, until
 * PlanFrame maps them to the page, where y grows downwards. The painter works from back to front:
 * boundary, connections, then each room's group with its ticks, dot and label.
 */
#include "drawing/topology_diagram.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace planwright::drawing {
namespace {

struct Point {
  double x, y;
};

bool isPoint(const PlanUnit& u) {
  return u.box.length() == 0 && u.box.width() == 0;
}

bool isNode(const PlanUnit& u) {
  return !u.isBoundary() && u.kind != Accessway && u.kind != Enclosure;
}

// The south-west corner stands for the whole unit, which is exact only when its box is a point.
Point at(const PlanUnit& u) {
  return {u.box.west, u.box.south};
}

// The unit of the given index, or null.
const PlanUnit* unitAt(const PlanContents& plan, int index) {
  for (const PlanUnit& u : plan.units) {
    if (u.index == index) return &u;
  }
  return nullptr;
}

struct Link {
  Point a, b;
};

// An accessway with an end that matches no unit is left out, both from the drawing and from the
// counts.
std::vector<Link> links(const PlanContents& plan) {
  std::vector<Link> out;
  for (const PlanUnit& u : plan.units) {
    if (u.kind != Accessway || u.isBoundary()) continue;
    const PlanUnit* a = unitAt(plan, u.endA);
    const PlanUnit* b = unitAt(plan, u.endB);
    if (a != nullptr && b != nullptr) out.push_back({at(*a), at(*b)});
  }
  return out;
}

// Positive when b lies left of the line from o to a, negative when right, 0 when the three are in
// line. With o (0,0), a (2,0) and b (1,1) it gives 2.
double cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Tests only the box around a and b, so it tells whether p is on the line between them only once
// cross() has given 0.
bool within(Point p, Point a, Point b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool same(Point a, Point b) {
  return a.x == b.x && a.y == b.y;
}

// Lines that meet anywhere but at a shared end: crossing, or an end lying
// on the inside of the other line, or overlapping along one.
bool linesCross(const Link& p, const Link& q) {
  // d1 and d2 tell on which side of q the ends of p lie, d3 and d4 the reverse. Opposite signs in
  // both pairs mean a true crossing.
  const double d1 = cross(q.a, q.b, p.a), d2 = cross(q.a, q.b, p.b);
  const double d3 = cross(p.a, p.b, q.a), d4 = cross(p.a, p.b, q.b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return true;
  }
  // Shared ends are excluded, so two connections leaving one room don't count. Lines (0,0)-(2,0)
  // and (0,0)-(3,0) do: (2,0) lies inside the second. Two lines with the same two ends don't, as
  // neither has an end inside the other.
  const auto inside = [](Point x, const Link& l) {
    return !same(x, l.a) && !same(x, l.b) && within(x, l.a, l.b);
  };
  return (d1 == 0 && inside(p.a, q)) || (d2 == 0 && inside(p.b, q)) ||
         (d3 == 0 && inside(q.a, p)) || (d4 == 0 && inside(q.b, p));
}

struct Counts {
  int rooms = 0, connections = 0, ties = 0;
  int overlaps = 0, crossings = 0, tiesOff = 0;
};

Counts countOf(const PlanContents& plan) {
  Counts c;
  std::vector<const PlanUnit*> nodes;
  for (const PlanUnit& u : plan.units) {
    if (isNode(u)) nodes.push_back(&u);
  }
  c.rooms = static_cast<int>(nodes.size());
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  for (const PlanUnit* u : nodes) {
    minX = std::min(minX, u->box.west);
    maxX = std::max(maxX, u->box.west);
    minY = std::min(minY, u->box.south);
    maxY = std::max(maxY, u->box.south);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Counts pairs, not rooms: three rooms on one point make three overlaps.
    for (std::size_t j = i + 1; j < nodes.size(); ++j)
      c.overlaps += same(at(*nodes[i]), at(*nodes[j]));
    const Point p = at(*nodes[i]);
    // The order is north, south, east, west and must match both the index of windowed and
    // kTowards. Rooms level with the furthest one count as outermost too.
    const bool outermost[kSideCount] = {p.y == maxY, p.y == minY, p.x == maxX, p.x == minX};
    for (int side = 0; side < kSideCount; ++side) {
      if (!nodes[i]->windowed[side]) continue;
      ++c.ties;
      c.tiesOff += !outermost[side];
    }
  }
  const std::vector<Link> ls = links(plan);
  c.connections = static_cast<int>(ls.size());
  for (std::size_t i = 0; i < ls.size(); ++i) {
    for (std::size_t j = i + 1; j < ls.size(); ++j) c.crossings += linesCross(ls[i], ls[j]);
  }
  return c;
}

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A dot is a polygon of this many corners, round at any size a page has.
constexpr int kDotCorners = 24;

// The direction of each side's wall on the page: North up.
constexpr Point kTowards[kSideCount] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

}  // namespace

// Accessways and enclosures must be points as well, but don't count as rooms, so a plan made of
// these alone gives false.
bool isTopologyDiagram(const PlanContents& plan) {
  bool anyRoom = false;
  for (const PlanUnit& u : plan.units) {
    if (u.isBoundary()) continue;
    if (!isPoint(u)) return false;
    anyRoom = anyRoom || isNode(u);
  }
  return anyRoom;
}

std::string topologyCaption(const PlanContents& plan) {
  const Counts c = countOf(plan);
  return "Topology: " + counted(c.rooms, "room", "rooms") + ", " +
         counted(c.connections, "connection", "connections") + ", " +
         counted(c.ties, "wall tie", "wall ties") +
         "   \xC2\xB7   faults: " + counted(c.overlaps, "overlap", "overlaps") + ", " +
         counted(c.crossings, "crossing", "crossings") + ", " +
         counted(c.tiesOff, "tie off its wall", "ties off their wall");
}

void paintTopologyDiagram(Canvas& canvas, const PlanContents& plan, const PlanFrame& frame,
                          const PlanStyle& style) {
  // Dots and text in proportion to the grid: the smallest gap between rooms.
  double step = INFINITY;
  for (const PlanUnit& a : plan.units) {
    for (const PlanUnit& b : plan.units) {
      if (!isNode(a) || !isNode(b) || &a == &b) continue;
      const double d = std::hypot(a.box.west - b.box.west, a.box.south - b.box.south);
      // Rooms on one point are skipped, since a gap of 0 would shrink dots and text to their
      // minimum.
      if (d > 0) step = std::min(step, d);
    }
  }
  // With fewer than two distinct room positions no gap was found, and a fixed one in feet takes
  // its place.
  if (!std::isfinite(step)) step = 20;
  const double grid = step * frame.scale;
  // A gap of 10 feet at 4 page units per foot gives a grid of 40, a radius of 7.2 and, before
  // clamping, labels of 8.8.
  const double radius = std::max(2.0, grid * 0.18);
  for (const PlanUnit& u : plan.units) {
    if (u.isBoundary())
      canvas.strokeBox(frame.toPage(u.box), {kBoundaryWall, std::max(1.0, radius * 0.3)});
  }
  // Lines run from centre to centre and are drawn before the dots, whose fill then covers their
  // ends.
  const Pen link{kWall, std::max(0.75, radius * 0.25)};
  for (const Link& l : links(plan)) {
    canvas.line({frame.pageX(l.a.x), frame.pageY(l.a.y)}, {frame.pageX(l.b.x), frame.pageY(l.b.y)},
                link);
  }
  // The inner max keeps the upper limit from falling below the lower one, for which std::clamp is
  // undefined.
  const double labelSize =
      std::clamp(grid * 0.22, style.labelSizes.smallest,
                 std::max(style.labelSizes.smallest, style.labelSizes.largest));
  const Pen tick{kGlass, std::max(1.0, radius * 0.35)};
  const Pen rim{kWall, std::max(0.75, radius * 0.2)};
  for (const PlanUnit& u : plan.units) {
    if (!isNode(u)) continue;
    const double x = frame.pageX(u.box.west), y = frame.pageY(u.box.south);
    canvas.beginGroup(style.groupPrefix + "unit-" + std::to_string(u.index), "topology-room");
    for (int side = 0; side < kSideCount; ++side) {
      if (!u.windowed[side]) continue;
      const Point d = kTowards[side];
      // The tick starts on the rim and ends 2.2 radii from the centre: at radius 7.2 it runs from
      // 7.2 to 15.84.
      canvas.line({x + d.x * radius, y + d.y * radius},
                  {x + d.x * radius * 2.2, y + d.y * radius * 2.2}, tick);
    }
    std::vector<PagePoint> dot;
    for (int k = 0; k < kDotCorners; ++k) {
      const double a = 2 * M_PI * k / kDotCorners;
      dot.push_back({x + radius * std::cos(a), y + radius * std::sin(a)});
    }
    canvas.fillPolygon(dot, u.fill);
    canvas.strokePolygon(dot, rim);
    if (style.labels != LabelMode::None) {
      const std::string label =
          style.labels == LabelMode::Numbers ? std::to_string(u.index) : u.name;
      const TextSize t = canvas.measure(label, labelSize, Weight::Regular);
      // Centred below the dot: the text's top sits 1.3 radii under the centre, and adding the
      // ascent turns that into the baseline that text() expects.
      canvas.text(label, x - t.width / 2, y + radius * 1.3 + t.ascent, labelSize, Weight::Regular,
                  kInk);
    }
    canvas.endGroup();
  }
}

}  // namespace planwright::drawing
