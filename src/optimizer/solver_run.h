// One solver run on the current design: the normal problem (runOptimization)
// or the tunneling problem (runTunneling), from the building as it stands, for
// at most maxIterations iterations. The final iterate is left in the building;
// the design is saved as "CurrentLayout" before and "FinalLayout" after; the
// outcome comes back as a value for the strategy to file and act on.
//
// A start that breaks a nonlinear inequality first goes through the
// feasibility restoration (feasibility_restoration.h), so the solver's main
// phase begins feasible; if the restoration finds nothing, the solver's own
// feasibility phase runs from the start as it was. A feasibility phase that
// stalls within the reports' tolerance is finished rather than abandoned. A
// normal end counts only once the solver's convergence test also holds from a
// fresh start at that point (within the iteration bound); otherwise the run
// goes on from there.
#pragma once

#include "fsqp/summary.h"
#include "optimizer/optimizer_state.h"

namespace planwright {

// Solver settings of every run.
constexpr int kSolverMode = 100;  // plain minimisation, monotone line search
constexpr int kSolverPrintLevel = 1;
constexpr double kInfiniteBound = 1e10;
constexpr double kDirectionNormTolerance = 0.01;
constexpr double kEqualityTolerance = 0.01;
constexpr double kMinimumDifferenceStep = 0.001;

RunOutcome runOptimization(Building& b, int maxIterations);
RunOutcome runTunneling(Building& b, int maxIterations);

// A run's outcome from the solver's summary; x holds the n values of the
// final iterate.
RunOutcome runOutcomeOf(const fsqp::Summary& summary, const double* x, int n);

// A feasibility phase that stalled with every violation within the reports'
// tolerance (kViolationTolerance): the point counts as feasible, as the
// reports count it, and the run as stuck rather than infeasible.
bool endedNearFeasible(const fsqp::Summary& summary);
void acceptNearFeasible(fsqp::Summary& summary);

}  // namespace planwright
