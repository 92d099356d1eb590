#include "optimizer/restoration/area_bound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace planwright::restoration {

namespace {

// The least area and least half-perimeter of a rectangle at least minSize on
// each axis with at least minArea.
struct LeastShape {
  double area = 0.0;
  double halfPerimeter = 0.0;
};

LeastShape leastShape(const PlacedRect& r) {
  const double mx = std::max(0.0, r.minSize[kAxisX]);
  const double my = std::max(0.0, r.minSize[kAxisY]);
  const double a = std::max(r.minArea, 0.0);
  const double root = std::sqrt(a);
  // The shortest sum of sides with the area at least a: a square, unless a
  // least side forces one side longer (the other then just meets the area).
  const double w0 = std::max(mx, root);
  const double h0 = std::max(my, w0 > 0.0 ? a / w0 : 0.0);
  const double h1 = std::max(my, root);
  const double w1 = std::max(mx, h1 > 0.0 ? a / h1 : 0.0);
  return {std::max(a, mx * my), std::min(w0 + h0, w1 + h1)};
}

// The inset of each room from its encloser's walls, per axis (the least of
// its two sides), or -1 where a room is not held inside on both walls.
struct Insets {
  std::vector<double> axis[kAxes];
};

Insets insetsFrom(const LayoutProgram& p, int encloser) {
  Insets in;
  const int n = static_cast<int>(p.rects.size());
  for (int axis = 0; axis < kAxes; ++axis) {
    std::vector<double> low(n, -1.0), high(n, -1.0);
    for (const DifferenceRow& row : p.rows[axis]) {
      // room.low - encloser.low >= gap, encloser.high - room.high >= gap
      if (row.from == lowEdge(encloser) && row.to % 2 == 0 && row.to / 2 != encloser) {
        low[row.to / 2] = std::max(low[row.to / 2], std::max(0.0, row.gap));
      }
      if (row.to == highEdge(encloser) && row.from % 2 == 1 && row.from / 2 != encloser) {
        high[row.from / 2] = std::max(high[row.from / 2], std::max(0.0, row.gap));
      }
    }
    in.axis[axis].assign(n, -1.0);
    for (int k = 0; k < n; ++k) {
      if (low[k] >= 0.0 && high[k] >= 0.0) in.axis[axis][k] = std::min(low[k], high[k]);
    }
  }
  return in;
}

// v with at most `decimals` decimals, trailing zeros dropped.
std::string figure(double v, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

std::optional<std::string> areaShortfall(const LayoutProgram& p, const Building& b) {
  const int n = static_cast<int>(p.rects.size());
  // Clearance of each pair that must stay apart; < 0 where none is kept.
  std::vector<double> clearance(static_cast<size_t>(n) * n, -1.0);
  for (const SeparatedPair& s : p.pairs) {
    clearance[static_cast<size_t>(s.a) * n + s.b] = clearance[static_cast<size_t>(s.b) * n + s.a] =
        std::max(0.0, s.clearance);
  }
  for (int e = 0; e < n; ++e) {
    const PlacedRect& encloser = p.rects[e];
    if (!encloser.encloses || encloser.maxSize[kAxisX] >= kUnbounded ||
        encloser.maxSize[kAxisY] >= kUnbounded)
      continue;
    const Insets in = insetsFrom(p, e);
    // The rooms held inside on every wall, largest first; each joins the set
    // only when it keeps clear of every room already in it.
    std::vector<int> inside;
    for (int k = 0; k < n; ++k) {
      if (k != e && !p.rects[k].encloses && in.axis[kAxisX][k] >= 0 && in.axis[kAxisY][k] >= 0)
        inside.push_back(k);
    }
    std::sort(inside.begin(), inside.end(), [&](int a, int c) {
      return leastShape(p.rects[a]).area > leastShape(p.rects[c]).area;
    });
    std::vector<int> set;
    double c = kUnbounded;
    for (const int k : inside) {
      double least = c;
      bool apart = true;
      for (const int j : set) {
        const double cl = clearance[static_cast<size_t>(k) * n + j];
        if (cl < 0.0) {
          apart = false;
          break;
        }
        least = std::min(least, cl);
      }
      if (!apart) continue;
      set.push_back(k);
      c = least;
    }
    if (set.size() < 2) continue;
    double insetX = kUnbounded, insetY = kUnbounded;
    for (const int k : set) {
      insetX = std::min(insetX, in.axis[kAxisX][k]);
      insetY = std::min(insetY, in.axis[kAxisY][k]);
    }
    double needed = 0.0, rooms = 0.0;
    for (const int k : set) {
      const LeastShape s = leastShape(p.rects[k]);
      needed += s.area + c * s.halfPerimeter + c * c;
      rooms += s.area;
    }
    const double width = std::max(0.0, encloser.maxSize[kAxisX] - 2.0 * insetX) + c;
    const double height = std::max(0.0, encloser.maxSize[kAxisY] - 2.0 * insetY) + c;
    if (needed <= width * height) continue;
    const Unit& u = *b.units[encloser.unit];
    const std::string name = encloser.unit == kBoundary || u.name[0] == '\0'
                                 ? std::string("the boundary")
                                 : std::string(u.name);
    return std::to_string(set.size()) + " rooms that must keep " + figure(c, 2) +
           "' apart need at least " + figure(rooms, 0) + " sq ft (" + figure(needed, 0) +
           " with their clearances), but " + name + " of at most " +
           figure(encloser.maxSize[kAxisX], 1) + "' x " + figure(encloser.maxSize[kAxisY], 1) +
           "' holds at most " + figure(width * height, 0) + " (less the insets from its walls)";
  }
  return std::nullopt;
}

}  // namespace planwright::restoration
