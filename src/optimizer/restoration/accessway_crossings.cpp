#include "optimizer/restoration/accessway_crossings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace planwright::restoration {

namespace {

// The rooms of p joined by accessways, with the pair that joins them.
struct Joins {
  std::vector<std::vector<std::pair<int, int>>> next;  // (room, pair) per room
};

Joins joinsOf(const LayoutProgram& p) {
  Joins j;
  j.next.resize(p.rects.size());
  for (int k = 0; k < static_cast<int>(p.pairs.size()); ++k) {
    const SeparatedPair& s = p.pairs[k];
    if (s.accessway < 0) continue;
    j.next[s.a].emplace_back(s.b, k);
    j.next[s.b].emplace_back(s.a, k);
  }
  return j;
}

// The fewest joins from `from` to `to`, as rooms from `from`; empty when
// they are not joined at all.
std::vector<int> chain(const Joins& j, int from, int to) {
  std::vector<int> before(j.next.size(), -2);
  std::vector<int> queue{from};
  before[from] = -1;
  for (size_t q = 0; q < queue.size() && before[to] == -2; ++q) {
    for (const auto& [room, pair] : j.next[queue[q]]) {
      if (before[room] != -2) continue;
      before[room] = queue[q];
      queue.push_back(room);
    }
  }
  std::vector<int> rooms;
  if (before[to] == -2) return rooms;
  for (int r = to; r >= 0; r = before[r]) rooms.push_back(r);
  std::reverse(rooms.begin(), rooms.end());
  return rooms;
}

bool shareRoom(const std::vector<int>& a, const std::vector<int>& b) {
  for (const int r : a) {
    if (std::find(b.begin(), b.end(), r) != b.end()) return true;
  }
  return false;
}

// The encloser each room is tied to the walls of (the rooms' ties name it).
std::vector<int> tiedRooms(const LayoutProgram& p, int side, int encloser) {
  std::vector<int> rooms;
  for (const EdgeTie& t : p.ties) {
    if (t.side == side && t.b == encloser && !p.rects[t.a].encloses &&
        std::find(rooms.begin(), rooms.end(), t.a) == rooms.end())
      rooms.push_back(t.a);
  }
  return rooms;
}

// A link of a chain: rooms `first` (north or west) and `second`.
struct Link {
  int first = -1;
  int second = -1;
};

bool hasLink(const std::vector<int>& chainRooms, const Link& l) {
  for (size_t k = 0; k + 1 < chainRooms.size(); ++k) {
    if (chainRooms[k] == l.first && chainRooms[k + 1] == l.second) return true;
  }
  return false;
}

double distance(const std::vector<Box>& boxes, const Link& a, const Link& b) {
  const auto mid = [&](const Link& l, int axis) {
    return (boxes[l.first].centre(axis) + boxes[l.second].centre(axis)) / 2.0;
  };
  return std::hypot(mid(a, kAxisX) - mid(b, kAxisX), mid(a, kAxisY) - mid(b, kAxisY));
}

// The option of pair (a, b) that puts `low` west of (axis x) or south of
// (axis y) the other.
int optionFor(const SeparatedPair& pair, int axis, int low) {
  return 2 * axis + (pair.a == low ? 0 : 1);
}

// The six sides of a pinwheel, as (room, room, axis, the room west or south).
struct Side6 {
  int a, b, axis, low;
};

std::vector<Side6> pinwheelSides(const Link& ns, const Link& we, bool clockwise) {
  const int n = ns.first, s = ns.second, w = we.first, e = we.second;
  if (clockwise) {
    return {{n, s, kAxisY, s}, {w, e, kAxisX, w}, {n, w, kAxisY, w},
            {n, e, kAxisX, n}, {s, e, kAxisY, s}, {s, w, kAxisX, w}};
  }
  return {{n, s, kAxisY, s}, {w, e, kAxisX, w}, {n, w, kAxisX, w},
          {n, e, kAxisY, e}, {s, w, kAxisY, s}, {s, e, kAxisX, s}};
}

}  // namespace

std::vector<CrossingNeed> crossingNeeds(const LayoutProgram& p) {
  std::vector<CrossingNeed> needs;
  const Joins j = joinsOf(p);
  for (int encloser = 0; encloser < static_cast<int>(p.rects.size()); ++encloser) {
    if (!p.rects[encloser].encloses) continue;
    const std::vector<int> north = tiedRooms(p, North, encloser);
    const std::vector<int> south = tiedRooms(p, South, encloser);
    const std::vector<int> west = tiedRooms(p, West, encloser);
    const std::vector<int> east = tiedRooms(p, East, encloser);
    std::vector<std::vector<int>> across;
    for (const int w : west) {
      for (const int e : east) {
        std::vector<int> c = w == e ? std::vector<int>{} : chain(j, w, e);
        if (!c.empty()) across.push_back(std::move(c));
      }
    }
    for (const int n : north) {
      for (const int s : south) {
        if (n == s) continue;
        const std::vector<int> down = chain(j, n, s);
        if (down.empty()) continue;
        for (const std::vector<int>& c : across) {
          if (!shareRoom(down, c)) needs.push_back(CrossingNeed{down, c});
        }
      }
    }
  }
  return needs;
}

Pinwheels withPinwheels(const LayoutProgram& p, const std::vector<CrossingNeed>& needs,
                        const std::vector<Box>& boxes, bool otherTurn) {
  Pinwheels result;
  result.program = p;
  LayoutProgram& q = result.program;
  std::map<std::pair<int, int>, int> pairOf;
  for (int k = 0; k < static_cast<int>(q.pairs.size()); ++k) {
    pairOf[{q.pairs[k].a, q.pairs[k].b}] = k;
    pairOf[{q.pairs[k].b, q.pairs[k].a}] = k;
  }
  std::vector<char> met(needs.size(), 0);
  std::vector<char> crossed(q.pairs.size(), 0);  // joins already in a pinwheel
  for (size_t first = 0; first < needs.size(); ++first) {
    if (met[first]) continue;
    // The links of this need's chains that meet the most needs, the
    // nearest of those.
    const CrossingNeed& need = needs[first];
    Link bestNs, bestWe;
    int bestMet = 0;
    double bestDistance = 0.0;
    for (size_t a = 0; a + 1 < need.northSouth.size(); ++a) {
      const Link ns{need.northSouth[a], need.northSouth[a + 1]};
      if (crossed[pairOf.at({ns.first, ns.second})]) continue;
      for (size_t b = 0; b + 1 < need.westEast.size(); ++b) {
        const Link we{need.westEast[b], need.westEast[b + 1]};
        if (crossed[pairOf.at({we.first, we.second})]) continue;
        int meets = 0;
        for (size_t k = first; k < needs.size(); ++k) {
          meets += !met[k] && hasLink(needs[k].northSouth, ns) && hasLink(needs[k].westEast, we);
        }
        const double d = distance(boxes, ns, we);
        if (meets > bestMet || (meets == bestMet && d < bestDistance)) {
          bestNs = ns;
          bestWe = we;
          bestMet = meets;
          bestDistance = d;
        }
      }
    }
    if (bestMet == 0) continue;
    // The turn whose sides hold best at `boxes` (all allowed by the walls'
    // ties), or the other one.
    int chosen = -1;
    double costs[2] = {0.0, 0.0};
    bool possible[2] = {true, true};
    for (int turn = 0; turn < 2; ++turn) {
      for (const Side6& s : pinwheelSides(bestNs, bestWe, turn == 0)) {
        const auto it = pairOf.find({s.a, s.b});
        if (it == pairOf.end()) continue;
        const SeparatedPair& pair = q.pairs[it->second];
        const int option = optionFor(pair, s.axis, s.low);
        // A pair another pinwheel fixed otherwise cannot take this turn.
        if (!sideAllowed(q, pair, option)) possible[turn] = false;
        costs[turn] += sideCost(q, pair, boxes, option);
      }
    }
    if (possible[0] && possible[1]) {
      chosen = (costs[0] <= costs[1]) != otherTurn ? 0 : 1;
    } else if (possible[0] || possible[1]) {
      chosen = possible[0] ? 0 : 1;
    }
    if (chosen < 0) continue;
    for (const Side6& s : pinwheelSides(bestNs, bestWe, chosen == 0)) {
      const auto it = pairOf.find({s.a, s.b});
      if (it == pairOf.end()) continue;
      SeparatedPair& pair = q.pairs[it->second];
      pair.fixedOption = optionFor(pair, s.axis, s.low);
    }
    crossed[pairOf.at({bestNs.first, bestNs.second})] = 1;
    crossed[pairOf.at({bestWe.first, bestWe.second})] = 1;
    for (size_t k = first; k < needs.size(); ++k) {
      if (hasLink(needs[k].northSouth, bestNs) && hasLink(needs[k].westEast, bestWe)) met[k] = 1;
    }
    ++result.laid;
  }
  result.unmet = static_cast<int>(std::count(met.begin(), met.end(), 0));
  return result;
}

}  // namespace planwright::restoration
