#include "topology/compound_move.h"

#include <algorithm>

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

// Greedy flips from the state the move left, each the one raising the score
// most; the intermediate scores may lie below where the repair began.
std::vector<int> bestFlips(BuildingGenome& g, int room, double& score) {
  std::vector<int> flips;
  const std::vector<int> bits = flipCandidates(g, room);
  while (static_cast<int>(flips.size()) < kCompoundMoveFlips && score < 0.0) {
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
    if (best < 0) break;
    g.setBit(best, 1 - g.bit(best));
    flips.push_back(best);
    score = bestScore;
  }
  for (auto it = flips.rbegin(); it != flips.rend(); ++it) g.setBit(*it, 1 - g.bit(*it));
  return flips;
}

// A move before its flips: the room on cell (x, y) with bit set.
struct Start {
  int room, x, y, bit;
  double score;  // of the move alone
};

void addStart(BuildingGenome& g, int room, int x, int y, int bit, std::vector<Start>& starts) {
  const int homeX = g.x(room), homeY = g.y(room);
  g.setX(room, x);
  g.setY(room, y);
  g.setBit(bit, 1);
  starts.push_back({room, x, y, bit, scoreTopology(g).score});
  g.setBit(bit, 0);
  g.setX(room, homeX);
  g.setY(room, homeY);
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

// The link to the living room, with the room where it lies or on a free
// cell next to the living room.
void addLinkStarts(BuildingGenome& g, int room, int livingRoom, std::vector<Start>& starts) {
  const TopologyProgram& p = g.program();
  const int lo = room < livingRoom ? room : livingRoom, hi = room < livingRoom ? livingRoom : room;
  if (!p.readsBit(lo, hi) || p.isForced(lo, hi)) return;
  const int bit = p.bitIndex(lo, hi);
  if (g.bit(bit) == 1) return;
  addStart(g, room, g.x(room), g.y(room), bit, starts);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = g.x(livingRoom) + dx, y = g.y(livingRoom) + dy;
      if (!occupied(g, x, y)) addStart(g, room, x, y, bit, starts);
    }
  }
}

// The start made, its flips found, and all of it undone again.
CompoundMove finish(BuildingGenome& g, const Start& s) {
  const int homeX = g.x(s.room), homeY = g.y(s.room);
  g.setX(s.room, s.x);
  g.setY(s.room, s.y);
  g.setBit(s.bit, 1);
  double score = s.score;
  std::vector<int> flips = bestFlips(g, s.room, score);
  g.setBit(s.bit, 0);
  g.setX(s.room, homeX);
  g.setY(s.room, homeY);
  return {s.room, s.x, s.y, s.bit, std::move(flips), score};
}

}  // namespace

CompoundMove bestCompoundMove(BuildingGenome& g, double floor) {
  std::vector<Start> starts;
  for (int room : g.program().wallRooms) {
    if (!onAnyWall(g, room)) addWallStarts(g, room, starts);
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
  g.setBit(m.bit, 1);
  for (int bit : m.flips) g.setBit(bit, 1 - g.bit(bit));
}

}  // namespace planwright::topology
