// The single-key commands: what each does to the front end and the
// optimizer switches, and what it prints.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "gui/keyboard.h"
#include "gui/status_line.h"
#include "gui_fixtures.h"
#include "model/design_file.h"

namespace planwright::testing {
namespace {

using gui::keyPressed;
using Nav = gui::NavigationMode;

// Sends characters straight to keyPressed and checks the printed text together with the front end,
// the optimizer switches, the building and the hook log. A string given to press is a sequence of
// keys handled in order under one capture, so its output is the messages of all of them joined. No
// optimization runs here: the optimize and tunneling keys set a mode that the idle pass would act
// on. The topology search and the exit go to hooks that merely record the call, and keys that ask
// a question read what setConsole supplied.
class KeyboardTest : public FrontEndTest {
 protected:
  std::string press(const std::string& keys) {
    return printed([&] {
      for (unsigned char k : keys) keyPressed(ui, k);
    });
  }
};

// Compared as a whole, so adding or rewording a command means changing this text too. b and f are
// listed twice; the lines marked "(in fact)" agree with the tests below, where b flips the
// background and f steps the floorplan mode.
constexpr const char* kHelpText =
    "\n\n LIST OF COMMANDS\n ----------------\n"
    "\n 0-9 : Select appropriate Unit number"
    "\n <-> : Select next/previous Unit"
    "\n  ,  : Resize boundary around internal Units"
    "\n  ;  : Recenter building"
    "\n  a  : Toggle AutoPerturb mode on/off"
    "\n  A  : Toggle automatic strategic exploration (on/off)"
    "\n  b  : Change floorplan display mode (2D/3D/show halls)"
    "\n  c  : Reset all accessway sizes to zero and toggle display"
    "\n  d  : Delete Unit"
    "\n  f  : Change floorplan background color (white/black)"
    "\n  g  : Run GA topology algorithm (hard-coded for a specific example)"
    "\n  h  : Switch connectivity/accessway display mode (lines/Units)"
    "\n  i  : Toggle AutoMaxiter mode on/off"
    "\n  k  : Setup and run tunneling algorithm"
    "\n  l  : Load design"
    "\n  L  : Change lighting rendering method"
    "\n  m  : Set maximum iterations for each optimization run"
    "\n  n  : Toggle name display (off/name/name+number)"
    "\n  o  : Optimize layout for one set of iterations"
    "\n  O  : Optimize layout, reformulate and reoptimize until solved"
    "\n  p  : Plan view"
    "\n  r  : Turn rotate mode on (use left/right mouse buttons)"
    "\n  s  : Save current design"
    "\n  t  : Toggle AutoTunneling mode on/off"
    "\n  u  : Add Unit"
    "\n  v  : Report constraint violations"
    "\n  x  : Exit the program"
    "\n  z  : Turn zoom and pan mode on (use left/right mouse buttons)"
    "\n  <space> : Toggle Unit groups\n\n"
    "\n Ctrl+Z : Undo the last change"
    "\n Ctrl+Y : Redo the change undone last"
    "\n  Esc   : Stop the optimization or the topology search, keeping the best so far"
    "\n  E  : Export a drawing of the plan (.svg, .png, .pdf or .dxf)"
    "\n  F  : Fit the plan to the window"
    "\n  S  : Show or hide the status line"
    "\n  V  : Show or hide violations: orange outlines, lines joining violating pairs"
    "\n  b  : (in fact) Switch the background black/white"
    "\n  f  : (in fact) Change the floorplan display mode (outlines/floors/walls/boxes)"
    "\n  e  : Load the example design"
    "\n  H  : List the keyboard commands"
    "\n Shift+click, Shift+drag : Select, move (left) or resize by an edge (right) the Unit "
    "under the cursor"
    "\n Arrow keys : Nudge the selected Unit 1 ft (with Shift 0.1 ft); wheel: zoom at the cursor"
    "\n\n";

TEST_F(KeyboardTest, KeysWithoutACommandPrintTheHelpText) {
  // H is the help key and the others have no command. '\xc8' is negative where char is signed; the
  // unsigned loop variable in press turns it back into 200 before it reaches keyPressed.
  for (unsigned char key : {'H', 'q', 'Z', '\x01', '{', '\xc8'}) {
    EXPECT_EQ(press(std::string(1, static_cast<char>(key))), kHelpText) << int(key);
  }
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
}

// Keys that flip a setting: the message of each state, and the setting.
struct ToggleCase {
  const char* keys;
  const char* output;
  // Tells whether the state that the first press should bring about holds. For L that is lighting
  // off, since lighting starts on; the hook log therefore ends as false, true.
  std::function<bool(const KeyboardTest&, const OptimizerState&, const gui::FrontEnd&)> isOn;
};

TEST_F(KeyboardTest, TogglesPrintTheNewState) {
  const ToggleCase cases[] = {
      {"a", "\n\nAutoPerturb Mode On.", [](auto&, auto& s, auto&) { return s.autoPerturb; }},
      {"A", "\n\nAutomatic Strategic Exploration Mode On.",
       [](auto&, auto& s, auto&) { return s.strategicExploration; }},
      {"i", "\n\nAutoMaxiterations Mode On.",
       [](auto&, auto& s, auto&) { return s.autoMaxIterations; }},
      {"t", "\n\nTunneling Mode On.", [](auto&, auto& s, auto&) { return s.tunnelingMode; }},
      {"b", "", [](auto&, auto&, auto& u) { return u.whiteBackground; }},
      {"L", "", [](auto&, auto&, auto& u) { return !u.lightingOn; }},
  };
  // Runs parallel to cases, with k moving along it in step with the loop, so a new case needs its
  // entry at the same place. The silent keys b and L have empty strings.
  const char* offMessages[] = {"\n\nAutoPerturb Mode Off.",
                               "\n\nAutomatic Strategic Exploration Mode Off.",
                               "\n\nAutoMaxiterations Mode Off.",
                               "\n\nTunneling Mode Off.",
                               "",
                               ""};
  int k = 0;
  for (const ToggleCase& c : cases) {
    EXPECT_EQ(press(c.keys), c.output) << c.keys;
    EXPECT_TRUE(c.isOn(*this, state, ui)) << c.keys;
    EXPECT_EQ(press(c.keys), offMessages[k++]) << c.keys;
    EXPECT_FALSE(c.isOn(*this, state, ui)) << c.keys;
  }
  EXPECT_EQ(log.lighting, (std::vector<bool>{false, true}));
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
}

TEST_F(KeyboardTest, DisplayModesCycleAndWrap) {
  using F = gui::FloorplanMode;
  using H = gui::HallDisplayMode;
  using N = gui::NameMode;
  struct Case {
    const char* keys;
    F floorplan;
    H hall;
    N name;
  };
  const H start = H::OpeningsWithoutHallsOrLiving;
  // Five f's or three n's come back to the starting mode, which fixes the length of those cycles,
  // and four f's stop one short of that at Boxes. The last row mixes all three keys to show that
  // each steps its own setting.
  const Case cases[] = {
      {"", F::Outlines, start, N::NameOnly},
      {"f", F::Floors, start, N::NameOnly},
      {"fffff", F::Outlines, start, N::NameOnly},
      {"hhh", F::Outlines, H::RoomsAndOpenings, N::NameOnly},
      {"hhhh", F::Outlines, H::LinesAndAllUnits, N::NameOnly},
      {"n", F::Outlines, start, N::None},
      {"nnn", F::Outlines, start, N::NameOnly},
      {"ffffnhh", F::Boxes, H::RoomsWithoutLiving, N::None},
  };
  for (const Case& c : cases) {
    // The front end is shared by all the cases, so each one starts from modes set afresh.
    ui.floorplanMode = F::Outlines;
    ui.hallDisplayMode = start;
    ui.nameMode = N::NameOnly;
    const std::string out = press(c.keys);
    EXPECT_EQ(ui.floorplanMode, c.floorplan) << c.keys;
    EXPECT_EQ(ui.hallDisplayMode, c.hall) << c.keys;
    EXPECT_EQ(ui.nameMode, c.name) << c.keys;
    // Of these keys h alone prints, once for each press: "ffffnhh" must give two copies of the
    // message and "nnn" none.
    std::string hallMessages;
    for (const char* k = c.keys; *k; ++k) {
      if (*k == 'h') hallMessages += "\n\nToggle hallway display mode.";
    }
    EXPECT_EQ(out, hallMessages) << c.keys;
  }
}

TEST_F(KeyboardTest, SelectionKeys) {
  addRoom("A");
  addRoom("B");  // units 0, 1, 2
  struct Case {
    const char* keys;
    int selected;
    Nav navigation;
  };
  // There are units 0 to 2 and each case starts with none selected. From there > goes to 0 and <
  // to 2, and both wrap: ">>>>" visits 0, 1, 2, 0 and "<<<" visits 2, 1, 0. The digit 7 is beyond
  // the units and leaves -1. In "1z" the z drops the selection made by the 1, as a selection and a
  // navigation mode exclude each other.
  const Case cases[] = {
      {"1", 1, Nav::None},    {"7", -1, Nav::None},     {"12", 2, Nav::None},
      {">", 0, Nav::None},    {">>>>", 0, Nav::None},   {"2>", 0, Nav::None},
      {"<", 2, Nav::None},    {"0<", 2, Nav::None},     {"<<<", 0, Nav::None},
      {"r", -1, Nav::Rotate}, {"1z", -1, Nav::ZoomPan},
  };
  for (const Case& c : cases) {
    ui.selectedUnit = -1;
    // Starts in a navigation mode so that the cases expecting None show that the key switched it
    // off.
    ui.navigationMode = Nav::ZoomPan;
    press(c.keys);
    EXPECT_EQ(ui.selectedUnit, c.selected) << c.keys;
    EXPECT_EQ(ui.navigationMode, c.navigation) << c.keys;
  }
  EXPECT_EQ(press("r"), "\n\nRotate Mode On.");
  EXPECT_EQ(press("z"), "\n\nZoom/Pan Mode On.");
}

TEST_F(KeyboardTest, DigitBeyondTheUnitsLeavesNothingToDrag) {
  press("1");  // only the boundary exists
  EXPECT_EQ(ui.selectedUnit, -1);
  EXPECT_EQ(ui.navigationMode, Nav::None);
  press(" ");  // no navigation mode to switch from
  EXPECT_EQ(ui.navigationMode, Nav::None);
}

TEST_F(KeyboardTest, SpaceTogglesGroupsWithASelectionAndTheNavigationModeWithout) {
  press(" ");
  EXPECT_EQ(ui.navigationMode, Nav::Rotate);
  press(" ");
  EXPECT_EQ(ui.navigationMode, Nav::ZoomPan);
  EXPECT_FALSE(ui.groupMode);
  // The 0 selects the boundary and ends navigation, so the space after it works on groups and
  // leaves the selection alone.
  press("0 ");
  EXPECT_TRUE(ui.groupMode);
  EXPECT_EQ(ui.navigationMode, Nav::None);
  EXPECT_EQ(ui.selectedUnit, 0);
  press(" ");
  EXPECT_FALSE(ui.groupMode);
}

TEST_F(KeyboardTest, DeleteRemovesOnlyASelectedUnitOtherThanTheBoundary) {
  addRoom("A");
  EXPECT_EQ(press("d"), "");
  // Unit 0 is the boundary. d passes over it without a message, the count stays at 2 and the menus
  // are not rebuilt.
  EXPECT_EQ(press("0d"), "");
  EXPECT_EQ(building().unitCount, 2);
  EXPECT_EQ(log.rebuilds, 0);

  EXPECT_EQ(press("1d"), "\n\nUnit deleted.");
  EXPECT_EQ(building().unitCount, 1);
  EXPECT_EQ(ui.selectedUnit, -1);
  EXPECT_EQ(log.rebuilds, 1);
}

TEST_F(KeyboardTest, AddUnitSelectsANewDefaultRoom) {
  EXPECT_EQ(press("u"), "\n\nNew default Unit added.");
  ASSERT_EQ(building().unitCount, 2);
  EXPECT_EQ(ui.selectedUnit, 1);
  EXPECT_STREQ(unit(1).name, "Unit");
  EXPECT_EQ(unit(1).kind, Plain);
  // A minimum area concerns one unit, so the same unit is passed as both ends of the constraint.
  EXPECT_GT(building().hasConstraint(kMinArea, &unit(1), &unit(1)), 0);
  EXPECT_EQ(log.detaches, 1);
  EXPECT_EQ(log.rebuilds, 1);
}

TEST_F(KeyboardTest, AddUnitToAFullBuildingSaysSoAndChangesNothing) {
  while (building().unitCount < kMaxUnits) building().addUnit();
  ui.selectedUnit = 3;
  const std::string out = press("u");
  EXPECT_NE(out.find("1000 units"), std::string::npos) << out;
  EXPECT_EQ(building().unitCount, kMaxUnits);
  EXPECT_EQ(ui.selectedUnit, 3);
  // The refusal comes without the menu being detached, and the earlier selection of unit 3 stays.
  EXPECT_EQ(log.detaches, 0);
}

TEST_F(KeyboardTest, AccesswayKeyTogglesThenReduces) {
  const int a = addRoom("A", -20, 0);
  const int b = addRoom("B", 20, 0);
  const int way = building().addAccessway(&unit(a), &unit(b));
  // Moved away and widened by hand so that a reset can be seen. The first c leaves x at 50 and
  // changes the display mode only; the second brings x to 0, midway between the rooms at -20 and
  // 20, and the length to 0.
  unit(way).x = 50;
  unit(way).eastExtent = 3;
  EXPECT_EQ(press("c"), "\n\nToggle accessway display mode.");
  EXPECT_EQ(ui.accesswayMode, 1);
  EXPECT_EQ(unit(way).x, 50);
  EXPECT_EQ(press("c"), "\n\nReduce all accessways to zero size.");
  EXPECT_EQ(ui.accesswayMode, 0);
  EXPECT_DOUBLE_EQ(unit(way).x, 0);
  EXPECT_EQ(unit(way).length(), 0);
  // One detach and one rebuild over both presses.
  EXPECT_EQ(log.detaches, 1);
  EXPECT_EQ(log.rebuilds, 1);
}

TEST_F(KeyboardTest, BoundaryAndViewKeysPrintFirstThenAct) {
  addRoom("A", 40, 30);
  EXPECT_EQ(press(","), "\n\nBuilding boundary resized.");
  // The boundary keeps a margin of at least 10 beyond the room: a 10 wide room at x = 40 ends at
  // 45, so the boundary must reach 55, less a little for rounding.
  EXPECT_GE(unit(0).eastEdge(), unit(1).eastEdge() + 10 - 1e-9);
  EXPECT_EQ(press(";"), "\n\nBuilding recentered.");
  EXPECT_NEAR(unit(0).centerX(), 0, 1e-9);

  // A changed distance and an off-diagonal matrix entry, so that p has something to put back.
  ui.cameraDistance = 12;
  ui.viewMatrix[1] = 0.5;
  EXPECT_EQ(press("p"), "\n\nPlan view.");
  EXPECT_EQ(ui.cameraDistance, 80);
  EXPECT_EQ(ui.viewMatrix[1], 0);
  EXPECT_EQ(ui.viewMatrix[0], 1);
}

TEST_F(KeyboardTest, OptimizeKeysSaveFitAndSwitchTheRunOnOrOff) {
  addRoom("A", 30, 0);
  // o fits the boundary with no margin. The room at x = 30 ends at 35, and so does the boundary.
  EXPECT_EQ(press("o"), "\n\nOptimize: Maxiterations = 4");
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Optimizing);
  EXPECT_FALSE(state.reformulate);
  EXPECT_TRUE(fileExists("InitialLayout"));
  EXPECT_NEAR(unit(0).eastEdge(), unit(1).eastEdge(), 1e-9);  // margin 0

  // Any optimize key pressed during a run ends it, yet O still does its preparation: it turns
  // reformulate on and refits the boundary with a margin of 10, now to 45.
  EXPECT_EQ(press("O"), "\n\nOptimization Off.");
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
  EXPECT_TRUE(state.reformulate);
  EXPECT_NEAR(unit(0).eastEdge(), unit(1).eastEdge() + 10, 1e-9);

  state.maxIterations = 9;
  EXPECT_EQ(press("O"), "\n\nOptimize with continuous reformulation: Maxiterations = 9");
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Optimizing);
}

TEST_F(KeyboardTest, AnInitialLayoutThatCannotBeSavedIsSaidAndTheRunGoesOn) {
  // A folder of that name makes the save fail. The copy is a convenience, so the failure is
  // reported and the mode is switched on all the same.
  std::filesystem::create_directory("InitialLayout");
  EXPECT_EQ(press("o"),
            "\n\nERROR: Could not save InitialLayout: it is not a regular file (a folder, a device "
            "or such), so it is not replaced; the design is optimized without that copy."
            "\n\nOptimize: Maxiterations = 4");
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Optimizing);
  std::filesystem::remove("InitialLayout");
}

TEST_F(KeyboardTest, OptimizeKeyDuringTunnelingTurnsTheRunOff) {
  // Makes sure that the file found at the end was written by this key press, which saves the
  // layout even though it turns the run off.
  std::filesystem::remove("InitialLayout");
  state.optimizationMode = OptimizationMode::Tunneling;
  EXPECT_EQ(press("o"), "\n\nOptimization Off.");
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
  EXPECT_TRUE(fileExists("InitialLayout"));
}

// The key only sets the mode; the set-up itself is a step of the idle pass.
TEST_F(KeyboardTest, TunnelingKeyStartsTheSetUp) {
  EXPECT_EQ(press("k"), "\n\nPerform tunneling operation.");
  EXPECT_EQ(state.optimizationMode, OptimizationMode::TunnelingSetUp);
}

TEST_F(KeyboardTest, IterationBoundAsksUntilANumberFromOneToTheMost) {
  // The first five answers are refused: 0 and -3 are too small, 100001 and 2147483647 too large,
  // and abc is no number. "7 runs" is taken as 7, the trailing word being ignored. That makes six
  // prompts, and just abc adds a message of its own.
  setConsole("0\nabc\n-3\n100001\n2147483647\n7 runs\n");
  const std::string prompt = "\n\nMaximum iterations for CFSQP algorithm: ";
  const std::string noNumber = "\nNo number in \"abc\"; the answer is ignored.\n";
  EXPECT_EQ(press("m"), prompt + prompt + noNumber + prompt + prompt + prompt + prompt);
  EXPECT_EQ(state.maxIterations, 7);
  EXPECT_EQ(state.baseMaxIterations, 7);
}

TEST_F(KeyboardTest, IterationBoundKeepsItsValueAtEndOfInput) {
  // The 0 is refused, and the prompt that follows meets the end of the input. That cancels the
  // question: the bound stays at 4 and the program does not exit.
  setConsole("0\n");
  const std::string out = press("m");
  EXPECT_NE(out.find("cancelled"), std::string::npos) << out;
  EXPECT_EQ(state.maxIterations, 4);
  EXPECT_TRUE(log.exits.empty());
}

TEST_F(KeyboardTest, ExampleKeyLoadsTheExampleAndActivatesTwoObjectives) {
  std::filesystem::copy_file(PLANWRIGHT_EXAMPLE_DESIGN, "example");
  // One objective is already on before the load. Afterwards there must still be exactly two,
  // heating cost first and wasted space second, with none left over or listed twice.
  building().activateObjective(building().objectives[1].get());
  ui.selectedUnit = 0;
  const std::string out = press("e");
  EXPECT_NE(out.find("\n\nPress 'o' to optimize.\nPress 'h' to view connections."),
            std::string::npos);
  EXPECT_GT(building().unitCount, 5);
  ASSERT_EQ(building().activeObjectiveCount, 2);
  EXPECT_EQ(building().activeObjectives[0]->id, kHeatingCostObjective);
  EXPECT_EQ(building().activeObjectives[1]->id, kWastedSpaceObjective);
  EXPECT_EQ(ui.selectedUnit, -1);
  EXPECT_EQ(ui.navigationMode, Nav::None);
  EXPECT_EQ(log.rebuilds, 1);
}

TEST_F(KeyboardTest, ExampleKeyWithoutTheFileSaysSoAndLeavesTheObjectives) {
  const std::string out = press("e");
  EXPECT_NE(out.find("\n\nError loading example"), std::string::npos) << out;
  EXPECT_EQ(out.find("Press 'o'"), std::string::npos);
  EXPECT_EQ(building().activeObjectiveCount, 0);
  EXPECT_EQ(building().unitCount, 1);
  EXPECT_EQ(log.rebuilds, 1);  // the menu comes back
}

TEST_F(KeyboardTest, TopologyKeyRunsTheSearchAndStopsTheOptimizer) {
  // A run in progress and a selection are set up so that the key can be seen to clear both.
  state.optimizationMode = OptimizationMode::Optimizing;
  ui.selectedUnit = 0;
  EXPECT_EQ(press("g"), "Plexoria\n\n");
  EXPECT_EQ(log.topologySearches, 1);
  EXPECT_EQ(state.optimizationMode, OptimizationMode::Idle);
  EXPECT_EQ(ui.selectedUnit, -1);
  EXPECT_EQ(log.rebuilds, 1);
}

TEST_F(KeyboardTest, ExitKeyPrintsTheClosingBannerAndEndsWithStatusZero) {
  const int before = log.redisplays;
  EXPECT_EQ(press("x"), "\n\n  Planwright");
  // The hook records the status and returns, so the test carries on past the exit; a second exit
  // call would add another entry.
  EXPECT_EQ(log.exits, (std::vector<int>{0}));
  EXPECT_EQ(log.redisplays, before);
}

TEST_F(KeyboardTest, EveryOtherKeyAsksForARedraw) {
  // Six commands of different kinds with one redraw each, so a key that asked twice would upset
  // the count just as one that did not ask.
  press("abfh1z");
  EXPECT_EQ(log.redisplays, 6);
}

TEST_F(KeyboardTest, ViolationKeyPrintsTheReport) {
  addRoom("A");
  addRoom("B");  // both at the origin: they overlap
  const std::string expected = printed([&] { building().reportViolations(); });
  EXPECT_EQ(press("v"), expected);
  // The expected text comes from the building itself, so without this check two empty reports
  // would pass as equal.
  EXPECT_FALSE(expected.empty());
}

// F: the plan from above, centred on the units, every one inside the part
// of the window above the status line.
TEST_F(KeyboardTest, FFitsThePlanToTheWindow) {
  const int i = addRoom("Far", 40, 30);  // 10 by 10 about (40, 30)
  press("r");
  ui.viewMatrix[1] = 0.5;  // some rotation
  ui.cameraDistance = 5;
  ui.windowWidth = 800;
  ui.windowHeight = 400;
  press("F");
  // The boundary spans -5..45 east-west and -5..35 north-south.
  EXPECT_DOUBLE_EQ(ui.viewMatrix[12], -20);
  EXPECT_EQ(ui.viewMatrix[1], 0);
  const gui::CameraView view = gui::cameraView(ui);
  // Pixel column 400 is the middle of the 800 wide window. Row 0 is its top edge, and the row used
  // for bottom is the upper edge of the status line, so the two values bound the part of the plan
  // that can be seen.
  const double top = gui::planPointAt(view, 400, 0)->y;
  const double bottom = gui::planPointAt(view, 400, 400 - gui::kStatusLineHeight)->y;
  EXPECT_GT(top, 35);
  EXPECT_LT(bottom, -5);
  EXPECT_NEAR(top - 35, -5 - bottom, 0.2) << "centred above the status line (to a pixel)";
  // The plan is 40 high from -5 to 35, so the visible part may be at most 48.
  EXPECT_LT(top - bottom, 40 * 1.2) << "as close as it fits";
  EXPECT_NEAR(gui::planPointAt(view, 400, 0)->x, 20, 0.2);
  // Without the status line, the whole window.
  press("S");
  press("F");
  // The middle of -5..35 is 15, so with the whole window free the plan is moved by exactly -15.
  // With the status line shown the middle of the free area lies higher, which is why this entry is
  // checked only here.
  EXPECT_DOUBLE_EQ(ui.viewMatrix[13], -15);
  EXPECT_EQ(unit(i).x, 40);  // the design is left alone
}

// Back in plan view, the mouse zooms and pans again (the status line said
// "rotate" after p); a selection stays as it was.
TEST_F(KeyboardTest, PlanViewLeavesRotateMode) {
  press("r");
  EXPECT_EQ(press("p"), "\n\nPlan view.");
  EXPECT_EQ(ui.navigationMode, Nav::ZoomPan);
  // Selecting the boundary sets the navigation mode to None, and p must keep both rather than go
  // to ZoomPan as it did above.
  press("0");
  press("p");
  EXPECT_EQ(ui.navigationMode, Nav::None);
  EXPECT_EQ(ui.selectedUnit, 0);
}

TEST_F(KeyboardTest, EscWithNothingRunningSaysSo) {
  EXPECT_EQ(press("\x1b"), "\n\nNothing to stop.");
}

}  // namespace
}  // namespace planwright::testing
