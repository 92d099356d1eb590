// What the floor plan shows of each unit: colours, the floor-plan and hall
// display modes, labels, how the modes cycle, and the group test.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/drawing_rules.h"
#include "gui_fixtures.h"

namespace planwright::testing {
namespace {

using gui::Colour;

void expectColour(const Colour& actual, const Colour& expected) {
  EXPECT_FLOAT_EQ(actual.red, expected.red);
  EXPECT_FLOAT_EQ(actual.green, expected.green);
  EXPECT_FLOAT_EQ(actual.blue, expected.blue);
}

class DrawingRulesTest : public FrontEndTest {};

TEST_F(DrawingRulesTest, UnitsAreColouredByKind) {
  struct Case {
    int kind;
    Colour onBlack, onWhite;
  };
  const Case cases[] = {
      {Hall, {0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}},
      {Accessway, {0.1f, 0.1f, 0.1f}, {0.5f, 0.5f, 0.5f}},
      {Enclosure, {0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
      {Plain, {0.2f, 0.6f, 0.6f}, {0.2f, 0.6f, 0.6f}},
      {Bedroom, {0.0f, 0.2f, 1.0f}, {0.0f, 0.2f, 1.0f}},
      {Living, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
      {Service, {0.2f, 1.0f, 0.5f}, {0.2f, 1.0f, 0.5f}},
      {0, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
      {8, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
      {-3, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
      {1000, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
  };
  const int i = addRoom("Room");
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    unit(i).kind = c.kind;
    expectColour(gui::unitColour(unit(i), false), c.onBlack);
    expectColour(gui::unitColour(unit(i), true), c.onWhite);
  }
}

TEST_F(DrawingRulesTest, TheBoundaryIsPurpleWhateverItsKind) {
  const Colour purple = {0.5f, 0.2f, 1.0f};
  const int kinds[] = {Enclosure, Plain, Hall, Accessway, Bedroom, Living, Service, 0, 9};
  for (int kind : kinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    building().boundary()->kind = kind;
    expectColour(gui::unitColour(*building().boundary(), false), purple);
    expectColour(gui::unitColour(*building().boundary(), true), purple);
  }
}

TEST_F(DrawingRulesTest, LabelsContrastWithTheBackground) {
  const Colour black = {0, 0, 0};
  const Colour white = {1, 1, 1};
  expectColour(gui::backgroundColour(false), black);
  expectColour(gui::labelColour(false), white);
  expectColour(gui::backgroundColour(true), white);
  expectColour(gui::labelColour(true), black);
}

TEST_F(DrawingRulesTest, HallDisplayModes) {
  struct Case {
    int mode;
    bool connectionLines;
    std::set<int> hiddenBodies;
    bool paintOpenings;
    std::set<int> hiddenLabels;
  };
  const Case cases[] = {
      {0, true, {}, false, {}},
      {1, true, {Accessway}, false, {Accessway}},
      {2, false, {}, false, {}},
      {3, false, {Accessway, Hall, Living}, true, {Accessway}},
      {4, false, {Accessway, Hall}, false, {Accessway, Hall, Enclosure}},
      {5, false, {Accessway, Hall, Living}, false, {Accessway, Enclosure}},
      {6, false, {Accessway, Hall}, true, {Accessway, Enclosure}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    const gui::HallDisplayRule& rule =
        gui::hallDisplayRule(static_cast<gui::HallDisplayMode>(c.mode));
    EXPECT_EQ(rule.connectionLines, c.connectionLines);
    EXPECT_EQ(rule.paintOpenings, c.paintOpenings);
    for (int kind = kFirstUnitKind; kind <= kLastUnitKind; ++kind) {
      EXPECT_EQ(rule.hidesBody[kind], c.hiddenBodies.count(kind) == 1) << "body of kind " << kind;
      EXPECT_EQ(rule.hidesLabel[kind], c.hiddenLabels.count(kind) == 1) << "label of kind " << kind;
    }
  }
}

// Key f turns the plan from 2D outlines into 3D: the start mode draws only
// outlines, the next fills the floors (a room shows in its colour from above),
// walls stay once they stand, labels rise with them (walls and a ceiling
// would hide them on the ground), a ceiling closes a box, and the last mode
// draws closed boxes. With no two modes alike, that is every mode's rule.
TEST_F(DrawingRulesTest, FloorplanModesGoFromOutlinesToClosedBoxes) {
  using gui::FloorplanMode;
  const FloorplanMode start = ui.floorplanMode;
  EXPECT_TRUE(gui::floorplanRule(start).outlineOnly());
  EXPECT_FALSE(gui::floorplanRule(start).raisedLabels);
  const gui::FloorplanRule& floors = gui::floorplanRule(gui::next(start));
  EXPECT_TRUE(floors.floor && !floors.walls && !floors.ceiling);

  bool wallsStood = false;
  std::vector<std::vector<bool>> drawn;
  FloorplanMode mode = start;
  for (int i = 0; i < gui::kFloorplanModeCount; ++i, mode = gui::next(mode)) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
    const gui::FloorplanRule& rule = gui::floorplanRule(mode);
    EXPECT_EQ(rule.outlineOnly(), mode == start);
    EXPECT_TRUE(rule.walls || !wallsStood) << "walls fell again";
    wallsStood = rule.walls;
    EXPECT_EQ(rule.raisedLabels, rule.walls || rule.ceiling);
    EXPECT_TRUE(!rule.ceiling || (rule.floor && rule.walls)) << "a ceiling over an open box";
    const std::vector<bool> surfaces = {rule.floor, rule.ceiling, rule.walls};
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), surfaces), 0) << "drawn as another mode";
    drawn.push_back(surfaces);
  }
  const gui::FloorplanRule& last =
      gui::floorplanRule(static_cast<FloorplanMode>(gui::kFloorplanModeCount - 1));
  EXPECT_TRUE(last.floor && last.walls && last.ceiling);
}

// next() steps through every mode once and comes back to the first after the
// last, so a key never skips a mode or leaves the enum.
template <typename Mode>
void expectCycle(int count) {
  std::set<int> seen;
  Mode mode = static_cast<Mode>(0);
  for (int i = 0; i < count; ++i, mode = gui::next(mode)) {
    const int index = static_cast<int>(mode);
    EXPECT_TRUE(index >= 0 && index < count) << index;
    seen.insert(index);
  }
  EXPECT_EQ(static_cast<int>(seen.size()), count);
  EXPECT_EQ(mode, static_cast<Mode>(0));
  EXPECT_EQ(gui::next(static_cast<Mode>(count - 1)), static_cast<Mode>(0));
}

TEST(DisplayModesTest, CycleThroughEveryModeAndWrapAfterTheLast) {
  expectCycle<gui::FloorplanMode>(gui::kFloorplanModeCount);
  expectCycle<gui::HallDisplayMode>(gui::kHallDisplayModeCount);
  expectCycle<gui::NameMode>(gui::kNameModeCount);
}

TEST_F(DrawingRulesTest, LabelsFollowTheNameMode) {
  for (int k = 0; k < 11; ++k) addRoom("Bedroom");
  const int larder = addRoom("Larder");  // unit 12
  struct Case {
    int unit, nameMode;
    const char* label;
  };
  const Case cases[] = {
      {0, 0, ""},
      {0, 1, " 0"},
      {0, 2, ""},
      {1, 0, ""},
      {1, 1, "Bedroom 1"},
      {1, 2, "Bedroom"},
      {larder, 0, ""},
      {larder, 1, "Larder 12"},
      {larder, 2, "Larder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gui::unitLabel(unit(c.unit), static_cast<gui::NameMode>(c.nameMode)), c.label)
        << "unit " << c.unit << ", name mode " << c.nameMode;
  }
}

TEST_F(DrawingRulesTest, GroupedMeansForcedInsideOrBoundToOverlap) {
  Building& b = building();
  Unit* outer = b.units[b.addUnit()].get();
  Unit* inner = b.units[b.addUnit()].get();
  Unit* overlapping = b.units[b.addUnit()].get();
  Unit* apart = b.units[b.addUnit()].get();
  ASSERT_TRUE(b.constraintType(kForceInsideType)->apply(inner, outer));
  ASSERT_TRUE(b.constraintType(kForceMinIntersectionType)->apply(overlapping, outer));
  ASSERT_TRUE(b.constraintType(kProhibitIntersectionType)->apply(apart, outer));

  EXPECT_TRUE(gui::isGrouped(inner, outer));
  EXPECT_FALSE(gui::isGrouped(outer, inner));  // the inner one moves with the outer, not back
  EXPECT_TRUE(gui::isGrouped(overlapping, outer));
  EXPECT_FALSE(gui::isGrouped(apart, outer));
  EXPECT_FALSE(gui::isGrouped(inner, overlapping));
  EXPECT_FALSE(gui::isGrouped(inner, apart));
}

TEST_F(DrawingRulesTest, RoomsAreGroupedWithTheBoundaryTheyAreForcedInto) {
  const int room = addRoom("Room");  // room defaults force it inside the boundary
  const int other = addRoom("Other");
  EXPECT_TRUE(gui::isGrouped(&unit(room), building().boundary()));
  EXPECT_FALSE(gui::isGrouped(building().boundary(), &unit(room)));
  EXPECT_FALSE(gui::isGrouped(&unit(room), &unit(other)));
  EXPECT_FALSE(gui::isGrouped(&unit(other), &unit(room)));
}

// A room pushed out of the boundary violates its inside constraints: the
// red outline goes on both units those constraints name, and on no other.
TEST_F(DrawingRulesTest, ViolationsMarkTheUnitsTheConstraintsName) {
  building().boundary()->eastExtent = building().boundary()->westExtent = 30;
  building().boundary()->northExtent = building().boundary()->southExtent = 30;
  addRoom("Kitchen", -10, 0);
  addRoom("Bath", 10, 0);
  EXPECT_EQ(gui::unitsWithViolations(building()), (std::vector<bool>{false, false, false}));
  unit(2).x = 60;
  EXPECT_EQ(gui::unitsWithViolations(building()), (std::vector<bool>{true, false, true}));
  // Each pair once, whichever of the boundary's four inside constraints.
  EXPECT_EQ(gui::violatedPairs(building()), (std::vector<std::pair<int, int>>{{0, 2}}));
  unit(1).x = 60;  // onto the bath as well
  EXPECT_EQ(gui::violatedPairs(building()),
            (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}}));
}

// Hue in degrees, as a screen reader of the window would tell colours.
double hue(const Colour& c) {
  const float high = std::max({c.red, c.green, c.blue});
  const float low = std::min({c.red, c.green, c.blue});
  if (high == low) return -1;  // grey: no hue
  double h = 0;
  if (high == c.red) h = 60 * (c.green - c.blue) / (high - low);
  if (high == c.green) h = 60 * (2 + (c.blue - c.red) / (high - low));
  if (high == c.blue) h = 60 * (4 + (c.red - c.green) / (high - low));
  return h < 0 ? h + 360 : h;
}

TEST_F(DrawingRulesTest, TheViolationColourIsNoKindsColour) {
  const double violation = hue(gui::kViolationColour);
  const int i = addRoom("Room");
  for (int kind = kFirstUnitKind; kind <= kLastUnitKind; ++kind) {
    unit(i).kind = kind;
    for (bool white : {false, true}) {
      const double h = hue(gui::unitColour(unit(i), white));
      if (h < 0) continue;
      const double apart = std::min(std::abs(h - violation), 360 - std::abs(h - violation));
      EXPECT_GT(apart, 20) << "kind " << kind;
    }
  }
  EXPECT_GT(std::abs(hue(gui::unitColour(unit(0), false)) - violation), 20) << "the boundary";
}

}  // namespace
}  // namespace planwright::testing

namespace planwright::testing {
namespace {

// On every kind's colour, and on either background, a label reads at 4.5:1
// at least (white on the service green read at 1.3:1).
TEST_F(DrawingRulesTest, LabelsReadOnEveryKindsColour) {
  const int i = addRoom("Room");
  std::vector<gui::Colour> behind = {gui::backgroundColour(false), gui::backgroundColour(true),
                                     gui::unitColour(unit(0), false)};
  for (int kind = kFirstUnitKind; kind <= kLastUnitKind; ++kind) {
    unit(i).kind = kind;
    for (bool white : {false, true}) behind.push_back(gui::unitColour(unit(i), white));
  }
  for (const gui::Colour& c : behind) {
    EXPECT_GE(gui::contrastRatio(gui::labelColourOn(c), c), 4.5)
        << c.red << ", " << c.green << ", " << c.blue;
  }
  EXPECT_NEAR(gui::contrastRatio({0, 0, 0}, {1, 1, 1}), 21, 1e-9);
  expectColour(gui::labelColourOn(gui::backgroundColour(false)), {1, 1, 1});
  expectColour(gui::labelColourOn(gui::backgroundColour(true)), {0, 0, 0});
}

// Labels that would overprint (a site and the hall at its centre) move down a
// line at a time; the others stay.
TEST(LabelOffsetsTest, OverprintingLabelsMoveDownALine) {
  struct Case {
    std::vector<gui::LabelBox> labels;
    std::vector<double> offsets;
  };
  const Case cases[] = {
      {{{0, 0, 4, 1}, {0, 0, 3, 1}}, {0, -1}},  // one centre: the second a line down
      {{{0, 0, 4, 1}, {0, 0, 3, 1}, {0.5, 0, 2, 1}}, {0, -1, -2}},
      {{{0, 0, 4, 1}, {10, 0, 4, 1}}, {0, 0}},                    // apart
      {{{0, 0, 4, 1}, {0, 3, 4, 1}}, {0, 0}},                     // one above the other
      {{{0, 0, 4, 1}, {0, -1, 4, 1}, {0, 0, 4, 1}}, {0, 0, -2}},  // down past the next
  };
  for (const Case& c : cases) {
    const std::vector<double> got = gui::labelOffsets(c.labels);
    ASSERT_EQ(got.size(), c.offsets.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_DOUBLE_EQ(got[k], c.offsets[k]) << k;
  }
}

}  // namespace
}  // namespace planwright::testing
