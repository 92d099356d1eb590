// Helpers for the topology tests: genomes built by hand. Tests that depend on
// GAlib's draws restart its generator themselves (GAResetRNG).
#pragma once

#include <initializer_list>
#include <utility>

#include <ga/garandom.h>

#include "topology/building_genome.h"
#include "topology/topology_score.h"

namespace planwright::topology::testing {

struct Point {
  int x;
  int y;
};

// A genome without evaluator or user data, all bits 0, rooms at (r, 0) so that
// no two rooms share a point: only what a test sets differs from that. Its
// construction draws GAlib numbers, like any new genome's.
inline BuildingGenome plainGenome() {
  BuildingGenome g(nullptr, nullptr);
  for (int r = 0; r < kRoomCount; ++r) {
    g.setX(r, r);
    g.setY(r, 0);
  }
  return g;
}

// All faults of the first stage, whatever their weights.
inline int faults(const BuildingGenome& g) {
  const TopologyCounters c = scoreTopology(g).counters;
  return c.overlapCount + c.exteriorViolationCount + c.pathViolationCount + c.wallViolationCount +
         c.crossingCount;
}

inline void connect(BuildingGenome& g, int a, int b) {
  g.setBit(connectionBitIndex(a, b), 1);
}

inline void connectAll(BuildingGenome& g, std::initializer_list<std::pair<int, int>> pairs) {
  for (const auto& p : pairs) connect(g, p.first, p.second);
}

inline void place(BuildingGenome& g, int room, Point p) {
  g.setX(room, p.x);
  g.setY(room, p.y);
}

// A topology that the first stage accepts (score exactly 0): the Entryway at
// the top on the North wall, each living room below it, and each apartment's
// rooms in a fan below their living room on the bottom row, the bedrooms on
// the South wall.
inline BuildingGenome feasibleGenome() {
  BuildingGenome g = plainGenome();
  place(g, 0, {0, 10});
  place(g, 3, {-8, 5});
  place(g, 9, {-4, 5});
  place(g, 15, {4, 5});
  place(g, 20, {8, 5});
  const int bottom[][2] = {{1, -10}, {2, -9},  {4, -8},  {5, -7}, {6, -6}, {7, -5},
                           {8, -4},  {10, -3}, {11, -2}, {12, 2}, {13, 3}, {14, 4},
                           {16, 5},  {17, 6},  {18, 7},  {19, 8}, {21, 9}, {22, 10}};
  for (const auto& room : bottom) place(g, room[0], {room[1], -10});
  connect(g, kNorthWall, 0);
  for (int bedroom : {4, 6, 7, 12, 13, 21}) connect(g, kSouthWall, bedroom);
  connectAll(g, {{1, 3}, {2, 3}, {3, 4}, {3, 5}});
  connectAll(g, {{6, 9}, {7, 9}, {8, 9}, {9, 10}, {9, 11}});
  connectAll(g, {{12, 15}, {13, 15}, {14, 15}, {15, 16}, {15, 17}});
  connectAll(g, {{18, 20}, {19, 20}, {20, 21}, {20, 22}});
  return g;
}

}  // namespace planwright::topology::testing
