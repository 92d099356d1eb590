#include "topology/topology_score.h"

#include "topology/connection_table.h"
#include "topology/path_search.h"
#include "topology/segments.h"

namespace planwright::topology {

namespace {

constexpr int kRoomPairCount = kMaxProgramRooms * (kMaxProgramRooms - 1) / 2;

struct RoomPair {
  int i;
  int j;
};

// The genome's positions, read once.
struct Grid {
  int rooms;
  int x[kMaxProgramRooms];
  int y[kMaxProgramRooms];
  int minX, maxX, minY, maxY;
};

void readGrid(const BuildingGenome& g, Grid& grid) {
  grid.rooms = g.roomCount();
  for (int r = 0; r < grid.rooms; ++r) {
    grid.x[r] = g.x(r);
    grid.y[r] = g.y(r);
  }
  grid.minX = g.minGridX();
  grid.maxX = g.maxGridX();
  grid.minY = g.minGridY();
  grid.maxY = g.maxGridY();
}

void countOverlaps(const Grid& grid, TopologyScore& s) {
  for (int i = 0; i < grid.rooms; ++i) {
    for (int j = i + 1; j < grid.rooms; ++j) {
      if (grid.x[i] == grid.x[j] && grid.y[i] == grid.y[j]) {
        s.score -= kOverlapPenalty;
        ++s.counters.overlapCount;
      }
    }
  }
}

// The connected pairs in lexicographic order, so that pair a before pair b
// here is (i, j) before (k, l) in the full visit, and each line test sees its
// segments in the same order.
int collectConnectedPairs(const ConnectionTable& t, int rooms, RoomPair (&pairs)[kRoomPairCount]) {
  int n = 0;
  for (int i = 0; i < rooms; ++i) {
    for (int j = i + 1; j < rooms; ++j) {
      if (t.isConnected(i, j)) pairs[n++] = {i, j};
    }
  }
  return n;
}

// The bounding box of a connection line, for the cheap rejection that the
// line test would make first anyway.
struct Box {
  int minX, maxX, minY, maxY;
};

Box boxOf(const Grid& grid, RoomPair p) {
  const int x1 = grid.x[p.i], x2 = grid.x[p.j], y1 = grid.y[p.i], y2 = grid.y[p.j];
  return {x1 < x2 ? x1 : x2, x1 < x2 ? x2 : x1, y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1};
}

bool apart(const Box& a, const Box& b) {
  return a.minX > b.maxX || a.minY > b.maxY || b.minX > a.maxX || b.minY > a.maxY;
}

void countCrossings(const ConnectionTable& t, const Grid& grid, TopologyScore& s) {
  RoomPair pairs[kRoomPairCount];
  Box boxes[kRoomPairCount];
  const int n = collectConnectedPairs(t, grid.rooms, pairs);
  for (int a = 0; a < n; ++a) boxes[a] = boxOf(grid, pairs[a]);
  for (int a = 0; a < n; ++a) {
    const RoomPair p = pairs[a];
    for (int b = a + 1; b < n; ++b) {
      if (apart(boxes[a], boxes[b])) continue;
      const RoomPair q = pairs[b];
      if (segmentsCross(grid.x[p.i], grid.y[p.i], grid.x[p.j], grid.y[p.j], grid.x[q.i],
                        grid.y[q.i], grid.x[q.j], grid.y[q.j])) {
        s.score -= kCrossingPenalty;
        ++s.counters.crossingCount;
      }
    }
  }
}

bool onAnyWall(const ConnectionTable& t, int room) {
  for (int wall = kNorthWall; wall <= kWestWall; ++wall) {
    if (t.isConnected(wall, room)) return true;
  }
  return false;
}

void countExteriorFaults(const TopologyProgram& p, const ConnectionTable& t, TopologyScore& s) {
  for (std::size_t k = 0; k < p.wallRooms.size(); ++k) {
    if (!onAnyWall(t, p.wallRooms[k])) {
      s.score -= p.wallPenalties[k];
      ++s.counters.exteriorViolationCount;
    }
  }
}

void countPathFaults(const TopologyProgram& program, const ConnectionTable& t, TopologyScore& s) {
  for (const PathRequirement& p : program.paths) {
    // A direct connection meets any requirement: the search only runs without one.
    if (!t.isConnected(p.room, p.livingRoom) &&
        !hasCorrectPath(t, p.room, p.livingRoom, p.through)) {
      s.score -= kMissingPathPenalty;
      ++s.counters.pathViolationCount;
    }
  }
}

// A room on a wall must be among the outermost rooms on that side; it loses
// its distance from them in grid steps.
void addWallDistance(int distance, TopologyScore& s) {
  s.score -= distance;
  if (distance != 0) ++s.counters.wallViolationCount;
}

void countWallFaults(const ConnectionTable& t, const Grid& grid, TopologyScore& s) {
  for (int r = 0; r < grid.rooms; ++r) {
    if (t.isConnected(kNorthWall, r)) addWallDistance(grid.maxY - grid.y[r], s);
    if (t.isConnected(kSouthWall, r)) addWallDistance(grid.y[r] - grid.minY, s);
    if (t.isConnected(kEastWall, r)) addWallDistance(grid.maxX - grid.x[r], s);
    if (t.isConnected(kWestWall, r)) addWallDistance(grid.x[r] - grid.minX, s);
  }
}

}  // namespace

TopologyScore scoreTopology(const BuildingGenome& g) {
  ConnectionTable t;
  readConnections(g, t);
  Grid grid;
  readGrid(g, grid);
  TopologyScore s;
  countOverlaps(grid, s);
  countCrossings(t, grid, s);
  countExteriorFaults(g.program(), t, s);
  countPathFaults(g.program(), t, s);
  countWallFaults(t, grid, s);
  return s;
}

}  // namespace planwright::topology
