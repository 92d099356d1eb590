// Our optimizer as a designer meets it: one planwright-batch optimize, the
// strategies' rounds of short solver runs (the batch tool's defaults, no
// automatic perturbation) on a fresh optimizer state, judged like the peers.
#pragma once

#include <optional>

#include "model/building.h"
#include "optimizer/optimizer_state.h"
#include "solver_outcome.h"

namespace planwright::bench {

struct OptimizeOutcome {
  SolverOutcome run;
  int solverRuns = 0;
  // Seconds the runs spent restoring feasibility before the solver.
  std::optional<double> restorationSeconds;
};

OptimizeOutcome runOptimizeCommand(Building& b);

}  // namespace planwright::bench
