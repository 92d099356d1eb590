// The state machine's decisions from hand-made run outcomes: what a run
// reports is filed as the strategies file it, and the next step decides from
// the state alone, before it moves the design or runs the solver.
#include <string>

#include <gtest/gtest.h>

#include "model/building_setup.h"
#include "optimizer/strategies.h"

namespace planwright {
namespace {

RunOutcome outcome(RunStatus status, bool reported = true) {
  RunOutcome o;
  o.reported = reported;
  o.status = status;
  o.feasibility = status == LocalOptimum ? FeasibleReached : Infeasible;
  return o;
}

class StepDecisionTest : public ::testing::Test {
 protected:
  StepDecisionTest() : b(makeStartupBuilding()) {
    for (int k = 0; k < 5; ++k) b->addUnit();  // six units: the raised bound's cap is 12
  }

  // The decision of the step after `run` was filed, in `mode`.
  StepDecision after(const RunOutcome& run, OptimizationMode mode, int bound) {
    recordRunOutcome(s, run);
    s.optimizationMode = mode;
    return decideStep(stepInputs(s, *b, bound));
  }

  std::unique_ptr<Building> b;
  OptimizerState s;
};

struct DecisionRow {
  const char* label;
  OptimizationMode mode;
  RunStatus run;
  int perturbCount;
  bool autoPerturb;
  bool autoMaxIterations;
  int bound;
  // The decision.
  StepRun makes;
  OptimizationMode nextMode;
  int perturbMagnitude;  // 0: no perturbation
  int perturbCountAfter;
  int boundAfter;
  const char* message;
};

TEST_F(StepDecisionTest, EachOutcomeLeadsToTheRowOfItsState) {
  using M = OptimizationMode;
  const DecisionRow rows[] = {
      {"infeasible halts", M::Optimizing, Infeasible, 0, false, false, 4, StepRun::None, M::Idle, 0,
       0, 4, "--Feasible design cannot be found.\n--Halting optimizer.\n"},
      {"infeasible perturbs by the next count", M::Optimizing, Infeasible, 2, true, false, 4,
       StepRun::Optimization, M::Optimizing, 3, 3, 4,
       "--Feasible design cannot be found.\n--Perterbing design (3).\n"},
      {"past 1000 perturbations even a limit gives up", M::Optimizing, MaxIterationsReached, 1001,
       false, true, 4, StepRun::None, M::Idle, 0, 1001, 4,
       "--Feasible design cannot be found.\n--Halting optimizer.\n"},
      {"stuck perturbs", M::Optimizing, IteratesEqual, 0, true, false, 4, StepRun::Optimization,
       M::Optimizing, 1, 1, 4, "\n--Optimizer is stuck.\n\n--Perterbing design (1).\n"},
      {"limit without raising", M::Optimizing, MaxIterationsReached, 7, true, false, 4,
       StepRun::Optimization, M::Optimizing, 0, 0, 4, "\n--Max iterations reached.\n"},
      {"limit doubles the bound", M::Optimizing, MaxIterationsReached, 7, false, true, 6,
       StepRun::Optimization, M::Optimizing, 0, 0, 12,
       "\n--Max iterations reached.\n--Increasing max iteration bound.\n"},
      {"past the cap the bound starts again with a nudge", M::Optimizing, MaxIterationsReached, 0,
       false, true, 8, StepRun::Optimization, M::Optimizing, 1, 0, 4,
       "\n--Max iterations reached.\n--Resetting max iteration bound.\n--Perterbing design "
       "(1).\n"},
      {"a stopped run is run again", M::Optimizing, Stopped, 0, false, false, 4,
       StepRun::Optimization, M::Optimizing, 0, 0, 4, ""},
      {"tunneling gives up", M::Tunneling, Infeasible, 0, true, false, 4, StepRun::None, M::Idle, 0,
       0, 4,
       "\n--Alternative feasible design cannot be found.\n\n--Returning to best known design.\n"},
      {"an alternative resets the bound", M::Tunneling, LocalOptimum, 5, false, true, 16,
       StepRun::None, M::Optimizing, 0, 0, 4, "\n--Alternative design found. \n--Reoptimize.\n"},
      {"tunneling stuck perturbs into a tunneling run", M::Tunneling, LineSearchFailed, 4, true,
       false, 4, StepRun::Tunneling, M::Tunneling, 5, 5, 4,
       "\n--Optimizer is stuck\n\n--Perterbing design (5).\n"},
      {"tunneling limit makes a tunneling run", M::Tunneling, MaxIterationsReached, 4, false, false,
       4, StepRun::Tunneling, M::Tunneling, 0, 0, 4, "\n--Max iterations reached.\n"},
      {"idle resets the count", M::Idle, Infeasible, 9, true, true, 4, StepRun::None, M::Idle, 0, 0,
       4, ""},
  };
  for (const DecisionRow& row : rows) {
    SCOPED_TRACE(row.label);
    s = OptimizerState{};
    s.perturbCount = row.perturbCount;
    s.autoPerturb = row.autoPerturb;
    s.autoMaxIterations = row.autoMaxIterations;
    if (row.mode == OptimizationMode::Tunneling) {
      // A reference that matches the building unit for unit.
      b->referenceDesign = std::make_unique<Building>(1);
      while (b->referenceDesign->unitCount < b->unitCount) b->referenceDesign->addUnit();
    }
    const StepDecision d = after(outcome(row.run), row.mode, row.bound);
    EXPECT_EQ(d.run, row.makes);
    EXPECT_EQ(d.nextMode, row.nextMode);
    EXPECT_EQ(d.perturb, row.perturbMagnitude > 0);
    if (d.perturb) {
      EXPECT_EQ(d.perturbMagnitude, row.perturbMagnitude);
    }
    EXPECT_EQ(d.perturbCount, row.perturbCountAfter);
    EXPECT_EQ(d.maxIterations, row.boundAfter);
    EXPECT_EQ(d.message, row.message);
  }
}

// A run with nothing to report (the solver refused its input) leaves the
// outcome before it in place, and that outcome decides.
TEST_F(StepDecisionTest, AnUnreportedRunLeavesTheEarlierOutcomeToDecide) {
  recordRunOutcome(s, outcome(IteratesEqual));
  const StepDecision d =
      after(outcome(LocalOptimum, /*reported=*/false), OptimizationMode::Optimizing, 4);
  EXPECT_EQ(d.message, "\n--Optimizer is stuck.\n\n--Halting optimizer.\n");
  EXPECT_EQ(d.nextMode, OptimizationMode::Idle);
}

// The tunneling rows that end it, and the set-up, depend on the building,
// not only on the outcome.
TEST_F(StepDecisionTest, TunnelingEndsWhenTheDesignNoLongerMatchesItsReference) {
  b->referenceDesign = std::make_unique<Building>(1);  // one unit: the design has six
  const StepDecision d = after(outcome(MaxIterationsReached), OptimizationMode::Tunneling, 4);
  EXPECT_EQ(d.run, StepRun::None);
  EXPECT_FALSE(d.restoreReference);  // a restore would index past the reference's units
  EXPECT_EQ(d.nextMode, OptimizationMode::Idle);
  EXPECT_EQ(d.nextStatus, NotRun);
}

TEST_F(StepDecisionTest, TunnelingSetsUpOnlyFromAnOptimumOfThisDesign) {
  RunOutcome optimum = outcome(LocalOptimum);
  optimum.optimum.assign(7, 0.0);  // not this design's variable count
  StepDecision d = after(optimum, OptimizationMode::TunnelingSetUp, 4);
  EXPECT_FALSE(d.setUpTunneling);
  EXPECT_EQ(d.nextMode, OptimizationMode::Idle);

  optimum.optimum.assign(6 * 6, 0.0);  // six units, no windows
  d = after(optimum, OptimizationMode::TunnelingSetUp, 4);
  EXPECT_TRUE(d.setUpTunneling);
  EXPECT_EQ(d.nextMode, OptimizationMode::Tunneling);
  EXPECT_EQ(d.run, StepRun::None);
}

}  // namespace
}  // namespace planwright
