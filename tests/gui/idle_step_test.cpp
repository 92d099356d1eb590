// The idle pass between frames: what it runs for each optimization mode, and
// that it asks for the next frame only when it ran something.
#include <memory>
#include <string>

#include "gui/idle_step.h"
#include "gui/keyboard.h"
#include "gui/long_work.h"
#include "gui/status_line.h"
#include "gui_fixtures.h"
#include "model/design_snapshot.h"
#include "optimizer/design_vector.h"
#include "optimizer/strategies.h"

namespace planwright::testing {
namespace {

// Calls the idle pass by hand over a building of two rooms, with optimizer runs that return
// scripted outcomes instead of computing. Each test sets the mode, the exploration switch and the
// outcomes, runs one or more passes, and checks how many runs of each kind took place, which mode
// is left and how many redraws were asked for. Work starts only once frameDrawn is true, so the
// tests that expect a run set it first. The last two tests stop an exploration through the
// keyboard and check which design remains.
class IdleStepTest : public FrontEndTest {
 protected:
  IdleStepTest() {
    addRoom("Kitchen", 3, 4);
    addRoom("Bedroom", -6, 2);
  }
  void idle() {
    printed([&] { gui::idleStep(ui); });
  }
};

// Goes through all eight pairs of mode and exploration switch with frameDrawn left unset. A pass
// then does one thing: it asks for a redraw, which is what brings the first frame about.
TEST_F(IdleStepTest, NothingRunsBeforeTheFirstFrame) {
  const OptimizationMode modes[] = {OptimizationMode::Idle, OptimizationMode::Optimizing,
                                    OptimizationMode::TunnelingSetUp, OptimizationMode::Tunneling};
  for (OptimizationMode mode : modes) {
    for (bool exploring : {false, true}) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) +
                   (exploring ? ", exploring" : ""));
      state.optimizationMode = mode;
      state.strategicExploration = exploring;
      // Differs from the scripted LocalOptimum, so a run that started too early would show in the
      // status as well as in the run counts.
      state.optimizerStatus = MaxIterationsReached;
      runs.outcomes = {LocalOptimum};
      const int redisplays = log.redisplays;
      idle();
      EXPECT_EQ(runs.optimizationRuns, 0);
      EXPECT_EQ(runs.tunnelingRuns, 0);
      EXPECT_EQ(state.optimizationMode, mode);
      EXPECT_EQ(state.optimizerStatus, MaxIterationsReached);
      EXPECT_EQ(state.autoSaveCount, 0);
      EXPECT_EQ(log.redisplays, redisplays + 1);
    }
  }
}

TEST_F(IdleStepTest, OptimizingRunsRoundsUntilALocalOptimum) {
  for (bool reformulate : {false, true}) {
    SCOPED_TRACE(reformulate ? "reformulating" : "one round");
    ui.frameDrawn = true;
    state.reformulate = reformulate;
    state.optimizationMode = OptimizationMode::Optimizing;
    runs.optimizationRuns = 0;
    // One outcome more than the single run expected: the first LocalOptimum ends the work even
    // with reformulate on, and the mode goes back to Idle.
    runs.outcomes = {LocalOptimum, LocalOptimum};
    const int redisplays = log.redisplays;
    idle();
    EXPECT_EQ(runs.optimizationRuns, 1);
    EXPECT_EQ(runs.tunnelingRuns, 0);
    EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
    EXPECT_EQ(log.redisplays, redisplays + 1);
  }
}

TEST_F(IdleStepTest, TunnelingSetUpTakesOneStep) {
  ui.frameDrawn = true;
  state.optimizationMode = OptimizationMode::TunnelingSetUp;
  // A local optimum of the design as it stands.
  getDesignVariables(building(), state.savedOptimum.data(),
                     static_cast<int>(state.savedOptimum.size()));
  // The number of design variables is stored apart from the buffer's own size, so filling the
  // buffer by hand means setting this as well.
  state.savedOptimumSize = designVariableCount(building());
  runs.outcomes = {LocalOptimum};
  idle();
  // The set-up made the reference design and went on to tunneling; a second
  // step would have run the tunneling problem.
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Tunneling);
  ASSERT_NE(building().referenceDesign, nullptr);
  EXPECT_EQ(runs.optimizationRuns, 0);
  EXPECT_EQ(runs.tunnelingRuns, 0);
  EXPECT_EQ(log.redisplays, 1);
}

TEST_F(IdleStepTest, TunnelingTakesOneStep) {
  ui.frameDrawn = true;
  // Tunneling works against a reference design, which the set-up step would have made; here one
  // for the same number of units is put in directly.
  building().referenceDesign = std::make_unique<Building>(building().unitCount);
  state.optimizationMode = OptimizationMode::Tunneling;
  state.optimizerStatus = MaxIterationsReached;
  // Without a local optimum the mode stays Tunneling, so the next pass would go on with it. One
  // pass still makes just one tunneling run.
  runs.outcomes = {MaxIterationsReached, MaxIterationsReached};
  idle();
  EXPECT_EQ(runs.tunnelingRuns, 1);
  EXPECT_EQ(runs.optimizationRuns, 0);
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Tunneling);
  EXPECT_EQ(log.redisplays, 1);
}

TEST_F(IdleStepTest, IdleWithExplorationRunsOnePass) {
  ui.frameDrawn = true;
  state.strategicExploration = true;
  runs.outcomes = {LocalOptimum, LocalOptimum};
  idle();
  EXPECT_EQ(runs.optimizationRuns, 1);
  EXPECT_EQ(state.autoSaveCount, 1);
  EXPECT_TRUE(fileExists("auto1"));
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
  EXPECT_EQ(log.redisplays, 1);
  // The status line counts what the passes returned, from the exploration's
  // start: an earlier exploration's auto<N> files are not this one's.
  EXPECT_EQ(gui::workStatus(ui), "exploring: pass 1, 1 optimum");
  // A pass that ends without an optimum raises the pass number to 2 but leaves the optimum count
  // at 1.
  runs.outcomes = {MaxIterationsReached};
  idle();
  EXPECT_EQ(gui::workStatus(ui), "exploring: pass 2, 1 optimum");
}

TEST_F(IdleStepTest, IdleWithoutExplorationRunsNothing) {
  ui.frameDrawn = true;
  // This status and the perturb count below are given recognisable values so that a pass that
  // reset either of them would be noticed.
  state.optimizerStatus = MaxIterationsReached;
  state.perturbCount = 3;
  runs.outcomes = {LocalOptimum};
  const double x = unit(1).x;
  const double y = unit(1).y;
  for (int pass = 1; pass <= 3; ++pass) {
    idle();
    EXPECT_EQ(log.redisplays, 0) << "the window at rest is not redrawn";
  }
  EXPECT_EQ(runs.optimizationRuns, 0);
  EXPECT_EQ(runs.tunnelingRuns, 0);
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
  EXPECT_EQ(state.optimizerStatus, MaxIterationsReached);
  EXPECT_EQ(state.perturbCount, 3);
  EXPECT_EQ(state.autoSaveCount, 0);
  EXPECT_EQ(unit(1).x, x);
  EXPECT_EQ(unit(1).y, y);
}

}  // namespace
}  // namespace planwright::testing

namespace planwright::testing {
namespace {

// Compares each result with zero, so a broken constraint adds 1 whatever value isViolated gives
// it.
int violatedConstraints(const Building& b) {
  int count = 0;
  b.forEachConstraint([&](const Constraint& c) { count += b.isViolated(c) != 0; });
  return count;
}

// Esc, or A again, ends an exploration on the best feasible optimum it
// saved, not on the scrambled design its next pass began from.
TEST_F(IdleStepTest, AStoppedExplorationShowsItsBestFeasibleOptimum) {
  for (const char* stop : {"Esc", "A"}) {
    SCOPED_TRACE(stop);
    // Units 1 and 2 are put 40 apart and the boundary, unit 0, is fitted around them, so the pass
    // starts from a feasible design. This is repeated for each way of stopping, since the first
    // round leaves its own design behind.
    unit(1).x = 20;
    unit(1).y = 0;
    unit(2).x = -20;
    unit(2).y = 0;
    building().resizeBoundary(kBoundaryMargin);
    ASSERT_EQ(violatedConstraints(building()), 0);
    ui.frameDrawn = true;
    state.strategicExploration = true;
    // The pass's optimum is feasible; the next pass starts from a scrambled
    // design, here one with the rooms piled up.
    runs.outcomes = {LocalOptimum};
    idle();
    // Read from the counter rather than written as auto1, because both rounds of the loop share
    // one state and one directory.
    const std::string first = "auto" + std::to_string(state.autoSaveCount);
    unit(1).x = unit(2).x;
    unit(1).y = unit(2).y;
    ASSERT_GT(violatedConstraints(building()), 0);
    const std::string out = printed([&] {
      if (std::string(stop) == "Esc") {
        gui::keyPressed(ui, gui::kStopKey);
      } else {
        // Exploration is on at this point, so A switches it off and must end on the same design as
        // Esc.
        gui::keyPressed(ui, 'A');
      }
    });
    EXPECT_NE(
        out.find("\n\nShowing " + first + ", the best feasible optimum the exploration saved"),
        std::string::npos)
        << out;
    EXPECT_EQ(violatedConstraints(building()), 0);
    EXPECT_EQ(gui::statusText(ui).design, first);
    EXPECT_FALSE(state.strategicExploration);
    EXPECT_EQ(gui::workStatus(ui), "");
  }
}

TEST_F(IdleStepTest, AnExplorationWithoutAFeasibleOptimumStopsWhereItIs) {
  ui.frameDrawn = true;
  state.strategicExploration = true;
  runs.outcomes = {LocalOptimum};
  // The rooms stand where the fixture put them, 9 apart in x and 2 in y. Being 10 by 10 they
  // overlap, so the optimum of this pass cannot count as feasible.
  ASSERT_GT(violatedConstraints(building()), 0);
  idle();
  // Taken after the pass and before Esc: with nothing feasible to show, stopping must leave
  // exactly this design.
  const DesignSnapshot scrambled = takeSnapshot(building());
  const std::string out = printed([&] { gui::keyPressed(ui, gui::kStopKey); });
  EXPECT_EQ(out.find("Showing"), std::string::npos) << out;
  EXPECT_TRUE(sameDesign(takeSnapshot(building()), scrambled));
}

}  // namespace
}  // namespace planwright::testing
