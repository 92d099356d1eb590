#include "optimizer/restoration/spanning_rooms.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace planwright::restoration {

namespace {

constexpr int kNorthSouth = (1 << North) | (1 << South);
constexpr int kEastWest = (1 << East) | (1 << West);

// Rooms joined by accessways or forced to overlap.
std::vector<std::vector<int>> joinedRooms(const LayoutProgram& p) {
  std::vector<std::vector<int>> next(p.rects.size());
  for (const SeparatedPair& s : p.pairs) {
    if (s.accessway < 0) continue;
    next[s.a].push_back(s.b);
    next[s.b].push_back(s.a);
  }
  for (const OverlapPair& o : p.overlaps) {
    next[o.a].push_back(o.b);
    next[o.b].push_back(o.a);
  }
  return next;
}

bool keptApart(const Building& b, int unitA, int unitB) {
  const Unit* a = b.units[unitA].get();
  const Unit* c = b.units[unitB].get();
  return b.hasConstraint(kNotIntersect, a, c) || b.hasConstraint(kNotIntersect, c, a);
}

// Whether nothing can pass the room: every other placed room and every
// accessway not ending at it must keep clear of it.
bool nothingPasses(const LayoutProgram& p, const Building& b, int cut) {
  for (size_t r = 0; r < p.rects.size(); ++r) {
    if (static_cast<int>(r) == cut || p.rects[r].encloses) continue;
    if (!keptApart(b, p.rects[r].unit, p.rects[cut].unit)) return false;
  }
  for (const AccesswayTie& a : p.accessways) {
    if (a.endA == cut || a.endB == cut) continue;
    if (!keptApart(b, a.unit, p.rects[cut].unit)) return false;
  }
  return true;
}

// The walls of the rooms joined to `from` without passing `cut`, or-ed.
int groupWalls(const LayoutProgram& p, const std::vector<std::vector<int>>& next, int from,
               int cut) {
  std::vector<char> seen(p.rects.size(), 0);
  std::deque<int> queue = {from};
  seen[from] = 1;
  seen[cut] = 1;
  int walls = 0;
  while (!queue.empty()) {
    const int r = queue.front();
    queue.pop_front();
    walls |= p.rects[r].wallTies;
    for (const int m : next[r]) {
      if (seen[m]) continue;
      seen[m] = 1;
      queue.push_back(m);
    }
  }
  return walls;
}

// Whether every wall tie is to the one encloser and every unit but it lies
// inside it: a room or accessway outside could join the two parts around
// the cut, and a tie to another encloser's wall says nothing of this one's.
bool allInsideOne(const LayoutProgram& p, const Building& b, int encloser) {
  for (const EdgeTie& t : p.ties) {
    if (p.rects[t.b].encloses && t.b != encloser) return false;
  }
  const Unit* outer = b.units[p.rects[encloser].unit].get();
  const auto inside = [&](int unit) {
    return b.hasConstraint(kInsideWestEdge, b.units[unit].get(), outer);
  };
  for (size_t r = 0; r < p.rects.size(); ++r) {
    if (static_cast<int>(r) != encloser && !inside(p.rects[r].unit)) return false;
  }
  for (const AccesswayTie& a : p.accessways) {
    if (!inside(a.unit)) return false;
  }
  return true;
}

std::string nameOf(const LayoutProgram& p, const Building& b, int rect) {
  return b.units[p.rects[rect].unit]->name;
}

}  // namespace

std::optional<std::string> spanningRoomCut(const LayoutProgram& p, const Building& b) {
  int encloser = -1;
  for (const EdgeTie& t : p.ties) {
    if (p.rects[t.b].encloses && encloser < 0) encloser = t.b;
  }
  const auto spans = [&](const PlacedRect& r) {
    return (r.wallTies & kNorthSouth) == kNorthSouth || (r.wallTies & kEastWest) == kEastWest;
  };
  if (encloser < 0 || std::none_of(p.rects.begin(), p.rects.end(), spans) ||
      !allInsideOne(p, b, encloser)) {
    return std::nullopt;
  }
  const std::vector<std::vector<int>> next = joinedRooms(p);
  const int n = static_cast<int>(p.rects.size());
  int spanning[2] = {-1, -1};  // a North-South and an East-West one
  for (int cut = 0; cut < n; ++cut) {
    const int ties = p.rects[cut].wallTies;
    const bool northSouth = (ties & kNorthSouth) == kNorthSouth;
    const bool eastWest = (ties & kEastWest) == kEastWest;
    if (!(northSouth || eastWest) || !nothingPasses(p, b, cut)) continue;
    if (northSouth && eastWest) {
      for (int r = 0; r < n; ++r) {
        if (r != cut && !p.rects[r].encloses) {
          return nameOf(p, b, cut) + " is tied to all four walls, so " + nameOf(p, b, r) +
                 " cannot fit";
        }
      }
      continue;
    }
    spanning[northSouth ? 0 : 1] = cut;
    const int other = northSouth ? kEastWest : kNorthSouth;
    for (int r = 0; r < n; ++r) {
      if (r == cut || p.rects[r].encloses) continue;
      if ((groupWalls(p, next, r, cut) & other) != other) continue;
      return nameOf(p, b, cut) + " spans the plan between two opposite walls, yet " +
             nameOf(p, b, r) + " is joined, without it, to rooms on both of the other walls";
    }
  }
  if (spanning[0] >= 0 && spanning[1] >= 0) {
    return nameOf(p, b, spanning[0]) + " and " + nameOf(p, b, spanning[1]) +
           " span the plan both ways and would cross";
  }
  return std::nullopt;
}

}  // namespace planwright::restoration
