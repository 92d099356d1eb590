// The compound repair moves, for faults that no single move mends because
// the move that mends them makes crossings that cost as much as they save:
// a room that needs an outside wall and has none goes to a free cell at the
// plan's edge and is tied to that wall; a room without its required path is
// linked straight to its living room, where it lies or on a free cell
// next to that room. Then
// the connections the move makes cross are redone: a line that now crosses
// is dropped, one of the room's own that no longer does is added.
#pragma once

#include <cstddef>
#include <vector>

#include "topology/building_genome.h"

namespace planwright::topology {

constexpr int kCompoundMoveFlips = 4;  // connection flips after the move, at most
// Moves, of those that score best alone, that get their flips.
constexpr std::size_t kCompoundMoveStarts = 8;

struct CompoundMove {
  int room = -1;  // -1: no move raises the score
  int x = 0, y = 0;
  int bit = -1;            // the wall tie or the link that the move sets
  std::vector<int> flips;  // the bits flipped after the move, in order
  double score = 0.0;      // first-stage score after the whole move
};

// The compound move that raises scoreTopology(g) most above floor, or one
// with room -1 when none does. g is unchanged on return.
CompoundMove bestCompoundMove(BuildingGenome& g, double floor);

void makeCompoundMove(const CompoundMove& m, BuildingGenome& g);

}  // namespace planwright::topology
