// The energy model's published figures, and what the costs do and do not
// depend on.
#include "model_fixtures.h"

namespace planwright {
namespace {

using testing::addPlacedUnit;
using testing::placeUnit;

// A 40 x 30 boundary of wall height 8, optionally with one room that has a
// window of the given side, length and height.
struct EnergyCase {
  const char* label;
  int side;  // -1: no room
  double windowLength;
  double windowHeight;
  // Goes into windowFlags for the side. With 0 the window keeps its length and height in the table
  // but must not affect the costs.
  int flag;
  // This and the next two are expected costs, matched to within 1e-6.
  double heating;
  double cooling;
  double lighting;
};

// The 4 by 5 south window raises heating and cooling and lowers lighting, from 3525.12 to
// 3103.5744. With its flag off, the same window must give exactly the figures of the case without
// a room.
const EnergyCase kEnergyCases[] = {
    {"no windows", -1, 0, 0, 0, 5446.9632, 1577.10976, 3525.12},
    {"south window of 20 sq ft", South, 4, 5, 1, 5957.616, 4571.4024, 3103.5744},
    {"window whose flag is off", South, 4, 5, 0, 5446.9632, 1577.10976, 3525.12},
};

class EnergyModelTest : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(EnergyModelTest, CostsMatchTheModelsFigures) {
  const EnergyCase& c = GetParam();
  Building b(1);
  placeUnit(*b.boundary(), -20, 20, -15, 15);
  // Side -1 must skip this block, because side is used as an array index.
  if (c.side >= 0) {
    Unit& room = addPlacedUnit(b, "Room", -15, -5, -14.5, -4.5);
    room.windowFlags[c.side] = c.flag;
    room.setWindowLength(c.side, c.windowLength);
    room.windowHeight = c.windowHeight;
  }
  EXPECT_NEAR(b.heatingCost(), c.heating, 1e-6);
  EXPECT_NEAR(b.coolingCost(), c.cooling, 1e-6);
  EXPECT_NEAR(b.lightingCost(), c.lighting, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Figures, EnergyModelTest, ::testing::ValuesIn(kEnergyCases));

TEST(EnergyModelTest, WindowAndWallSumsCountEverySideOnce) {
  Building b(1);
  placeUnit(*b.boundary(), -20, 20, -15, 15);  // 40 long, 30 wide, walls 8 high
  Unit& room = addPlacedUnit(b, "Room", 0, 10, 0, 10);
  // Four different lengths, so that swapping two sides changes an expected area.
  const double lengths[kSideCount] = {1, 2, 3, 4};  // N, S, E, W
  for (int side = 0; side < kSideCount; ++side) {
    room.windowFlags[side] = 1;
    room.setWindowLength(side, lengths[side]);
  }
  b.boundary()->windowFlags[North] = 1;  // the boundary's windows count too
  b.boundary()->northWindow = 10;
  // Windows are 5 high here: the room's 1 and the boundary's 10 give (1 + 10) * 5 = 55. The other
  // sides have the room's window alone, for instance 2 * 5 = 10 to the south.
  EXPECT_DOUBLE_EQ(b.northWindowArea(), 55);
  EXPECT_DOUBLE_EQ(b.southWindowArea(), 10);
  EXPECT_DOUBLE_EQ(b.eastWindowArea(), 15);
  EXPECT_DOUBLE_EQ(b.westWindowArea(), 20);
  EXPECT_DOUBLE_EQ(b.windowArea(), 100);
  // Wall area is the boundary's gross wall less the windows on that side: 40 * 8 = 320 north and
  // south, 30 * 8 = 240 east and west, together 1120.
  EXPECT_DOUBLE_EQ(b.northWallArea(), 320 - 55);
  EXPECT_DOUBLE_EQ(b.southWallArea(), 320 - 10);
  EXPECT_DOUBLE_EQ(b.eastWallArea(), 240 - 15);
  EXPECT_DOUBLE_EQ(b.westWallArea(), 240 - 20);
  EXPECT_DOUBLE_EQ(b.wallArea(), 1120 - 100);
}

TEST(EnergyModelTest, MovingRoomsWithoutChangingWindowsChangesNoCost) {
  Building b(1);
  placeUnit(*b.boundary(), -20, 20, -15, 15);
  Unit& room = addPlacedUnit(b, "Room", -15, -5, -14.5, -4.5);
  room.windowFlags[West] = 1;
  room.westWindow = 3;
  // Taken before the move, since the costs are computed from the building's current state.
  const double before[] = {b.heatingCost(), b.coolingCost(), b.lightingCost()};
  // The room changes size as well as place, from 10 x 10 to 17 x 11, so floor area inside the
  // boundary must not matter either.
  placeUnit(room, 2, 19, 3, 14);
  EXPECT_DOUBLE_EQ(b.heatingCost(), before[0]);
  EXPECT_DOUBLE_EQ(b.coolingCost(), before[1]);
  EXPECT_DOUBLE_EQ(b.lightingCost(), before[2]);
}

TEST(DaylightTest, SouthAndWestWindowsByArea) {
  struct Case {
    double south, west, height, expected;
  };
  // Daylight grows with window area, at a different rate for each side: 1 sq ft to the south gives
  // 446.859, so 4 * 5 = 20 sq ft gives 8937.18, while the same 20 sq ft to the west gives
  // 1389.6225.
  const Case cases[] = {
      {4, 0, 5, 8937.18},
      {0, 4, 5, 1389.6225},
      {1, 0, 1, 446.859},
      {0, 0, 5, 0},
  };
  Building b(2);
  Unit& u = *b.units[1];
  // One unit serves every case, so both lengths and the height are set each time; a length left
  // over from the case before would add to the result.
  for (const Case& c : cases) {
    u.southWindow = c.south;
    u.westWindow = c.west;
    u.windowHeight = c.height;
    EXPECT_NEAR(u.daylight(), c.expected, 1e-6) << c.south << " " << c.west;
  }
  // Daylight reads the lengths alone: a closed window has length 0 anyway.
  u.windowFlags[South] = 0;
  u.southWindow = 4;
  u.westWindow = 0;
  u.windowHeight = 5;
  EXPECT_NEAR(u.daylight(), 8937.18, 1e-6);
}

}  // namespace
}  // namespace planwright
