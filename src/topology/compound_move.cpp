#include "topology/compound_move.h"

#include <algorithm>
#include <utility>

#include "topology/connection_table.h"
#include "topology/path_search.h"
#include "topology/segments.h"
#include "topology/topology_score.h"

namespace planwright::topology {

namespace {

bool onAnyWall(const BuildingGenome& g, int room) {
  for (int wall = kNorthWall; wall <= kWestWall; ++wall) {
    if (g.isConnected(wall, room) != 0) return true;
  }
  return false;
}

bool occupied(const BuildingGenome& g, int x, int y) {
  for (int r = 0; r < g.roomCount(); ++r) {
    if (g.x(r) == x && g.y(r) == y) return true;
  }
  return false;
}

bool crosses(const BuildingGenome& g, int a, int b, int c, int d) {
  return segmentsCross(g.x(a), g.y(a), g.x(b), g.y(b), g.x(c), g.y(c), g.x(d), g.y(d)) != 0;
}

void putAll(BuildingGenome& g, const std::vector<Placement>& cells) {
  for (const Placement& p : cells) {
    g.setX(p.room, p.x);
    g.setY(p.room, p.y);
  }
}

// The bits a flip after the move may change: the room's own connections to
// rooms it may be linked with, and every other line that crosses one of the
// room's lines where it now lies. The hall's forced links are not bits.
std::vector<int> flipCandidates(const BuildingGenome& g, int room) {
  const TopologyProgram& p = g.program();
  std::vector<int> bits;
  for (int k = 0; k < g.roomCount(); ++k) {
    const int lo = room < k ? room : k, hi = room < k ? k : room;
    if (k != room && p.readsBit(lo, hi) && !p.isForced(lo, hi)) bits.push_back(p.bitIndex(lo, hi));
  }
  for (int i = 0; i < g.roomCount(); ++i) {
    for (int j = i + 1; j < g.roomCount(); ++j) {
      if (i == room || j == room || !p.readsBit(i, j) || p.isForced(i, j)) continue;
      if (g.isConnected(i, j) == 0) continue;
      for (int k = 0; k < g.roomCount(); ++k) {
        if (k != room && g.isConnected(room, k) != 0 && crosses(g, i, j, room, k)) {
          bits.push_back(p.bitIndex(i, j));
          break;
        }
      }
    }
  }
  return bits;
}

// The rooms at the ends of lines that cross another line.
std::vector<int> crossingEnds(const BuildingGenome& g) {
  std::vector<std::pair<int, int>> lines;
  for (int i = 0; i < g.roomCount(); ++i) {
    for (int j = i + 1; j < g.roomCount(); ++j) {
      if (g.isConnected(i, j) != 0) lines.emplace_back(i, j);
    }
  }
  std::vector<bool> end(static_cast<std::size_t>(g.roomCount()), false);
  for (std::size_t a = 0; a < lines.size(); ++a) {
    for (std::size_t b = a + 1; b < lines.size(); ++b) {
      if (!crosses(g, lines[a].first, lines[a].second, lines[b].first, lines[b].second)) continue;
      for (int r : {lines[a].first, lines[a].second, lines[b].first, lines[b].second}) {
        end[static_cast<std::size_t>(r)] = true;
      }
    }
  }
  std::vector<int> rooms;
  for (int r = 0; r < g.roomCount(); ++r) {
    if (end[static_cast<std::size_t>(r)]) rooms.push_back(r);
  }
  return rooms;
}

// The nudge that raises the score most above bestScore: a room at the end
// of a crossing line moved to a free cell near it, where its lines may
// clear the crossing. A required line cannot be dropped, only moved.
bool bestNudge(BuildingGenome& g, double& bestScore, Placement& best) {
  bool found = false;
  for (int r : crossingEnds(g)) {
    const int homeX = g.x(r), homeY = g.y(r);
    for (int dy = -kNudgeReach; dy <= kNudgeReach; ++dy) {
      for (int dx = -kNudgeReach; dx <= kNudgeReach; ++dx) {
        if (occupied(g, homeX + dx, homeY + dy)) continue;
        g.setX(r, homeX + dx);
        g.setY(r, homeY + dy);
        const double s = scoreTopology(g).score;
        if (s > bestScore) {
          bestScore = s;
          best = {r, homeX + dx, homeY + dy};
          found = true;
        }
      }
    }
    g.setX(r, homeX);
    g.setY(r, homeY);
  }
  return found;
}

struct FollowUps {
  std::vector<int> flips;
  std::vector<Placement> nudges;  // in order; a later one of a room wins
};

// Greedy steps from the state the move left, each the one raising the score
// most: a connection flip or, when no flip helps, a nudge; the intermediate
// scores may lie below where the repair began.
FollowUps bestFollowUps(BuildingGenome& g, const std::vector<Placement>& moved, double& score) {
  FollowUps ups;
  // The candidates of each moved room, the first one's first, each bit once.
  std::vector<int> bits;
  std::vector<bool> listed(static_cast<std::size_t>(g.bitCount()), false);
  for (const Placement& p : moved) {
    for (int bit : flipCandidates(g, p.room)) {
      if (listed[static_cast<std::size_t>(bit)]) continue;
      listed[static_cast<std::size_t>(bit)] = true;
      bits.push_back(bit);
    }
  }
  std::vector<Placement> homes;
  for (int r = 0; r < g.roomCount(); ++r) homes.push_back({r, g.x(r), g.y(r)});
  while (static_cast<int>(ups.flips.size() + ups.nudges.size()) < kCompoundMoveFlips &&
         score < 0.0) {
    int best = -1;
    double bestScore = score;
    for (int bit : bits) {
      g.setBit(bit, 1 - g.bit(bit));
      const double s = scoreTopology(g).score;
      g.setBit(bit, 1 - g.bit(bit));
      if (s > bestScore) {
        best = bit;
        bestScore = s;
      }
    }
    if (best >= 0) {
      g.setBit(best, 1 - g.bit(best));
      ups.flips.push_back(best);
      score = bestScore;
      continue;
    }
    Placement nudge{};
    if (!bestNudge(g, bestScore, nudge)) break;
    g.setX(nudge.room, nudge.x);
    g.setY(nudge.room, nudge.y);
    ups.nudges.push_back(nudge);
    score = bestScore;
  }
  for (auto it = ups.flips.rbegin(); it != ups.flips.rend(); ++it) {
    g.setBit(*it, 1 - g.bit(*it));
  }
  putAll(g, homes);
  return ups;
}

// A move before its flips: the room on cell (x, y) with bit set, and its
// partners where they are shifted to.
struct Start {
  int room, x, y, bit;
  std::vector<Placement> partners;
  double score;  // of the move alone
};

// Puts the start's rooms on their cells and returns where they were.
std::vector<Placement> placeAll(BuildingGenome& g, const Start& s) {
  std::vector<Placement> homes{{s.room, g.x(s.room), g.y(s.room)}};
  for (const Placement& p : s.partners) homes.push_back({p.room, g.x(p.room), g.y(p.room)});
  g.setX(s.room, s.x);
  g.setY(s.room, s.y);
  putAll(g, s.partners);
  return homes;
}

void addStart(BuildingGenome& g, Start s, std::vector<Start>& starts) {
  const std::vector<Placement> homes = placeAll(g, s);
  g.setBit(s.bit, 1);
  s.score = scoreTopology(g).score;
  g.setBit(s.bit, 0);
  putAll(g, homes);
  starts.push_back(std::move(s));
}

void addStart(BuildingGenome& g, int room, int x, int y, int bit, std::vector<Start>& starts) {
  addStart(g, Start{room, x, y, bit, {}, 0.0}, starts);
}

// The rooms connected to room, which a shift carries along.
std::vector<int> partnersOf(const BuildingGenome& g, int room) {
  std::vector<int> partners;
  for (int k = 0; k < g.roomCount(); ++k) {
    if (k != room && g.isConnected(room, k) != 0) partners.push_back(k);
  }
  return partners;
}

// Room and its partners shifted by (dx, dy), when every cell they land on
// is free or one of theirs; false when a cell is taken.
bool addShiftStart(BuildingGenome& g, int room, const std::vector<int>& partners, int dx, int dy,
                   int bit, std::vector<Start>& starts) {
  Start s{room, g.x(room) + dx, g.y(room) + dy, bit, {}, 0.0};
  for (int k : partners) s.partners.push_back({k, g.x(k) + dx, g.y(k) + dy});
  std::vector<bool> moving(static_cast<std::size_t>(g.roomCount()), false);
  moving[static_cast<std::size_t>(room)] = true;
  for (int k : partners) moving[static_cast<std::size_t>(k)] = true;
  auto takenByOther = [&](int x, int y) {
    for (int r = 0; r < g.roomCount(); ++r) {
      if (!moving[static_cast<std::size_t>(r)] && g.x(r) == x && g.y(r) == y) return true;
    }
    return false;
  };
  if (takenByOther(s.x, s.y)) return false;
  for (const Placement& p : s.partners) {
    if (takenByOther(p.x, p.y)) return false;
  }
  addStart(g, std::move(s), starts);
  return true;
}

// The room and its partners shifted towards each wall until the room is on
// the plan's edge or one step beyond it, with the room's wall tie.
void addWallShiftStarts(BuildingGenome& g, int room, std::vector<Start>& starts) {
  const std::vector<int> partners = partnersOf(g, room);
  if (partners.empty()) return;
  struct Way {
    int wall, dx, dy, steps;
  };
  const Way ways[] = {{kNorthWall, 0, 1, g.maxGridY() - g.y(room)},
                      {kSouthWall, 0, -1, g.y(room) - g.minGridY()},
                      {kEastWall, 1, 0, g.maxGridX() - g.x(room)},
                      {kWestWall, -1, 0, g.x(room) - g.minGridX()}};
  for (const Way& w : ways) {
    const int bit = g.program().wallBitIndex(w.wall, room);
    for (int k = w.steps; k <= w.steps + 1; ++k) {
      if (k > 0) addShiftStart(g, room, partners, w.dx * k, w.dy * k, bit, starts);
    }
  }
}

// Free cells at the plan's edge and one step out, each with its wall tie.
void addWallStarts(BuildingGenome& g, int room, std::vector<Start>& starts) {
  const int minX = g.minGridX(), maxX = g.maxGridX();
  const int minY = g.minGridY(), maxY = g.maxGridY();
  for (int y = minY - 1; y <= maxY + 1; ++y) {
    for (int x = minX - 1; x <= maxX + 1; ++x) {
      if (occupied(g, x, y)) continue;
      const int walls[] = {y >= maxY ? kNorthWall : 0, y <= minY ? kSouthWall : 0,
                           x >= maxX ? kEastWall : 0, x <= minX ? kWestWall : 0};
      for (int wall : walls) {
        if (wall != 0) addStart(g, room, x, y, g.program().wallBitIndex(wall, room), starts);
      }
    }
  }
}

// The room one step beyond an edge, tied to that wall, with the rooms tied
// to the same wall pushed out with it, so they stay outermost there.
void addWallPushStarts(BuildingGenome& g, int room, std::vector<Start>& starts) {
  struct Edge {
    int wall, dx, dy, line;  // line: the edge's coordinate across (dx, dy)
  };
  const Edge edges[] = {{kNorthWall, 0, 1, g.maxGridY()},
                        {kSouthWall, 0, -1, g.minGridY()},
                        {kEastWall, 1, 0, g.maxGridX()},
                        {kWestWall, -1, 0, g.minGridX()}};
  for (const Edge& e : edges) {
    auto across = [&](int r) { return e.dx != 0 ? g.x(r) : g.y(r); };
    auto along = [&](int r) { return e.dx != 0 ? g.y(r) : g.x(r); };
    std::vector<Placement> pushed;
    for (int r = 0; r < g.roomCount(); ++r) {
      if (r != room && g.isConnected(e.wall, r) != 0 && across(r) == e.line) {
        pushed.push_back({r, g.x(r) + e.dx, g.y(r) + e.dy});
      }
    }
    if (pushed.empty()) continue;
    const int lo = e.dx != 0 ? g.minGridY() : g.minGridX();
    const int hi = e.dx != 0 ? g.maxGridY() : g.maxGridX();
    const int out = e.line + (e.dx != 0 ? e.dx : e.dy);
    for (int a = lo - 1; a <= hi + 1; ++a) {
      bool taken = false;
      for (const Placement& p : pushed) taken = taken || along(p.room) == a;
      if (taken) continue;
      const int x = e.dx != 0 ? out : a, y = e.dx != 0 ? a : out;
      addStart(g, Start{room, x, y, g.program().wallBitIndex(e.wall, room), pushed, 0.0}, starts);
    }
  }
}

// The link to the living room, with the room where it lies or on a free
// cell next to the living room, alone or shifted there with its partners.
void addLinkStarts(BuildingGenome& g, int room, int livingRoom, std::vector<Start>& starts) {
  const TopologyProgram& p = g.program();
  const int lo = room < livingRoom ? room : livingRoom, hi = room < livingRoom ? livingRoom : room;
  if (!p.readsBit(lo, hi) || p.isForced(lo, hi)) return;
  const int bit = p.bitIndex(lo, hi);
  if (g.bit(bit) == 1) return;
  addStart(g, room, g.x(room), g.y(room), bit, starts);
  const std::vector<int> partners = partnersOf(g, room);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = g.x(livingRoom) + dx, y = g.y(livingRoom) + dy;
      if (occupied(g, x, y)) continue;
      addStart(g, room, x, y, bit, starts);
      if (!partners.empty()) {
        addShiftStart(g, room, partners, x - g.x(room), y - g.y(room), bit, starts);
      }
    }
  }
}

// The start made, its flips found, and all of it undone again.
CompoundMove finish(BuildingGenome& g, const Start& s) {
  const std::vector<Placement> homes = placeAll(g, s);
  g.setBit(s.bit, 1);
  double score = s.score;
  FollowUps ups = bestFollowUps(g, homes, score);
  g.setBit(s.bit, 0);
  putAll(g, homes);
  return {s.room, s.x, s.y, s.partners, s.bit, std::move(ups.flips), std::move(ups.nudges), score};
}

}  // namespace

CompoundMove bestCompoundMove(BuildingGenome& g, double floor) {
  std::vector<Start> starts;
  for (int room : g.program().wallRooms) {
    if (onAnyWall(g, room)) continue;
    addWallStarts(g, room, starts);
    addWallShiftStarts(g, room, starts);
    addWallPushStarts(g, room, starts);
  }
  ConnectionTable t;
  readConnections(g, t);
  for (const PathRequirement& p : g.program().paths) {
    if (t.isConnected(p.room, p.livingRoom) == 0 &&
        !hasCorrectPath(t, p.room, p.livingRoom, p.through)) {
      addLinkStarts(g, p.room, p.livingRoom, starts);
    }
  }
  // The flips cost a scan of their candidates each: only the starts that
  // score best alone get them.
  std::stable_sort(starts.begin(), starts.end(),
                   [](const Start& a, const Start& b) { return a.score > b.score; });
  if (starts.size() > kCompoundMoveStarts) starts.resize(kCompoundMoveStarts);
  CompoundMove best;
  best.score = floor;
  for (const Start& s : starts) {
    CompoundMove m = finish(g, s);
    if (m.score > best.score) best = std::move(m);
  }
  return best;
}

void makeCompoundMove(const CompoundMove& m, BuildingGenome& g) {
  if (m.room < 0) return;
  g.setX(m.room, m.x);
  g.setY(m.room, m.y);
  putAll(g, m.partners);
  g.setBit(m.bit, 1);
  for (int bit : m.flips) g.setBit(bit, 1 - g.bit(bit));
  putAll(g, m.nudges);
}

}  // namespace planwright::topology
