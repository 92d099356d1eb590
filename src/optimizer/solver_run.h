// One solver run on the current design: the normal problem (runOptimization)
// or the tunneling problem (runTunneling), from the building as it stands, for
// at most maxIterations iterations. The final iterate is left in the building;
// the design is saved as "CurrentLayout" before and "FinalLayout" after; the
// outcome goes into the state's optimizerStatus, feasibilityStatus and, on a
// normal end, savedOptimum.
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

void runOptimization(OptimizerState& s, Building& b, int maxIterations);
void runTunneling(OptimizerState& s, Building& b, int maxIterations);

// Turns a run's summary into the state's outcome reports; x holds the n
// values of the final iterate.
void recordRunOutcome(OptimizerState& s, const fsqp::Summary& summary, const double* x, int n);

}  // namespace planwright
