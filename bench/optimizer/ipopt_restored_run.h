// IPOPT from the start our optimize gives its solver: the boundary fitted
// with the batch margin, then the feasibility restoration. IPOPT then meets
// the same arrangement of rooms as our runs do, so the comparison is of the
// solvers from one start, not of the starts.
#pragma once

#include "ipopt_run.h"
#include "model/building.h"
#include "solver_outcome.h"

namespace planwright::bench {

struct RestoredIpoptOutcome {
  bool restored = false;           // the restoration found a strictly feasible start
  double restoredObjective = 0.0;  // the objective at that start
  SolverOutcome run;               // IPOPT's run from it (from the fitted design, unrestored)
};

// Leaves IPOPT's returned point in b.
RestoredIpoptOutcome runIpoptFromRestored(Building& b, const IpoptLimits& limits = IpoptLimits{});

}  // namespace planwright::bench
