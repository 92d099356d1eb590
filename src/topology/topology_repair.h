// Repair of a stuck topology: a few single moves, each the one that raises
// the first-stage score most, for the search to try when its populations
// stagnate one or two faults short. The moves are those that the genetic
// operators reach only by several coordinated changes: put a room on a free
// grid cell, put it there and tie it to the wall on that side, or flip one
// connection; and, when none of those helps, the compound moves of
// compound_move.h.
#pragma once

#include "topology/building_genome.h"

namespace planwright::topology {

constexpr int kRepairMoves = 3;  // improving moves per repair, at most

struct RepairResult {
  int moves = 0;          // moves made, each of them raising the score
  int compoundMoves = 0;  // of them, compound moves (compound_move.h)
  double before = 0.0;    // first-stage scores
  double after = 0.0;
};

// Changes g by up to maxMoves moves, each strictly raising scoreTopology;
// stops early at a feasible topology or when no move helps. Marks g
// unevaluated when it changed it.
RepairResult repairTopology(BuildingGenome& g, int maxMoves = kRepairMoves);

}  // namespace planwright::topology
