// The layout of the solver's design vector and the copies between it and a
// building.
#include <vector>

#include "model/building_setup.h"
#include "optimizer/design_vector.h"

#include <gtest/gtest.h>

namespace planwright {
namespace {

// Different values from 1 to 6 pin the order x, y, north, south, east, west. The return value
// counts units, not entries, so it is 1.
TEST(DesignVectorTest, BoundaryAloneGivesItsSixGeometricValues) {
  Building b(1);
  Unit& site = *b.boundary();
  site.x = 1;
  site.y = 2;
  site.northExtent = 3;
  site.southExtent = 4;
  site.eastExtent = 5;
  site.westExtent = 6;
  ASSERT_EQ(designVariableCount(b), 6);
  std::vector<double> x(6);
  EXPECT_EQ(getDesignVariables(b, x.data(), 6), 1);
  EXPECT_EQ(x, (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST(DesignVectorTest, WindowsFollowTheGeometryNorthSouthEastWest) {
  Building b(2);
  Unit& u = *b.units[1];
  u.windowFlags[West] = 1;
  u.windowFlags[North] = 1;
  u.westWindow = 7;
  u.northWindow = 8;
  u.southWindow = 99;  // closed: not a variable
  // The boundary takes entries 0 to 5, the unit's geometry 6 to 11, and its two open windows 12
  // and 13.
  ASSERT_EQ(designVariableCount(b), 14);
  std::vector<double> x(14);
  getDesignVariables(b, x.data(), 14);
  EXPECT_EQ(x[12], 8);  // north first
  EXPECT_EQ(x[13], 7);

  std::vector<double> lower(14), upper(14);
  fillDesignBounds(b, lower.data(), upper.data(), 14);
  EXPECT_EQ(lower[0], -500);
  EXPECT_EQ(upper[11], 500);
  EXPECT_EQ(lower[12], 0);
  EXPECT_EQ(upper[13], 500);

  // One entry more than there are units: the last one is the end of the vector, so a block's size
  // is the difference of two neighbours, here 14 - 6 = 8.
  int starts[3];
  designBlockStarts(b, starts);
  EXPECT_EQ(starts[0], 0);
  EXPECT_EQ(starts[1], 6);
  EXPECT_EQ(starts[2], 14);
}

TEST(DesignVectorTest, SetIsTheExactInverseAndTouchesNothingElse) {
  auto b = makeStartupBuilding();
  Unit& room = *b->units[b->addRoom()];
  room.addWindow(South);
  room.southWindow = 3;
  room.eastWindow = 4;  // closed window keeps its length
  const int n = designVariableCount(*b);
  std::vector<double> x(n);
  getDesignVariables(*b, x.data(), n);
  // Each entry grows by a different amount, so values written back to the wrong place are noticed.
  // The south window is the last of the n entries and grows by n, hence 3 + n below.
  for (int i = 0; i < n; ++i) x[i] += i + 1;
  setDesignVariables(x.data(), *b, n);
  std::vector<double> back(n);
  getDesignVariables(*b, back.data(), n);
  EXPECT_EQ(back, x);
  EXPECT_EQ(room.southWindow, 3 + n);
  EXPECT_EQ(room.eastWindow, 4);
  EXPECT_EQ(room.wallHeight, 8);
  EXPECT_STREQ(room.name, "Room");
}

TEST(DesignVectorTest, TogglingAWindowShiftsTheLaterBlocks) {
  Building b(3);
  b.units[2]->x = 42;
  // Three units need 18 entries and the window opened later one more. Unit 2 starts at 12 before
  // that and at 13 after it.
  std::vector<double> x(19);
  getDesignVariables(b, x.data(), 19);
  EXPECT_EQ(x[12], 42);
  b.units[1]->windowFlags[East] = 1;
  getDesignVariables(b, x.data(), 19);
  EXPECT_EQ(x[13], 42);
}

TEST(DesignVectorTest, AFullBuildingWithEveryWindowNeedsTwoThousandEntries) {
  Building b(kMaxUnits);
  for (int i = 0; i < b.unitCount; ++i) {
    for (int side = 0; side < kSideCount; ++side) b.units[i]->windowFlags[side] = 1;
  }
  // With 6 geometric values and 4 windows, a unit takes 10 entries, so the limit must be at least
  // 10 * kMaxUnits.
  EXPECT_EQ(designVariableCount(b), kMaxDesignVariables);
  std::vector<double> x(kMaxDesignVariables);
  EXPECT_EQ(getDesignVariables(b, x.data(), kMaxDesignVariables), kMaxUnits);
}

TEST(DesignVectorDeathTest, AShortVectorStopsTheProgram) {
  Building b(2);
  // Two units need 12 entries, so only the last one is short. The patterns match the text of the
  // failed check, and renaming its variables breaks this test.
  std::vector<double> x(11);
  EXPECT_DEATH(getDesignVariables(b, x.data(), 11), "k < numVars");
  EXPECT_DEATH(setDesignVariables(x.data(), b, 11), "k < numVars");
  std::vector<double> upper(11);
  EXPECT_DEATH(fillDesignBounds(b, x.data(), upper.data(), 11), "k < nparam");
}

}  // namespace
}  // namespace planwright
