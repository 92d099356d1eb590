/*
 * Works out an accessway's box in closed form from its two rooms' boxes: the separating axis
 * first, then the size across it, then the length, which depends on that size through the least
 * area.
 */
#include "optimizer/restoration/accessway_placement.h"

#include <algorithm>

namespace planwright::restoration {

namespace {

constexpr double kAreaMargin = 0.1;

// Negative when the boxes overlap on this axis, so the larger result marks the axis that separates
// them.
double gapAlong(const Box& a, const Box& b, int axis) {
  return std::max(b.lo[axis] - a.hi[axis], a.lo[axis] - b.hi[axis]);
}

}  // namespace

void placeAccessway(const AccesswayTie& a, const Box& endA, const Box& endB, Unit& u) {
  // The separating axis is the one with the wider gap.
  const int axis = gapAlong(endA, endB, kAxisX) >= gapAlong(endA, endB, kAxisY) ? kAxisX : kAxisY;
  const int across = 1 - axis;
  const bool aFirst = endA.centre(axis) <= endB.centre(axis);
  const Box& first = aFirst ? endA : endB;
  const Box& second = aFirst ? endB : endA;

  const double gap = second.lo[axis] - first.hi[axis];
  const double cross = sharedWallNeeded(a) - 2 * kAccesswayInset;
  double along = std::max({a.minSize[axis] + 5 * kRowMargin, gap + 2 * kAccesswayInset,
                           (a.minArea + kAreaMargin) / cross});
  // Applied last, so the largest size wins over the three lower bounds above.
  along = std::min(along, a.maxSize[axis] - 5 * kRowMargin);
  // The excess over the gap is split evenly: a gap of 1 and a length of 3 reach 1 into each room.
  const double alongLow = first.hi[axis] - (along - gap) / 2.0;

  const double wallLow = std::max(first.lo[across], second.lo[across]);
  const double wallHigh = std::min(first.hi[across], second.hi[across]);
  const double crossLow = (wallLow + wallHigh) / 2.0 - cross / 2.0;

  Box placed;
  placed.lo[axis] = alongLow;
  placed.hi[axis] = alongLow + along;
  placed.lo[across] = crossLow;
  placed.hi[across] = crossLow + cross;
  u.x = placed.centre(kAxisX);
  u.y = placed.centre(kAxisY);
  u.eastExtent = u.westExtent = placed.size(kAxisX) / 2.0;
  u.northExtent = u.southExtent = placed.size(kAxisY) / 2.0;
}

}  // namespace planwright::restoration
