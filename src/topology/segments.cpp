#include "topology/segments.h"

#include <algorithm>

namespace planwright::topology {

namespace {

struct Point {
  double x, y;
};

bool operator==(Point a, Point b) {
  return a.x == b.x && a.y == b.y;
}

// Twice the signed area of the triangle a, b, c: > 0 when c lies left of the
// line from a to b, 0 when on it.
double orientation(Point a, Point b, Point c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

int sign(double v) {
  return (v > 0.0) - (v < 0.0);
}

struct Segment {
  Point p, q;
  double minX() const { return std::min(p.x, q.x); }
  double maxX() const { return std::max(p.x, q.x); }
  double minY() const { return std::min(p.y, q.y); }
  double maxY() const { return std::max(p.y, q.y); }
  bool isPoint() const { return p == q; }
};

bool boxesApart(const Segment& a, const Segment& b) {
  return a.minX() > b.maxX() || a.minY() > b.maxY() || b.minX() > a.maxX() || b.minY() > a.maxY();
}

// Two lines on one straight line cross when they share more than a point.
// Along a vertical line the y ranges tell, along any other the x ranges.
bool overlapAlongLine(const Segment& a, const Segment& b) {
  if (a.p.x == a.q.x) return b.minY() < a.maxY() && a.minY() < b.maxY();
  return b.minX() < a.maxX() && a.minX() < b.maxX();
}

}  // namespace

int segmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) {
  const Segment a{{x1, y1}, {x2, y2}};
  const Segment b{{x3, y3}, {x4, y4}};
  if (boxesApart(a, b)) return 0;
  // Within the boxes, a point on the other line's straight line is on it.
  if (a.isPoint()) return (b.isPoint() || orientation(b.p, b.q, a.p) == 0.0) ? 1 : 0;
  if (b.isPoint()) return orientation(a.p, a.q, b.p) == 0.0 ? 1 : 0;

  const int bpSide = sign(orientation(a.p, a.q, b.p));
  const int bqSide = sign(orientation(a.p, a.q, b.q));
  const int apSide = sign(orientation(b.p, b.q, a.p));
  const int aqSide = sign(orientation(b.p, b.q, a.q));
  if (bpSide == 0 && bqSide == 0) return overlapAlongLine(a, b) ? 1 : 0;
  // Not on one line: they meet in at most one point, and only where each
  // line's ends do not lie strictly on one side of the other.
  if (bpSide * bqSide > 0 || apSide * aqSide > 0) return 0;
  // The meeting point is an end of A when an end of A lies on B's line, and
  // likewise for B; a point that is an end of both is a common end.
  const bool atEndOfA = apSide == 0 || aqSide == 0;
  const bool atEndOfB = bpSide == 0 || bqSide == 0;
  return (atEndOfA && atEndOfB) ? 0 : 1;
}

}  // namespace planwright::topology
