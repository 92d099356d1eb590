// What the floor plan shows of each unit: colours, the hall display modes,
// labels and the group test.
#include <set>
#include <string>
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
    const gui::HallDisplayRule& rule = gui::hallDisplayRule(c.mode);
    EXPECT_EQ(rule.connectionLines, c.connectionLines);
    EXPECT_EQ(rule.paintOpenings, c.paintOpenings);
    for (int kind = kFirstUnitKind; kind <= kLastUnitKind; ++kind) {
      EXPECT_EQ(rule.hidesBody[kind], c.hiddenBodies.count(kind) == 1) << "body of kind " << kind;
      EXPECT_EQ(rule.hidesLabel[kind], c.hiddenLabels.count(kind) == 1) << "label of kind " << kind;
    }
  }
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
    EXPECT_EQ(gui::unitLabel(unit(c.unit), c.nameMode), c.label)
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
}

}  // namespace
}  // namespace planwright::testing
