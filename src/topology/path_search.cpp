/*
 * Decides whether a room reaches its living room, with one template serving both the genome and
 * the connection table so that the two follow the same rules. A direct link is tried first, then
 * longer paths by rising depth. Each step hands a shortened copy of the list to the next, so no
 * branch disturbs another's.
 */
#include "topology/path_search.h"

#include "topology/building_genome.h"
#include "topology/connection_table.h"

namespace planwright::topology {

const std::array<PathRequirement, kPathRequirementCount> pathRequirements = {{
    {1, 3, {{2}, 1}},
    {5, 3, {{2, 1}, 2}},
    {2, 3, {{1}, 1}},
    {4, 3, {{2}, 1}},
    {11, 9, {{10}, 1}},
    {10, 9, {{11}, 1}},
    {6, 9, {{10, 11}, 2}},
    {7, 9, {{10, 11}, 2}},
    {8, 9, {{10, 11}, 2}},
    {17, 15, {{16}, 1}},
    {16, 15, {{17}, 1}},
    {12, 15, {{16, 17}, 2}},
    {13, 15, {{16, 17}, 2}},
    {14, 15, {{16, 17}, 2}},
    {18, 20, {{19}, 1}},
    {22, 20, {{19, 18}, 2}},
    {19, 20, {{18}, 1}},
    {21, 20, {{19}, 1}},
}};

namespace {

RoomList without(const RoomList& list, int position) {
  RoomList rest;
  for (int k = 0; k < list.count; ++k) {
    if (k != position) rest.rooms[rest.count++] = list.rooms[k];
  }
  return rest;
}

// A path from room to the living room with exactly `depth` steps, whose
// intermediate rooms come from the list, each used at most once.
template <typename Graph>
bool depthLimited(const Graph& graph, int room, int livingRoom, const RoomList& list, int depth) {
  if (depth <= 1) return graph.isConnected(room, livingRoom) != 0;
  for (int k = 0; k < list.count; ++k) {
    const int next = list.rooms[k];
    // The list may name the starting room itself, which must not serve as its own stepping stone.
    if (next == room || !graph.isConnected(room, next)) continue;
    if (depthLimited(graph, next, livingRoom, without(list, k), depth - 1)) return true;
  }
  return false;
}

template <typename Graph>
int search(const Graph& graph, int room, int livingRoom, const RoomList& list) {
  if (graph.isConnected(room, livingRoom)) return 1;
  // Depth counts links, so a list of four rooms allows depths 1 to 3, the last passing through two
  // of them. With one room the loop does not run; with two it only repeats the direct test.
  for (int depth = 1; depth <= list.count - 1; ++depth) {
    if (depthLimited(graph, room, livingRoom, list, depth)) return 1;
  }
  return 0;
}

}  // namespace

int hasCorrectPath(const BuildingGenome& g, int room, int livingRoom, RoomList list) {
  return search(g, room, livingRoom, list);
}

int hasCorrectPath(const ConnectionTable& t, int room, int livingRoom, RoomList list) {
  return search(t, room, livingRoom, list);
}

}  // namespace planwright::topology
