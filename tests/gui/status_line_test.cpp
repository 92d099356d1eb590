// The status line's text: the selected unit, the mouse mode, the work
// running, and the text as GLUT's bitmap fonts take it.
#include <string>

#include "gui/status_line.h"
#include "gui/work_kept.h"
#include "gui_fixtures.h"

namespace planwright::testing {
namespace {

class StatusLineTest : public FrontEndTest {};

TEST_F(StatusLineTest, TheSelectedUnitWithItsKindAndSize) {
  addRoom("Kitchen");
  addRoom("Bath");
  const int i = addRoom("Bedroom 1");
  unit(i).kind = Bedroom;
  unit(i).eastExtent = unit(i).westExtent = 6;
  unit(i).northExtent = unit(i).southExtent = 5;
  EXPECT_EQ(gui::unitStatus(unit(i)),
            "3 Bedroom 1 \u00b7 bedroom \u00b7 12.0 \u00d7 10.0 ft = 120 sq ft");
  ui.designName = "home";
  gui::markSaved(ui);  // as if loaded from "home"
  ui.selectedUnit = i;
  // (The rooms piled up break constraints, which follow.)
  EXPECT_EQ(gui::statusText(ui).design.rfind("home  |  " + gui::unitStatus(unit(i)) + "  |  ", 0),
            0u)
      << gui::statusText(ui).design;
}

TEST_F(StatusLineTest, TheMouseModeSaysHowToGetOneWhenThereIsNone) {
  EXPECT_EQ(gui::mouseModeStatus(ui), "zoom/pan");
  ui.navigationMode = gui::NavigationMode::Rotate;
  EXPECT_EQ(gui::mouseModeStatus(ui), "rotate");
  gui::clearSelection(ui);
  EXPECT_EQ(gui::mouseModeStatus(ui), "press z to zoom and pan");
  ui.selectedUnit = 0;
  EXPECT_EQ(gui::mouseModeStatus(ui), "move/resize");
}

TEST_F(StatusLineTest, TheWorkRunning) {
  EXPECT_EQ(gui::workStatus(ui), "");
  ui.work.kind = gui::WorkKind::Optimizing;
  ui.work.runs = 12;
  EXPECT_EQ(gui::workStatus(ui), "optimizing: run 12");
  ui.work.kind = gui::WorkKind::Tunneling;
  EXPECT_EQ(gui::workStatus(ui), "tunneling: run 12");
  ui.work.kind = gui::WorkKind::Exploring;
  ui.work.passes = 3;
  ui.work.optima = 2;
  EXPECT_EQ(gui::workStatus(ui), "exploring: pass 3, 2 optima");
  ui.work.kind = gui::WorkKind::Topology;
  ui.work.generation = 4100;
  ui.work.generations = 50000;
  ui.work.bestScore = -5;
  EXPECT_EQ(gui::workStatus(ui), "topology search: generation 4,100 of 50,000, best \u22125");
  EXPECT_NE(gui::statusText(ui).work.find("generation 4,100"), std::string::npos);
  state.stopRequested = true;
  EXPECT_EQ(gui::workStatus(ui),
            "topology search: generation 4,100 of 50,000, best \u22125, stopping");
  ui.work.stoppedSearch = true;
  EXPECT_EQ(gui::workStatus(ui),
            "topology search: stopped at generation 4,100 of 50,000, writing its outputs");
}

TEST_F(StatusLineTest, ViolationsAreCounted) {
  EXPECT_NE(gui::statusText(ui).state.find(", 0 violated constraints"), std::string::npos);
  addRoom("Kitchen", 40, 0);  // outside the boundary
  const std::string line = gui::statusText(ui).state;
  EXPECT_NE(line.find("violated constraints"), std::string::npos) << line;
  EXPECT_EQ(line.find(", 0 violated"), std::string::npos) << line;
}

// The selected unit's first violated constraint, in the report's words
// less its own name, with how far off it is.
TEST_F(StatusLineTest, TheSelectedUnitsFirstViolationIsNamed) {
  Unit& boundary = *building().boundary();
  boundary.eastExtent = boundary.westExtent = boundary.northExtent = boundary.southExtent = 40;
  const int living = addRoom("Living", 0, 0);
  const int kitchen = addRoom("Kitchen", 20, 0);
  ui.selectedUnit = living;
  EXPECT_EQ(gui::violationStatus(building(), unit(living)), "");
  EXPECT_EQ(gui::statusText(ui).design,
            "untitled design (modified)  |  " + gui::unitStatus(unit(living)));
  unit(kitchen).x = 8.8;  // 10 ft rooms: 1.2 ft of overlap
  const std::string said = gui::violationStatus(building(), unit(living));
  EXPECT_EQ(said.rfind("violates: must not intersect Kitchen (", 0), 0u) << said;
  EXPECT_NE(gui::statusText(ui).design.find("  |  " + said), std::string::npos);
  // Not intersecting goes both ways: each side names the other.
  const std::string other = gui::violationStatus(building(), unit(kitchen));
  EXPECT_EQ(other.rfind("violates: must not intersect Living (", 0), 0u) << other;
  unit(kitchen).x = 20;
  unit(living).eastExtent = unit(living).westExtent = 1;  // 2 ft by 10: too short
  EXPECT_EQ(gui::violationStatus(building(), unit(living)),
            "violates: length must be > 8.000000' (6.0 ft)");
  // 9 ft square: long enough, but short of the area.
  unit(living).eastExtent = unit(living).westExtent = 4.5;
  unit(living).northExtent = unit(living).southExtent = 4.5;
  EXPECT_EQ(gui::violationStatus(building(), unit(living)).rfind("violates: area must be > ", 0),
            0u)
      << gui::violationStatus(building(), unit(living));
  EXPECT_NE(gui::violationStatus(building(), unit(living)).find(" sq ft)"), std::string::npos);
  unit(living).eastExtent = unit(living).westExtent = 5;
  unit(living).x = 50;  // out of the boundary, whose name is empty
  EXPECT_EQ(gui::violationStatus(building(), unit(living))
                .rfind("violates: must be inside of the boundary (", 0),
            0u)
      << gui::violationStatus(building(), unit(living));
}

TEST(StatusTextTest, NumbersAndFonts) {
  const std::pair<int, const char*> numbers[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {50000, "50,000"}, {1234567, "1,234,567"}};
  for (const auto& [n, text] : numbers) EXPECT_EQ(gui::withThousands(n), text);
  EXPECT_EQ(gui::toLatin1("a \u00b7 b \u00d7 c \u22125 \u2192"), "a \xb7 b \xd7 c -5 ?");
}

}  // namespace
}  // namespace planwright::testing
