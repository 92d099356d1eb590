// NLopt's SLSQP run once on a layout to its own end: the same objective and
// constraint callbacks, the same skipping gradient routines and the same
// bounds as our solver gets, counted and with iterates recorded. A peer for
// comparison only.
#pragma once

#include "model/building.h"
#include "solver_outcome.h"

namespace planwright::bench {

struct SlsqpLimits {
  double xtolRel = 1e-6;
  double ftolRel = 1e-8;
  int maxEvaluations = 5000;  // SLSQP's own count: one per point it evaluates
  double maxSeconds = 240.0;  // keeps the whole benchmark's run bounded
};

// Solves from the design as it stands; leaves NLopt's returned point in b.
SolverOutcome runSlsqp(Building& b, const SlsqpLimits& limits = SlsqpLimits{});

}  // namespace planwright::bench
