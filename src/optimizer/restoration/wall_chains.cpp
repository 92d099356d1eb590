/*
 * Raises the least sizes of rooms along chains of accessways that run between opposite walls of an
 * encloser. The accessways form an undirected graph, a breadth-first search from each room tied to
 * a North or West wall finds the chains, and one factor scales all rooms of a chain along the axis
 * between the walls.
 */
#include "optimizer/restoration/wall_chains.h"

#include <algorithm>
#include <deque>

namespace planwright::restoration {

namespace {

// What a join between two rooms of a chain adds to its length: the gap its
// accessway bridges, at least the clearance.
constexpr double kJoinGap = 1.0;

std::vector<std::vector<int>> joins(const LayoutProgram& p) {
  std::vector<std::vector<int>> next(p.rects.size());
  for (const AccesswayTie& a : p.accessways) {
    next[a.endA].push_back(a.endB);
    next[a.endB].push_back(a.endA);
  }
  return next;
}

// Predecessors on shortest join paths from `from` (-1 where unreached).
std::vector<int> shortestFrom(const std::vector<std::vector<int>>& next, int from) {
  std::vector<int> before(next.size(), -1);
  before[from] = from;
  std::deque<int> queue = {from};
  while (!queue.empty()) {
    const int r = queue.front();
    queue.pop_front();
    for (const int m : next[r]) {
      if (before[m] >= 0) continue;
      before[m] = r;
      queue.push_back(m);
    }
  }
  return before;
}

}  // namespace

void stretchWallChains(const LayoutProgram& p, const std::vector<Box>& boxes, double share,
                       std::vector<ShapeLimits>& shapes) {
  if (share <= 0.0) return;
  const std::vector<std::vector<int>> next = joins(p);
  // Every chain scales from this copy, so a room on two chains gets the larger stretch, not the
  // product of both, whatever the order of the ties.
  const std::vector<ShapeLimits> least = shapes;
  for (const EdgeTie& from : p.ties) {
    if (!p.rects[from.b].encloses || (from.side != North && from.side != West)) continue;
    const int opposite = from.side == North ? South : East;
    const int axis = from.side == North ? kAxisY : kAxisX;
    const std::vector<int> before = shortestFrom(next, from.a);
    for (const EdgeTie& to : p.ties) {
      if (to.b != from.b || to.side != opposite || to.a == from.a || before[to.a] < 0) continue;
      std::vector<int> chain = {to.a};
      while (chain.back() != from.a) chain.push_back(before[chain.back()]);
      double sizes = 0.0;
      for (const int r : chain) sizes += least[r].least[axis];
      const double gaps = kJoinGap * static_cast<double>(chain.size() - 1);
      const double span = share * boxes[from.b].size(axis) - gaps;
      // Skips a chain that is already long enough, so nothing shrinks, and avoids dividing by
      // zero.
      if (sizes <= 0.0 || span <= sizes) continue;
      const double scale = span / sizes;
      for (const int r : chain) {
        ShapeLimits& s = shapes[r];
        // Leasts 8 and 12 with a span of 30 scale by 1.5 to 12 and 18; a most of 15 caps the
        // second, and the chain then stays short.
        s.least[axis] = std::max(
            s.least[axis],
            std::min(least[r].least[axis] * scale, std::max(least[r].least[axis], s.most[axis])));
      }
    }
  }
}

}  // namespace planwright::restoration
