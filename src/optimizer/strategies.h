// The search strategies that chain solver runs, driven one call at a time
// from the front end's idle callback (or the batch tool, or the topology
// search): the optimizer state machine, repeated rounds, the unattended
// strategic exploration, and the random moves they apply to a design.
//
// A step first decides (decideStep, a plain function of what the state and
// the last run say) and then acts on its decision: it prints the decision's
// messages, moves the design, runs the solver and files the run's outcome.
// The rounds and the exploration return what they did as a value.
#pragma once

#include <string>
#include <vector>

#include "model/building.h"
#include "optimizer/optimizer_state.h"

namespace planwright {

// Feet of room to move that a fitted boundary leaves around the units: the
// exploration's first round, keys "," and O, and the batch optimize.
constexpr double kBoundaryMargin = 10.0;

// Perturbations a state tries before it gives up on a feasible design.
constexpr int kMaxPerturbationsOptimizing = 1000;
constexpr int kMaxPerturbationsTunneling = 100;

// What a step reads: the state machine's state, the last run's status and
// the facts of the building it needs.
struct StepInputs {
  OptimizationMode mode = OptimizationMode::Idle;
  RunStatus lastStatus = NotRun;
  int perturbCount = 0;
  int maxIterations = kDefaultMaxIterations;  // the bound of the coming run
  int baseMaxIterations = kDefaultMaxIterations;
  int maxIterationsCap = 0;  // the raised bound's ceiling: twice the unit count
  bool autoPerturb = false;
  bool autoMaxIterations = false;
  bool savedOptimumFits = false;  // the saved optimum is a design of this building
  bool referenceMatches = false;  // the tunneling reference still matches it unit for unit
  bool moreStartsToTry = false;   // the last run found no feasible start, but has more to try
};

enum class StepRun { None, Optimization, Tunneling };

// What a step decided, in the order it acts: print `message`, perturb the
// design by perturbMagnitude (when perturb), set tunneling up or go back to
// the reference design, then make the run. The state takes the rest.
struct StepDecision {
  std::string message;
  bool perturb = false;
  int perturbMagnitude = 0;
  bool setUpTunneling = false;    // keep the optimum as reference, collapse the rooms
  bool restoreReference = false;  // back to the optimum tunneling started from
  StepRun run = StepRun::None;
  OptimizationMode nextMode = OptimizationMode::Idle;
  RunStatus nextStatus = NotRun;              // what the next step reads, until a run reports
  int perturbCount = 0;                       // the counter after the step
  int maxIterations = kDefaultMaxIterations;  // the bound of this run and of later steps
};

StepDecision decideStep(const StepInputs& in);

// What a step of s on b with the bound maxIterations reads.
StepInputs stepInputs(const OptimizerState& s, const Building& b, int maxIterations);

// What one step did: its decision and, when it made a run, the run's outcome.
struct StepResult {
  StepDecision decision;
  RunOutcome run;
};

// One step of the state machine of s.optimizationMode on b, with the run's
// iteration bound maxIterations; the bound for the next step is
// decision.maxIterations.
StepResult optimizerStep(OptimizerState& s, Building& b, int maxIterations);

// What the rounds of one optimization did.
struct RoundsResult {
  // How the last run that reported ended, and the solver's own word on its
  // feasibility; NotRun for both when no run reported.
  RunStatus status = NotRun;
  RunStatus feasibility = NotRun;
  double objective = 0.0;          // plain sum of the active objectives; -1 with no feasible design
  int rounds = 0;                  // steps taken
  bool settled = false;            // the rounds ended early by the settle rule
  std::vector<std::string> saved;  // design files written besides the runs' own
  std::vector<std::string> unsaved;  // files that could not be written (each was said)
};

// When the rounds may end before their count although no run converged:
// after `rounds` runs in a row that each ended on the iteration limit at a
// feasible design, with the objective fallen by at most `relative` of itself
// over them. A large design's runs can end on their limit round after round
// while the objective creeps by thousandths of a percent. Off by default
// (rounds 0): the window's keys keep every round.
struct SettleRule {
  int rounds = 0;
  double relative = 0.0;
};

// Up to `rounds` steps in the optimizing state with bound maxIter, stopping
// at the first local optimum, a stop request or, when `settle` is on, once
// the objective has settled; the first fits the boundary around the units
// with firstMargin. Leaves the mode idle, s.maxIterations as it was and
// optimizerStatus NotRun.
RoundsResult optimizeRounds(OptimizerState& s, Building& b, int maxIter, int rounds,
                            double firstMargin = 0.0, const SettleRule& settle = {});

// Which of its ends a pass of the exploration took: a local optimum of a new
// layout (saved), one of a layout saved before (not saved again), or none.
enum class ExplorationOutcome {
  LocalOptimumFound,
  RepeatedLayout,
  NoFeasibleDesignFound,
  NoOptimumFound
};

struct ExplorationResult {
  ExplorationOutcome outcome = ExplorationOutcome::NoOptimumFound;
  RoundsResult rounds;   // saved names the optimum's auto<k>, when one was written
  std::string repeated;  // RepeatedLayout: the auto<k> whose layout it repeats
};

// One pass of the exploration: optimize; save a local optimum as auto<k>
// when its layout differs from every one saved before (layout_signature.h)
// and scramble the design, or scramble or nudge it when none was found.
ExplorationResult exploreStrategically(OptimizerState& s, Building& b, int maxIter, int rounds);

// Ends what the optimizer is doing, between runs: the mode goes idle, the
// strategic exploration off and any stop request is cleared. Tunneling goes
// back to the best known design, the optimum it started from.
void stopOptimizing(OptimizerState& s, Building& b);

// Moves every Plain unit (the boundary too while Plain) by up to |magnitude|
// feet along x and y.
void perturbDesign(RandomSequence& random, Building& b, int magnitude);

// Recentres the design, then for each unit but the boundary: with
// probability p swaps its centre with another non-accessway unit, moves it
// along x, along y, and collapses it to a point; finally shrinks every
// accessway to the midpoint of its ends.
void randomizeDesign(RandomSequence& random, Building& b, double probability);

}  // namespace planwright
