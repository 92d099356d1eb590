// IPOPT (COIN-OR's interior-point solver) run once on a layout to its own end:
// the same objective and constraint callbacks, the same skipping gradient
// routines and the same bounds as our solver gets, the constraint Jacobian
// given by its sparsity (each row reads the blocks of its two units), the
// Hessian by IPOPT's limited-memory quasi-Newton approximation. A peer for
// comparison only.
#pragma once

#include "model/building.h"
#include "solver_outcome.h"

namespace planwright::bench {

struct IpoptLimits {
  int maxIterations = 3000;
  double maxSeconds = 240.0;  // IPOPT's CPU time; the caller's budget bounds the wall time
  // IPOPT's own test on the largest violation, below the benchmark's margin
  // so that a point IPOPT calls feasible passes the benchmark's check.
  double constraintTolerance = 1e-5;
};

// Solves from the design as it stands; leaves IPOPT's returned point in b.
SolverOutcome runIpopt(Building& b, const IpoptLimits& limits = IpoptLimits{});

}  // namespace planwright::bench
