// The state that the optimizer's strategies keep between their steps: the
// optimization switches the front end sets, the outcome of the latest solver
// run, the strategy counters and the random sequence. Each program's main
// owns one and hands it down with the building it works on; tests make their
// own.
#pragma once

#include <array>
#include <functional>

#include "model/building.h"
#include "model/limits.h"
#include "optimizer/layout_signature.h"
#include "optimizer/random_sequence.h"
#include "optimizer/run_status.h"

namespace planwright {

// What the idle passes drive: nothing, the optimizing rounds, or the two
// states of tunneling (set up, then run).
enum class OptimizationMode { Idle, Optimizing, TunnelingSetUp, Tunneling };

constexpr int kDefaultMaxIterations = 4;
// The largest iteration bound taken from outside; doubling it a few times
// (the automatic raising) stays far within an int.
constexpr int kMaxIterationBound = 100000;
// Rounds of one optimization: a single round, or with reformulation the
// rounds that keep going until the design is solved.
constexpr int kSingleRound = 1;
constexpr int kReformulationRounds = 101;

// A solver run on the building with an iteration bound, returning its
// outcome. The strategies call runs through these, so tests can stand in
// scripted outcomes.
using SolverRun = std::function<RunOutcome(Building&, int maxIterations)>;

struct SolverRuns {
  SolverRun runOptimization;
  SolverRun runTunneling;
};
// The real runs of the feasible SQP solver.
SolverRuns feasibleSqpRuns();

// Where the solver's per-run progress lines go, if anywhere.
struct RunProgress {
  bool enabled = false;  // one line per run on standard error
  int runCount = 0;
};

struct OptimizerState {
  OptimizerState();

  // Switches set by the front end.
  OptimizationMode optimizationMode = OptimizationMode::Idle;
  bool reformulate = false;  // kReformulationRounds instead of kSingleRound
  int maxIterations = kDefaultMaxIterations;
  int baseMaxIterations = kDefaultMaxIterations;
  bool tunnelingMode = false;
  bool autoPerturb = false;
  bool autoMaxIterations = false;
  bool strategicExploration = false;
  // The exploration saves an optimum only when its layout is new (the batch
  // tool's explore); off, every local optimum is saved as auto<N>, as the
  // window's exploration does.
  bool distinctLayoutsOnly = false;
  // Asked for by the front end (Esc) while work runs: the strategies stop at
  // the next point between solver runs, keeping the design as it stands (a
  // run in progress ends early when the evaluation hook's stop test reports
  // this; see problem_callbacks.h).
  bool stopRequested = false;

  // Outcome of the latest solver run (recordRunOutcome).
  RunStatus optimizerStatus = LocalOptimum;
  RunStatus feasibilityStatus = LocalOptimum;
  std::array<double, kMaxDesignVariables> savedOptimum{};
  int savedOptimumSize = 0;
  bool moreStartsToTry = false;  // of the latest run (RunOutcome)

  // Strategy counters.
  int perturbCount = 0;
  int autoSaveCount = 0;         // the number of the last auto<N> the exploration wrote
  DistinctLayouts savedLayouts;  // the layouts the exploration saved, one per auto<N>

  RandomSequence random;
  SolverRuns runs;
  RunProgress progress;
};

// Files a run's outcome where the front end reads it: optimizerStatus,
// feasibilityStatus and, after a normal end, savedOptimum (an outcome with
// nothing to report changes none of them); with progress enabled, one line
// on standard error for every run the solver made. A run that was stopped
// early sets stopRequested, so the strategy stops at its next point.
void recordRunOutcome(OptimizerState& s, const RunOutcome& outcome);

}  // namespace planwright
