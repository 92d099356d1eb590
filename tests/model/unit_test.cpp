// A unit's geometry, reshaping, windows and name.
#include <cstring>
#include <string>

#include "model/constraint_factory.h"
#include "model_fixtures.h"

namespace planwright {
namespace {

using testing::constraintSignature;

// Building b(1) already holds unit 0, so the added unit takes index 1. Extents of 5 on either side
// of (0, 0) put the edges at -5 and 5, which makes the area 10 * 10 = 100.
TEST(UnitTest, NewUnitIsTenByTenAtTheOrigin) {
  Building b(1);
  const Unit& u = *b.units[b.addUnit()];
  EXPECT_EQ(u.westEdge(), -5);
  EXPECT_EQ(u.eastEdge(), 5);
  EXPECT_EQ(u.southEdge(), -5);
  EXPECT_EQ(u.northEdge(), 5);
  EXPECT_EQ(u.area(), 100);
  EXPECT_STREQ(u.name, "Unit");
  EXPECT_EQ(u.kind, Plain);
  EXPECT_EQ(u.index, 1);
  EXPECT_EQ(u.minOverlap, 3.0);
  EXPECT_EQ(u.wallHeight, 8.0);
  EXPECT_EQ(u.windowHeight, 5.0);
  EXPECT_EQ(u.climate, b.climate.get());
  EXPECT_EQ(u.building, &b);
  EXPECT_EQ(u.endA, nullptr);
  EXPECT_EQ(b.totalConstraintCount(), 0);
}

// The window height becomes the smaller of 5 and the wall height passed in: a wall of 3 gives 3, a
// wall of 0 gives 0, and a wall of 12 leaves 5.
TEST(UnitTest, WindowHeightNeverExceedsTheWallAtCreation) {
  Building b(0);
  EXPECT_EQ(b.units[b.addUnit(3.0)]->windowHeight, 3.0);
  EXPECT_EQ(b.units[b.addUnit(0.0)]->windowHeight, 0.0);
  EXPECT_EQ(b.units[b.addUnit(12.0)]->windowHeight, 5.0);
}

TEST(UnitTest, NormalizeCentresTheReferencePointAndKeepsTheEdges) {
  Building b(1);
  Unit& u = *b.units[0];
  // The west edge is 0 - 1 = -1 and the east edge 0 + 7 = 7, so the centre is 3 with 4 to either
  // side. The south edge is 2 - 5 = -3 and the north edge 2 + 1 = 3, so the centre is 0 with 3 to
  // either side.
  u.x = 0;
  u.eastExtent = 7;
  u.westExtent = 1;
  u.y = 2;
  u.northExtent = 1;
  u.southExtent = 5;
  EXPECT_EQ(u.centerX(), 3);
  EXPECT_EQ(u.centerY(), 0);
  u.normalizeUnit();
  EXPECT_EQ(u.x, 3);
  EXPECT_EQ(u.eastExtent, 4);
  EXPECT_EQ(u.westExtent, 4);
  EXPECT_EQ(u.y, 0);
  EXPECT_EQ(u.northExtent, 3);
  EXPECT_EQ(u.southExtent, 3);
  EXPECT_EQ(u.westEdge(), -1);
  EXPECT_EQ(u.eastEdge(), 7);
  EXPECT_EQ(u.southEdge(), -3);
  EXPECT_EQ(u.northEdge(), 3);
}

TEST(UnitTest, CollapseLeavesAPointAtTheCentre) {
  Building b(1);
  Unit& u = *b.units[0];
  // The edges at -1 and 7 put the centre at 3 while x is still 0, so a collapse onto the reference
  // point instead of the centre would fail here.
  u.eastExtent = 7;
  u.westExtent = 1;
  u.collapseUnit();
  EXPECT_EQ(u.x, 3);
  EXPECT_EQ(u.y, 0);
  EXPECT_EQ(u.area(), 0);
  EXPECT_EQ(u.length(), 0);
}

TEST(UnitTest, AnAccesswayCollapsesBetweenItsEndsAndAnyOtherUnitStays) {
  Building b(3);
  Unit& a = *b.units[0];
  Unit& c = *b.units[1];
  Unit& way = *b.units[2];
  testing::placeUnit(a, 0, 10, 0, 4);    // centre (5, 2)
  testing::placeUnit(c, 20, 30, 8, 12);  // centre (25, 10)
  testing::placeUnit(way, 1, 2, 3, 4);
  way.collapseBetweenEnds();  // no ends yet
  EXPECT_EQ(way.area(), 1);
  // The ends' centres alone decide the result: (5 + 25) / 2 = 15 and (2 + 10) / 2 = 6. Where the
  // accessway stood before does not matter.
  way.endA = &a;
  way.endB = &c;
  way.collapseBetweenEnds();
  EXPECT_EQ(way.x, 15);
  EXPECT_EQ(way.y, 6);
  EXPECT_EQ(way.northExtent + way.southExtent + way.eastExtent + way.westExtent, 0);
}

TEST(UnitTest, CopyGeometryTakesThePointAndTheExtentsOnly) {
  Building b(2);
  Unit& from = *b.units[0];
  Unit& to = *b.units[1];
  // Six different values make a swapped pair show up in the edges: north 2 + 3 = 5, south 2 - 4 =
  // -2, east 1 + 5 = 6, west 1 - 6 = -5.
  from.setGeometry({1, 2, 3, 4, 5, 6});  // x, y, then north, south, east, west
  from.wallHeight = 12;
  from.kind = Hall;
  from.setWindowLength(North, 2);
  copyGeometry(from, to);
  EXPECT_EQ(to.x, 1);
  EXPECT_EQ(to.y, 2);
  EXPECT_EQ(to.northEdge(), 5);
  EXPECT_EQ(to.southEdge(), -2);
  EXPECT_EQ(to.eastEdge(), 6);
  EXPECT_EQ(to.westEdge(), -5);
  EXPECT_EQ(to.wallHeight, kDefaultWallHeight);
  EXPECT_EQ(to.kind, Plain);
  EXPECT_EQ(to.windowLength(North), 0);
}

TEST(UnitTest, DesignVariablesAreSixPlusOnePerWindow) {
  Building b(1);
  Unit& u = *b.units[0];
  EXPECT_EQ(u.designVariableCount(), 6);
  // Setting a flag directly opens the window for counting without adding constraints. Two open
  // windows give 6 + 2 = 8.
  u.windowFlags[West] = 1;
  u.windowFlags[North] = 1;
  EXPECT_EQ(u.designVariableCount(), 8);
}

TEST(UnitWindowTest, EachSideAddsItsEdgeTieAndItsFit) {
  for (int side = 0; side < kSideCount; ++side) {
    auto b = makeStartupBuilding();
    Unit& room = *b->units[b->addRoom()];
    const int before = b->totalConstraintCount();
    ASSERT_TRUE(room.addWindow(side));
    EXPECT_EQ(room.windowFlags[side], 1);
    EXPECT_EQ(room.windowLength(side), 0.0);
    EXPECT_EQ(b->totalConstraintCount(), before + 2);
    // Adding side to the first kind works only while the constraint kinds for the four sides stay
    // consecutive and in the order of the side numbers.
    EXPECT_TRUE(b->hasConstraint(kShareNorthEdge + side, &room, b->boundary())) << side;
    EXPECT_TRUE(b->hasConstraint(kNorthWindowFits + side, &room, &room)) << side;
  }
}

TEST(UnitWindowTest, DeleteWindowDropsTheEdgeTieButKeepsTheFit) {
  auto b = makeStartupBuilding();
  Unit& room = *b->units[b->addRoom()];
  room.addWindow(South);
  room.addWindow(East);
  // A length other than 0 is needed here, or the check that deleting resets it would prove
  // nothing.
  room.southWindow = 4;
  room.deleteWindow(South);
  EXPECT_EQ(room.windowFlags[South], 0);
  EXPECT_EQ(room.southWindow, 0.0);
  EXPECT_FALSE(b->hasConstraintFrom(kShareSouthEdge, &room));
  EXPECT_TRUE(b->hasConstraint(kSouthWindowFits, &room, &room));
  EXPECT_TRUE(b->hasConstraint(kShareEastEdge, &room, b->boundary()));
}

TEST(UnitWindowTest, FullTableRefusesTheWindowAndChangesNothing) {
  auto b = makeStartupBuilding();
  Unit& room = *b->units[b->addRoom()];
  // The loop ends only if addConstraint stores repeats of one constraint and this kind goes into
  // the table being asked about.
  while (b->tableHasRoom(kInequality, kNonlinear)) {
    b->addConstraint(makeConstraint(kShareNorthEdge, &room, b->boundary(), 0));
  }
  // Taken after the filling, so that a difference can come only from addWindow.
  const std::string before = constraintSignature(*b);
  EXPECT_FALSE(room.addWindow(West));
  EXPECT_EQ(room.windowFlags[West], 0);
  EXPECT_EQ(constraintSignature(*b), before);
}

TEST(UnitNameTest, LongNamesAreCutTo99Bytes) {
  Building b(1);
  Unit& u = *b.units[0];
  const std::string longName(150, 'x');
  u.setName(longName.c_str());
  EXPECT_EQ(std::strlen(u.name), 99u);
  EXPECT_EQ(std::string(u.name), longName.substr(0, 99));
  u.setName("");
  EXPECT_STREQ(u.name, "");
}

TEST(UnitNameTest, CutBacksOffToAWholeCharacter) {
  Building b(1);
  // The two bytes of the character sit at positions 98 and 99. A plain cut to 99 bytes would keep
  // the first without the second, so the name must end at 98 bytes.
  Unit& u = *b.units[0];
  // 98 ASCII bytes, then a two-byte character that would straddle the cut.
  const std::string name = std::string(98, 'a') + "\xC3\xA9" + "tail";
  u.setName(name.c_str());
  EXPECT_EQ(std::string(u.name), std::string(98, 'a'));
}

}  // namespace
}  // namespace planwright
