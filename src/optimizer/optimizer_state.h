// The state that the optimizer's strategies share with the front end, the
// batch tool and the topology search: the optimization switches, the outcome
// of the latest solver run, the strategy counters and the random sequence.
// One instance lives for the whole program (sharedOptimizerState); tests make
// their own.
#pragma once

#include <array>
#include <functional>

#include "model/building.h"
#include "model/limits.h"
#include "optimizer/random_sequence.h"
#include "optimizer/run_status.h"

namespace planwright {

enum OptimizationMode {
  kIdle = 0,
  kOptimizing = 1,
  kTunnelingSetUp = 2,
  kTunneling = 3,
};

constexpr int kDefaultMaxIterations = 4;
// The largest iteration bound taken from outside; doubling it a few times
// (the automatic raising) stays far within an int.
constexpr int kMaxIterationBound = 100000;
// Rounds of one optimization: a single round, or with reformulation the
// rounds that keep going until the design is solved.
constexpr int kSingleRound = 1;
constexpr int kReformulationRounds = 101;

struct OptimizerState;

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

  Building* currentBuilding = nullptr;  // the design being edited; not owned

  // Switches set by the front end.
  int optimizationMode = kIdle;
  bool reformulate = false;  // kReformulationRounds instead of kSingleRound
  int maxIterations = kDefaultMaxIterations;
  int baseMaxIterations = kDefaultMaxIterations;
  bool tunnelingMode = false;
  bool autoPerturb = false;
  bool autoMaxIterations = false;
  bool strategicExploration = false;
  // Asked for by the front end (Esc) while work runs: the strategies stop at
  // the next point between solver runs, keeping the design as it stands (a
  // run in progress ends early when the evaluation hook's stop test reports
  // this; see problem_callbacks.h).
  bool stopRequested = false;

  // Outcome of the latest solver run (recordRunOutcome).
  int optimizerStatus = LocalOptimum;
  int feasibilityStatus = LocalOptimum;
  std::array<double, kMaxDesignVariables> savedOptimum{};
  int savedOptimumSize = 0;

  // Strategy counters.
  int perturbCount = 0;
  int maxIterationsCap = 0;
  int autoSaveCount = 0;
  // Design files the runs and strategies were to write and could not
  // (CurrentLayout, FinalLayout, auto<N>); each failure was said on stderr.
  int unsavedFiles = 0;

  RandomSequence random;
  SolverRuns runs;
  RunProgress progress;
};

// The program's one instance.
OptimizerState& sharedOptimizerState();

// Files a run's outcome where the front end reads it: optimizerStatus,
// feasibilityStatus and, after a normal end, savedOptimum (an outcome with
// nothing to report changes none of them); with progress enabled, one line
// on standard error for every run the solver made. A run that was stopped
// early sets stopRequested, so the strategy stops at its next point.
void recordRunOutcome(OptimizerState& s, const RunOutcome& outcome);

}  // namespace planwright
