// The path requirements: met exactly by a direct connection for the example's
// lists; a longer list lets the search go through its rooms.
#include <gtest/gtest.h>

#include "topology/connection_table.h"
#include "topology/path_search.h"
#include "topology_fixtures.h"

namespace planwright::topology {
namespace {

using testing::connect;
using testing::plainGenome;

TEST(PathSearchTest, EveryNonLivingRoomButTheEntrywayHasOneRequirement) {
  int seen[kRoomCount] = {};
  for (const PathRequirement& p : pathRequirements) {
    ++seen[p.room];
    EXPECT_EQ(apartmentOf(p.room), apartmentOf(p.livingRoom));
    for (int k = 0; k < p.through.count; ++k) {
      EXPECT_EQ(apartmentOf(p.through.rooms[k]), apartmentOf(p.room));
    }
  }
  for (int r = 0; r < kRoomCount; ++r) {
    const bool living = r == 3 || r == 9 || r == 15 || r == 20;
    EXPECT_EQ(seen[r], (r == kEntryway || living) ? 0 : 1) << "room " << r;
  }
}

// With lists of one or two rooms, a path through the list never counts: a
// kitchen joined to the dining room that is joined to the living room still
// lacks its path.
TEST(PathSearchTest, ExampleRequirementsAcceptExactlyDirectConnections) {
  for (const PathRequirement& p : pathRequirements) {
    SCOPED_TRACE(::testing::Message() << "room " << p.room);
    BuildingGenome g = plainGenome();
    for (int k = 0; k < p.through.count; ++k) {
      connect(g, p.room, p.through.rooms[k]);
      connect(g, p.through.rooms[k], p.livingRoom);
    }
    if (p.through.count == 2) connect(g, p.through.rooms[0], p.through.rooms[1]);
    EXPECT_EQ(hasCorrectPath(g, p.room, p.livingRoom, p.through), 0);
    connect(g, p.room, p.livingRoom);
    EXPECT_EQ(hasCorrectPath(g, p.room, p.livingRoom, p.through), 1);
    ConnectionTable t;
    readConnections(g, t);
    EXPECT_EQ(hasCorrectPath(t, p.room, p.livingRoom, p.through), 1);
  }
}

TEST(PathSearchTest, ALongerListAllowsAPathThroughItsRooms) {
  BuildingGenome g = plainGenome();
  // Bathroom 8 -> Dining 10 -> Kitchen 11 -> Living 9.
  connect(g, 8, 10);
  connect(g, 10, 11);
  connect(g, 11, 9);
  const RoomList three = {{10, 11, 7}, 3};       // depths 1 and 2
  const RoomList four = {{10, 11, 7, 6}, 4};     // depths up to 3
  EXPECT_EQ(hasCorrectPath(g, 8, 9, three), 0);  // needs depth 3
  EXPECT_EQ(hasCorrectPath(g, 8, 9, four), 1);
  // A room not in the list is no way through.
  const RoomList withoutKitchen = {{10, 7, 6, 12}, 4};
  EXPECT_EQ(hasCorrectPath(g, 8, 9, withoutKitchen), 0);
  connect(g, 10, 9);
  EXPECT_EQ(hasCorrectPath(g, 8, 9, three), 1);  // depth 2 through 10
}

}  // namespace
}  // namespace planwright::topology
