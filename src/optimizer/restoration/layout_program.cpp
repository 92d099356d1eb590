#include "optimizer/restoration/layout_program.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/constraints/intersection.h"
#include "model/constraints/proportions.h"

namespace planwright::restoration {

namespace {

// An accessway's gap between its rooms stays below this, and below the
// smallest room that keeps clear of it (with its clearances), so no third
// room fits between the two and touches the accessway.
constexpr double kLargestGap = 5.5;
constexpr double kGapMargin = 0.1;

bool isTiedAccessway(const Building& b, const Unit& u) {
  if (u.kind != Accessway || u.endA == nullptr || u.endB == nullptr || u.endA == u.endB) {
    return false;
  }
  const auto inBuilding = [&](const Unit* end) {
    return end->index > kBoundary && end->index < b.unitCount && b.units[end->index].get() == end &&
           end->kind != Accessway;
  };
  return inBuilding(u.endA) && inBuilding(u.endB);
}

void addRow(LayoutProgram& p, int axis, int from, int to, double gap) {
  p.rows[axis].push_back(DifferenceRow{from, to, gap + kRowMargin, -1});
}

// |edge of a - edge of b| <= 1 on one side (the edge ties of windows).
void addEdgeTie(LayoutProgram& p, int side, int a, int b) {
  const int axis = side == North || side == South ? kAxisY : kAxisX;
  const bool high = side == North || side == East;
  const int ea = high ? highEdge(a) : lowEdge(a);
  const int eb = high ? highEdge(b) : lowEdge(b);
  addRow(p, axis, ea, eb, -1.0);
  addRow(p, axis, eb, ea, -1.0);
}

void readSize(const Constraint& c, double minSize[], double maxSize[], double& minArea) {
  switch (c.code) {
    case kMinArea:
      minArea = std::max(minArea, c.value);
      break;
    case kMinLength:
      minSize[kAxisX] = std::max(minSize[kAxisX], c.value);
      break;
    case kMinWidth:
      minSize[kAxisY] = std::max(minSize[kAxisY], c.value);
      break;
    case kMaxLength:
      maxSize[kAxisX] = std::min(maxSize[kAxisX], c.value);
      break;
    case kMaxWidth:
      maxSize[kAxisY] = std::min(maxSize[kAxisY], c.value);
      break;
    default:
      break;
  }
}

// A constraint between two placed rectangles, or on one.
void readPlaced(LayoutProgram& p, const Constraint& c, int a, int b) {
  PlacedRect& r = p.rects[a];
  switch (c.code) {
    case kNotIntersect:
      if (a != b) p.pairs.push_back(SeparatedPair{a, b, c.value, -1});
      break;
    case kIntersectWestEdge:  // A.west <= B.east
      addRow(p, kAxisX, lowEdge(a), highEdge(b), 0.0);
      break;
    case kIntersectSouthEdge:
      addRow(p, kAxisY, lowEdge(a), highEdge(b), 0.0);
      break;
    case kIntersectEastEdge:  // B.west <= A.east
      addRow(p, kAxisX, lowEdge(b), highEdge(a), 0.0);
      break;
    case kIntersectNorthEdge:
      addRow(p, kAxisY, lowEdge(b), highEdge(a), 0.0);
      break;
    case kIntersectByAtLeast:
      p.overlaps.push_back(
          OverlapPair{a, b, static_cast<const IntersectByAtLeast&>(c).requiredOverlap()});
      break;
    case kInsideWestEdge:  // A.west >= B.west + clearance
      addRow(p, kAxisX, lowEdge(b), lowEdge(a), c.value);
      p.rects[b].encloses = true;
      break;
    case kInsideSouthEdge:
      addRow(p, kAxisY, lowEdge(b), lowEdge(a), c.value);
      p.rects[b].encloses = true;
      break;
    case kInsideEastEdge:  // A.east <= B.east - clearance
      addRow(p, kAxisX, highEdge(a), highEdge(b), c.value);
      p.rects[b].encloses = true;
      break;
    case kInsideNorthEdge:
      addRow(p, kAxisY, highEdge(a), highEdge(b), c.value);
      p.rects[b].encloses = true;
      break;
    case kShareNorthEdge:
    case kShareSouthEdge:
    case kShareEastEdge:
    case kShareWestEdge:
      addEdgeTie(p, c.code - kShareNorthEdge, a, b);
      p.ties.push_back(EdgeTie{a, b, c.code - kShareNorthEdge});
      break;
    case kLengthToWidthRatio:
      r.leastRatio = std::max(r.leastRatio, static_cast<const LengthToWidthRatio&>(c).ratio);
      break;
    case kWidthToLengthRatio:
      r.leastRatio = std::max(r.leastRatio, static_cast<const WidthToLengthRatio&>(c).ratio);
      break;
    default:
      // Sizes are read here; edge sharing as an equality, windows and light
      // are the solver's or the window step's business.
      readSize(c, r.minSize, r.maxSize, r.minArea);
      break;
  }
}

// A constraint naming an accessway: its own sizes and its overlap with its
// ends matter; its clearance from other rooms and its place inside the
// boundary hold by where it is put.
void readAccessway(AccesswayTie& a, const Constraint& c) {
  if (c.unitA->index != a.unit) return;
  if (c.code == kIntersectByAtLeast) {
    a.requiredOverlap =
        std::max(a.requiredOverlap, static_cast<const IntersectByAtLeast&>(c).requiredOverlap());
  } else {
    readSize(c, a.minSize, a.maxSize, a.minArea);
  }
}

}  // namespace

LayoutProgram readLayoutProgram(const Building& b) {
  LayoutProgram p;
  p.rectOfUnit.assign(b.unitCount, -1);
  std::vector<int> accesswayOfUnit(b.unitCount, -1);
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    if (isTiedAccessway(b, u)) {
      accesswayOfUnit[i] = static_cast<int>(p.accessways.size());
      p.accessways.push_back(AccesswayTie{});
      p.accessways.back().unit = i;
    } else {
      p.rectOfUnit[i] = static_cast<int>(p.rects.size());
      p.rects.push_back(PlacedRect{});
      p.rects.back().unit = i;
    }
  }
  for (AccesswayTie& a : p.accessways) {
    const Unit& u = *b.units[a.unit];
    a.endA = p.rectOfUnit[u.endA->index];
    a.endB = p.rectOfUnit[u.endB->index];
  }
  // (accessway, placed index) of every room an accessway must keep clear of.
  std::vector<std::pair<int, int>> keptClear;
  b.forEachConstraint([&](const Constraint& c) {
    if (!c.inequality) return;
    const int ia = c.unitA->index;
    const int ib = c.unitB->index;
    if (c.code == kNotIntersect) {
      if (accesswayOfUnit[ia] >= 0 && p.rectOfUnit[ib] >= 0) {
        keptClear.emplace_back(accesswayOfUnit[ia], p.rectOfUnit[ib]);
      } else if (accesswayOfUnit[ib] >= 0 && p.rectOfUnit[ia] >= 0) {
        keptClear.emplace_back(accesswayOfUnit[ib], p.rectOfUnit[ia]);
      }
    }
    if (accesswayOfUnit[ia] >= 0) {
      readAccessway(p.accessways[accesswayOfUnit[ia]], c);
    } else if (accesswayOfUnit[ib] < 0) {
      readPlaced(p, c, p.rectOfUnit[ia], p.rectOfUnit[ib]);
    }
  });
  for (const EdgeTie& t : p.ties) {
    if (p.rects[t.b].encloses) p.rects[t.a].wallTies |= 1 << t.side;
  }
  // Only the rooms an accessway keeps clear of bound its gap: a unit that may
  // touch it anyway (a hall, a unit outside the boundary, its own rooms)
  // need not be kept out of the gap.
  std::vector<double> smallestRoom(p.accessways.size(), kLargestGap + 2 * kClearance);
  for (const auto& [k, rect] : keptClear) {
    const PlacedRect& r = p.rects[rect];
    if (r.encloses) continue;
    smallestRoom[k] = std::min(smallestRoom[k], std::min(r.minSize[kAxisX], r.minSize[kAxisY]));
  }
  for (size_t k = 0; k < p.accessways.size(); ++k) {
    p.accessways[k].largestGap =
        std::max(0.0, std::min(kLargestGap, smallestRoom[k] + 2 * kClearance - kGapMargin));
  }
  // The pairs an accessway joins: an existing separated pair, or a new one.
  for (int k = 0; k < static_cast<int>(p.accessways.size()); ++k) {
    const AccesswayTie& a = p.accessways[k];
    auto joined = std::find_if(p.pairs.begin(), p.pairs.end(), [&](const SeparatedPair& s) {
      return (s.a == a.endA && s.b == a.endB) || (s.a == a.endB && s.b == a.endA);
    });
    if (joined == p.pairs.end()) {
      p.pairs.push_back(SeparatedPair{a.endA, a.endB, kClearance, k});
    } else if (joined->accessway < 0) {
      joined->accessway = k;
    }
  }
  return p;
}

namespace {

double accesswayCross(const AccesswayTie& a) {
  return std::max({a.minSize[kAxisX], a.minSize[kAxisY], a.requiredOverlap}) + 5 * kRowMargin;
}

}  // namespace

double sharedWallNeeded(const AccesswayTie& a) {
  return accesswayCross(a) + 2 * kAccesswayInset;
}

double largestReach(const AccesswayTie& a) {
  const double longest = std::min(a.maxSize[kAxisX], a.maxSize[kAxisY]);
  return std::min(a.largestGap, longest - 2 * kAccesswayInset - 5 * kRowMargin);
}

}  // namespace planwright::restoration
