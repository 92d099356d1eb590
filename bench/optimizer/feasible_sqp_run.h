// Our feasible SQP solver run once on a layout to its own end, with the
// layout settings of the program's solver runs, the layout callbacks and the
// skipping gradient routines, counted and with iterates recorded.
#pragma once

#include "model/building.h"
#include "solver_outcome.h"

namespace planwright::bench {

// Large enough that a run ends by convergence or failure, not by the limit.
constexpr int kLocalOptimumIterations = 500;

// Solves from the design as it stands; leaves the final iterate in b.
SolverOutcome runFeasibleSqp(Building& b, int iterationLimit = kLocalOptimumIterations);

}  // namespace planwright::bench
