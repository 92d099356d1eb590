#include "optimizer/strategies.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/reported_save.h"

namespace planwright {

namespace {

constexpr double kRandomStep = 5.0;  // feet, randomizeDesign's moves
// The scramble after an optimum of a layout found before.
constexpr double kRepeatScramble = 0.5;

bool isStuck(RunStatus status) {
  return status == LineSearchFailed || status == IteratesEqual;
}

// The decision a step is building, with the helpers the state table's rows
// share.
struct Decider {
  const StepInputs& in;
  StepDecision d;

  explicit Decider(const StepInputs& inputs) : in(inputs) {
    d.nextMode = in.mode;
    d.nextStatus = in.lastStatus;
    d.perturbCount = in.perturbCount;
    d.maxIterations = in.maxIterations;
  }

  void say(const std::string& text) { d.message += text; }

  void perturbAgain() {
    ++d.perturbCount;
    say("\n--Perterbing design (" + std::to_string(d.perturbCount) + ").\n");
    d.perturb = true;
    d.perturbMagnitude = d.perturbCount;
  }

  void halt() {
    say("\n--Halting optimizer.\n");
    d.nextMode = OptimizationMode::Idle;
  }

  // With the automatic raising on, the bound doubles until it passes the
  // cap; then it starts again from the designer's bound with a nudge.
  void adjustTheBound() {
    if (!in.autoMaxIterations) return;
    d.maxIterations *= 2;
    if (d.maxIterations > in.maxIterationsCap) {
      say("--Resetting max iteration bound.\n");
      d.maxIterations = in.baseMaxIterations;
      say("--Perterbing design (1).\n");
      d.perturb = true;
      d.perturbMagnitude = 1;
    } else {
      say("--Increasing max iteration bound.\n");
    }
  }

  void afterIterationLimit(StepRun run) {
    say("\n--Max iterations reached.\n");
    d.perturbCount = 0;
    adjustTheBound();
    d.run = run;
  }

  // The optimizing state's reaction to a run that found no way forward.
  void perturbOrHalt() {
    if (in.autoPerturb) {
      perturbAgain();
      d.run = StepRun::Optimization;
    } else {
      halt();
    }
  }

  void optimizing() {
    const RunStatus status = in.lastStatus;
    if (status == Infeasible && in.moreStartsToTry &&
        in.perturbCount <= kMaxPerturbationsOptimizing) {
      // The restoration has placements it has not tried: the rounds that
      // remain are better spent on those than on halting.
      say("\n--No feasible start yet: trying further starts.\n");
      d.run = StepRun::Optimization;
    } else if (status == Infeasible || in.perturbCount > kMaxPerturbationsOptimizing) {
      say("--Feasible design cannot be found.");
      perturbOrHalt();
    } else if (isStuck(status)) {
      say("\n--Optimizer is stuck.\n");
      perturbOrHalt();
    } else if (status == MaxIterationsReached) {
      afterIterationLimit(StepRun::Optimization);
    } else {
      d.run = StepRun::Optimization;
    }
  }

  void tunnelingSetUp() {
    if (!in.savedOptimumFits) {
      say("\n--Tunneling needs a local optimum of this design: optimize it first"
          " (the design has changed since the last optimum, or none was found).\n");
      d.nextMode = OptimizationMode::Idle;
      return;
    }
    d.setUpTunneling = true;
    d.nextMode = OptimizationMode::Tunneling;
  }

  void endTunneling() {
    d.nextStatus = NotRun;
    d.nextMode = OptimizationMode::Idle;
  }

  void tunneling() {
    const RunStatus status = in.lastStatus;
    if (!in.referenceMatches) {
      say("\n--The design changed while tunneling: tunneling ended.\n");
      endTunneling();
    } else if (status == Infeasible || in.perturbCount > kMaxPerturbationsTunneling) {
      say("\n--Alternative feasible design cannot be found.\n");
      say("\n--Returning to best known design.\n");
      d.restoreReference = true;
      endTunneling();
    } else if (status == LocalOptimum) {
      say("\n--Alternative design found. \n--Reoptimize.\n");
      d.nextStatus = NotRun;
      d.maxIterations = in.baseMaxIterations;
      d.perturbCount = 0;
      d.nextMode = OptimizationMode::Optimizing;
    } else if (isStuck(status)) {
      say("\n--Optimizer is stuck\n");
      if (in.autoPerturb) {
        perturbAgain();
        d.run = StepRun::Tunneling;
      } else {
        halt();
      }
    } else if (status == MaxIterationsReached) {
      afterIterationLimit(StepRun::Tunneling);
    } else {
      d.run = StepRun::Optimization;
    }
  }
};

// Whether the saved optimum is a design of the building as it stands now.
bool savedOptimumFits(const OptimizerState& s, const Building& b) {
  return s.savedOptimumSize > 0 && s.savedOptimumSize == designVariableCount(b);
}

// Units added or deleted since the set-up: the reference design no longer
// matches the building unit for unit.
bool referenceStillMatches(const Building& b) {
  const Building* reference = b.referenceDesign.get();
  if (reference == nullptr || reference->unitCount != b.unitCount) return false;
  for (int i = 0; i < b.unitCount; ++i) {
    for (int side = 0; side < kSideCount; ++side) {
      if (reference->units[i]->windowFlags[side] != b.units[i]->windowFlags[side]) return false;
    }
  }
  return true;
}

// Keeps the saved optimum as the reference design tunneling moves away from,
// and collapses every unit but the boundary so the run starts afresh.
void setUpTunneling(const OptimizerState& s, Building& b) {
  b.referenceDesign = std::make_unique<Building>(1);
  Building& reference = *b.referenceDesign;
  while (reference.unitCount < b.unitCount) reference.addUnit();
  for (int i = 0; i < b.unitCount; ++i) {
    for (int side = 0; side < kSideCount; ++side) {
      reference.units[i]->windowFlags[side] = b.units[i]->windowFlags[side];
    }
  }
  setDesignVariables(s.savedOptimum.data(), reference, s.savedOptimumSize);
  b.referenceObjective = b.sumObjectives();
  b.boundary()->normalizeUnit();
  for (int i = 1; i < b.unitCount; ++i) b.units[i]->collapseUnit();
}

void restoreReferenceDesign(Building& b) {
  const Building& reference = *b.referenceDesign;
  // Positions and extents only: window lengths stay as the designer left them.
  for (int i = 0; i < b.unitCount && i < reference.unitCount; ++i) {
    copyGeometry(*reference.units[i], *b.units[i]);
  }
}

RunOutcome makeRun(OptimizerState& s, Building& b, StepRun run, int maxIterations) {
  if (run == StepRun::Tunneling) {
    std::printf("\n--Setting up tunneling problem.\n");
    return s.runs.runTunneling(b, maxIterations);
  }
  std::printf("\n--Setting up optimization.\n");
  return s.runs.runOptimization(b, maxIterations);
}

bool noFeasibleDesign(const OptimizerState& s) {
  return s.feasibilityStatus == Infeasible || s.optimizerStatus == Infeasible;
}

// The rounds that optimizeRounds and exploreStrategically share. The first
// round fits the boundary around the units with firstMargin, room for a
// scrambled design to move in; every later round only keeps the units inside
// it (margin 0). A margin refitted every round would push out again the
// boundary edges the run before had drawn in towards the units, so each
// round would start where the round before had started and a pass whose
// optimum hugs its units could never end converged.
// Whether the last settle.rounds runs of `objectives` (one per run that
// ended on its iteration limit at a feasible design, most recent last) moved
// the objective by at most settle.relative of itself.
bool settled(const std::vector<double>& objectives, const SettleRule& settle) {
  const int n = static_cast<int>(objectives.size());
  if (settle.rounds <= 0 || n <= settle.rounds) return false;
  const double now = objectives[n - 1];
  const double before = objectives[n - 1 - settle.rounds];
  return before - now <= settle.relative * std::abs(now);
}

RoundsResult runRounds(OptimizerState& s, Building& b, int maxIter, int rounds, double firstMargin,
                       const SettleRule& settle = {}) {
  std::printf("\n--Evaluating new topology.\n\n");
  s.optimizerStatus = NotRun;
  s.optimizationMode = OptimizationMode::Optimizing;
  RoundsResult result;
  int bound = maxIter;
  std::vector<double> limitedObjectives;  // the runs in a row that ended on their limit
  for (int r = 0; r < rounds; ++r) {
    if (s.optimizerStatus == LocalOptimum || s.stopRequested) break;
    if (settled(limitedObjectives, settle)) {
      result.settled = true;
      break;
    }
    b.resizeBoundary(r == 0 ? firstMargin : 0.0);
    const StepResult step = optimizerStep(s, b, bound);
    bound = step.decision.maxIterations;
    ++result.rounds;
    result.unsaved.insert(result.unsaved.end(), step.run.unsavedFiles.begin(),
                          step.run.unsavedFiles.end());
    // The state's status does not outlast a halt (the idle step after it
    // resets it), so the result keeps the last run's own word.
    if (step.run.reported) {
      result.status = step.run.status;
      result.feasibility = step.run.feasibility;
      const bool limitedFeasible =
          step.run.status == MaxIterationsReached && step.run.maxViolation <= kViolationTolerance;
      if (limitedFeasible) {
        limitedObjectives.push_back(step.run.objective);
      } else {
        limitedObjectives.clear();
      }
    }
  }
  result.objective = b.sumObjectives();
  if (s.optimizerStatus != LocalOptimum && noFeasibleDesign(s)) result.objective = -1.0;
  return result;
}

}  // namespace

StepDecision decideStep(const StepInputs& in) {
  Decider decider(in);
  switch (in.mode) {
    case OptimizationMode::Optimizing:
      decider.optimizing();
      break;
    case OptimizationMode::TunnelingSetUp:
      decider.tunnelingSetUp();
      break;
    case OptimizationMode::Tunneling:
      decider.tunneling();
      break;
    case OptimizationMode::Idle:
      decider.d.perturbCount = 0;
      decider.d.nextStatus = NotRun;
      break;
  }
  return decider.d;
}

StepInputs stepInputs(const OptimizerState& s, const Building& b, int maxIterations) {
  StepInputs in;
  in.mode = s.optimizationMode;
  in.lastStatus = s.optimizerStatus;
  in.perturbCount = s.perturbCount;
  in.maxIterations = maxIterations;
  in.baseMaxIterations = s.baseMaxIterations;
  in.maxIterationsCap = 2 * b.unitCount;
  in.autoPerturb = s.autoPerturb;
  in.moreStartsToTry = s.moreStartsToTry;
  in.autoMaxIterations = s.autoMaxIterations;
  in.savedOptimumFits =
      s.optimizationMode == OptimizationMode::TunnelingSetUp && savedOptimumFits(s, b);
  in.referenceMatches =
      s.optimizationMode == OptimizationMode::Tunneling && referenceStillMatches(b);
  return in;
}

StepResult optimizerStep(OptimizerState& s, Building& b, int maxIterations) {
  StepResult result;
  result.decision = decideStep(stepInputs(s, b, maxIterations));
  const StepDecision& d = result.decision;
  std::fputs(d.message.c_str(), stdout);
  s.optimizationMode = d.nextMode;
  s.optimizerStatus = d.nextStatus;
  s.perturbCount = d.perturbCount;
  if (d.perturb) perturbDesign(s.random, b, d.perturbMagnitude);
  if (d.setUpTunneling) setUpTunneling(s, b);
  if (d.restoreReference) restoreReferenceDesign(b);
  if (d.run != StepRun::None) {
    result.run = makeRun(s, b, d.run, d.maxIterations);
    recordRunOutcome(s, result.run);
  }
  return result;
}

RoundsResult optimizeRounds(OptimizerState& s, Building& b, int maxIter, int rounds,
                            double firstMargin, const SettleRule& settle) {
  RoundsResult result = runRounds(s, b, maxIter, rounds, firstMargin, settle);
  s.optimizationMode = OptimizationMode::Idle;
  s.optimizerStatus = NotRun;
  return result;
}

ExplorationResult exploreStrategically(OptimizerState& s, Building& b, int maxIter, int rounds) {
  ExplorationResult result;
  result.rounds = runRounds(s, b, maxIter, rounds, kBoundaryMargin);
  const RunStatus status = s.optimizerStatus;
  const bool noFeasible = noFeasibleDesign(s);
  s.optimizerStatus = NotRun;
  s.optimizationMode = OptimizationMode::Idle;
  if (s.stopRequested) return result;  // the design stays as the last run left it
  if (status == LocalOptimum) {
    b.recenter();
    LayoutSignature layout = layoutSignature(b);
    if (s.distinctLayoutsOnly) result.repeated = s.savedLayouts.repeated(layout);
    if (!result.repeated.empty()) {
      result.outcome = ExplorationOutcome::RepeatedLayout;
      std::printf("\nLocal Optimum Found\nSame layout as %s: not saved\nRandomizing Search\n",
                  result.repeated.c_str());
      // The usual scramble led back into a known arrangement: go further.
      randomizeDesign(s.random, b, kRepeatScramble);
      return result;
    }
    result.outcome = ExplorationOutcome::LocalOptimumFound;
    std::printf("\nLocal Optimum Found\nSaving Design\nRandomizing Search\n");
    ++s.autoSaveCount;
    const std::string name = "auto" + std::to_string(s.autoSaveCount);
    if (saveDesignReported(name.c_str(), b)) {
      result.rounds.saved.push_back(name);
      s.savedLayouts.add(std::move(layout), name);
    } else {
      std::printf("\n--Could not save %s\n", name.c_str());
      result.rounds.unsaved.push_back(name);
    }
    randomizeDesign(s.random, b, 0.1);
  } else if (noFeasible) {
    result.outcome = ExplorationOutcome::NoFeasibleDesignFound;
    std::printf("\nNo Feasible Design Found\nRandomizing Search\n");
    randomizeDesign(s.random, b, 0.2);
  } else {
    std::printf("\nNo Optimum Found\nPerterbing Design for Retry\n");
    perturbDesign(s.random, b, static_cast<int>(randomInRange(s.random, 0, 2)));
  }
  return result;
}

void stopOptimizing(OptimizerState& s, Building& b) {
  if (s.optimizationMode == OptimizationMode::Tunneling && referenceStillMatches(b)) {
    restoreReferenceDesign(b);
  }
  s.optimizationMode = OptimizationMode::Idle;
  s.strategicExploration = false;
  s.optimizerStatus = NotRun;
  s.stopRequested = false;
}

void perturbDesign(RandomSequence& random, Building& b, int magnitude) {
  const double m = std::abs(magnitude);
  for (int i = 0; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    if (u.kind != Plain) continue;
    u.x += randomInRange(random, -m, m);
    u.y += randomInRange(random, -m, m);
  }
}

void randomizeDesign(RandomSequence& random, Building& b, double probability) {
  b.recenter();
  // A partner draw could never end without a second unit to swap with.
  int swappable = 0;
  for (int i = 1; i < b.unitCount; ++i) swappable += b.units[i]->kind != Accessway;
  for (int i = 1; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    if (u.kind != Accessway && randomInRange(random, 0, 1) < probability && swappable > 1) {
      int j = 0;
      do {
        j = static_cast<int>(randomInRange(random, 1, b.unitCount + 1));
      } while (j == i || j >= b.unitCount || b.units[j]->kind == Accessway);
      std::swap(u.x, b.units[j]->x);
      std::swap(u.y, b.units[j]->y);
    }
    if (randomInRange(random, 0, 1) < probability) {
      u.x += randomInRange(random, -kRandomStep, kRandomStep);
    }
    if (randomInRange(random, 0, 1) < probability) {
      u.y += randomInRange(random, -kRandomStep, kRandomStep);
    }
    if (randomInRange(random, 0, 1) < probability) u.collapseUnit();
  }
  b.placeAccessways();
}

}  // namespace planwright
