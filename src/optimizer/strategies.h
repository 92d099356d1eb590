// The search strategies that chain solver runs, driven one call at a time
// from the front end's idle callback (or the batch tool, or the topology
// search): the optimizer state machine, repeated rounds, the unattended
// strategic exploration, and the random moves they apply to a design.
#pragma once

#include "optimizer/optimizer_state.h"

namespace planwright {

// Feet of room to move that a fitted boundary leaves around the units: the
// exploration's first round, keys "," and O, and the batch optimize.
constexpr double kBoundaryMargin = 10.0;

// Up to `rounds` steps in the optimizing state with bound maxIter, stopping
// at the first local optimum. Returns the plain sum of the active objectives,
// or -1.0 when no feasible design was reached. Leaves the mode idle,
// maxIterations as it was and optimizerStatus NotRun; finalStatus, if given,
// receives the status the rounds ended with.
double optimizeRounds(OptimizerState& s, int maxIter, int rounds, int* finalStatus = nullptr);

// One step of the state machine of s.optimizationMode.
void optimizerStep(OptimizerState& s);

// Which of its three ends a pass of the exploration took.
enum class ExplorationOutcome { LocalOptimumFound, NoFeasibleDesignFound, NoOptimumFound };

// One pass of the exploration: optimize; save a local optimum as auto<k>
// and scramble the design, or scramble or nudge it when none was found.
ExplorationOutcome exploreStrategically(OptimizerState& s, int maxIter, int rounds);

// Ends what the optimizer is doing, between runs: the mode goes idle, the
// strategic exploration off and any stop request is cleared. Tunneling goes
// back to the best known design, the optimum it started from.
void stopOptimizing(OptimizerState& s);

// Moves every Plain unit (the boundary too while Plain) by up to |magnitude|
// feet along x and y.
void perturbDesign(OptimizerState& s, int magnitude);

// Recentres the design, then for each unit but the boundary: with
// probability p swaps its centre with another non-accessway unit, moves it
// along x, along y, and collapses it to a point; finally shrinks every
// accessway to the midpoint of its ends.
void randomizeDesign(OptimizerState& s, double probability);

}  // namespace planwright
