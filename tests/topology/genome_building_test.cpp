// A genome turned into the units of a building: point rooms on the 20-foot
// grid, accessways for the connections, windows for the wall connections.
#include <cstring>

#include <gtest/gtest.h>

#include "model/building_setup.h"
#include "topology/genome_building.h"
#include "topology_fixtures.h"

namespace planwright::topology {
namespace {

using testing::plainGenome;

TEST(GenomeBuildingTest, FreshGenomeGivesPointRoomsAndTheFourForcedAccessways) {
  BuildingGenome g = plainGenome();
  g.setX(5, -3);
  g.setY(7, 4);
  g.setY(12, -2);
  const auto b = makeStartupBuilding();
  b->addBedroom();  // replaced: everything but the boundary goes
  ASSERT_TRUE(toBuilding(g, *b));
  // Unit 0 is the boundary, room r is unit r + 1, and the accessways start at unit 24: 1 + 23 + 4
  // = 28.
  ASSERT_EQ(b->unitCount, 28);
  for (int r = 0; r < kRoomCount; ++r) {
    const Unit& u = *b->units[r + 1];
    EXPECT_STREQ(u.name, topologyRooms[r].label);
    EXPECT_EQ(u.x, 20.0 * g.x(r));
    EXPECT_EQ(u.y, 20.0 * g.y(r));
    EXPECT_EQ(u.length(), 0.0);
    EXPECT_EQ(u.width(), 0.0);
    for (int side = 0; side < kSideCount; ++side) EXPECT_EQ(u.windowFlags[side], 0);
  }
  EXPECT_EQ(b->units[1]->kind, Hall);
  EXPECT_EQ(b->units[4]->kind, Living);
  EXPECT_EQ(b->units[5]->kind, Bedroom);
  // The four living rooms, one per apartment. Their links to the Entryway hold without any bit
  // set, and they come in ascending room order.
  const int living[] = {3, 9, 15, 20};
  for (int k = 0; k < 4; ++k) {
    const Unit& a = *b->units[24 + k];
    EXPECT_EQ(a.kind, Accessway);
    EXPECT_EQ(a.endA, b->units[1].get());
    EXPECT_EQ(a.endB, b->units[living[k] + 1].get());
    EXPECT_EQ(a.length(), 0.0);
    EXPECT_EQ(a.width(), 0.0);
  }
}

// One grid step beyond the outermost rooms: x from -3 to 22, y from -2 to 4.
TEST(GenomeBuildingTest, BoundaryLiesOneStepBeyondTheOutermostRooms) {
  BuildingGenome g = plainGenome();
  g.setX(5, -3);
  g.setY(7, 4);
  g.setY(12, -2);
  const auto b = makeStartupBuilding();
  ASSERT_TRUE(toBuilding(g, *b));
  const Unit& boundary = *b->boundary();
  // The boundary's own point stays at the origin even though its edges are not centred there: the
  // middle between them is (190, 20).
  EXPECT_EQ(boundary.x, 0.0);
  EXPECT_EQ(boundary.y, 0.0);
  // Each edge is the outermost grid value moved one step outward, times 20 feet: (-3 - 1) * 20 =
  // -80, (22 + 1) * 20 = 460, (-2 - 1) * 20 = -60 and (4 + 1) * 20 = 100.
  EXPECT_EQ(boundary.westEdge(), -80.0);
  EXPECT_EQ(boundary.eastEdge(), 460.0);
  EXPECT_EQ(boundary.southEdge(), -60.0);
  EXPECT_EQ(boundary.northEdge(), 100.0);
}

// For each wall, one bit must give its room a window on that side and no other, and an edge tie to
// the boundary that no other room has.
TEST(GenomeBuildingTest, WallBitsGiveWindowsAndEdgeTies) {
  struct WallCase {
    int wall;
    int room;
    int side;
  };
  const WallCase cases[] = {
      {kNorthWall, 22, North}, {kSouthWall, 0, South}, {kEastWall, 4, East}, {kWestWall, 13, West}};
  for (const WallCase& c : cases) {
    BuildingGenome g = plainGenome();
    testing::connect(g, c.wall, c.room);
    const auto b = makeStartupBuilding();
    ASSERT_TRUE(toBuilding(g, *b));
    const Unit* u = b->units[c.room + 1].get();
    for (int side = 0; side < kSideCount; ++side) {
      EXPECT_EQ(u->windowFlags[side], side == c.side ? 1 : 0) << "room " << c.room;
    }
    // Adding the side to kShareNorthEdge relies on the four edge constraints being numbered in the
    // same order as the sides; reordering either enumeration breaks this sum.
    EXPECT_EQ(b->hasConstraint(kShareNorthEdge + c.side, u, b->boundary()), 1);
    for (int r = 0; r < kRoomCount; ++r) {
      if (r == c.room) continue;
      EXPECT_EQ(b->hasConstraintFrom(kShareNorthEdge + c.side, b->units[r + 1].get()), 0);
    }
  }
  BuildingGenome g = plainGenome();
  testing::connect(g, kNorthWall, 22);
  const auto b = makeStartupBuilding();
  ASSERT_TRUE(toBuilding(g, *b));
  // The label pins the shift between room and unit numbers: room 22 is unit 23.
  EXPECT_STREQ(b->units[23]->name, "4-Bathroom");
  EXPECT_EQ(b->units[23]->windowFlags[North], 1);
}

// Accessways follow in pair order; the Entryway row's bits and the
// cross-apartment bits make none.
TEST(GenomeBuildingTest, AccesswaysFollowInPairOrder) {
  // The links are made in reverse, (21, 22) before (1, 2), so the order checked below can only
  // come from the pairs and not from the order of the calls.
  BuildingGenome g = plainGenome();
  testing::connect(g, 21, 22);
  testing::connect(g, 1, 2);
  testing::connect(g, 0, 4);                  // Entryway row: no effect
  // Room 1's bits lie side by side, so six past (1, 2), bit 114, is (1, 8), bit 120.
  g.setBit(connectionBitIndex(1, 2) + 6, 1);  // (1, 8): apartments 1 and 2, no effect
  const auto b = makeStartupBuilding();
  ASSERT_TRUE(toBuilding(g, *b));
  // The 28 units of a genome without bits plus two accessways; the other two bits add nothing. The
  // forced links all belong to room 0 and so keep units 24 to 27, ahead of (1, 2) and (21, 22).
  ASSERT_EQ(b->unitCount, 30);
  EXPECT_EQ(b->units[24]->endA, b->units[1].get());  // (0, 3)
  EXPECT_EQ(b->units[28]->endA, b->units[2].get());  // (1, 2)
  EXPECT_EQ(b->units[28]->endB, b->units[3].get());
  EXPECT_EQ(b->units[29]->endA, b->units[22].get());  // (21, 22)
  EXPECT_EQ(b->units[29]->endB, b->units[23].get());
}

}  // namespace
}  // namespace planwright::topology
