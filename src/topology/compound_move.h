// The compound repair moves, for faults that no single move mends because
// the move that mends them makes crossings that cost as much as they save:
// a room that needs an outside wall and has none goes to a free cell at the
// plan's edge and is tied to that wall; a room without its required path is
// linked straight to its living room, where it lies or on a free cell
// next to that room. Either room may also be shifted together with the
// rooms it is connected to (its line pattern kept), towards the wall or so
// that it lands next to its living room: the plan's edge is often held by a
// room's partners, and a room moved alone crosses their lines. A room may
// also go one step beyond an edge with the rooms tied to that wall pushed
// out with it, so they stay outermost. Then the crossings the move makes
// are undone greedily: a line that now crosses is dropped, one of the
// room's own that no longer does is added, or, when no flip helps, a room
// at the end of a crossing line is nudged to a free cell nearby (a required
// line cannot be dropped, only moved).
#pragma once

#include <cstddef>
#include <vector>

#include "topology/building_genome.h"

namespace planwright::topology {

constexpr int kCompoundMoveFlips = 4;  // flips and nudges after the move, at most
// How far a nudge after the move takes a room whose line crosses another:
// to a free cell this many steps away, in each direction at most.
constexpr int kNudgeReach = 2;
// Moves, of those that score best alone, that get their flips.
constexpr std::size_t kCompoundMoveStarts = 8;

// A room's new grid cell.
struct Placement {
  int room, x, y;
};

struct CompoundMove {
  int room = -1;  // -1: no move raises the score
  int x = 0, y = 0;
  std::vector<Placement> partners;  // rooms shifted along with room
  int bit = -1;                     // the wall tie or the link that the move sets
  std::vector<int> flips;           // the bits flipped after the move, in order
  std::vector<Placement> nudges;    // rooms moved after the move, in order
  double score = 0.0;               // first-stage score after the whole move
};

// The compound move that raises scoreTopology(g) most above floor, or one
// with room -1 when none does. g is unchanged on return.
CompoundMove bestCompoundMove(BuildingGenome& g, double floor);

void makeCompoundMove(const CompoundMove& m, BuildingGenome& g);

}  // namespace planwright::topology
