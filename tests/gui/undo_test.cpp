// Undo and redo: the bounded history on its own, then as the designer meets
// it through keys, drags and the optimizer, without a window.
#include <string>

#include "gui/design_changes.h"
#include "gui/idle_step.h"
#include "gui/keyboard.h"
#include "gui/long_work.h"
#include "gui/mouse.h"
#include "gui/undo_history.h"
#include "gui_fixtures.h"
#include "optimizer/problem_callbacks.h"

namespace planwright::testing {
namespace {

using gui::keyPressed;

// A one-unit design told apart by where its unit is.
DesignSnapshot designAt(double x) {
  DesignSnapshot s;
  Building b(1);
  b.units[0]->x = x;
  s.units.push_back(*b.units[0]);
  s.accesswayEnds = {-1, -1};
  return s;
}

double xOf(const DesignSnapshot& s) {
  return s.units.at(0).x;
}

TEST(UndoHistoryTest, KeepsTheLastStepsUpToItsLimit) {
  gui::UndoHistory history;
  for (int k = 0; k < gui::kUndoLimit + 5; ++k) history.record(designAt(k), "step");
  EXPECT_EQ(history.undoCount(), gui::kUndoLimit);
  // Back through the newest 100, newest first; the five oldest are gone.
  for (int k = gui::kUndoLimit + 4; k >= 5; --k) {
    const auto step = history.undo(designAt(-1));
    ASSERT_TRUE(step);
    EXPECT_EQ(xOf(step->design), k);
  }
  EXPECT_FALSE(history.undo(designAt(-1)));
  EXPECT_EQ(history.redoCount(), gui::kUndoLimit);
}

TEST(UndoHistoryTest, UndoAndRedoSwapTheDesignsAndANewChangeClearsRedo) {
  gui::UndoHistory history;
  history.record(designAt(1), "move");  // 1 -> 2
  const auto back = history.undo(designAt(2));
  ASSERT_TRUE(back);
  EXPECT_EQ(xOf(back->design), 1);
  EXPECT_EQ(back->what, "move");
  const auto forward = history.redo(designAt(1));
  ASSERT_TRUE(forward);
  EXPECT_EQ(xOf(forward->design), 2);
  ASSERT_TRUE(history.undo(designAt(2)));
  history.record(designAt(1), "resize");
  EXPECT_EQ(history.redoCount(), 0);
  EXPECT_FALSE(history.redo(designAt(3)));
}

TEST(UndoHistoryTest, AnOpenChangeIsOneStepOnlyWhenTheDesignChanged) {
  gui::UndoHistory history;
  history.begin(designAt(1), "drag");
  history.begin(designAt(5), "ignored while one is open");
  EXPECT_TRUE(history.isOpen());
  EXPECT_TRUE(history.end(designAt(4)));
  EXPECT_FALSE(history.isOpen());
  ASSERT_EQ(history.undoCount(), 1);
  history.begin(designAt(4), "click");
  EXPECT_FALSE(history.end(designAt(4)));
  EXPECT_EQ(history.undoCount(), 1);
  const auto step = history.undo(designAt(4));
  ASSERT_TRUE(step);
  EXPECT_EQ(xOf(step->design), 1);
  EXPECT_EQ(step->what, "drag");
}

class UndoInTheWindowTest : public FrontEndTest {
 protected:
  std::string press(unsigned char key) {
    return printed([&] { keyPressed(ui, key); });
  }
  void drag(gui::MouseButton button, int dx, int dy) {
    gui::mouseButton(ui, button, true, 100, 100);
    for (int step = 1; step <= 4; ++step) gui::mouseMotion(ui, 100 + dx * step, 100 + dy * step);
    gui::mouseButton(ui, button, false, 100 + 4 * dx, 100 + 4 * dy);
  }
};

TEST_F(UndoInTheWindowTest, AWholeDragIsOneStepTakenBackAndDoneAgain) {
  press('u');
  const Unit& u = unit(1);
  const double x = u.x, y = u.y;
  drag(gui::LeftButton, 3, -2);
  EXPECT_EQ(u.x, x + 12);
  EXPECT_EQ(u.y, y + 8);
  EXPECT_EQ(ui.history.undoCount(), 2);  // the new unit, the drag

  EXPECT_EQ(press(gui::kUndoKey), "\n\nUndone: move of Unit.");
  EXPECT_EQ(unit(1).x, x);
  EXPECT_EQ(unit(1).y, y);
  EXPECT_EQ(ui.selectedUnit, 1);
  EXPECT_EQ(press(gui::kRedoKey), "\n\nRedone: move of Unit.");
  EXPECT_EQ(unit(1).x, x + 12);

  EXPECT_EQ(press(gui::kUndoKey), "\n\nUndone: move of Unit.");
  EXPECT_EQ(press(gui::kUndoKey), "\n\nUndone: new unit.");
  EXPECT_EQ(building().unitCount, 1);
  EXPECT_EQ(ui.selectedUnit, -1);
  EXPECT_EQ(press(gui::kUndoKey), "\n\nNothing to undo.");
  // A new change leaves nothing to redo.
  press('u');
  EXPECT_EQ(press(gui::kRedoKey), "\n\nNothing to redo.");
}

TEST_F(UndoInTheWindowTest, KeysThatChangeNothingMakeNoStep) {
  for (unsigned char key : {'b', 'f', 'h', 'n', 'p', 'z', 'v', 'V', 'S', 'F', '0'}) {
    press(key);
  }
  drag(gui::LeftButton, 5, 5);  // the boundary is selected: it moves
  EXPECT_EQ(ui.history.undoCount(), 1);
  press('z');
  drag(gui::LeftButton, 5, 5);  // a zoom, not a design change
  EXPECT_EQ(ui.history.undoCount(), 1);
}

TEST_F(UndoInTheWindowTest, AnOptimizationFromItsKeyToItsEndIsOneStep) {
  addRoom("Kitchen", 30, 20);
  const DesignSnapshot before = takeSnapshot(building());
  ui.frameDrawn = true;
  runs.outcomes = {LocalOptimum};
  press('o');  // fits the boundary around the kitchen
  printed([&] { gui::idleStep(ui); });
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
  EXPECT_EQ(runs.optimizationRuns, 1);
  ASSERT_EQ(ui.history.undoCount(), 1);
  EXPECT_EQ(press(gui::kUndoKey), "\n\nUndone: optimization.");
  EXPECT_TRUE(sameDesign(takeSnapshot(building()), before));
}

TEST_F(UndoInTheWindowTest, UndoDuringAnOptimizationStopsItFirst) {
  addRoom("Kitchen", 30, 20);
  const DesignSnapshot before = takeSnapshot(building());
  press('o');
  ASSERT_EQ(state.optimizationMode, OptimizationMode::Optimizing);
  EXPECT_EQ(press(gui::kUndoKey),
            "\n\nOptimization stopped before its first run.\n\nUndone: optimization.");
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
  EXPECT_TRUE(sameDesign(takeSnapshot(building()), before));
}

TEST_F(UndoInTheWindowTest, WhileLongWorkRunsDesignKeysWaitAndEscAsksItToStop) {
  press('u');
  ui.work.busy = true;  // as inside a run that handles the window's events
  EXPECT_EQ(press('d'), "\n\nBusy: press Esc to stop first.");
  EXPECT_EQ(building().unitCount, 2);
  EXPECT_EQ(press('p'), "\n\nPlan view.");  // the view is the designer's
  EXPECT_EQ(press(gui::kStopKey), "");
  EXPECT_TRUE(state.stopRequested);
  EXPECT_EQ(press(gui::kUndoKey), "");  // waits for the work to stop
  EXPECT_EQ(building().unitCount, 2);
  ui.work.busy = false;
  // The work ends where it stops; the undo that waited is done then.
  const std::string after =
      printed([&] { gui::runAsLongWork(ui, gui::WorkKind::Optimizing, [] {}); });
  EXPECT_EQ(after,
            "\n\nOptimization stopped after 0 runs; the design is as the last run left it."
            "\n\nUndone: new unit.");
  EXPECT_FALSE(state.stopRequested);
  EXPECT_EQ(building().unitCount, 1);
}

TEST_F(UndoInTheWindowTest, EscBetweenIdlePassesStopsReformulatingRounds) {
  addRoom("Kitchen", 30, 20);
  ui.frameDrawn = true;
  gui::watchSolverRuns(ui);
  // Esc after the second run, while the window handles its events between
  // runs: the rounds end there instead of going on to 101.
  runs.outcomes = {MaxIterationsReached, MaxIterationsReached, MaxIterationsReached};
  int handled = 0;
  ui.hooks.processEvents = [&] {
    if (++handled == 4) keyPressed(ui, gui::kStopKey);
    ui.work.lastEvents = {};  // every call handles events
  };
  press('O');
  const std::string out = printed([&] { gui::idleStep(ui); });
  EXPECT_EQ(runs.optimizationRuns, 2);
  EXPECT_NE(out.find("\n\nOptimization stopped after 2 runs"), std::string::npos) << out;
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
  EXPECT_FALSE(state.stopRequested);
}

}  // namespace
}  // namespace planwright::testing
