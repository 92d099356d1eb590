#include "topology/segments.h"

#include <algorithm>

namespace planwright::topology {

namespace {

struct Segment {
  double x1, y1, x2, y2;
  double minX, maxX, minY, maxY;
  double dx, dy;

  Segment(double ax, double ay, double bx, double by)
      : x1(ax),
        y1(ay),
        x2(bx),
        y2(by),
        minX(std::min(ax, bx)),
        maxX(std::max(ax, bx)),
        minY(std::min(ay, by)),
        maxY(std::max(ay, by)),
        dx(bx - ax),
        dy(by - ay) {}

  bool isPoint() const { return dx == 0.0 && dy == 0.0; }
  bool isVertical() const { return dx == 0.0 && dy != 0.0; }
  double slope() const { return dy / dx; }
  // Strictly inside the y range, or the range is the single value v.
  bool yInsideOrFlatAt(double v) const {
    return (minY < v && v < maxY) || (minY == v && v == maxY);
  }
  bool yWithin(double v) const { return minY <= v && v <= maxY; }
  bool xWithin(double v) const { return minX <= v && v <= maxX; }
  bool xInside(double v) const { return minX < v && v < maxX; }
};

bool boxesApart(const Segment& a, const Segment& b) {
  return a.minX > b.maxX || a.minY > b.maxY || b.minX > a.maxX || b.minY > a.maxY;
}

// Neither segment vertical nor a point, slopes different.
int slopedCross(const Segment& a, const Segment& b) {
  const double slopeA = a.slope();
  const double slopeB = b.slope();
  const double bA = a.y1 - slopeA * a.x1;
  const double bB = b.y1 - slopeB * b.x1;
  const double px = (bB - bA) / (slopeA - slopeB);
  const double py = bA + slopeA * px;
  const bool insideB = a.xWithin(px) && a.yWithin(py) && b.xInside(px) && b.yInsideOrFlatAt(py);
  const bool insideA = a.xInside(px) && a.yInsideOrFlatAt(py) && b.xWithin(px) && b.yWithin(py);
  return (insideB || insideA) ? 1 : 0;
}

// A sloped, V vertical: the crossing point lies on V's x.
int slopedAgainstVertical(const Segment& sloped, const Segment& vertical) {
  const double vx = vertical.x1;
  const double py = sloped.y1 + sloped.slope() * (vx - sloped.x1);
  const bool insideSloped =
      vertical.yWithin(py) && sloped.yInsideOrFlatAt(py) && sloped.xInside(vx);
  const bool insideVertical =
      vertical.minY < py && py < vertical.maxY && sloped.yWithin(py) && sloped.xWithin(vx);
  return (insideSloped || insideVertical) ? 1 : 0;
}

int lineAgainstPoint(const Segment& line, double px, double py) {
  if (line.isVertical()) return (px == line.x1 && line.yWithin(py)) ? 1 : 0;
  return (line.slope() * (px - line.x1) == py - line.y1) ? 1 : 0;
}

}  // namespace

int segmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) {
  const Segment a(x1, y1, x2, y2);
  const Segment b(x3, y3, x4, y4);
  if (boxesApart(a, b)) return 0;
  if (a.isPoint()) {
    if (b.isPoint()) return (x1 == x3 && y1 == y3) ? 1 : 0;
    return lineAgainstPoint(b, x1, y1);
  }
  if (b.isPoint()) return lineAgainstPoint(a, x3, y3);
  if (a.isVertical() && b.isVertical()) {
    return (x1 == x3 && b.minY < a.maxY && a.minY < b.maxY) ? 1 : 0;
  }
  if (b.isVertical()) return slopedAgainstVertical(a, b);
  if (a.isVertical()) return slopedAgainstVertical(b, a);
  if (a.slope() != b.slope()) return slopedCross(a, b);
  const double bA = y1 - a.slope() * x1;
  const double bB = y3 - b.slope() * x3;
  return (bA == bB && a.minX < b.maxX && b.minX < a.maxX) ? 1 : 0;
}

}  // namespace planwright::topology
