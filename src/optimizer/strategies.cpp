#include "optimizer/strategies.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "model/design_file.h"
#include "optimizer/design_vector.h"

namespace planwright {

namespace {

constexpr int kMaxPerturbationsOptimizing = 1000;
constexpr int kMaxPerturbationsTunneling = 100;
constexpr double kRandomStep = 5.0;  // feet, randomizeDesign's moves

Building& building(OptimizerState& s) {
  return *s.currentBuilding;
}

void perturb(OptimizerState& s) {
  ++s.perturbCount;
  std::printf("\n--Perterbing design (%d).\n", s.perturbCount);
  perturbDesign(s, s.perturbCount);
}

void adjustTheBound(OptimizerState& s) {
  if (!s.autoMaxIterations) return;
  s.maxIterations *= 2;
  if (s.maxIterations > s.maxIterationsCap) {
    std::printf("--Resetting max iteration bound.\n");
    s.maxIterations = s.baseMaxIterations;
    std::printf("--Perterbing design (1).\n");
    perturbDesign(s, 1);
  } else {
    std::printf("--Increasing max iteration bound.\n");
  }
}

void setUpAndRunOptimization(OptimizerState& s) {
  std::printf("\n--Setting up optimization.\n");
  recordRunOutcome(s, s.runs.runOptimization(building(s), s.maxIterations));
}

void setUpAndRunTunneling(OptimizerState& s) {
  std::printf("\n--Setting up tunneling problem.\n");
  recordRunOutcome(s, s.runs.runTunneling(building(s), s.maxIterations));
}

// The optimizing state's reaction to a run that found no way forward.
void perturbOrHalt(OptimizerState& s) {
  if (s.autoPerturb) {
    perturb(s);
    setUpAndRunOptimization(s);
  } else {
    std::printf("\n--Halting optimizer.\n");
    s.optimizationMode = kIdle;
  }
}

void optimizingStep(OptimizerState& s) {
  const int status = s.optimizerStatus;
  if (status == Infeasible || s.perturbCount > kMaxPerturbationsOptimizing) {
    std::printf("--Feasible design cannot be found.");
    perturbOrHalt(s);
  } else if (status == LineSearchFailed || status == IteratesEqual) {
    std::printf("\n--Optimizer is stuck.\n");
    perturbOrHalt(s);
  } else if (status == MaxIterationsReached) {
    std::printf("\n--Max iterations reached.\n");
    s.perturbCount = 0;
    adjustTheBound(s);
    setUpAndRunOptimization(s);
  } else {
    setUpAndRunOptimization(s);
  }
}

// Whether the saved optimum is a design of the building as it stands now.
bool savedOptimumFits(const OptimizerState& s, const Building& b) {
  return s.savedOptimumSize > 0 && s.savedOptimumSize == designVariableCount(b);
}

void tunnelingSetUpStep(OptimizerState& s) {
  Building& b = building(s);
  if (!savedOptimumFits(s, b)) {
    std::printf(
        "\n--Tunneling needs a local optimum of this design: optimize it first"
        " (the design has changed since the last optimum, or none was found).\n");
    s.optimizationMode = kIdle;
    return;
  }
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
  s.optimizationMode = kTunneling;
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

void restoreReferenceDesign(Building& b) {
  const Building& reference = *b.referenceDesign;
  for (int i = 0; i < b.unitCount && i < reference.unitCount; ++i) {
    Unit& u = *b.units[i];
    const Unit& r = *reference.units[i];
    u.x = r.x;
    u.y = r.y;
    u.northExtent = r.northExtent;
    u.southExtent = r.southExtent;
    u.eastExtent = r.eastExtent;
    u.westExtent = r.westExtent;
  }
}

void tunnelingStep(OptimizerState& s) {
  Building& b = building(s);
  if (!referenceStillMatches(b)) {
    std::printf("\n--The design changed while tunneling: tunneling ended.\n");
    s.optimizerStatus = NotRun;
    s.optimizationMode = kIdle;
    return;
  }
  const int status = s.optimizerStatus;
  if (status == Infeasible || s.perturbCount > kMaxPerturbationsTunneling) {
    std::printf("\n--Alternative feasible design cannot be found.\n");
    std::printf("\n--Returning to best known design.\n");
    restoreReferenceDesign(b);
    s.optimizerStatus = NotRun;
    s.optimizationMode = kIdle;
  } else if (status == LocalOptimum) {
    std::printf("\n--Alternative design found. \n--Reoptimize.\n");
    s.optimizerStatus = NotRun;
    s.maxIterations = s.baseMaxIterations;
    s.perturbCount = 0;
    s.optimizationMode = kOptimizing;
  } else if (status == LineSearchFailed || status == IteratesEqual) {
    std::printf("\n--Optimizer is stuck\n");
    if (s.autoPerturb) {
      perturb(s);
      setUpAndRunTunneling(s);
    } else {
      std::printf("\n--Halting optimizer.\n");
      s.optimizationMode = kIdle;
    }
  } else if (status == MaxIterationsReached) {
    std::printf("\n--Max iterations reached.\n");
    s.perturbCount = 0;
    adjustTheBound(s);
    setUpAndRunTunneling(s);
  } else {
    setUpAndRunOptimization(s);
  }
}

// Common start of optimizeRounds and exploreStrategically; returns the bound
// to restore.
int beginRounds(OptimizerState& s, int maxIter) {
  std::printf("\n--Evaluating new topology.\n\n");
  s.optimizerStatus = NotRun;
  const int remembered = s.maxIterations;
  s.optimizationMode = kOptimizing;
  s.maxIterations = maxIter;
  return remembered;
}

// The first round fits the boundary around the units with firstMargin, room
// for a scrambled design to move in; every later round only keeps the units
// inside it (margin 0). A margin refitted every round would push out again
// the boundary edges the run before had drawn in towards the units, so each
// round would start where the round before had started and a pass whose
// optimum hugs its units could never end converged.
void runRounds(OptimizerState& s, int rounds, double firstMargin) {
  for (int r = 0; r < rounds; ++r) {
    if (s.optimizerStatus == LocalOptimum || s.stopRequested) break;
    building(s).resizeBoundary(r == 0 ? firstMargin : 0.0);
    optimizerStep(s);
  }
}

bool noFeasibleDesign(const OptimizerState& s) {
  return s.feasibilityStatus == Infeasible || s.optimizerStatus == Infeasible;
}

}  // namespace

void optimizerStep(OptimizerState& s) {
  s.maxIterationsCap = 2 * building(s).unitCount;
  switch (s.optimizationMode) {
    case kOptimizing:
      optimizingStep(s);
      break;
    case kTunnelingSetUp:
      tunnelingSetUpStep(s);
      break;
    case kTunneling:
      tunnelingStep(s);
      break;
    default:
      s.perturbCount = 0;
      s.optimizerStatus = NotRun;
      break;
  }
}

double optimizeRounds(OptimizerState& s, int maxIter, int rounds, int* finalStatus) {
  const int remembered = beginRounds(s, maxIter);
  runRounds(s, rounds, 0.0);
  s.optimizationMode = kIdle;
  s.maxIterations = remembered;
  double result = building(s).sumObjectives();
  if (s.optimizerStatus != LocalOptimum && noFeasibleDesign(s)) result = -1.0;
  if (finalStatus != nullptr) *finalStatus = s.optimizerStatus;
  s.optimizerStatus = NotRun;
  return result;
}

ExplorationOutcome exploreStrategically(OptimizerState& s, int maxIter, int rounds) {
  const int remembered = beginRounds(s, maxIter);
  runRounds(s, rounds, kBoundaryMargin);
  Building& b = building(s);
  if (s.stopRequested) {  // the design stays as the last run left it
    s.optimizerStatus = NotRun;
    s.maxIterations = remembered;
    s.optimizationMode = kIdle;
    return ExplorationOutcome::NoOptimumFound;
  }
  ExplorationOutcome outcome = ExplorationOutcome::NoOptimumFound;
  if (s.optimizerStatus == LocalOptimum) {
    outcome = ExplorationOutcome::LocalOptimumFound;
    std::printf("\nLocal Optimum Found\nSaving Design\nRandomizing Search\n");
    s.optimizerStatus = NotRun;
    s.maxIterations = remembered;
    b.recenter();
    ++s.autoSaveCount;
    const std::string name = "auto" + std::to_string(s.autoSaveCount);
    if (!saveDesignReported(name.c_str(), b)) {
      std::printf("\n--Could not save %s\n", name.c_str());
      ++s.unsavedFiles;
    }
    randomizeDesign(s, 0.1);
  } else if (noFeasibleDesign(s)) {
    outcome = ExplorationOutcome::NoFeasibleDesignFound;
    std::printf("\nNo Feasible Design Found\nRandomizing Search\n");
    s.optimizerStatus = NotRun;
    s.maxIterations = remembered;
    randomizeDesign(s, 0.2);
  } else {
    s.optimizerStatus = NotRun;
    std::printf("\nNo Optimum Found\nPerterbing Design for Retry\n");
    s.maxIterations = remembered;
    perturbDesign(s, static_cast<int>(randomInRange(s.random, 0, 2)));
  }
  s.optimizationMode = kIdle;
  return outcome;
}

void stopOptimizing(OptimizerState& s) {
  Building& b = building(s);
  if (s.optimizationMode == kTunneling && referenceStillMatches(b)) restoreReferenceDesign(b);
  s.optimizationMode = kIdle;
  s.strategicExploration = false;
  s.optimizerStatus = NotRun;
  s.stopRequested = false;
}

void perturbDesign(OptimizerState& s, int magnitude) {
  const double m = std::abs(magnitude);
  Building& b = building(s);
  for (int i = 0; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    if (u.kind != Plain) continue;
    u.x += randomInRange(s.random, -m, m);
    u.y += randomInRange(s.random, -m, m);
  }
}

void randomizeDesign(OptimizerState& s, double probability) {
  Building& b = building(s);
  b.recenter();
  // A partner draw could never end without a second unit to swap with.
  int swappable = 0;
  for (int i = 1; i < b.unitCount; ++i) swappable += b.units[i]->kind != Accessway;
  for (int i = 1; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    if (u.kind != Accessway && randomInRange(s.random, 0, 1) < probability && swappable > 1) {
      int j = 0;
      do {
        j = static_cast<int>(randomInRange(s.random, 1, b.unitCount + 1));
      } while (j == i || j >= b.unitCount || b.units[j]->kind == Accessway);
      std::swap(u.x, b.units[j]->x);
      std::swap(u.y, b.units[j]->y);
    }
    if (randomInRange(s.random, 0, 1) < probability) {
      u.x += randomInRange(s.random, -kRandomStep, kRandomStep);
    }
    if (randomInRange(s.random, 0, 1) < probability) {
      u.y += randomInRange(s.random, -kRandomStep, kRandomStep);
    }
    if (randomInRange(s.random, 0, 1) < probability) u.collapseUnit();
  }
  b.placeAccessways();
}

}  // namespace planwright
