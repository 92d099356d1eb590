/*
 * Turns a building into the plain values that painting and export read. The constraints are walked
 * first, to collect the descriptions of the violated ones and mark the units they name. The units
 * are then copied with their marks while the extent grows around them, and an extent left without
 * length or width is widened at the end.
 */
#include "drawing/plan_contents.h"

#include <algorithm>
#include <cmath>

namespace planwright::drawing {
namespace {

// A design whose numbers are unusable still draws as an empty frame.
constexpr double kEmptyExtent = 10.0;

bool finite(const PlanBox& b) {
  return std::isfinite(b.west) && std::isfinite(b.east) && std::isfinite(b.south) &&
         std::isfinite(b.north);
}

// Orders the edges, so a unit running from 12 back to 4 still gives west 4 and east 12.
PlanBox boxOf(const Unit& u) {
  return {std::min(u.westEdge(), u.eastEdge()), std::min(u.southEdge(), u.northEdge()),
          std::max(u.westEdge(), u.eastEdge()), std::max(u.southEdge(), u.northEdge())};
}

}  // namespace

const char* kindName(int kind) {
  switch (kind) {
    case Enclosure:
      return "Enclosure";
    case Plain:
      return "Plain";
    case Hall:
      return "Hall";
    case Accessway:
      return "Accessway";
    case Bedroom:
      return "Bedroom";
    case Living:
      return "Living";
    case Service:
      return "Service";
    default:
      return "Other";
  }
}

std::string oneLine(const std::string& description) {
  // Trims the ends only; inside, each line break becomes one space, so "\n a\nb\n" gives "a b".
  const std::size_t first = description.find_first_not_of("\n\t ");
  if (first == std::string::npos) return "";
  const std::size_t last = description.find_last_not_of("\n\t ");
  std::string line = description.substr(first, last - first + 1);
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

PlanContents describePlan(const Building& b, const std::string& title) {
  PlanContents plan;
  plan.title = title;
  plan.objective = b.weightedObjective();
  // Written by the unit's own index but read by loop position below, so units[i] has to carry
  // index i.
  std::vector<bool> violated(static_cast<std::size_t>(b.unitCount), false);
  b.forEachConstraint([&](const Constraint& c) {
    if (!b.isViolated(c)) return;
    plan.violations.push_back(oneLine(c.description()));
    for (const Unit* u : {c.unitA, c.unitB}) {
      if (u != nullptr && u->index >= 0 && u->index < b.unitCount) violated[u->index] = true;
    }
  });
  bool any = false;
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    PlanUnit p;
    p.index = u.index;
    p.kind = u.kind;
    p.name = u.name;
    p.box = boxOf(u);
    p.area = u.area();
    for (int side = 0; side < kSideCount; ++side) {
      p.windowed[side] = u.windowFlags[side] != 0;
      p.windows[side] = p.windowed[side] ? std::abs(u.windowLength(side)) : 0.0;
    }
    if (u.kind == Accessway) {
      p.endA = u.endA != nullptr ? u.endA->index : -1;
      p.endB = u.endB != nullptr ? u.endB->index : -1;
    }
    p.fill = fillColour(u);
    p.violated = violated[i];
    // A unit with an infinite or NaN edge is left out, so a position in plan.units may differ from
    // the unit's index.
    if (!finite(p.box)) continue;
    // The first box replaces the zero extent; otherwise a lone unit from 20 to 30 would give an
    // extent from 0 to 30.
    if (!any) plan.extent = p.box;
    plan.extent = {std::min(plan.extent.west, p.box.west), std::min(plan.extent.south, p.box.south),
                   std::max(plan.extent.east, p.box.east),
                   std::max(plan.extent.north, p.box.north)};
    any = true;
    plan.units.push_back(p);
  }
  // A frame of some size, so that scaling never divides by zero.
  const double cx = (plan.extent.west + plan.extent.east) / 2;
  const double cy = (plan.extent.south + plan.extent.north) / 2;
  // With no usable unit the centres are 0 and the frame runs from -5 to 5; west and east both at 7
  // become 2 and 12.
  if (!any || plan.extent.length() <= 0) {
    plan.extent.west = cx - kEmptyExtent / 2;
    plan.extent.east = cx + kEmptyExtent / 2;
  }
  if (!any || plan.extent.width() <= 0) {
    plan.extent.south = cy - kEmptyExtent / 2;
    plan.extent.north = cy + kEmptyExtent / 2;
  }
  return plan;
}

}  // namespace planwright::drawing
