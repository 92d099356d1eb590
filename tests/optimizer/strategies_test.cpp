// The optimizer state machine row by row, with scripted solver outcomes, and
// the rounds and the exploration built on it.
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/building_setup.h"
#include "model/objective.h"
#include "optimizer/design_vector.h"
#include "optimizer/strategies.h"
#include "optimizer_fixtures.h"
#include "support/capture_stdout.h"

namespace planwright {
namespace {

using testing::captureStdout;

// Results that a test needs besides the text leave the callable through variables captured by
// reference, since its return value is not passed on.
template <typename F>
std::string printed(F&& f) {
  return captureStdout(std::forward<F>(f));
}

// Holds a six-unit design and a state whose solver runs are scripted, so a test picks the outcome
// of a run and sees just what the state machine makes of it.
class StrategyTest : public ::testing::Test {
 protected:
  StrategyTest() : b(makeStartupBuilding()) {
    for (int k = 0; k < 5; ++k) b->addUnit();  // six units: the bound's cap is 12
    runs.install(s);
  }
  // One step as the window's idle pass takes it: the bound it raised is the
  // bound of later steps.
  StepResult step() {
    // The bound goes in as an argument and comes back in the decision.
    // RaisingTheBoundDoublesThenResetsAtTheCap needs it written back, as its second step must
    // start from 8 and not from 4.
    StepResult r = optimizerStep(s, *b, s.maxIterations);
    s.maxIterations = r.decision.maxIterations;
    return r;
  }
  std::unique_ptr<Building> b;
  OptimizerState s;
  testing::ScriptedRuns runs;
};

// The fields up to autoPerturb are put into the state before one step; the rest is what must hold
// after it.
struct OptimizingRow {
  const char* label;
  RunStatus status;
  int perturbCount;
  bool autoPerturb;
  const char* messages;
  OptimizationMode nextMode;
  int runsMade;
  int perturbCountAfter;
};

TEST_F(StrategyTest, OptimizingStateRows) {
  // The count is judged before the kind of failure: LineSearchFailed with 1001 perturbations gets
  // the infeasible messages, while the same status with 0 gets the stuck ones. A perturbation
  // raises the count by one (2 becomes 3), and reaching the iteration limit clears it (5 becomes
  // 0).
  const OptimizingRow rows[] = {
      {"infeasible halts", Infeasible, 0, false,
       "--Feasible design cannot be found.\n--Halting optimizer.\n", OptimizationMode::Idle, 0, 0},
      {"infeasible perturbs", Infeasible, 0, true,
       "--Feasible design cannot be found.\n--Perterbing design (1).\n\n--Setting up "
       "optimization.\n",
       OptimizationMode::Optimizing, 1, 1},
      {"too many perturbations", LineSearchFailed, 1001, false,
       "--Feasible design cannot be found.\n--Halting optimizer.\n", OptimizationMode::Idle, 0,
       1001},
      {"stuck halts", LineSearchFailed, 0, false,
       "\n--Optimizer is stuck.\n\n--Halting optimizer.\n", OptimizationMode::Idle, 0, 0},
      {"equal iterates perturb", IteratesEqual, 2, true,
       "\n--Optimizer is stuck.\n\n--Perterbing design (3).\n\n--Setting up optimization.\n",
       OptimizationMode::Optimizing, 1, 3},
      {"iteration limit", MaxIterationsReached, 5, false,
       "\n--Max iterations reached.\n\n--Setting up optimization.\n", OptimizationMode::Optimizing,
       1, 0},
      {"not run", NotRun, 0, false, "\n--Setting up optimization.\n", OptimizationMode::Optimizing,
       1, 0},
  };
  for (const OptimizingRow& row : rows) {
    SCOPED_TRACE(row.label);
    // Set again for each row, because the rows that halt leave the mode at Idle and the next row
    // would then test the idle step.
    s.optimizationMode = OptimizationMode::Optimizing;
    s.optimizerStatus = row.status;
    s.perturbCount = row.perturbCount;
    s.autoPerturb = row.autoPerturb;
    runs.optimizationRuns = 0;
    EXPECT_EQ(printed([&] { step(); }), row.messages);
    EXPECT_EQ(s.optimizationMode, row.nextMode);
    EXPECT_EQ(runs.optimizationRuns, row.runsMade);
    EXPECT_EQ(s.perturbCount, row.perturbCountAfter);
  }
}

TEST_F(StrategyTest, IdleStepResetsTheCounters) {
  // The mode is left as a new OptimizerState has it, which this test relies on being Idle.
  s.perturbCount = 9;
  s.optimizerStatus = Infeasible;
  EXPECT_EQ(printed([&] { step(); }), "");
  EXPECT_EQ(s.perturbCount, 0);
  EXPECT_EQ(s.optimizerStatus, NotRun);
}

// With six units the cap is 12. The bound of 4 doubles to 8, which fits; doubling again would give
// 16, so the second step goes back to 4 and perturbs the design as well.
TEST_F(StrategyTest, RaisingTheBoundDoublesThenResetsAtTheCap) {
  s.autoMaxIterations = true;
  s.optimizationMode = OptimizationMode::Optimizing;
  s.optimizerStatus = MaxIterationsReached;
  EXPECT_EQ(printed([&] { step(); }),
            "\n--Max iterations reached.\n--Increasing max iteration bound.\n\n--Setting up "
            "optimization.\n");
  EXPECT_EQ(s.maxIterations, 8);
  // The first step made a run of its own, which may have filed another status, so the limit is put
  // back by hand for the second step.
  s.optimizerStatus = MaxIterationsReached;
  EXPECT_EQ(printed([&] { step(); }),
            "\n--Max iterations reached.\n--Resetting max iteration bound.\n--Perterbing design "
            "(1).\n\n--Setting up optimization.\n");
  EXPECT_EQ(s.maxIterations, 4);
}

TEST_F(StrategyTest, RoundsOfKeyOStopAtTheFirstLocalOptimum) {
  // The fourth outcome must stay unused: 101 rounds are allowed, but the local optimum in the
  // third run ends them.
  runs.outcomes = {MaxIterationsReached, MaxIterationsReached, LocalOptimum, MaxIterationsReached};
  RunStatus finalStatus = NotRun;
  const std::string out = printed([&] { finalStatus = optimizeRounds(s, *b, 4, 101).status; });
  EXPECT_EQ(runs.optimizationRuns, 3);
  EXPECT_EQ(finalStatus, LocalOptimum);
  EXPECT_EQ(out,
            "\n--Evaluating new topology.\n\n\n--Setting up optimization.\n"
            "\n--Max iterations reached.\n\n--Setting up optimization.\n"
            "\n--Max iterations reached.\n\n--Setting up optimization.\n");
  // The state is back at idle with no status by now, so the optimum can be learned only from the
  // returned result.
  EXPECT_EQ(s.optimizationMode, OptimizationMode::Idle);
  EXPECT_EQ(s.optimizerStatus, NotRun);
}

TEST_F(StrategyTest, RoundsResultAndTheBoundLeftAsItWas) {
  struct Case {
    RunStatus outcome;
    RunStatus feasibility;
    bool infeasibleResult;
  };
  // The second and third rows differ in feasibility alone: the same iteration limit gives the
  // objective sum for a feasible end and -1 for an infeasible one.
  const Case cases[] = {{LocalOptimum, FeasibleReached, false},
                        {MaxIterationsReached, FeasibleReached, false},
                        {MaxIterationsReached, Infeasible, true},
                        {Infeasible, Infeasible, true}};
  b->activateObjective(b->objectives[kWastedSpaceObjective].get());
  for (const Case& c : cases) {
    // One outcome for each of the two rounds asked for.
    runs.outcomes = {c.outcome, c.outcome};
    s.feasibilityStatus = c.feasibility;
    // 7 differs from the bound of 20 passed to the rounds, and raising is switched on, so a bound
    // leaking from the rounds into the state would be noticed.
    s.maxIterations = 7;
    s.autoMaxIterations = true;
    double result = 0;
    printed([&] { result = optimizeRounds(s, *b, 20, 2).objective; });
    EXPECT_EQ(result, c.infeasibleResult ? -1.0 : b->sumObjectives()) << c.outcome;
    EXPECT_EQ(s.maxIterations, 7);
  }
}

// The rounds' result names the last run that ran, also when a halt after
// it (and the idle steps of the rounds left) reset the state's status.
TEST_F(StrategyTest, RoundsResultNamesTheLastRunThatRan) {
  struct Case {
    std::vector<RunStatus> outcomes;
    int rounds;
    RunStatus feasibility;  // what the scripted runs report
    RunStatus status;
    RunStatus resultFeasibility;
  };
  // Rows with 101 rounds but one or two outcomes end early, so the rounds left over must not
  // replace the last status. The last row takes no round at all and so reports NotRun twice,
  // whatever feasibility the state held before.
  const Case cases[] = {
      {{LocalOptimum}, 101, FeasibleReached, LocalOptimum, FeasibleReached},
      {{MaxIterationsReached, IteratesEqual}, 101, FeasibleReached, IteratesEqual, FeasibleReached},
      {{LineSearchFailed}, 101, Infeasible, LineSearchFailed, Infeasible},
      {{Infeasible}, 101, Infeasible, Infeasible, Infeasible},
      {{MaxIterationsReached}, 1, FeasibleReached, MaxIterationsReached, FeasibleReached},
      {{Stopped}, 101, Infeasible, Stopped, Infeasible},
      {{}, 0, FeasibleReached, NotRun, NotRun},
  };
  for (const Case& c : cases) {
    runs.outcomes = c.outcomes;
    s.feasibilityStatus = c.feasibility;
    // Each row starts with no stop pending, so a stop from an earlier row cannot end its rounds.
    s.stopRequested = false;
    RoundsResult r;
    printed([&] { r = optimizeRounds(s, *b, 4, c.rounds); });
    EXPECT_EQ(r.status, c.status) << runStatusName(c.status);
    EXPECT_EQ(r.feasibility, c.resultFeasibility) << runStatusName(c.status);
    // The state forgets the outcome in each of these cases, which is why the result has to carry
    // it.
    EXPECT_EQ(s.optimizerStatus, NotRun);
  }
}

// Runs that end on their limit with the objectives given (a violation of 1
// where the objective is negative: an infeasible end), one per round.
struct CreepingRuns {
  std::vector<double> objectives;
  int made = 0;

  void install(OptimizerState& s) {
    // The callback keeps a pointer to this object, so the object has to live as long as the state
    // may still make runs. The settle test installs a new one for each case before it runs any
    // round.
    s.runs.runOptimization = [this](Building&, int) {
      RunOutcome o;
      o.reported = true;
      o.status = MaxIterationsReached;
      // Reported for feasible ends too, so a settle rule that went by this field would never
      // settle. It has to go by maxViolation.
      o.feasibility = Infeasible;  // as a run that started feasible reports it
      // at() throws if more runs are made than the case has objectives, instead of reading past
      // the end.
      const double f = objectives.at(static_cast<std::size_t>(made++));
      o.objective = std::abs(f);
      o.maxViolation = f < 0 ? 1.0 : 0.0;
      return o;
    };
  }
};

TEST_F(StrategyTest, TheSettleRuleEndsRoundsOnlyOnceTheObjectiveStopsFalling) {
  // Three rounds in a row, each with a relative fall of no more than 0.001.
  const SettleRule settle{3, 1e-3};
  struct Case {
    const char* label;
    std::vector<double> objectives;  // enough for every round
    SettleRule rule;
    int rounds;  // taken
    bool settled;
  };
  // Each round falls by 0.1 in about 1000, or 0.01 %, well within the rule's 0.1 %.
  const std::vector<double> creeping = {1000, 999.9, 999.8, 999.7, 999.6, 999.5, 999.4, 999.3};
  // Round 1 only gives the value to compare with, so rounds 2, 3 and 4 settle the second case
  // after 4. Falls of 10 in 1000 are about 1 % and never count. In the last case round 3 is
  // infeasible, round 4 gives a new starting value, and rounds 5, 6 and 7 settle it.
  const Case cases[] = {
      {"off by default: every round", creeping, SettleRule{}, 8, false},
      {"three rounds within 0.1 % after the first", creeping, settle, 4, true},
      {"falling faster goes on", {1000, 990, 980, 970, 960, 950, 940, 930}, settle, 8, false},
      {"an infeasible end starts the count again",
       {1000, 999.9, -999.8, 999.7, 999.6, 999.5, 999.4, 999.3},
       settle,
       7,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CreepingRuns creeping_runs;
    creeping_runs.objectives = c.objectives;
    creeping_runs.install(s);
    RoundsResult r;
    printed([&] { r = optimizeRounds(s, *b, 4, 8, 0.0, c.rule); });
    EXPECT_EQ(r.rounds, c.rounds);
    EXPECT_EQ(creeping_runs.made, c.rounds);
    EXPECT_EQ(r.settled, c.settled);
    // Settling is told by its own flag; the status still names how the last run ended.
    EXPECT_EQ(r.status, MaxIterationsReached);
  }
}

TEST_F(StrategyTest, KeyOMakesExactlyOneRun) {
  // No message about the infeasible end is expected: a step speaks of the outcome before it, and
  // with a single round no further step looks at this one.
  runs.outcomes = {Infeasible};
  const std::string out = printed([&] { optimizeRounds(s, *b, 4, 1); });
  EXPECT_EQ(out, "\n--Evaluating new topology.\n\n\n--Setting up optimization.\n");
  EXPECT_EQ(runs.optimizationRuns, 1);
  EXPECT_EQ(s.optimizationMode, OptimizationMode::Idle);
}

// Adds a hand-made optimum, so that tunneling can be set up without a run having found one.
class TunnelingTest : public StrategyTest {
 protected:
  // A saved optimum that fits the design: every unit as it stands.
  void saveOptimum() {
    // A window on unit 2 and an unusual x for unit 3 give the tests values they can recognize in
    // the reference. Both must be set before the size is taken, because the number of design
    // variables depends on the windows.
    b->units[2]->windowFlags[South] = 1;
    b->units[2]->southWindow = 2;
    b->units[3]->x = 17;
    // The size is kept with the values, as set-up checks it against the design and refuses an
    // optimum that does not fit.
    s.savedOptimumSize = designVariableCount(*b);
    getDesignVariables(*b, s.savedOptimum.data(), s.savedOptimumSize);
  }
};

TEST_F(TunnelingTest, SetUpCopiesTheOptimumAndCollapsesTheDesign) {
  saveOptimum();
  // With 17 saved and -4 in the design, the checks below can tell that the reference came from the
  // optimum and that set-up left the design's own position alone.
  b->units[3]->x = -4;  // the design moved on since the optimum
  s.optimizationMode = OptimizationMode::TunnelingSetUp;
  EXPECT_EQ(printed([&] { step(); }), "");
  EXPECT_EQ(s.optimizationMode, OptimizationMode::Tunneling);
  const Building& reference = *b->referenceDesign;
  ASSERT_EQ(reference.unitCount, b->unitCount);
  EXPECT_EQ(reference.units[3]->x, 17);
  EXPECT_EQ(reference.units[2]->southWindow, 2);
  EXPECT_EQ(reference.units[2]->windowFlags[South], 1);
  EXPECT_EQ(b->units[3]->x, -4);
  // The units shrink to zero area where they stand, while the boundary keeps its size.
  EXPECT_EQ(b->units[3]->area(), 0);
  EXPECT_GT(b->boundary()->area(), 0);
}

TEST_F(TunnelingTest, SetUpRefusesAnOptimumOfAnotherDesign) {
  s.optimizationMode = OptimizationMode::TunnelingSetUp;
  EXPECT_NE(printed([&] { step(); }), "");  // none saved yet
  EXPECT_EQ(s.optimizationMode, OptimizationMode::Idle);
  saveOptimum();
  // The optimum was saved for six units and the design now has seven, so the variable counts no
  // longer agree.
  b->addUnit();
  s.optimizationMode = OptimizationMode::TunnelingSetUp;
  printed([&] { step(); });
  EXPECT_EQ(s.optimizationMode, OptimizationMode::Idle);
  // Neither refusal may leave a reference behind.
  EXPECT_EQ(b->referenceDesign, nullptr);
}

// Counts the two kinds of run apart, since a step in the tunneling state can make either.
struct TunnelingRow {
  const char* label;
  RunStatus status;
  int perturbCount;
  bool autoPerturb;
  const char* messages;
  OptimizationMode nextMode;
  int optimizationRuns;
  int tunnelingRuns;
};

TEST_F(TunnelingTest, TunnelingStateRows) {
  // A count of 101 already gives up here, where the rows of the optimizing state use 1001. The
  // NotRun row makes an ordinary optimization run, not a tunneling one, although the mode stays
  // Tunneling.
  const TunnelingRow rows[] = {
      {"no alternative", Infeasible, 0, false,
       "\n--Alternative feasible design cannot be found.\n\n--Returning to best known design.\n",
       OptimizationMode::Idle, 0, 0},
      {"too many perturbations", MaxIterationsReached, 101, false,
       "\n--Alternative feasible design cannot be found.\n\n--Returning to best known design.\n",
       OptimizationMode::Idle, 0, 0},
      {"alternative found", LocalOptimum, 3, false,
       "\n--Alternative design found. \n--Reoptimize.\n", OptimizationMode::Optimizing, 0, 0},
      {"stuck halts", LineSearchFailed, 0, false,
       "\n--Optimizer is stuck\n\n--Halting optimizer.\n", OptimizationMode::Idle, 0, 0},
      {"stuck perturbs", IteratesEqual, 0, true,
       "\n--Optimizer is stuck\n\n--Perterbing design (1).\n\n--Setting up tunneling problem.\n",
       OptimizationMode::Tunneling, 0, 1},
      {"iteration limit", MaxIterationsReached, 4, false,
       "\n--Max iterations reached.\n\n--Setting up tunneling problem.\n",
       OptimizationMode::Tunneling, 0, 1},
      {"first step", NotRun, 0, false, "\n--Setting up optimization.\n",
       OptimizationMode::Tunneling, 1, 0},
  };
  for (const TunnelingRow& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row begins with a real set-up step, because the tunneling state needs a reference that
    // matches the design and an earlier row may have ended tunneling.
    saveOptimum();
    s.optimizationMode = OptimizationMode::TunnelingSetUp;
    step();
    // These come after the set-up step so that it cannot overwrite them; the run counters are
    // cleared here for the same reason.
    s.optimizerStatus = row.status;
    s.perturbCount = row.perturbCount;
    s.autoPerturb = row.autoPerturb;
    // A bound unlike the base one, so that the reset after an alternative is found can be seen.
    s.maxIterations = 9;
    runs.optimizationRuns = runs.tunnelingRuns = 0;
    EXPECT_EQ(printed([&] { step(); }), row.messages);
    EXPECT_EQ(s.optimizationMode, row.nextMode);
    EXPECT_EQ(runs.optimizationRuns, row.optimizationRuns);
    EXPECT_EQ(runs.tunnelingRuns, row.tunnelingRuns);
    if (row.status == LocalOptimum) {
      EXPECT_EQ(s.maxIterations, s.baseMaxIterations);
      EXPECT_EQ(s.perturbCount, 0);
    }
  }
}

TEST_F(TunnelingTest, GivingUpRestoresTheReferencePositionsButNotTheWindows) {
  saveOptimum();
  s.optimizationMode = OptimizationMode::TunnelingSetUp;
  step();
  // Changed after set-up, when the reference already holds 2; a restore that included windows
  // would bring the 2 back.
  b->units[2]->southWindow = 6;
  s.optimizerStatus = Infeasible;
  printed([&] { step(); });
  EXPECT_EQ(b->units[3]->x, 17);
  // Set-up had collapsed this unit to zero area, so an area of 100 shows that its extents came
  // back along with its position.
  EXPECT_EQ(b->units[3]->area(), 100);
  EXPECT_EQ(b->units[2]->southWindow, 6);
  EXPECT_EQ(s.optimizerStatus, NotRun);
}

TEST_F(TunnelingTest, UnitsAddedWhileTunnelingEndIt) {
  saveOptimum();
  s.optimizationMode = OptimizationMode::TunnelingSetUp;
  step();
  // The reference still has six units against seven in the design, so the step has to end
  // tunneling before it treats the two unit for unit.
  b->addUnit();
  s.optimizerStatus = Infeasible;  // would restore from the reference
  printed([&] { step(); });
  EXPECT_EQ(s.optimizationMode, OptimizationMode::Idle);
  // The set-up step makes no run either, so the sum over both steps is zero.
  EXPECT_EQ(runs.optimizationRuns + runs.tunnelingRuns, 0);
}

// Works in a scratch directory because exploration saves its designs as files, and numbering from
// auto1 needs a place without earlier ones.
class ExplorationTest : public testing::InScratchDirectory {
 protected:
  ExplorationTest() : b(makeStartupBuilding()) {
    b->addRoom();
    b->addRoom();
    // Comes after both rooms are added, as it addresses them as units 1 and 2.
    placeRooms(true);
    runs.install(s);
  }
  // The two rooms 30' apart, the first east or west of the second (the
  // exploration's scrambles move them between passes).
  void placeRooms(bool firstEast) {
    for (int i : {1, 2}) b->units[i]->y = 0;
    b->units[1]->x = firstEast ? 30 : 0;
    b->units[2]->x = firstEast ? 0 : 30;
  }
  std::unique_ptr<Building> b;
  OptimizerState s;
  testing::ScriptedRuns runs;
};

TEST_F(ExplorationTest, EachLocalOptimumIsSavedUnderTheNextNumber) {
  // Each pass below is given one round and so uses up one outcome: the first saves auto1, the
  // second saves nothing, and the third saves auto2, so a pass without an optimum takes no number.
  runs.outcomes = {LocalOptimum, MaxIterationsReached, LocalOptimum};
  ExplorationOutcome outcome{};
  EXPECT_EQ(printed([&] { outcome = exploreStrategically(s, *b, 4, 1).outcome; }),
            "\n--Evaluating new topology.\n\n\n--Setting up optimization.\n"
            "\nLocal Optimum Found\nSaving Design\nRandomizing Search\n");
  EXPECT_EQ(outcome, ExplorationOutcome::LocalOptimumFound);
  EXPECT_TRUE(fileExists("auto1"));
  // Makes the run that hits its limit end feasible, so the pass reports that no optimum was found
  // and not that no feasible design was.
  s.feasibilityStatus = FeasibleReached;
  const std::string second = printed([&] { outcome = exploreStrategically(s, *b, 4, 1).outcome; });
  EXPECT_NE(second.find("\nNo Optimum Found\nPerterbing Design for Retry\n"), std::string::npos);
  EXPECT_EQ(outcome, ExplorationOutcome::NoOptimumFound);
  // The same layout again: saved all the same, unless only distinct layouts
  // are asked for.
  printed([&] { exploreStrategically(s, *b, 4, 1); });
  EXPECT_TRUE(fileExists("auto2"));
  EXPECT_FALSE(fileExists("auto3"));
  EXPECT_EQ(s.optimizationMode, OptimizationMode::Idle);
  // A new script for the fourth pass, as the three outcomes above are used up.
  runs.outcomes = {Infeasible};
  EXPECT_NE(printed([&] {
              outcome = exploreStrategically(s, *b, 4, 1).outcome;
            }).find("\nNo Feasible Design Found\nRandomizing Search\n"),
            std::string::npos);
  EXPECT_EQ(outcome, ExplorationOutcome::NoFeasibleDesignFound);
}

// An optimum whose rooms lie as in one saved before is said and not saved
// again, however far the rooms drifted; the rooms the other way round are a
// layout of their own.
TEST_F(ExplorationTest, AnOptimumOfASavedLayoutIsNotSavedAgain) {
  // Off in the test before, where a repeated layout was saved again.
  s.distinctLayoutsOnly = true;
  runs.outcomes = {LocalOptimum, LocalOptimum, LocalOptimum};
  ExplorationResult r;
  printed([&] { r = exploreStrategically(s, *b, 4, 1); });
  ASSERT_EQ(r.outcome, ExplorationOutcome::LocalOptimumFound);
  // The pass before ended by randomizing the design, so the rooms go back to a known arrangement
  // first.
  placeRooms(true);
  b->units[1]->y += 7;  // drifted, still east of the other
  // The rooms now stand at x 30 and -5 and differ by 7 in y, yet the first is still east of the
  // second, which is what makes it the same layout.
  b->units[2]->x -= 5;
  EXPECT_EQ(printed([&] { r = exploreStrategically(s, *b, 4, 1); }),
            "\n--Evaluating new topology.\n\n\n--Setting up optimization.\n"
            "\nLocal Optimum Found\nSame layout as auto1: not saved\nRandomizing Search\n");
  EXPECT_EQ(r.outcome, ExplorationOutcome::RepeatedLayout);
  EXPECT_EQ(r.repeated, "auto1");
  EXPECT_TRUE(r.rounds.saved.empty());
  EXPECT_FALSE(fileExists("auto2"));
  // The repeat must not be entered as a second layout.
  EXPECT_EQ(s.savedLayouts.count(), 1);
  placeRooms(false);  // now east of the other
  printed([&] { r = exploreStrategically(s, *b, 4, 1); });
  EXPECT_EQ(r.outcome, ExplorationOutcome::LocalOptimumFound);
  EXPECT_TRUE(fileExists("auto2"));
  EXPECT_EQ(s.savedLayouts.count(), 2);
}

// The boundary's east edge as each run found it: a run that draws the
// boundary in to the units, as minimizing wasted space does, and ends on its
// iteration bound until the script says otherwise.
struct BoundaryDrawingRuns {
  std::vector<RunStatus> outcomes;
  std::vector<double> eastEdgeAtStart;

  void install(OptimizerState& s) {
    s.runs.runOptimization = [this](Building& b, int) {
      eastEdgeAtStart.push_back(b.boundary()->eastEdge());
      // An extent is measured from the boundary's own x, so subtracting that puts the boundary's
      // east edge exactly on the edge of unit 1.
      b.boundary()->eastExtent = b.units[1]->eastEdge() - b.boundary()->x;
      RunOutcome o;
      o.reported = true;
      // The edge was pushed just above, so the first run reads index 0; a fourth run would make
      // at() throw.
      o.status = outcomes.at(eastEdgeAtStart.size() - 1);
      o.feasibility = FeasibleReached;
      return o;
    };
  }
};

TEST_F(ExplorationTest, TheMarginIsFittedOnceAPassAndLaterRoundsKeepWhatTheRunsDrewIn) {
  BoundaryDrawingRuns drawing;
  drawing.outcomes = {MaxIterationsReached, MaxIterationsReached, LocalOptimum};
  drawing.install(s);
  // Taken before the pass, because a pass may scramble the rooms when it ends.
  const double roomEdge = b->units[1]->eastEdge();
  ExplorationOutcome outcome{};
  printed([&] { outcome = exploreStrategically(s, *b, 4, 101).outcome; });
  EXPECT_EQ(outcome, ExplorationOutcome::LocalOptimumFound);
  // ASSERT, since the lines below index three entries.
  ASSERT_EQ(drawing.eastEdgeAtStart.size(), 3u);
  // The first run finds at least 10 of margin beyond the room. The later ones must find the edge
  // exactly where the run before left it; a margin fitted again each round would put them at 10 or
  // more beyond it too.
  EXPECT_GE(drawing.eastEdgeAtStart[0], roomEdge + 10.0);
  EXPECT_DOUBLE_EQ(drawing.eastEdgeAtStart[1], roomEdge);
  EXPECT_DOUBLE_EQ(drawing.eastEdgeAtStart[2], roomEdge);
}

// Real runs of the default bound: fresh designs whose optimum draws the
// boundary in to the rooms, so a margin put back before every round would
// undo each run's work and no round could end converged.
struct ConvergingPass {
  const char* label;
  std::vector<int> roomKinds;  // Living, Kitchen (Service) or Bedroom, in order
  int objective;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConvergingPass. Without it a parameter would be printed as raw bytes, pointers included.
void PrintTo(const ConvergingPass& c, std::ostream* os) {
  *os << c.label;
}

// The scratch directory fixture has no parameter of its own, so WithParamInterface adds GetParam()
// to it.
class ExplorationRunTest : public testing::InScratchDirectory,
                           public ::testing::WithParamInterface<ConvergingPass> {};

TEST_P(ExplorationRunTest, APassOfTheDefaultBoundEndsAtALocalOptimum) {
  const ConvergingPass& c = GetParam();
  auto b = makeStartupBuilding();
  // Rooms are added in the order listed; a kind other than these three would add nothing.
  for (int kind : c.roomKinds) {
    if (kind == Living) b->addLivingRoom();
    if (kind == Service) b->addKitchen();
    if (kind == Bedroom) b->addBedroom();
  }
  b->activateObjective(b->objectives[c.objective].get());
  // No scripted runs are installed here, so the state keeps its own and the solver really works.
  OptimizerState s;
  ExplorationOutcome outcome{};
  printed([&] {
    outcome = exploreStrategically(s, *b, kDefaultMaxIterations, kReformulationRounds).outcome;
  });
  EXPECT_EQ(outcome, ExplorationOutcome::LocalOptimumFound);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, ExplorationRunTest,
    ::testing::Values(
        ConvergingPass{"LivingAndKitchenHeating", {Living, Service}, kHeatingCostObjective},
        ConvergingPass{
            "FourRoomsWastedSpace", {Living, Service, Bedroom, Living}, kWastedSpaceObjective}),
    [](const ::testing::TestParamInfo<ConvergingPass>& param) { return param.param.label; });

}  // namespace
}  // namespace planwright
