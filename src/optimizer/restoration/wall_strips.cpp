#include "optimizer/restoration/wall_strips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "model/constraints/proportions.h"

namespace planwright::restoration {

namespace {

// How far a window's edge tie lets its room's edge lie from the wall.
constexpr double kTieReach = 1.0;
// Every figure is taken this much in the design's favour, beyond the
// model's tolerance for a met constraint, so that rounding never turns a
// design that fits exactly into one without a plan.
constexpr double kSlack = 0.01;

int stripAxis(int side) {
  return side == North || side == South ? kAxisX : kAxisY;
}

// The two walls that end a strip along `axis`.
void endWalls(int axis, int ends[2]) {
  ends[0] = axis == kAxisX ? West : South;
  ends[1] = axis == kAxisX ? East : North;
}

// The clearance a room keeps inside its encloser on one side, or nothing
// when it need not stay inside there.
std::optional<double> insetOn(const Building& b, const Unit* room, const Unit* encloser, int side) {
  static constexpr int kInsideCode[] = {kInsideNorthEdge, kInsideSouthEdge, kInsideEastEdge,
                                        kInsideWestEdge};
  const Constraint* c = b.findConstraint(kInsideCode[side], room, encloser);
  if (c == nullptr) return std::nullopt;
  return c->value;
}

// The clearance two units must keep, or nothing when they may overlap.
std::optional<double> clearanceOf(const Building& b, const Unit* a, const Unit* c) {
  const Constraint* k = b.findConstraint(kNotIntersect, a, c);
  if (k == nullptr) k = b.findConstraint(kNotIntersect, c, a);
  if (k == nullptr) return std::nullopt;
  return std::max(0.0, k->value);
}

// A room on a wall that could still lie between another one on the same
// wall and the wall itself: no more than a foot, less its clearance and its
// own inset, deep.
bool fitsBehind(const Building& b, const Unit* room, double across, const Unit* encloser, int side,
                double clearance) {
  const double inset = insetOn(b, room, encloser, side).value_or(-kTieReach);
  return across <= kTieReach - clearance - inset + kSlack;
}

std::string figure(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

const char* sideName(int side) {
  static const char* const kNames[] = {"North", "South", "East", "West"};
  return kNames[side];
}

struct Strip {
  std::vector<int> rooms;  // placed indexes
  double along = 0.0;      // the sum of their least extents along the wall
  double clearance = 0.0;  // the least between any two of them
};

struct TiedRoom {
  int rect = 0;
  const Unit* unit = nullptr;
  double along = 0.0;  // least extents along the wall and across it
  double across = 0.0;
};

// The rooms tied to `side` of the encloser that keep clear of one another
// and must do so along the wall, longest first: each joins only when it
// must keep clear of every room already in.
Strip stripOf(const LayoutProgram& p, const Building& b, int encloser, int side) {
  const Unit* outer = b.units[p.rects[encloser].unit].get();
  const int axis = stripAxis(side);
  int ends[2];
  endWalls(axis, ends);
  std::vector<TiedRoom> tied;
  for (const EdgeTie& t : p.ties) {
    if (t.b != encloser || t.side != side) continue;
    const Unit* room = b.units[p.rects[t.a].unit].get();
    if (!insetOn(b, room, outer, ends[0]) || !insetOn(b, room, outer, ends[1])) continue;
    if (std::any_of(tied.begin(), tied.end(), [&](const TiedRoom& r) { return r.rect == t.a; }))
      continue;
    tied.push_back(TiedRoom{t.a, room, leastExtent(b, p.rects[t.a], axis),
                            leastExtent(b, p.rects[t.a], 1 - axis)});
  }
  std::stable_sort(tied.begin(), tied.end(),
                   [](const TiedRoom& a, const TiedRoom& c) { return a.along > c.along; });
  Strip s;
  s.clearance = kUnbounded;
  std::vector<const TiedRoom*> in;
  for (const TiedRoom& k : tied) {
    double least = s.clearance;
    bool apart = true;
    for (const TiedRoom* j : in) {
      const std::optional<double> c = clearanceOf(b, k.unit, j->unit);
      if (!c || fitsBehind(b, k.unit, k.across, outer, side, *c) ||
          fitsBehind(b, j->unit, j->across, outer, side, *c)) {
        apart = false;
        break;
      }
      least = std::min(least, *c);
    }
    if (!apart) continue;
    in.push_back(&k);
    s.rooms.push_back(k.rect);
    s.along += k.along;
    s.clearance = least;
  }
  return s;
}

}  // namespace

double leastExtent(const Building& b, const PlacedRect& r, int axis) {
  const int other = 1 - axis;
  double least = std::max(0.0, r.minSize[axis]);
  if (r.maxSize[other] < kUnbounded && r.maxSize[other] > 0.0) {
    least = std::max(least, r.minArea / r.maxSize[other]);
  }
  // ratio * other - this <= 0 bounds this side by the other's least, and,
  // as the other is then at most this / ratio, by the area too.
  // Looked up through the index, not by a walk of every table: this runs for
  // each tied room before every restoration.
  const Unit* u = b.units[r.unit].get();
  double ratio = 0.0;
  if (axis == kAxisX) {
    if (const Constraint* c = b.findConstraint(kLengthToWidthRatio, u, u))
      ratio = static_cast<const LengthToWidthRatio*>(c)->ratio;
  } else if (const Constraint* c = b.findConstraint(kWidthToLengthRatio, u, u)) {
    ratio = static_cast<const WidthToLengthRatio*>(c)->ratio;
  }
  if (ratio > 0.0) {
    least =
        std::max({least, ratio * r.minSize[other], std::sqrt(ratio * std::max(0.0, r.minArea))});
  }
  return least;
}

std::optional<std::string> wallStripShortfall(const LayoutProgram& p, const Building& b) {
  for (int e = 0; e < static_cast<int>(p.rects.size()); ++e) {
    const PlacedRect& encloser = p.rects[e];
    if (!encloser.encloses) continue;
    const Unit* outer = b.units[encloser.unit].get();
    for (int side = North; side <= West; ++side) {
      const int axis = stripAxis(side);
      if (encloser.maxSize[axis] >= kUnbounded) continue;
      const Strip s = stripOf(p, b, e, side);
      if (s.rooms.size() < 2) continue;
      int ends[2];
      endWalls(axis, ends);
      const double rooms = s.along;
      double insets[2] = {kUnbounded, kUnbounded};
      for (const int k : s.rooms) {
        for (int end = 0; end < 2; ++end) {
          const Unit* room = b.units[p.rects[k].unit].get();
          insets[end] = std::min(insets[end], *insetOn(b, room, outer, ends[end]));
        }
      }
      const double gaps = s.clearance * static_cast<double>(s.rooms.size() - 1);
      const double needed = rooms + gaps + insets[0] + insets[1];
      const double most = encloser.maxSize[axis];
      if (needed <= most + kSlack * static_cast<double>(s.rooms.size() + 1)) continue;
      const std::string name = encloser.unit == kBoundary || outer->name[0] == '\0'
                                   ? std::string("the boundary")
                                   : std::string(outer->name);
      return std::to_string(s.rooms.size()) + " rooms with windows on the " + sideName(side) +
             " wall need " + figure(needed) + "' along it (" + figure(rooms) +
             "' for their least " + (axis == kAxisX ? "lengths" : "widths") +
             ", the rest for clearances), but " + name + " is at most " + figure(most) + "' " +
             (axis == kAxisX ? "long" : "wide");
    }
  }
  return std::nullopt;
}

}  // namespace planwright::restoration
