// Real solver runs on small layouts, and how a run's summary becomes the
// status globals and the saved optimum.
#include <cmath>
#include <ostream>
#include <vector>

#include "fsqp/summary.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/solver_run.h"
#include "optimizer/strategies.h"
#include "optimizer_fixtures.h"
#include "support/capture_stdout.h"

namespace planwright {
namespace {

struct OutcomeCase {
  fsqp::Status status;
  bool startFeasible;
  bool generated;
  RunStatus optimizerStatus;
  RunStatus feasibilityStatus;
  bool saves;
};

TEST(RunOutcomeTest, EveryInformCode) {
  // A status left by an earlier run: one no run reports in that field.
  const RunStatus kBefore = FeasibleReached;
  const RunStatus kFeasibilityBefore = LineSearchFailed;
  const OutcomeCase cases[] = {
      {fsqp::Status::Converged, true, false, LocalOptimum, FeasibleReached, true},
      {fsqp::Status::IterationLimit, true, false, MaxIterationsReached, Infeasible, false},
      {fsqp::Status::IterationLimit, false, true, MaxIterationsReached, FeasibleReached, false},
      {fsqp::Status::IterationLimit, false, false, MaxIterationsReached, Infeasible, false},
      {fsqp::Status::LineSearchFailed, false, true, LineSearchFailed, FeasibleReached, false},
      {fsqp::Status::IteratesEqual, true, false, IteratesEqual, Infeasible, false},
      {fsqp::Status::NoLinearFeasiblePoint, false, false, Infeasible, Infeasible, false},
      {fsqp::Status::NoNonlinearFeasiblePoint, false, false, Infeasible, Infeasible, false},
      {fsqp::Status::DescentDirectionFailed, false, true, Infeasible, FeasibleReached, false},
      {fsqp::Status::InteriorDirectionFailed, true, false, Infeasible, Infeasible, false},
      {fsqp::Status::PenaltyTooLarge, false, true, Infeasible, FeasibleReached, false},
      {fsqp::Status::Interrupted, true, false, Stopped, Infeasible, false},
      {fsqp::Status::Interrupted, false, true, Stopped, FeasibleReached, false},
      {fsqp::Status::InconsistentInput, false, false, kBefore, kFeasibilityBefore, false},
  };
  const double x[] = {1, 2, 3};
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(fsqp::informOf(c.status));
    OptimizerState s;
    s.optimizerStatus = kBefore;
    s.feasibilityStatus = kFeasibilityBefore;
    fsqp::Summary summary;
    summary.status = c.status;
    summary.startFeasible = c.startFeasible;
    summary.feasiblePointGenerated = c.generated;
    recordRunOutcome(s, runOutcomeOf(summary, x, 3));
    EXPECT_EQ(s.optimizerStatus, c.optimizerStatus);
    EXPECT_EQ(s.feasibilityStatus, c.feasibilityStatus);
    EXPECT_EQ(s.savedOptimumSize, c.saves ? 3 : 0);
    EXPECT_EQ(s.savedOptimum[2], c.saves ? 3 : 0);
    // A stopped run stops the strategy that made it.
    EXPECT_EQ(s.stopRequested, c.status == fsqp::Status::Interrupted);
  }
}

// A feasibility phase that stalls with its largest violation within the
// reports' tolerance ends as a stuck but feasible run, not an infeasible one.
TEST(RunOutcomeTest, NearFeasibleEndsCountAsFeasibleAsTheReportsDo) {
  const struct {
    double violation;
    RunStatus status;
    RunStatus feasibility;
  } cases[] = {{1.4e-13, LineSearchFailed, FeasibleReached},
               {kViolationTolerance, LineSearchFailed, FeasibleReached},
               {1e-3, Infeasible, Infeasible}};
  const double x[] = {1, 2, 3};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.violation);
    fsqp::Summary summary;
    summary.status = fsqp::Status::NoNonlinearFeasiblePoint;
    summary.maxViolation = c.violation;
    RunReading reading = readingOf(summary);
    reading.nearFeasibleAccepted = endedNearFeasible(summary);
    const RunOutcome o = runOutcomeOf(summary, reading, x, 3);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.feasibility, c.feasibility);
  }
}

// What the optimizer did around the solver changes how a run reads, never
// the summary the solver wrote: a restored start makes the run one that began
// infeasible and reached a feasible point; a near-feasible end taken as it is
// reads as a stuck feasible run.
TEST(RunOutcomeTest, TheOptimizersReadingAddsWhatItDidToTheSolversFacts) {
  const struct {
    const char* label;
    fsqp::Status status;
    bool startFeasible, generated, restored, nearFeasibleAccepted;
    int optimizerStatus, feasibility;
    const char* solverStatus;
  } cases[] = {
      {"RestoredFeasibleStartAtTheLimit", fsqp::Status::IterationLimit, true, false, true, false,
       MaxIterationsReached, FeasibleReached, "IterationLimit"},
      {"RestoredInfeasibleStartStillInfeasible", fsqp::Status::IterationLimit, false, false, true,
       false, MaxIterationsReached, Infeasible, "IterationLimit"},
      {"UnrestoredFeasibleStart", fsqp::Status::IterationLimit, true, false, false, false,
       MaxIterationsReached, Infeasible, "IterationLimit"},
      {"NearFeasibleAccepted", fsqp::Status::NoNonlinearFeasiblePoint, false, false, false, true,
       LineSearchFailed, FeasibleReached, "LineSearchFailed"},
      {"NearFeasibleAcceptedAfterARestoredStart", fsqp::Status::NoNonlinearFeasiblePoint, true,
       false, true, true, LineSearchFailed, FeasibleReached, "LineSearchFailed"},
      {"RestoredStartConverged", fsqp::Status::Converged, true, false, true, false, LocalOptimum,
       FeasibleReached, "Converged"},
  };
  const double x[] = {1, 2, 3};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fsqp::Summary summary;
    summary.status = c.status;
    summary.iterations = 4;
    summary.startFeasible = c.startFeasible;
    summary.feasiblePointGenerated = c.generated;
    RunReading reading = readingOf(summary);
    reading.iterations = 9;  // confirmed over more than this solver run
    reading.restored = c.restored;
    reading.nearFeasibleAccepted = c.nearFeasibleAccepted;
    const RunOutcome o = runOutcomeOf(summary, reading, x, 3);
    EXPECT_EQ(o.status, c.optimizerStatus);
    EXPECT_EQ(o.feasibility, c.feasibility);
    EXPECT_EQ(o.solverStatus, c.solverStatus);
    EXPECT_EQ(o.iterations, 9);
  }
}

class SolverRunTest : public testing::InScratchDirectory {
 protected:
  // Two rooms in the boundary with heating and wasted space active.
  static std::unique_ptr<Building> twoRoomsInTheBoundary() {
    auto b = makeStartupBuilding();
    b->activateObjective(b->objectives[kHeatingCostObjective].get());
    b->activateObjective(b->objectives[kWastedSpaceObjective].get());
    Unit& site = *b->boundary();
    site.eastExtent = site.westExtent = 20;
    site.northExtent = site.southExtent = 15;
    b->units[b->addRoom()]->x = -8;
    b->units[b->addRoom()]->x = 8;
    return b;
  }
  void SetUp() override {
    InScratchDirectory::SetUp();
    b = twoRoomsInTheBoundary();
    first = b->units[1].get();
    second = b->units[2].get();
  }
  std::unique_ptr<Building> b;
  Unit* first = nullptr;
  Unit* second = nullptr;
  OptimizerState s;
};

TEST_F(SolverRunTest, FeasibleStartReachingTheLimitReportsInfeasibility) {
  recordRunOutcome(s, runOptimization(*b, 1));
  EXPECT_EQ(s.optimizerStatus, MaxIterationsReached);
  EXPECT_EQ(s.feasibilityStatus, Infeasible);
  EXPECT_TRUE(fileExists("CurrentLayout"));
  EXPECT_TRUE(fileExists("FinalLayout"));
}

TEST_F(SolverRunTest, InfeasibleStartMadeFeasibleReportsIt) {
  second->x = -6;  // overlapping the first room
  recordRunOutcome(s, runOptimization(*b, 2));
  EXPECT_EQ(s.optimizerStatus, MaxIterationsReached);
  EXPECT_EQ(s.feasibilityStatus, FeasibleReached);
  int violated = 0;
  b->forEachConstraint([&](const Constraint& c) { violated += b->isViolated(c); });
  EXPECT_EQ(violated, 0);
}

TEST_F(SolverRunTest, NormalEndSavesTheOptimumThatTunnelingLaterReplaces) {
  recordRunOutcome(s, runOptimization(*b, 500));
  ASSERT_EQ(s.optimizerStatus, LocalOptimum);
  const int n = designVariableCount(*b);
  EXPECT_EQ(s.savedOptimumSize, n);
  std::vector<double> x(n);
  getDesignVariables(*b, x.data(), n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(s.savedOptimum[i], x[i]) << i;
}

// A stop test on the evaluation hook that answers yes once the run has made
// `stopAfter` evaluations (never when negative); it counts them either way.
struct StopAfterEvaluations {
  explicit StopAfterEvaluations(int after) : stopAfter(after) {}
  EvaluationHook hook() {
    return {[](void* d) { ++static_cast<StopAfterEvaluations*>(d)->evaluations; },
            [](void* d) {
              const auto& self = *static_cast<StopAfterEvaluations*>(d);
              return self.stopAfter >= 0 && self.evaluations >= self.stopAfter;
            },
            this};
  }
  int stopAfter;
  int evaluations = 0;
};

int violatedCount(const Building& b) {
  int count = 0;
  b.forEachConstraint([&](const Constraint& c) { count += b.isViolated(c); });
  return count;
}

// The Hessian a run leaves is carried only into a run that goes on where it
// stopped at its iteration limit; rounds with the carry end at the same
// feasible optimum as rounds without it.
TEST_F(SolverRunTest, TheCarriedHessianGoesOnlyWithARunThatGoesOn) {
  const int n = designVariableCount(*b);
  HessianCarry carry;
  std::vector<double> x(n);
  testing::captureStdout([&] { runOptimization(*b, 1, {}, &carry); });
  getDesignVariables(*b, x.data(), n);
  EXPECT_EQ(carry.endedAt, x);  // an iteration limit: the next run may go on
  EXPECT_EQ(carry.hessian.rows(), n);
  RunOutcome last;
  testing::captureStdout([&] {
    for (int round = 0; round < 200 && last.status != LocalOptimum; ++round)
      last = runOptimization(*b, 1, {}, &carry);
  });
  ASSERT_EQ(last.status, LocalOptimum);
  EXPECT_TRUE(carry.endedAt.empty());  // nothing to go on from
  EXPECT_EQ(violatedCount(*b), 0);

  auto fresh = twoRoomsInTheBoundary();
  RunOutcome plain;
  testing::captureStdout([&] {
    for (int round = 0; round < 200 && plain.status != LocalOptimum; ++round)
      plain = runOptimization(*fresh, 1);
  });
  ASSERT_EQ(plain.status, LocalOptimum);
  EXPECT_NEAR(last.objective, plain.objective, 1e-3 * std::fabs(plain.objective));
}

// A run bound to no iteration takes no step: from a feasible start it ends
// on its limit where it began, from an overlapping one at the restored
// start, which is the start a stop before the solver would leave; either
// way with the figures of that point.
TEST_F(SolverRunTest, ARunBoundToNoIterationEndsAtItsFeasibleStart) {
  const int n = designVariableCount(*b);
  const auto designOf = [n](const Building& d) {
    std::vector<double> x(n);
    getDesignVariables(d, x.data(), n);
    return x;
  };
  const std::vector<double> feasibleStart = designOf(*b);
  RunOutcome still;
  testing::captureStdout([&] { still = runOptimization(*b, 0); });
  EXPECT_EQ(still.status, MaxIterationsReached);
  EXPECT_EQ(still.feasibility, Infeasible);  // feasible all along
  EXPECT_EQ(still.iterations, 0);
  EXPECT_EQ(designOf(*b), feasibleStart);
  EXPECT_NEAR(still.objective, b->weightedObjective(), 1e-9 * std::fabs(still.objective));

  auto stopped = twoRoomsInTheBoundary();
  stopped->units[2]->x = -6;
  second->x = -6;  // overlapping the first room: the restoration runs first
  StopAfterEvaluations atOnce(0);
  RunOutcome restored;
  testing::captureStdout([&] {
    runOptimization(*stopped, 500, atOnce.hook());
    restored = runOptimization(*b, 0);
  });
  EXPECT_EQ(restored.status, MaxIterationsReached);
  EXPECT_EQ(restored.feasibility, FeasibleReached);
  EXPECT_EQ(restored.maxViolation, 0.0);
  EXPECT_EQ(designOf(*b), designOf(*stopped));
  EXPECT_EQ(violatedCount(*b), 0);
  EXPECT_TRUE(fileExists("FinalLayout"));

  // Every constraint holds, but the design lies beyond the variables'
  // bounds: that start is not feasible, so the solver still takes it in.
  auto beyond = twoRoomsInTheBoundary();
  for (int i = 0; i < beyond->unitCount; ++i) beyond->units[i]->x += kGeometryUpperBound + 100;
  ASSERT_EQ(violatedCount(*beyond), 0);
  RunOutcome outside;
  testing::captureStdout([&] { outside = runOptimization(*beyond, 0); });
  EXPECT_EQ(outside.iterations, 0);
  for (const double v : designOf(*beyond)) EXPECT_LE(v, kGeometryUpperBound + 1e-9);
}

// Asked to stop halfway through a run that would converge, the run ends at
// once at an accepted iterate: feasible, no optimum recorded, and the
// strategy that made it stops.
TEST_F(SolverRunTest, StopAskedDuringARunEndsItEarlyAtAFeasibleIterate) {
  const std::vector<double> start = [&] {
    std::vector<double> x(designVariableCount(*b));
    getDesignVariables(*b, x.data(), static_cast<int>(x.size()));
    return x;
  }();
  RunOutcome whole;
  int wholeEvaluations = 0;
  {
    StopAfterEvaluations never(-1);
    testing::captureStdout([&] { whole = runOptimization(*b, 500, never.hook()); });
    wholeEvaluations = never.evaluations;
  }
  ASSERT_EQ(whole.status, LocalOptimum);
  ASSERT_GE(whole.iterations, 3);

  setDesignVariables(start.data(), *b, static_cast<int>(start.size()));
  StopAfterEvaluations halfway(wholeEvaluations / 2);
  s.runs = feasibleSqpRuns(halfway.hook());
  RunStatus status = NotRun;
  testing::captureStdout([&] { status = optimizeRounds(s, *b, 500, kReformulationRounds).status; });
  EXPECT_EQ(status, Stopped);
  EXPECT_TRUE(s.stopRequested);
  EXPECT_EQ(s.savedOptimumSize, 0);
  EXPECT_LT(halfway.evaluations, wholeEvaluations);
  EXPECT_EQ(violatedCount(*b), 0);
  EXPECT_TRUE(fileExists("FinalLayout"));
}

// A stop asked for before the solver starts: the run is reported stopped
// and the design is the feasible start it would have begun from.
TEST_F(SolverRunTest, StopAskedBeforeTheSolverStartsLeavesTheRestoredStart) {
  second->x = -6;  // overlapping the first room: the restoration runs first
  StopAfterEvaluations atOnce(0);
  RunOutcome outcome;
  testing::captureStdout([&] { outcome = runOptimization(*b, 500, atOnce.hook()); });
  EXPECT_TRUE(outcome.reported);
  EXPECT_EQ(outcome.status, Stopped);
  EXPECT_EQ(outcome.iterations, 0);
  EXPECT_TRUE(outcome.optimum.empty());
  EXPECT_EQ(violatedCount(*b), 0);
}

// A hook serves the run it is given to and no other: a run made without one
// after a run with one calls nothing and is not stopped by it.
TEST_F(SolverRunTest, AHookServesOnlyTheRunItIsGivenTo) {
  StopAfterEvaluations given(0);
  RunOutcome withHook, without;
  testing::captureStdout([&] { withHook = runOptimization(*b, 500, given.hook()); });
  EXPECT_EQ(withHook.status, Stopped);
  const int evaluations = given.evaluations;
  testing::captureStdout([&] { without = runOptimization(*b, 500); });
  EXPECT_EQ(without.status, LocalOptimum);
  EXPECT_EQ(given.evaluations, evaluations);
}

// Tunneling from the example's optimum: its first run starts from every unit
// collapsed to a point, which the restoration turns into a feasible start.
TEST_F(SolverRunTest, TunnelingFromTheCollapsedExampleStartsFeasible) {
  auto example = makeStartupBuilding();
  ASSERT_TRUE(loadDesign(PLANWRIGHT_EXAMPLE_DESIGN, *example).loaded());
  example->activateObjective(example->objectives[kHeatingCostObjective].get());
  example->activateObjective(example->objectives[kWastedSpaceObjective].get());
  OptimizerState t;
  RunStatus status = NotRun;
  testing::captureStdout([&] { status = optimizeRounds(t, *example, 20, 1).status; });
  ASSERT_EQ(status, LocalOptimum);
  t.optimizationMode = OptimizationMode::TunnelingSetUp;
  t.optimizerStatus = NotRun;
  testing::captureStdout([&] {
    optimizerStep(t, *example, t.maxIterations);  // set-up: every unit collapsed
    optimizerStep(t, *example, t.maxIterations);  // the normal problem from the collapsed design
  });
  EXPECT_EQ(t.feasibilityStatus, FeasibleReached);
  EXPECT_NE(t.optimizerStatus, Infeasible);
  int violated = 0;
  example->forEachConstraint([&](const Constraint& c) { violated += example->isViolated(c); });
  EXPECT_EQ(violated, 0);
}

// A normal end is one a new run from the same point agrees with: it ends at
// once, converged, where it starts. Designs whose quasi-Newton Hessian
// overstates the curvature stop short of the wall a room should lie on
// unless the end is tested afresh (the single living room under heating and
// cooling did, 0.4 $ above its optimum).
struct ConfirmedEndCase {
  const char* label;
  int rooms;  // living rooms, kitchens and bedrooms in turn
  std::vector<int> objectives;
};

void PrintTo(const ConfirmedEndCase& c, std::ostream* os) {
  *os << c.label;
}

class ConfirmedEndTest : public testing::InScratchDirectory,
                         public ::testing::WithParamInterface<ConfirmedEndCase> {};

TEST_P(ConfirmedEndTest, ANewRunFromANormalEndEndsAtOnce) {
  const ConfirmedEndCase& c = GetParam();
  for (int bound : {2, 4, 500}) {
    SCOPED_TRACE(bound);
    auto b = makeStartupBuilding();
    for (int i = 0; i < c.rooms; ++i) {
      if (i % 3 == 0) b->addLivingRoom();
      if (i % 3 == 1) b->addKitchen();
      if (i % 3 == 2) b->addBedroom();
    }
    for (int o : c.objectives) b->activateObjective(b->objectives[o].get());
    b->resizeBoundary(10.0);
    RunOutcome first, again;
    testing::captureStdout([&] { first = runOptimization(*b, bound); });
    EXPECT_LE(first.iterations, bound);
    if (bound == 500) {
      ASSERT_EQ(first.status, LocalOptimum);
    }
    if (first.status != LocalOptimum) continue;
    testing::captureStdout([&] { again = runOptimization(*b, bound); });
    EXPECT_EQ(again.status, LocalOptimum);
    EXPECT_EQ(again.iterations, 0);
    EXPECT_DOUBLE_EQ(again.objective, first.objective);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, ConfirmedEndTest,
    ::testing::Values(ConfirmedEndCase{"LivingRoomHeatingAndCooling",
                                       1,
                                       {kHeatingCostObjective, kCoolingCostObjective}},
                      ConfirmedEndCase{"ThreeRoomsHeatingAndWastedSpace",
                                       3,
                                       {kHeatingCostObjective, kWastedSpaceObjective}},
                      ConfirmedEndCase{"FiveRoomsWastedSpace", 5, {kWastedSpaceObjective}}),
    [](const ::testing::TestParamInfo<ConfirmedEndCase>& param) { return param.param.label; });

}  // namespace
}  // namespace planwright
