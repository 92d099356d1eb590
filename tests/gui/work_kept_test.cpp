// Work never lost: the mark of unsaved changes, the recovery file that
// quitting with them writes, the keys pressed while a dialog waited, and a
// loaded design given objectives to optimize.
#include <filesystem>
#include <string>

#include "gui/camera.h"
#include "gui/console_dialogs.h"
#include "gui/design_changes.h"
#include "gui/keyboard.h"
#include "gui/mouse.h"
#include "gui/status_line.h"
#include "gui/work_kept.h"
#include "gui_fixtures.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/strategies.h"

namespace planwright::testing {
namespace {

class WorkKeptTest : public FrontEndTest {
 protected:
  bool marked() { return gui::statusText(ui).design.find(" (modified)") != std::string::npos; }
};

TEST_F(WorkKeptTest, TheMarkFollowsTheDesignNotTheCommands) {
  EXPECT_FALSE(marked()) << "the start-up design has nothing to save";
  printed([&] { gui::keyPressed(ui, 'u'); });
  EXPECT_TRUE(marked());
  EXPECT_EQ(gui::statusText(ui).design.rfind("untitled design (modified)", 0), 0u);
  printed([&] { gui::keyPressed(ui, gui::kUndoKey); });
  EXPECT_FALSE(marked()) << "undone back to the saved design";
  printed([&] { gui::keyPressed(ui, gui::kRedoKey); });
  EXPECT_TRUE(marked());
  setConsole("plan\n");
  printed([&] { gui::keyPressed(ui, 's'); });
  EXPECT_EQ(gui::statusText(ui).design, "plan");
  EXPECT_FALSE(marked());
  unit(1).x += 0.5;  // a drag's or an optimizer run's change
  EXPECT_TRUE(marked());
  setConsole("plan\n");
  printed([&] { gui::keyPressed(ui, 'l'); });
  EXPECT_FALSE(marked()) << "a load is what its file holds";
}

TEST_F(WorkKeptTest, QuittingWithUnsavedChangesWritesARecoveryFileThatHoldsThem) {
  std::string out = printed([&] { gui::keyPressed(ui, 'x'); });
  EXPECT_EQ(out, "\n\n  Planwright") << "nothing to keep, nothing written";
  EXPECT_FALSE(std::filesystem::exists("untitled.recovery"));

  addRoom("Den", 3, 4);
  // An earlier recovery file is not overwritten; the name is the design's
  // own, in the working folder, whatever folder it came from.
  ui.designName = "elsewhere/home";
  ASSERT_TRUE(saveDesign("home.recovery", building()));
  out = printed([&] { gui::keyPressed(ui, 'x'); });
  EXPECT_EQ(out,
            "\n\nThe unsaved changes are in the recovery file home.recovery2; load it with l to "
            "go on from them.\n\n  Planwright");
  ASSERT_EQ(log.exits, (std::vector<int>{0, 0}));
  const auto loaded = makeStartupBuilding();
  ASSERT_TRUE(loadDesign("home.recovery2", *loaded).loaded());
  ASSERT_EQ(loaded->unitCount, 2);
  EXPECT_STREQ(loaded->units[1]->name, "Den");
  EXPECT_DOUBLE_EQ(loaded->units[1]->x, 3);
}

TEST_F(WorkKeptTest, KeysPressedWhileADialogWaitedAreDroppedAndCounted) {
  const int den = addRoom("Den");
  ui.selectedUnit = den;
  // What the window queued while the console waited: d (delete), u, a
  // drag of the selected unit and an arrow key.
  ui.hooks.dropQueuedInput = [this] {
    gui::keyPressed(ui, 'd');
    gui::keyPressed(ui, 'u');
    gui::mouseButton(ui, gui::LeftButton, true, 100, 100);
    gui::mouseMotion(ui, 150, 100);
    gui::mouseButton(ui, gui::LeftButton, false, 150, 100);
    gui::arrowKeyPressed(ui, gui::ArrowKey::Left, false);
  };
  setConsole("plan\n");
  const std::string out = printed([&] { gui::keyPressed(ui, 's'); });
  EXPECT_NE(out.find("\n\n3 keys pressed in the window while the console waited for an "
                     "answer: ignored."),
            std::string::npos)
      << out;
  EXPECT_EQ(building().unitCount, 2) << "a dropped key acted";
  EXPECT_DOUBLE_EQ(unit(den).x, 0) << "a dropped drag or nudge moved the unit";
  EXPECT_FALSE(ui.leftButtonDown);
  EXPECT_FALSE(marked());
  // Afterwards keys act again.
  printed([&] { gui::keyPressed(ui, 'd'); });
  EXPECT_EQ(building().unitCount, 1);
}

TEST_F(WorkKeptTest, ALoadedDesignWithoutObjectivesGetsTheDefaultTwo) {
  addRoom("Den");
  for (int i = building().activeObjectiveCount; i > 0; --i) {
    building().deactivateObjective(building().activeObjectives[0]);
  }
  ASSERT_TRUE(saveDesign("bare", building()));
  setConsole("bare\n");
  std::string out = printed([&] { gui::loadDialog(ui); });
  EXPECT_NE(out.find("\n\nObjectives 0 and 1 switched on; use the Objectives menu to change them"),
            std::string::npos)
      << out;
  ASSERT_EQ(building().activeObjectiveCount, 2);
  EXPECT_EQ(building().activeObjectives[0], building().objectives[0].get());
  EXPECT_EQ(building().activeObjectives[1], building().objectives[1].get());
  EXPECT_FALSE(marked()) << "loading the file again gives the same";

  // A design with an objective of its own keeps it alone.
  building().deactivateObjective(building().objectives[0].get());
  ASSERT_TRUE(saveDesign("one", building()));
  setConsole("one\n");
  out = printed([&] { gui::loadDialog(ui); });
  EXPECT_EQ(out.find("switched on"), std::string::npos) << out;
  ASSERT_EQ(building().activeObjectiveCount, 1);
  EXPECT_EQ(building().activeObjectives[0], building().objectives[1].get());
}

// A plan far from where the view looks comes into view when it is loaded.
TEST_F(WorkKeptTest, ALoadFitsTheViewToThePlan) {
  addRoom("Far", 300, -200);
  building().resizeBoundary(kBoundaryMargin);
  ASSERT_TRUE(saveDesign("far", building()));
  gui::planView(ui);
  setConsole("far\n");
  printed([&] { gui::loadDialog(ui); });
  const gui::CameraView view = gui::cameraView(ui);
  const gui::PlanPoint centre = *gui::planPointAt(view, ui.windowWidth / 2, 0);
  EXPECT_NEAR(centre.x, building().units[0]->centerX(), 0.5);
  EXPECT_GT(gui::planPointAt(view, 0, 0)->y, building().units[0]->northEdge());
  EXPECT_LT(gui::planPointAt(view, ui.windowWidth - 1, ui.windowHeight - 1)->x,
            building().units[0]->eastEdge() + 60)
      << "as close as it fits";
  EXPECT_EQ(ui.navigationMode, gui::NavigationMode::None);
}

}  // namespace
}  // namespace planwright::testing
