/*
 * Prices the four sides of a separated pair against the present boxes, picks one and writes it as
 * difference rows. cheapestSide filters the options through sideAllowed and ranks them by
 * sideCost; addSideRows then turns a given option into rows, with the same first and second
 * rectangle that sideCost measured. Nothing is kept between calls: the caller holds the boxes and
 * the options, and rows are only appended.
 */
#include "optimizer/restoration/separation_sides.h"

#include <algorithm>
#include <cmath>

namespace planwright::restoration {

namespace {

// Ties between sides of equal cost go to the order of the centres by a
// weight this small, and then to the lower option.
constexpr double kOrderTieBreak = 1e-6;

double positivePart(double v) {
  return std::max(0.0, v);
}

// Negative when the two are apart: 0..4 and 6..10 give 4 - 6 = -2, so a needed wall of 3 falls
// short by 5 and the cost still grows with distance.
double commonOverlap(const Box& a, const Box& b, int axis) {
  return std::min(a.hi[axis], b.hi[axis]) - std::max(a.lo[axis], b.lo[axis]);
}

// The margin also tightens a row that caps a distance: a gap of -3 becomes -2.98, so the distance
// may be 2.98 at most.
void addTagged(std::vector<DifferenceRow>& rows, int from, int to, double gap, int pair) {
  rows.push_back(DifferenceRow{from, to, gap + kRowMargin, pair});
}

}  // namespace

std::vector<double> edgesOf(const std::vector<Box>& boxes, int axis) {
  std::vector<double> v(2 * boxes.size());
  for (size_t k = 0; k < boxes.size(); ++k) {
    v[lowEdge(static_cast<int>(k))] = boxes[k].lo[axis];
    v[highEdge(static_cast<int>(k))] = boxes[k].hi[axis];
  }
  return v;
}

double sideCost(const LayoutProgram& p, const SeparatedPair& pair, const std::vector<Box>& boxes,
                int option) {
  const int axis = sideAxis(option);
  const Box& first = boxes[sideAFirst(option) ? pair.a : pair.b];
  const Box& second = boxes[sideAFirst(option) ? pair.b : pair.a];
  const double gap = second.lo[axis] - first.hi[axis];
  double cost = positivePart(pair.clearance + kRowMargin - gap);
  if (pair.accessway >= 0) {
    const AccesswayTie& a = p.accessways[pair.accessway];
    cost += positivePart(gap - largestReach(a));
    cost += positivePart(sharedWallNeeded(a) - commonOverlap(first, second, 1 - axis));
  }
  return cost;
}

bool sideAllowed(const LayoutProgram& p, const SeparatedPair& pair, int option) {
  if (pair.fixedOption >= 0 && option != pair.fixedOption) return false;
  const int first = sideAFirst(option) ? pair.a : pair.b;
  const int second = sideAFirst(option) ? pair.b : pair.a;
  const int firstTies = p.rects[first].wallTies;
  const int secondTies = p.rects[second].wallTies;
  // first lies west (or south) of second.
  if (sideAxis(option) == kAxisX) {
    return !(firstTies & (1 << East)) && !(secondTies & (1 << West));
  }
  return !(firstTies & (1 << North)) && !(secondTies & (1 << South));
}

int cheapestSide(const LayoutProgram& p, const SeparatedPair& pair, const std::vector<Box>& boxes) {
  int best = -1;
  double bestCost = 0.0;
  // The second pass is reached only when no side is allowed, so a valid option comes back in
  // either case.
  for (const bool allowedOnly : {true, false}) {
    for (int option = 0; option < kSideOptions; ++option) {
      if (allowedOnly && !sideAllowed(p, pair, option)) continue;
      const int axis = sideAxis(option);
      const double order = boxes[pair.b].centre(axis) - boxes[pair.a].centre(axis);
      // With equal costs and b's centre 10 east and 4 north of a's, option 0 gains 0.00001 and
      // option 2 only 0.000004, so a goes west of b.
      const double cost =
          sideCost(p, pair, boxes, option) - kOrderTieBreak * (sideAFirst(option) ? order : -order);
      if (best < 0 || cost < bestCost) {
        best = option;
        bestCost = cost;
      }
    }
    if (best >= 0) return best;
  }
  return best;
}

void addSideRows(const LayoutProgram& p, int index, int option, std::vector<DifferenceRow> rows[]) {
  const SeparatedPair& pair = p.pairs[index];
  const int axis = sideAxis(option);
  const int first = sideAFirst(option) ? pair.a : pair.b;
  const int second = sideAFirst(option) ? pair.b : pair.a;
  addTagged(rows[axis], highEdge(first), lowEdge(second), pair.clearance, index);
  if (pair.accessway < 0) return;
  const AccesswayTie& a = p.accessways[pair.accessway];
  addTagged(rows[axis], lowEdge(second), highEdge(first), -largestReach(a), index);
  const int across = 1 - axis;
  const double wall = sharedWallNeeded(a);
  // Each high edge against each low edge states min(hi) - max(lo) >= wall in linear rows; a
  // rectangle's own two edges are among them, so each must be that long itself.
  for (const int low : {pair.a, pair.b}) {
    for (const int high : {pair.a, pair.b}) {
      addTagged(rows[across], lowEdge(low), highEdge(high), wall, index);
    }
  }
}

int overlapAxis(const OverlapPair& pair, const std::vector<Box>& boxes) {
  const Box& a = boxes[pair.a];
  const Box& b = boxes[pair.b];
  return commonOverlap(a, b, kAxisX) >= commonOverlap(a, b, kAxisY) ? kAxisX : kAxisY;
}

// The -1 tag keeps breakCycle from taking these rows for a side it could flip.
void addOverlapRows(const OverlapPair& pair, int axis, std::vector<DifferenceRow> rows[]) {
  for (const int low : {pair.a, pair.b}) {
    for (const int high : {pair.a, pair.b}) {
      addTagged(rows[axis], lowEdge(low), highEdge(high), pair.required, -1);
    }
  }
}

}  // namespace planwright::restoration
