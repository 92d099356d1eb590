#include "drawing/openings.h"

#include <algorithm>

namespace planwright::drawing {
namespace {

struct Wall {
  bool eastWest;
  double across, from, to;
};

// North, South, East, West, as the sides are numbered.
std::vector<Wall> wallsOf(const PlanBox& b) {
  return {{true, b.north, b.west, b.east},
          {true, b.south, b.west, b.east},
          {false, b.east, b.south, b.north},
          {false, b.west, b.south, b.north}};
}

const PlanUnit* unitAt(const PlanContents& plan, int index) {
  for (const PlanUnit& u : plan.units) {
    if (u.index == index) return &u;
  }
  return nullptr;
}

// The part of the wall the accessway passes: it reaches the wall's line
// from one side to the other or touches it; empty (from >= to) otherwise.
Wall passedSpan(const Wall& w, const PlanBox& a) {
  const double lo = w.eastWest ? a.south : a.west, hi = w.eastWest ? a.north : a.east;
  Wall span = w;
  if (lo > w.across + kSameWall || hi < w.across - kSameWall) {
    span.to = span.from;
    return span;
  }
  span.from = std::max(w.from, w.eastWest ? a.west : a.south);
  span.to = std::min(w.to, w.eastWest ? a.east : a.north);
  return span;
}

// Whether b lies on the far side of the wall, seen from the unit whose side
// it is (side numbered as in wallsOf).
bool faces(int side, const Wall& w, const PlanBox& b) {
  switch (side) {
    case North:
      return b.south >= w.across - kSameWall;
    case South:
      return b.north <= w.across + kSameWall;
    case East:
      return b.west >= w.across - kSameWall;
    default:
      return b.east <= w.across + kSameWall;
  }
}

void add(std::vector<Opening>& out, const PlanUnit& a, int one, int other, const Wall& span) {
  if (span.to - span.from <= kSameWall) return;
  Opening o;
  o.accessway = a.index;
  o.between[0] = one;
  o.between[1] = other;
  o.eastWest = span.eastWest;
  o.across = span.across;
  o.from = span.from;
  o.to = span.to;
  out.push_back(o);
}

void openingsOf(const PlanContents& plan, const PlanUnit& a, std::vector<Opening>& out) {
  const PlanUnit* ends[2] = {unitAt(plan, a.endA), unitAt(plan, a.endB)};
  if (ends[0] == nullptr || ends[1] == nullptr || ends[0] == ends[1]) return;
  const std::size_t before = out.size();
  for (const Wall& one : wallsOf(ends[0]->box)) {
    for (const Wall& two : wallsOf(ends[1]->box)) {
      if (one.eastWest != two.eastWest || std::abs(one.across - two.across) > kSameWall) continue;
      const Wall shared{one.eastWest, one.across, std::max(one.from, two.from),
                        std::min(one.to, two.to)};
      if (shared.to > shared.from) {
        add(out, a, ends[0]->index, ends[1]->index, passedSpan(shared, a.box));
      }
    }
  }
  if (out.size() > before) return;
  for (int k = 0; k < 2; ++k) {
    const PlanUnit& room = *ends[k];
    const PlanUnit& other = *ends[1 - k];
    const std::vector<Wall> walls = wallsOf(room.box);
    for (int side = 0; side < kSideCount; ++side) {
      if (!faces(side, walls[side], other.box)) continue;
      Wall span = passedSpan(walls[side], a.box);
      // Facing the other room where the accessway allows: a doorway opposite
      // a doorway, not onto the wall beside it.
      const Wall facing{span.eastWest, span.across,
                        std::max(span.from, span.eastWest ? other.box.west : other.box.south),
                        std::min(span.to, span.eastWest ? other.box.east : other.box.north)};
      add(out, a, room.index, -1, facing.to - facing.from > kSameWall ? facing : span);
    }
  }
}

}  // namespace

std::vector<Opening> findOpenings(const PlanContents& plan) {
  std::vector<Opening> out;
  for (const PlanUnit& u : plan.units) {
    if (u.kind == Accessway && !u.isBoundary()) openingsOf(plan, u, out);
  }
  return out;
}

}  // namespace planwright::drawing
