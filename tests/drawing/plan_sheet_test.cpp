// What a plan drawing carries beyond the plan, read back by programs that
// are not ours: SVG groups and text an editor can use (Python's XML parser
// and xmllint), the area schedule (Python's CSV and JSON parsers), a PDF
// sheet at a stated scale with its title block (poppler), one scale for
// every plan of a contact sheet, line weights that grow with the page, and
// window sides marked when their window has no length.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_runner.h"
#include "drawing/plan_fixtures.h"
#include "drawing/plan_palette.h"
#include "drawing/reader_tools.h"
#include "model/design_file.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

using testing::runBatch;
using testing::ScratchDir;
using testing::SvgShapes;

const std::string kExample = PLANWRIGHT_EXAMPLE_DESIGN;

// The class of each kind's group, by kind number (0 is no kind).
const char* const kKindClasses[] = {"other",     "enclosure", "plain",  "hall",
                                    "accessway", "bedroom",   "living", "service"};

// The boundary is told by its index, before its kind is looked at. A kind outside 1 to 7 falls
// back to "other", which also keeps the table lookup in range.
std::string kindClass(const Unit& u) {
  if (u.index == kBoundary) return "boundary";
  return u.kind >= 1 && u.kind <= 7 ? kKindClasses[u.kind] : "other";
}

// The building in memory supplies the expected ids, classes and names, while the drawing comes
// from the copy saved to disk, so a change made to a unit must be saved before the render.
TEST(DrawingSvgForEditors, EachUnitIsAGroupOfItsKindWithItsNameAsText) {
  ScratchDir dir;
  auto b = testing::loadQuietly(kExample);
  // Markup in a name stays text.
  testing::unitNamed(*b, "Kitchen").setName("Kitchen & <Pantry> \"A\"");
  const std::string design = dir.file("marked");
  ASSERT_TRUE(saveDesign(design.c_str(), *b));
  const std::string svg = dir.file("plan.svg");
  ASSERT_EQ(runBatch({"render", design, svg}).status, 0);
  const testing::ToolRun lint = testing::runTool({"xmllint", "--noout", svg});
  EXPECT_EQ(lint.status, 0) << lint.out;

  const SvgShapes shapes = testing::readSvg(svg);
  ASSERT_TRUE(shapes.parsed);
  // A map keeps one entry per id, so it is as large as the list it was built from only when no id
  // repeats.
  std::map<std::string, std::string> groups(shapes.groups.begin(), shapes.groups.end());
  EXPECT_EQ(groups.size(), shapes.groups.size()) << "group ids are unique";
  for (int i = 0; i < b->unitCount; ++i) {
    const Unit& u = *b->units[i];
    const std::string id = "unit-" + std::to_string(i);
    ASSERT_EQ(groups.count(id), 1u) << id;
    EXPECT_EQ(groups[id], kindClass(u)) << id;
    // The boundary and the accessways need a group of the right class, but no text with their name
    // is asked for.
    if (i == kBoundary || u.kind == Accessway) continue;
    const bool named = std::any_of(shapes.texts.begin(), shapes.texts.end(), [&](const auto& t) {
      // Compared with the plain name: the ampersand, angle brackets and quotes must come back from
      // the parser as the characters that were set, and in the unit's own group.
      return t.group == id && t.text == u.name;
    });
    EXPECT_TRUE(named) << u.name << " is not a text of " << id;
  }
  // A position of 0 means that the text begins with the word, not merely that it holds it.
  EXPECT_TRUE(std::any_of(shapes.texts.begin(), shapes.texts.end(),
                          [](const auto& t) { return t.text.find("Objective") == 0; }));
}

// The schedule as the reader script prints it, in one shape for CSV and JSON, so that the same
// checks serve both. The two totals stay 0 if no total line is read.
struct ScheduleRead {
  struct Row {
    int unit = 0;
    double length = 0, width = 0, area = 0;
    std::string kind, name;
  };
  std::vector<Row> rows;
  double rooms = 0, building = 0;
};

// The first word of each output line says what follows: "row" brings a unit number, three sizes,
// the kind and the name, "total" brings two areas. Lines that begin otherwise are skipped.
ScheduleRead readSchedule(const std::string& path) {
  const testing::ToolRun run = testing::runReader("schedule_rows.py", path);
  EXPECT_EQ(run.status, 0) << run.out;
  ScheduleRead s;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string what;
    in >> what;
    if (what == "row") {
      ScheduleRead::Row r;
      std::string name;
      in >> r.unit >> r.length >> r.width >> r.area >> r.kind;
      // The name is last and may hold spaces, so the rest of the line is taken once the blank
      // before it is dropped; its JSON quoting is undone after that.
      std::getline(in >> std::ws, name);
      r.name = testing::unquotedJson(name);
      s.rows.push_back(r);
    } else if (what == "total") {
      in >> s.rooms >> s.building;
    }
  }
  return s;
}

TEST(DrawingSchedule, TheScheduleAsCsvAndJsonHoldsEachRoomsAreaToAHundredth) {
  ScratchDir dir;
  auto b = testing::loadQuietly(kExample);
  // Sizes that are not round, and a name a CSV must quote.
  Unit& kitchen = testing::unitNamed(*b, "Kitchen");
  kitchen.eastExtent += 0.123456;
  kitchen.setName("Kitchen, \"eat-in\"");
  const std::string design = dir.file("odd");
  ASSERT_TRUE(saveDesign(design.c_str(), *b));
  // Expected sizes come from the saved design read back, so both sides of the comparison start
  // from the same stored numbers. The kitchen reference belongs to the building replaced here and
  // must not be used below.
  b = testing::loadQuietly(design);
  for (const char* name : {"rooms.csv", "rooms.json"}) {
    const std::string out = dir.file(name);
    const testing::BatchRun run = runBatch({"schedule", design, out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Schedule written to " + out), std::string::npos) << run.out;
    const ScheduleRead s = readSchedule(out);
    double rooms = 0;
    std::size_t listed = 0;
    // Starting at 1 passes over the boundary, whose area is checked as the building total instead.
    for (int i = 1; i < b->unitCount; ++i) {
      const Unit& u = *b->units[i];
      if (u.kind == Accessway) continue;
      ++listed;
      // An enclosure has a row of its own but is not counted in the rooms total.
      if (u.kind != Enclosure) rooms += u.area();
      const auto row = std::find_if(s.rows.begin(), s.rows.end(),
                                    [&](const ScheduleRead::Row& r) { return r.unit == i; });
      // Stops the test here when the row is absent, since the checks below read through the
      // iterator.
      ASSERT_NE(row, s.rows.end()) << name << " " << u.name;
      EXPECT_EQ(row->name, u.name) << name;
      EXPECT_NEAR(row->area, u.area(), 0.01) << name << " " << u.name;
      EXPECT_NEAR(row->length, u.length(), 0.01) << name << " " << u.name;
      EXPECT_NEAR(row->width, u.width(), 0.01) << name << " " << u.name;
    }
    // Each expected unit was found above, so an equal count rules out extra rows, such as one for
    // an accessway.
    EXPECT_EQ(s.rows.size(), listed) << name;
    EXPECT_NEAR(s.rooms, rooms, 0.01) << name;
    EXPECT_NEAR(s.building, b->boundary()->area(), 0.01) << name;
  }
  // The ending of the output name picks the format; one that is neither is refused with exit 2.
  const testing::BatchRun wrong = runBatch({"schedule", design, dir.file("rooms.txt")});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find(".csv or .json"), std::string::npos) << wrong.err;
}

// A foot is 12 inches of 72 points, so it takes 8.64 points at this scale, and a 46 ft boundary
// 397.44.
constexpr double kPointsPerFoot100 = 12 * 72 / 100.0;  // at 1:100

TEST(DrawingSheet, APdfOnAnA3SheetAt1To100HasItsTitleBlockAndItsScale) {
  ScratchDir dir;
  const std::string pdf = dir.file("sheet.pdf");
  const testing::BatchRun run =
      runBatch({"render", kExample, pdf, "--sheet", "A3", "--scale", "1:100", "--schedule"});
  ASSERT_EQ(run.status, 0) << run.err;
  const testing::ToolRun info = testing::runTool({"pdfinfo", pdf});
  // A3 laid on its long side: 420 by 297 mm, at 72 points to 25.4 mm.
  EXPECT_NE(info.out.find("Page size:       1190.55 x 841.89 pts"), std::string::npos) << info.out;
  const testing::ToolRun text = testing::runTool({"pdftotext", "-layout", pdf, "-"});
  // "Date 20" stops inside the year, so the check does not depend on the day the test runs.
  for (const char* words : {"example", "Scale 1:100 (A3)", "Objective", "Date 20", "Area schedule",
                            "Rooms and halls", "Living Room"}) {
    EXPECT_NE(text.out.find(words), std::string::npos) << words << "\n" << text.out;
  }
  // The building's floor, read back through poppler's own SVG output, is
  // as long as the boundary at 1:100.
  const std::string svg = dir.file("sheet.svg");
  ASSERT_EQ(testing::runTool({"pdftocairo", "-svg", pdf, svg}).status, 0);
  auto b = testing::loadQuietly(kExample);
  const drawing::Rgb floor = drawing::fillColour(*b->boundary());
  bool found = false;
  for (const testing::SvgRect& r : testing::readSvg(svg).rects) {
    const bool same = std::abs(r.red - floor.red) < 0.01 &&
                      std::abs(r.green - floor.green) < 0.01 &&
                      std::abs(r.blue - floor.blue) < 0.01;
    // The floor is known by its colour. Rectangles under 100 points long, about 11.6 ft at 1:100,
    // are passed over, so a small one in the same colour is not measured as the building.
    if (!r.fill || !same || r.x1 - r.x0 < 100) continue;
    found = true;
    EXPECT_NEAR(r.x1 - r.x0, b->boundary()->length() * kPointsPerFoot100, 0.05);
    EXPECT_NEAR(r.y1 - r.y0, b->boundary()->width() * kPointsPerFoot100, 0.05);
  }
  EXPECT_TRUE(found) << "no building floor on the sheet";
}

TEST(DrawingSheet, ASheetTheScaleCannotFitOrAFormatWithoutSheetsIsRefused) {
  ScratchDir dir;
  // Each case is refused for a different reason. In the first, the 46 ft boundary would take about
  // 1987 points at 1:20, while the long side of an A4 sheet has about 842.
  const struct {
    std::vector<std::string> options;
    const char* out;
    const char* message;
  } cases[] = {
      {{"--sheet", "A4", "--scale", "1:20"}, "plan.pdf", "does not fit the sheet"},
      {{"--sheet", "A3"}, "plan.png", "for .pdf drawings"},
      {{"--scale", "1:37"}, "plan.pdf", "--scale needs one of 1:20"},
      {{"--sheet", "B5"}, "plan.pdf", "--sheet needs A4"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"render", kExample, dir.file(c.out)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const testing::BatchRun run = runBatch(args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A refusal must come without any file made, neither the drawing nor a temporary one.
    EXPECT_TRUE(dir.entries().empty()) << c.message;
  }
  // Without --scale the largest standard scale that fits: 1:50 on A3.
  const std::string pdf = dir.file("plan.pdf");
  ASSERT_EQ(runBatch({"render", kExample, pdf, "--sheet", "A3"}).status, 0);
  EXPECT_NE(testing::runTool({"pdftotext", pdf, "-"}).out.find("Scale 1:50 (A3)"),
            std::string::npos);
}

// The boundary's floor in each plan of a sheet, by its group.
std::vector<testing::SvgRect> boundaryFloors(const SvgShapes& svg) {
  std::vector<testing::SvgRect> floors;
  for (const testing::SvgRect& r : svg.rects) {
    // Group ids on a contact sheet carry a prefix before the unit's own id. With the leading dash
    // in the match, an id ending in "-unit-10" is not taken for unit 0, and the length test keeps
    // the start of the substring from wrapping below zero.
    const bool boundary = r.group.size() > 7 && r.group.substr(r.group.size() - 7) == "-unit-0";
    if (r.fill && boundary) floors.push_back(r);
  }
  return floors;
}

TEST(DrawingContactSheet, EveryPlanIsAtOneScaleUnderOneScaleBar) {
  ScratchDir dir;
  auto b = testing::loadQuietly(kExample);
  b->boundary()->eastExtent += 22;  // 68 ft long instead of 46
  const std::string large = dir.file("large");
  ASSERT_TRUE(saveDesign(large.c_str(), *b));
  const std::string svg = dir.file("sheet.svg");
  ASSERT_EQ(runBatch({"contact-sheet", svg, kExample, large}).status, 0);
  const SvgShapes shapes = testing::readSvg(svg);
  const std::vector<testing::SvgRect> floors = boundaryFloors(shapes);
  ASSERT_EQ(floors.size(), 2u);
  // Floors come in the order of the file, which must be that of the command line: the example
  // first, then the lengthened copy.
  const double small = floors[0].x1 - floors[0].x0, big = floors[1].x1 - floors[1].x0;
  // About 1.478, the ratio of the real lengths, which holds only if one scale serves both plans.
  EXPECT_NEAR(big / small, 68.0 / 46.0, 1e-3);
  EXPECT_EQ(std::count_if(shapes.groups.begin(), shapes.groups.end(),
                          [](const auto& g) { return g.second == "scale-bar"; }),
            1);
}

// The wall is the boundary's unfilled rectangle, its floor the filled one in the same group. The
// result is 0 when there is no such outline, and the ratios taken from it then fail.
double boundaryWallWidth(const SvgShapes& svg) {
  for (const testing::SvgRect& r : svg.rects) {
    if (!r.fill && r.group == "unit-0") return r.strokeWidth;
  }
  return 0;
}

TEST(DrawingLines, WallsGrowWithThePageAndAWindowOfNoLengthIsMarked) {
  ScratchDir dir;
  auto b = testing::loadQuietly(kExample);
  Unit& kitchen = testing::unitNamed(*b, "Kitchen");
  // The flag and the length are set separately: the side still has its window, but with nothing to
  // draw along the wall.
  kitchen.windowFlags[South] = 1;
  kitchen.southWindow = 0;  // as the heating objective leaves it
  const std::string design = dir.file("shut");
  ASSERT_TRUE(saveDesign(design.c_str(), *b));
  std::vector<double> walls;
  for (const char* size : {"1200", "2400", "4800"}) {
    const std::string svg = dir.file(std::string("plan") + size + ".svg");
    ASSERT_EQ(runBatch({"render", design, svg, "--size", size}).status, 0);
    walls.push_back(boundaryWallWidth(testing::readSvg(svg)));
  }
  // Each size doubles the one before, so walls in proportion to the page are 2 and 4 times as wide
  // as at 1200.
  EXPECT_NEAR(walls[1] / walls[0], 2, 0.05);
  EXPECT_NEAR(walls[2] / walls[0], 4, 0.05);

  // A glass-coloured mark across the kitchen's south wall at its middle.
  const SvgShapes shapes = testing::readSvg(dir.file("plan1200.svg"));
  const std::string kitchenGroup = "unit-" + std::to_string(kitchen.index);
  // The south wall runs East-West, so a mark across it has the same x at both ends; a line along
  // the wall is not counted.
  const auto marks = std::count_if(shapes.lines.begin(), shapes.lines.end(), [&](const auto& l) {
    return l.group == kitchenGroup && std::abs(l.red - drawing::kGlass.red) < 0.01 &&
           std::abs(l.blue - drawing::kGlass.blue) < 0.01 && std::abs(l.x1 - l.x2) < 1e-6;
  });
  EXPECT_GE(marks, 1) << "no mark for the window of no length";

  // And in the DXF: a line on WINDOWS across the wall's middle.
  const std::string dxf = dir.file("plan.dxf");
  ASSERT_EQ(runBatch({"export", design, dxf}).status, 0);
  const auto& lines = testing::readDxf(dxf).lines;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
    // The DXF is compared in the design's own feet, with no page scale between. Both ends must be
    // at the middle of the kitchen's length, one below and one above its south edge, so a line
    // lying on the wall does not pass.
    return l.layer == "WINDOWS" && std::abs(l.x1 - kitchen.centerX()) < 1e-6 &&
           std::abs(l.x2 - kitchen.centerX()) < 1e-6 &&
           std::min(l.y1, l.y2) < kitchen.southEdge() && std::max(l.y1, l.y2) > kitchen.southEdge();
  })) << "no DXF mark for the window of no length";
}

}  // namespace
}  // namespace planwright
