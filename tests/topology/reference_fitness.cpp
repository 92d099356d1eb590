/*
 * Works out a layout's score by taking penalties off it, term by term, while a counter for each
 * kind of violation goes up alongside. Rooms on one point, crossing connections, rooms lacking an
 * outside wall, missing paths and distances from connected walls follow in turn, with no state
 * kept between calls.
 */
#include "reference_fitness.h"

#include <cstdlib>

#include "topology/path_search.h"
#include "topology/segments.h"

namespace planwright::topology::testing {

namespace {

bool onAnyWall(const BuildingGenome& g, int room) {
  return g.isConnected(kNorthWall, room) || g.isConnected(kSouthWall, room) ||
         g.isConnected(kEastWall, room) || g.isConnected(kWestWall, room);
}

// The score loses the full distance but the counter rises by one: a room 3 away from its wall
// costs 3 and counts once.
void wallTerm(int distance, TopologyScore& s) {
  s.score -= distance;
  if (distance != 0) ++s.counters.wallViolationCount;
}

}  // namespace

TopologyScore referenceScore(const BuildingGenome& g) {
  TopologyScore s;
  for (int i = 0; i < kRoomCount; ++i) {
    for (int j = i + 1; j < kRoomCount; ++j) {
      if (std::abs(g.x(i) - g.x(j)) + std::abs(g.y(i) - g.y(j)) == 0) {
        s.score -= 1;
        ++s.counters.overlapCount;
      }
    }
  }
  for (int i = 0; i < kRoomCount; ++i) {
    for (int j = i + 1; j < kRoomCount; ++j) {
      for (int k = i; k < kRoomCount; ++k) {
        // Starts past the first pair, so each two connections meet once and none meets itself: for
        // (0,1), k = 0 starts at l = 2.
        for (int l = (k == i ? j + 1 : k + 1); l < kRoomCount; ++l) {
          if (g.isConnected(i, j) && g.isConnected(k, l) &&
              segmentsCross(g.x(i), g.y(i), g.x(j), g.y(j), g.x(k), g.y(k), g.x(l), g.y(l))) {
            s.score -= 1;
            ++s.counters.crossingCount;
          }
        }
      }
    }
  }
  if (!onAnyWall(g, kEntryway)) {
    s.score -= 10;
    ++s.counters.exteriorViolationCount;
  }
  for (int bedroom : {4, 6, 7, 12, 13, 21}) {
    if (!onAnyWall(g, bedroom)) {
      s.score -= 1;
      ++s.counters.exteriorViolationCount;
    }
  }
  for (const PathRequirement& p : pathRequirements) {
    if (!hasCorrectPath(g, p.room, p.livingRoom, p.through)) {
      s.score -= 2;
      ++s.counters.pathViolationCount;
    }
  }
  for (int r = 0; r < kRoomCount; ++r) {
    if (g.isConnected(kNorthWall, r)) wallTerm(g.maxGridY() - g.y(r), s);
    if (g.isConnected(kSouthWall, r)) wallTerm(g.y(r) - g.minGridY(), s);
    if (g.isConnected(kEastWall, r)) wallTerm(g.maxGridX() - g.x(r), s);
    if (g.isConnected(kWestWall, r)) wallTerm(g.x(r) - g.minGridX(), s);
  }
  return s;
}

}  // namespace planwright::topology::testing
