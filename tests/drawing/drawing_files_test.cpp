// Drawings as other programs see them: planwright-batch render, export and
// contact-sheet run as a user runs them, and every file read back by a
// reader that is not ours (Python's XML parser for SVG, netpbm for PNG,
// poppler for PDF, ezdxf for DXF).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_runner.h"
#include "drawing/plan_contents.h"
#include "drawing/plan_fixtures.h"
#include "drawing/plan_palette.h"
#include "drawing/reader_tools.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

namespace fs = std::filesystem;
using testing::BatchRun;
using testing::DxfContents;
using testing::loadQuietly;
using testing::readDxf;
using testing::runBatch;
using testing::ScratchDir;
using testing::SvgShapes;
using testing::unitNamed;

// The path comes from a macro. Tests that need a changed design alter the loaded copy and save it
// in a scratch folder, so the example itself stays as it is.
const std::string kExample = PLANWRIGHT_EXAMPLE_DESIGN;
// Page units the vector files round their coordinates to (Cairo's fixed point).
constexpr double kPageTolerance = 0.01;

// The example with the kitchen moved over the living room: it then violates
// constraints that name those two and not the bedrooms.
std::string writeClash(const ScratchDir& dir) {
  auto b = loadQuietly(kExample);
  Unit& kitchen = unitNamed(*b, "Kitchen");
  // x grows eastward in feet, so this puts the kitchen 12 feet further west.
  kitchen.x -= 12;
  const std::string path = dir.file("clash");
  EXPECT_TRUE(saveDesign(path.c_str(), *b));
  return path;
}

// Both units of each violated constraint are listed, so a unit comes up once for every violation
// it takes part in. The callers only ask whether a name is present, so repeats do no harm.
std::vector<std::string> violatedUnits(const Building& b) {
  std::vector<std::string> names;
  b.forEachConstraint([&](const Constraint& c) {
    if (!b.isViolated(c)) return;
    names.push_back(c.unitA->name);
    names.push_back(c.unitB->name);
  });
  return names;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Feet to page, found from where the drawing put the boundary's floor.
struct PageMap {
  // left and top are the page position of the boundary's north-west corner, west and north the
  // same corner in feet, and scale is page units per foot. Page y grows downwards while feet grow
  // northwards, hence the reversed difference in y: with top 20, north 40 and scale 10, a point at
  // 30 feet lands at 20 + 10 * 10 = 120.
  double left = 0, top = 0, scale = 0, west = 0, north = 0;
  double x(double feet) const { return left + (feet - west) * scale; }
  double y(double feet) const { return top + (north - feet) * scale; }
};

// A tenth of a percent is 0.001 as a fraction, so rounding moves a channel by at most 0.0005, well
// within the tolerance.
bool sameColour(const testing::SvgRect& r, const drawing::Rgb& c) {
  constexpr double kTolerance = 0.002;  // the file gives colours in tenths of a percent
  return std::abs(r.red - c.red) < kTolerance && std::abs(r.green - c.green) < kTolerance &&
         std::abs(r.blue - c.blue) < kTolerance;
}

// The first pair of coordinates must be the left and top edges and the second the right and bottom
// ones, as in SvgRect; a rectangle given by other corners does not match.
bool at(const testing::SvgRect& r, double x0, double y0, double x1, double y1) {
  return std::abs(r.x0 - x0) < kPageTolerance && std::abs(r.y0 - y0) < kPageTolerance &&
         std::abs(r.x1 - x1) < kPageTolerance && std::abs(r.y1 - y1) < kPageTolerance;
}

// The boundary's floor is picked out by fill, colour and group together. Its width gives the
// scale, and its height must then agree with that scale. If no rectangle matches, the map stays
// all zero and the test is marked failed, but the caller carries on with that map.
PageMap boundaryMap(const SvgShapes& svg, const Building& b) {
  const Unit& boundary = *b.boundary();
  const drawing::Rgb floor = drawing::fillColour(boundary);
  PageMap map;
  for (const testing::SvgRect& r : svg.rects) {
    if (!r.fill || !sameColour(r, floor) || r.group != "unit-0") continue;
    map = {r.x0, r.y0, (r.x1 - r.x0) / boundary.length(), boundary.westEdge(),
           boundary.northEdge()};
    // North-south at the same scale: the plan is not stretched.
    EXPECT_NEAR(r.y1 - r.y0, boundary.width() * map.scale, kPageTolerance);
  }
  EXPECT_GT(map.scale, 0) << "no boundary floor in the SVG";
  return map;
}

TEST(DrawingSvg, HoldsOneElementPerUnitWhereThePlanHasIt) {
  ScratchDir dir;
  const std::string svgPath = dir.file("plan.svg");
  const BatchRun run = runBatch({"render", kExample, svgPath});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Drawing written to " + svgPath), std::string::npos) << run.out;
  const SvgShapes svg = testing::readSvg(svgPath);
  ASSERT_TRUE(svg.parsed);
  EXPECT_EQ(svg.width, 1200);  // the default width

  auto b = loadQuietly(kExample);
  const PageMap map = boundaryMap(svg, *b);
  // The loop starts at 0 so that the boundary's own floor and outline are counted as well as the
  // rooms'.
  for (int i = 0; i < b->unitCount; ++i) {
    const Unit& u = *b->units[i];
    const double x0 = map.x(u.westEdge()), x1 = map.x(u.eastEdge());
    // The north edge gives the smaller page y, so it goes with y0, the top of the rectangle.
    const double y0 = map.y(u.northEdge()), y1 = map.y(u.southEdge());
    int floors = 0, outlines = 0;
    for (const testing::SvgRect& r : svg.rects) {
      // Rectangles are matched by position alone, so a second floor or outline drawn on the same
      // edges raises the count above one and fails the test.
      if (!at(r, x0, y0, x1, y1)) continue;
      if (r.fill) {
        ++floors;
        EXPECT_TRUE(sameColour(r, drawing::fillColour(u))) << u.name;
      } else {
        ++outlines;
      }
    }
    // An accessway is an opening in its rooms' wall: no floor or outline
    // of its own.
    EXPECT_EQ(floors, u.kind == Accessway ? 0 : 1) << u.name << " " << i;
    EXPECT_EQ(outlines, u.kind == Accessway ? 0 : 1) << u.name << " " << i;
  }
}

// The pixel's channels, 0..255, against a colour given as fractions.
::testing::AssertionResult pixelIs(const e2e::Image& image, double x, double y,
                                   const drawing::Rgb& c, int tolerance = 3) {
  // Cutting off the fraction gives the pixel that covers the point: 10.9 lies in pixel 10. Colour
  // fractions are rounded instead, so 0.5 becomes 128, and the tolerance takes up small
  // differences in how the drawing rounds them.
  const e2e::Rgb p = image.at(static_cast<int>(x), static_cast<int>(y));
  const int r = static_cast<int>(std::lround(c.red * 255));
  const int g = static_cast<int>(std::lround(c.green * 255));
  const int bl = static_cast<int>(std::lround(c.blue * 255));
  if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
      std::abs(p.b - bl) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << e2e::describe(p)
                                       << ", not " << r << "," << g << "," << bl;
}

// The PNG and the SVG of one design at one size, from the same routine.
struct Rendered {
  // The SVG says where things are and the PNG what colour they came out, so a test finds a point
  // through the first and reads it in the second.
  e2e::Image png;
  SvgShapes svg;
};

// Both files get the same options, since a different size or layout would make positions from the
// SVG point at the wrong pixels. The equal width and height checked at the end confirm that one
// map serves both.
Rendered renderBoth(const ScratchDir& dir, const std::string& design,
                    const std::vector<std::string>& options) {
  Rendered out;
  for (const char* ext : {".png", ".svg"}) {
    std::vector<std::string> args = {"render", design, dir.file(std::string("plan") + ext)};
    args.insert(args.end(), options.begin(), options.end());
    const BatchRun run = runBatch(args);
    EXPECT_EQ(run.status, 0) << run.err;
  }
  // The files have fixed names in the folder, so a second call there writes over them. Both are
  // read into memory before returning, which keeps an earlier result usable.
  out.png = testing::readPng(dir.file("plan.png"));
  out.svg = testing::readSvg(dir.file("plan.svg"));
  EXPECT_FALSE(out.png.empty());
  EXPECT_EQ(out.png.width(), out.svg.width);
  EXPECT_EQ(out.png.height(), out.svg.height);
  return out;
}

TEST(DrawingPng, RoomsAreTheirColoursInsideTheBoundarysOutline) {
  ScratchDir dir;
  // Labels are turned off because the test samples the centre of each room, where text could cover
  // the fill.
  const Rendered r = renderBoth(dir, kExample, {"--labels", "none", "--size", "900"});
  ASSERT_EQ(r.png.width(), 900);
  auto b = loadQuietly(kExample);
  const PageMap map = boundaryMap(r.svg, *b);
  for (int i = 1; i < b->unitCount; ++i) {
    const Unit& u = *b->units[i];
    if (u.kind == Accessway) continue;
    EXPECT_TRUE(pixelIs(r.png, map.x(u.centerX()), map.y(u.centerY()), drawing::fillColour(u)))
        << u.name;
  }
  const Unit& boundary = *b->boundary();
  // These points lie on the building's edges themselves, where the outline is drawn over the
  // floor.
  EXPECT_TRUE(pixelIs(r.png, map.x(boundary.westEdge()), map.y(boundary.centerY()),
                      drawing::kBoundaryWall));
  EXPECT_TRUE(pixelIs(r.png, map.x(boundary.centerX()), map.y(boundary.northEdge()),
                      drawing::kBoundaryWall));
  // Outside the building: paper.
  EXPECT_TRUE(
      pixelIs(r.png, map.x(boundary.westEdge()) - 8, map.y(boundary.centerY()), drawing::kPaper));
}

TEST(DrawingPng, UnitsWithAViolatedConstraintAreOutlinedInRed) {
  ScratchDir dir;
  const std::string clash = writeClash(dir);
  auto b = loadQuietly(clash);
  const std::vector<std::string> violated = violatedUnits(*b);
  // These two conditions make the colours below mean something: the kitchen must have a violation
  // to show, and the bedroom must have none so that it can stand as the ordinary case.
  ASSERT_TRUE(contains(violated, "Kitchen"));
  ASSERT_FALSE(contains(violated, "Bedroom 1"));

  const Rendered shown = renderBoth(dir, clash, {"--labels", "none"});
  const PageMap map = boundaryMap(shown.svg, *b);
  const Unit& kitchen = unitNamed(*b, "Kitchen");
  const Unit& bedroom = unitNamed(*b, "Bedroom 1");
  // Near the foot of the east walls: clear of windows and openings.
  const double kitchenY = map.y(kitchen.southEdge() + kitchen.width() / 10);
  // Each sample is a tenth of the unit's own width up from its south edge, so a unit 10 feet wide
  // is sampled 1 foot up.
  const double bedroomY = map.y(bedroom.southEdge() + bedroom.width() / 10);
  EXPECT_TRUE(pixelIs(shown.png, map.x(kitchen.eastEdge()), kitchenY, drawing::kViolated));
  EXPECT_TRUE(pixelIs(shown.png, map.x(bedroom.eastEdge()), bedroomY, drawing::kWall));

  // --no-violations: the same wall is an ordinary wall.
  const Rendered plain = renderBoth(dir, clash, {"--labels", "none", "--no-violations"});
  // The map is taken again from the second drawing's own SVG, so the check does not depend on both
  // drawings placing the plan alike.
  const PageMap plainMap = boundaryMap(plain.svg, *b);
  EXPECT_TRUE(pixelIs(plain.png, plainMap.x(kitchen.eastEdge()),
                      plainMap.y(kitchen.southEdge() + kitchen.width() / 10), drawing::kWall));
}

// A failed run is recorded against the calling test but does not stop it; whatever the tool
// printed is still returned.
std::string pdfInfo(const std::string& path) {
  const testing::ToolRun run = testing::runTool({"pdfinfo", path});
  EXPECT_EQ(run.status, 0) << run.out;
  return run.out;
}

// The final "-" sends the text to standard output, where runTool collects it, and -layout keeps
// words in the arrangement they have on the page.
std::string pdfText(const std::string& path) {
  const testing::ToolRun run = testing::runTool({"pdftotext", "-layout", path, "-"});
  EXPECT_EQ(run.status, 0) << run.out;
  return run.out;
}

// The SVG of the same size is the yardstick. One page unit of the SVG must be one point in the
// PDF, which is also what lets later tests look up PDF words through a map taken from an SVG.
TEST(DrawingPdf, IsOnePageTheSizeOfTheOtherFormats) {
  ScratchDir dir;
  const std::string pdf = dir.file("plan.pdf"), svg = dir.file("plan.svg");
  for (const std::string& out : {pdf, svg}) {
    ASSERT_EQ(runBatch({"render", kExample, out, "--size", "1000"}).status, 0);
  }
  const SvgShapes shapes = testing::readSvg(svg);
  const std::string info = pdfInfo(pdf);
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  std::ostringstream size;
  // The wanted text copies pdfinfo's own line, padding included. A drawing 1000 by 750 would look
  // for "1000 x 750 pts".
  size << "Page size:       " << shapes.width << " x " << shapes.height << " pts";
  EXPECT_NE(info.find(size.str()), std::string::npos) << info << "\nwanted " << size.str();
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("example"), std::string::npos) << text;
  EXPECT_NE(text.find("0 constraints violated"), std::string::npos) << text;
  EXPECT_EQ(text.find("Constraint Violation Report:"), std::string::npos) << text;
}

// The expected lines come from the model's own list of violations, passed through oneLine, so the
// test needs no fixed wording or count. The list must not be empty, or the loop over it would pass
// without checking a thing.
TEST(DrawingPdf, ListsTheViolatedConstraintsInTheReportsWords) {
  ScratchDir dir;
  const std::string clash = writeClash(dir);
  auto b = loadQuietly(clash);
  std::vector<std::string> lines;
  b->forEachConstraint([&](const Constraint& c) {
    if (b->isViolated(c)) lines.push_back(drawing::oneLine(c.description()));
  });
  ASSERT_FALSE(lines.empty());

  const std::string pdf = dir.file("clash.pdf");
  ASSERT_EQ(runBatch({"render", clash, pdf}).status, 0);
  // Without -layout each line of the list is a line of text.
  const testing::ToolRun run = testing::runTool({"pdftotext", pdf, "-"});
  const std::string& text = run.out;
  EXPECT_NE(text.find("Constraint Violation Report:"), std::string::npos) << text;
  for (const std::string& line : lines) EXPECT_NE(text.find(line), std::string::npos) << line;
  // The total is built from the same list: three violated constraints look for "3 constraints
  // violated."
  EXPECT_NE(text.find(std::to_string(lines.size()) + " constraints violated."), std::string::npos)
      << text;

  // This writes over the first PDF, so the heading can only be missing if the second run really
  // replaced the file.
  ASSERT_EQ(runBatch({"render", clash, pdf, "--no-violations"}).status, 0);
  EXPECT_EQ(pdfText(pdf).find("Constraint Violation Report:"), std::string::npos);
}

// All values are page coordinates with y0 at the top. A word that just touches an edge still
// counts as inside.
bool inside(const testing::PdfWord& w, double x0, double y0, double x1, double y1) {
  return w.x0 >= x0 && w.x1 <= x1 && w.y0 >= y0 && w.y1 <= y1;
}

// What a drawing shows inside the building: the words pdftotext finds
// there, and where the drawing put the plan.
struct PlanWords {
  PageMap map;
  std::vector<testing::PdfWord> words;
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const testing::PdfWord& w : words) t.push_back(w.text);
    return t;
  }
};

// The design is drawn twice with the same options: the PDF supplies the words and the SVG the
// position of the building. A word that reaches past the building's edges is dropped, which leaves
// out text in the margins.
PlanWords wordsInside(const ScratchDir& dir, const Building& b, const std::string& design,
                      const std::vector<std::string>& options) {
  const std::string pdf = dir.file("plan.pdf"), svg = dir.file("plan.svg");
  for (const std::string& out : {pdf, svg}) {
    std::vector<std::string> args = {"render", design, out};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(runBatch(args).status, 0);
  }
  PlanWords plan;
  plan.map = boundaryMap(testing::readSvg(svg), b);
  const Unit& boundary = *b.boundary();
  for (const testing::PdfWord& w : testing::readPdfWords(pdf)) {
    if (inside(w, plan.map.x(boundary.westEdge()), plan.map.y(boundary.northEdge()),
               plan.map.x(boundary.eastEdge()), plan.map.y(boundary.southEdge()))) {
      plan.words.push_back(w);
    }
  }
  return plan;
}

// The words of every room's label: its name, its size as "L × W" and its
// area as "N sq. ft.".
std::size_t labelWords(const Building& b) {
  std::size_t words = 0;
  for (int i = 1; i < b.unitCount; ++i) {
    if (b.units[i]->kind == Accessway) continue;
    std::istringstream name(b.units[i]->name);
    for (std::string w; name >> w;) ++words;
    // A size such as "12 × 10" is three words and an area such as "120 sq. ft." three more.
    // "Living Room" therefore adds 2 + 6 = 8 words.
    words += 6;
  }
  return words;
}

// Small pages make labels shrink and drop out, and rooms on top of one
// another (a clash not yet optimized away) compete for the same place; no
// label may leave the rooms or cover another.
TEST(DrawingPdf, LabelsStayInsideTheirRoomsAndNeverOverlap) {
  ScratchDir dir;
  // The kitchen centred on the living room: both labels want one place.
  auto stacked = loadQuietly(kExample);
  Unit& kitchen = unitNamed(*stacked, "Kitchen");
  const Unit& living = unitNamed(*stacked, "Living Room");
  // Adding the difference of the centres lines them up: with the living room centred at 10 and the
  // kitchen at 25, the kitchen moves by -15. The same is done for y.
  kitchen.x += living.centerX() - kitchen.centerX();
  kitchen.y += living.centerY() - kitchen.centerY();
  const std::string clash = dir.file("stacked");
  ASSERT_TRUE(saveDesign(clash.c_str(), *stacked));
  for (const std::string& design : {kExample, clash}) {
    auto b = loadQuietly(design);
    for (const char* size : {"1200", "500", "300"}) {
      const PlanWords plan = wordsInside(dir, *b, design, {"--size", size});
      const PageMap& map = plan.map;
      const std::vector<testing::PdfWord>& labels = plan.words;
      const std::string where = design + " at size " + size;
      // Only the unchanged example at full size has to show every label. In the other runs labels
      // may be missing, so those runs check only the words that were drawn.
      if (design == kExample && std::string(size) == "1200") {
        EXPECT_EQ(labels.size(), labelWords(*b)) << "every label, whole, at full size";
      }
      for (const testing::PdfWord& w : labels) {
        // Any room that holds the whole word will do, not just the one it names, because in the
        // stacked design one place can lie in two rooms. Accessways do not count as rooms here.
        bool inRoom = false;
        for (int i = 1; i < b->unitCount; ++i) {
          const Unit& u = *b->units[i];
          inRoom =
              inRoom || (u.kind != Accessway && inside(w, map.x(u.westEdge()), map.y(u.northEdge()),
                                                       map.x(u.eastEdge()), map.y(u.southEdge())));
        }
        EXPECT_TRUE(inRoom) << "\"" << w.text << "\" " << where;
      }
      for (std::size_t i = 0; i < labels.size(); ++i) {
        // Starting j after i tests each pair once and never sets a word against itself.
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
          const testing::PdfWord &p = labels[i], &q = labels[j];
          // Two boxes are apart as soon as a gap exists along one axis; boxes that only share an
          // edge also count as apart.
          const bool apart = p.x1 <= q.x0 || q.x1 <= p.x0 || p.y1 <= q.y0 || q.y1 <= p.y0;
          EXPECT_TRUE(apart) << "\"" << p.text << "\" covers \"" << q.text << "\" " << where;
        }
      }
    }
  }
}

TEST(DrawingPdf, LabelsNameOrNumberEachRoomOrAreLeftOff) {
  ScratchDir dir;
  auto b = loadQuietly(kExample);
  const std::vector<std::string> names = wordsInside(dir, *b, kExample, {}).texts();
  const std::vector<std::string> numbers =
      wordsInside(dir, *b, kExample, {"--labels", "numbers"}).texts();
  EXPECT_TRUE(wordsInside(dir, *b, kExample, {"--labels", "none"}).words.empty());
  for (int i = 1; i < b->unitCount; ++i) {
    const Unit& u = *b->units[i];
    if (u.kind == Accessway) continue;
    // pdftotext gives single words, so a name of several words cannot be found whole; its first
    // word stands for it.
    std::istringstream name(u.name);
    std::string first;
    name >> first;
    EXPECT_TRUE(contains(names, first)) << u.name;
    EXPECT_TRUE(contains(numbers, std::to_string(i))) << u.name;
    EXPECT_FALSE(contains(numbers, first)) << u.name;
  }
  // A number is one word where "Living Room" is two, so each two-word name makes the list of names
  // one longer. The rest of the label must be the same in both modes for the sizes to agree, and a
  // change to the example's room names changes the 3.
  EXPECT_EQ(numbers.size(), names.size() - 3) << "three names are two words long";
}

// The layer each kind of unit belongs on, as a CAD user sees the list.
std::string expectedLayer(const Unit& u) {
  // The index is tested before the kind, so the boundary gets its own layer whatever kind it has.
  if (u.index == kBoundary) return "BOUNDARY";
  switch (u.kind) {
    case Enclosure:
      return "ROOMS-ENCLOSURE";
    case Plain:
      return "ROOMS-PLAIN";
    case Hall:
      return "HALLS";
    case Accessway:
      return "ACCESSWAYS";
    case Bedroom:
      return "ROOMS-BEDROOM";
    case Living:
      return "ROOMS-LIVING";
    case Service:
      return "ROOMS-SERVICE";
    default:
      return "ROOMS-OTHER";
  }
}

// Whether the polyline goes round exactly the unit's four corners.
bool tracesUnit(const DxfContents::Polyline& p, const Unit& u) {
  // The coordinates lie flat as x, y, x, y, so four points make eight numbers. Each corner of the
  // unit is looked for among all the points, which lets the polyline start at any corner and run
  // either way round.
  constexpr double kExact = 1e-6;
  if (p.xy.size() != 8) return false;
  const double corners[4][2] = {{u.westEdge(), u.southEdge()},
                                {u.eastEdge(), u.southEdge()},
                                {u.eastEdge(), u.northEdge()},
                                {u.westEdge(), u.northEdge()}};
  for (const auto& c : corners) {
    bool found = false;
    for (std::size_t k = 0; k < 8; k += 2) {
      found = found || (std::abs(p.xy[k] - c[0]) < kExact && std::abs(p.xy[k + 1] - c[1]) < kExact);
    }
    if (!found) return false;
  }
  return true;
}

TEST(DrawingDxf, EzdxfReadsEveryUnitAtItsExactEdgesInFeet) {
  ScratchDir dir;
  // A design with edges that are not round numbers, and one window per side.
  auto b = loadQuietly(kExample);
  Unit& kitchen = unitNamed(*b, "Kitchen");
  // Coordinates cut to a few decimals would show up here: 0.1234567 rounded to four places is
  // 0.1235, off by about 0.00004, while the comparisons allow 0.000001.
  kitchen.x += 0.1234567;
  kitchen.southExtent += 0.7654321;
  const std::string design = dir.file("odd");
  ASSERT_TRUE(saveDesign(design.c_str(), *b));
  // Reading the design back makes the saved values the standard, so any rounding done by saving is
  // not blamed on the export.
  b = loadQuietly(design);

  const std::string path = dir.file("plan.dxf");
  const BatchRun run = runBatch({"export", design, path});
  ASSERT_EQ(run.status, 0) << run.err;
  const DxfContents dxf = readDxf(path);
  EXPECT_EQ(dxf.version, "AC1015");
  EXPECT_EQ(dxf.insunits, "2") << "drawing units in feet";
  EXPECT_EQ(dxf.auditErrors, 0);
  // dxflib's standard objects may get their owners filled in; our entities
  // and tables need no repair.
  for (const std::string& fix : dxf.fixes) {
    // The leading space and the bracket make each pattern match a whole entity name; " LINE(" does
    // not occur in " LWPOLYLINE(".
    for (const char* ours : {" LWPOLYLINE(", " LINE(", " TEXT(", " LAYER(", " STYLE("}) {
      EXPECT_EQ(fix.find(ours), std::string::npos) << fix;
    }
  }

  // One polyline per unit includes the boundary and the accessways. Together with the single match
  // each unit needs below, this leaves no room for a stray outline.
  ASSERT_EQ(dxf.polylines.size(), static_cast<std::size_t>(b->unitCount));
  int windows = 0;
  for (int i = 0; i < b->unitCount; ++i) {
    const Unit& u = *b->units[i];
    int traced = 0;
    for (const DxfContents::Polyline& p : dxf.polylines) {
      if (tracesUnit(p, u)) {
        ++traced;
        EXPECT_TRUE(p.closed) << u.name;
        EXPECT_EQ(p.layer, expectedLayer(u)) << u.name;
      }
    }
    // Accessways of the example do not sit on one another.
    EXPECT_EQ(traced, 1) << u.name << " " << i;
    for (int side = 0; side < kSideCount; ++side) {
      if (u.windowFlags[side] == 0) continue;
      ++windows;
      // The window is expected in the middle of its wall: a length of 4 on a wall centred at 10
      // runs from 8 to 12.
      const double half = u.windowLength(side) / 2;
      const bool horizontal = side == North || side == South;
      const double wall = side == North   ? u.northEdge()
                          : side == South ? u.southEdge()
                          : side == East  ? u.eastEdge()
                                          : u.westEdge();
      int onWall = 0;
      for (const DxfContents::Line& l : dxf.lines) {
        // Splitting each line into a part along the wall and a part across it lets one comparison
        // serve all four sides. Both ends must lie on the wall, and taking the smaller and larger
        // end accepts a line drawn in either direction.
        const double along1 = horizontal ? l.x1 : l.y1, along2 = horizontal ? l.x2 : l.y2;
        const double across1 = horizontal ? l.y1 : l.x1, across2 = horizontal ? l.y2 : l.x2;
        const double middle = horizontal ? u.centerX() : u.centerY();
        if (l.layer == "WINDOWS" && std::abs(across1 - wall) < 1e-6 &&
            std::abs(across2 - wall) < 1e-6 &&
            std::abs(std::min(along1, along2) - (middle - half)) < 1e-6 &&
            std::abs(std::max(along1, along2) - (middle + half)) < 1e-6) {
          ++onWall;
        }
      }
      EXPECT_EQ(onWall, 1) << u.name << " side " << side;
    }
  }
  // Every flagged side has already matched one line, so equal totals mean that no further line
  // sits on the WINDOWS layer.
  EXPECT_EQ(std::count_if(dxf.lines.begin(), dxf.lines.end(),
                          [](const DxfContents::Line& l) { return l.layer == "WINDOWS"; }),
            windows);
  std::size_t named = 0;
  for (int i = 1; i < b->unitCount; ++i) {
    const Unit& u = *b->units[i];
    if (u.kind == Accessway) continue;
    ++named;
    EXPECT_TRUE(std::any_of(dxf.texts.begin(), dxf.texts.end(), [&](const DxfContents::Text& t) {
      return t.layer == "LABELS" && t.text == u.name;
    })) << u.name;
  }
  // Equal counts rule out text beyond the room names, such as a label for the boundary or an
  // accessway.
  EXPECT_EQ(dxf.texts.size(), named);
}

TEST(DrawingContactSheet, ShowsThePlansInTheOrderGivenWithTheirNames) {
  ScratchDir dir;
  const std::string clash = writeClash(dir);
  const std::string second = dir.file("second");
  // The copy holds the same plan as the example, so only its file name can tell the two apart on
  // the sheet.
  fs::copy_file(kExample, second);
  const std::vector<std::string> designs = {kExample, clash, second};

  const std::string pdf = dir.file("sheet.pdf"), svg = dir.file("sheet.svg");
  for (const std::string& out : {pdf, svg, dir.file("sheet.png")}) {
    std::vector<std::string> args = {"contact-sheet", out};
    args.insert(args.end(), designs.begin(), designs.end());
    const BatchRun run = runBatch(args);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  EXPECT_FALSE(testing::readPng(dir.file("sheet.png")).empty());

  // One building floor per plan, left to right in the order given.
  auto b = loadQuietly(kExample);
  const drawing::Rgb floor = drawing::fillColour(*b->boundary());
  std::vector<double> lefts;
  for (const testing::SvgRect& r : testing::readSvg(svg).rects) {
    // On a sheet the group name has something in front of "-unit-0", hence the length above 7.
    // Comparing the last seven characters keeps out units such as 10, whose name ends in
    // "unit-10".
    const bool boundary = r.group.size() > 7 && r.group.substr(r.group.size() - 7) == "-unit-0";
    if (r.fill && sameColour(r, floor) && boundary) lefts.push_back(r.x0);
  }
  // The left edges are kept in the order the SVG lists them and are not sorted, so the comparisons
  // check the order of drawing and the position on the page together.
  ASSERT_EQ(lefts.size(), 3u);
  EXPECT_LT(lefts[0], lefts[1]);
  EXPECT_LT(lefts[1], lefts[2]);

  const std::string text = pdfText(pdf);
  const std::size_t first = text.find("example"), middle = text.find("clash"),
                    last = text.find("second");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(middle, std::string::npos) << text;
  ASSERT_NE(last, std::string::npos) << text;
  EXPECT_LT(first, middle);
  EXPECT_LT(middle, last);
  EXPECT_NE(text.find("Objective"), std::string::npos);
}

// Names come in whatever encoding the design file was written in; a byte
// that is not UTF-8 must not stop the drawing.
TEST(DrawingNames, ANameThatIsNotUtf8StillDraws) {
  ScratchDir dir;
  auto b = loadQuietly(kExample);
  // In UTF-8 the byte E9 opens a three-byte character, and here nothing follows it, so the name is
  // not valid UTF-8.
  unitNamed(*b, "Kitchen").setName("Caf\xE9");  // Latin-1
  const std::string design = dir.file("latin");
  ASSERT_TRUE(saveDesign(design.c_str(), *b));
  for (const char* out : {"plan.png", "plan.svg", "plan.pdf"}) {
    const BatchRun run = runBatch({"render", design, dir.file(out)});
    EXPECT_EQ(run.status, 0) << out << ": " << run.err;
  }
  EXPECT_TRUE(testing::readSvg(dir.file("plan.svg")).parsed);
  // Only the letters before the odd byte are looked for, so the test does not fix what is shown in
  // its place.
  EXPECT_NE(pdfText(dir.file("plan.pdf")).find("Caf"), std::string::npos);
  ASSERT_EQ(runBatch({"export", design, dir.file("plan.dxf")}).status, 0);
  EXPECT_EQ(readDxf(dir.file("plan.dxf")).auditErrors, 0);
}

struct RefusalCase {
  const char* label;
  std::vector<std::string> args;  // "OUT" is the output file, "DESIGN" the example
  const char* message;            // on standard error
};

// Each case must end with status 2, a message saying why, and an empty folder. The list of
// thirteen designs is one more than the largest sheet, so it tests the limit itself.
TEST(DrawingRefusals, NothingIsWrittenWhenADrawingCannotBeMade) {
  const RefusalCase cases[] = {
      {"unknown extension", {"render", "DESIGN", "OUT.txt"}, ".svg, .png, .pdf or .dxf"},
      {"render to dxf", {"render", "DESIGN", "OUT.dxf"}, "use export"},
      {"export to png", {"export", "DESIGN", "OUT.png"}, "export writes a .dxf file"},
      {"missing design", {"render", "no-such-design", "OUT.svg"}, "cannot load design"},
      {"sheet as dxf", {"contact-sheet", "OUT.dxf", "DESIGN"}, "contact sheet is an .svg"},
      {"thirteen plans",
       {"contact-sheet", "OUT.png", "DESIGN", "DESIGN", "DESIGN", "DESIGN", "DESIGN", "DESIGN",
        "DESIGN", "DESIGN", "DESIGN", "DESIGN", "DESIGN", "DESIGN", "DESIGN"},
       "1 to 12 design files"},
      {"sheet with a missing plan",
       {"contact-sheet", "OUT.svg", "DESIGN", "nothing"},
       "cannot load design"},
      {"size too small", {"render", "DESIGN", "OUT.png", "--size", "10"}, "--size needs"},
      {"unknown label mode", {"render", "DESIGN", "OUT.png", "--labels", "all"}, "--labels needs"},
  };
  for (const RefusalCase& c : cases) {
    // Each case gets a folder of its own, so a file left by one cannot be mistaken for the output
    // of another.
    ScratchDir dir;
    std::vector<std::string> args;
    // Whatever follows "OUT" is kept as the extension, so "OUT.svg" becomes drawing.svg in the
    // scratch folder. Words that are neither placeholder, such as "no-such-design", go through
    // unchanged.
    for (const std::string& a : c.args) {
      if (a == "DESIGN")
        args.push_back(kExample);
      else if (a.rfind("OUT", 0) == 0)
        args.push_back(dir.file("drawing" + a.substr(3)));
      else
        args.push_back(a);
    }
    const BatchRun run = runBatch(args);
    EXPECT_EQ(run.status, 2) << c.label;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.label << ": " << run.err;
    EXPECT_TRUE(dir.entries().empty()) << c.label;
  }
}

TEST(DrawingCommands, HelpShowsTheThreeCommandLines) {
  const BatchRun run = runBatch({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* line : {"  render DESIGN OUT [--size PIXELS] [--labels names|numbers|none]",
                           "  export DESIGN OUT.dxf", "  contact-sheet OUT DESIGN..."}) {
    // The help is compared character for character, with its two leading spaces, so a change to
    // the option text has to be made here as well.
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
}

TEST(DrawingRefusals, AFailedWriteLeavesWhatWasThereAndNoTemporaryFile) {
  ScratchDir dir;
  // A folder where the drawing should go: the rename over it fails.
  const std::string target = dir.file("plan.svg");
  fs::create_directory(target);
  // The file inside gives the folder contents that can be checked afterwards.
  std::ofstream(target + "/keep") << "kept";
  const BatchRun run = runBatch({"render", kExample, target});
  // Status 3 marks a drawing that could not be written, as opposed to the 2 of a request that was
  // refused.
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  // The listing covers the folder that holds the target, so a temporary file left beside it would
  // show up as a second entry.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"plan.svg"});
  EXPECT_EQ(testing::readFile(target + "/keep"), "kept");

  // A folder that does not exist: nothing to write into.
  const BatchRun missing = runBatch({"export", kExample, dir.file("no/such/plan.dxf")});
  EXPECT_EQ(missing.status, 3);
  // The listing is unchanged, so the missing folder "no" was not created along the way either.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"plan.svg"});
}

}  // namespace
}  // namespace planwright
