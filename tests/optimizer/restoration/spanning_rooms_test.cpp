// The proof that a design has no plan: a room tied to two opposite walls
// parts the rooms joined around it. Checked on small programs where the cut
// is there, and where a similar program has a plan the restoration finds.
#include <memory>
#include <string>
#include <vector>

#include "model/building_setup.h"
#include "optimizer/design_vector.h"
#include "optimizer/optimizer_fixtures.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/restoration/joined_rooms.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/spanning_rooms.h"

namespace planwright {
namespace {

using namespace restoration;

using testing::Join;
using testing::Window;

struct SpanCase {
  const char* what;
  std::vector<Window> windows;
  std::vector<Join> joins;
  bool hasPlan;
  const char* named;  // a room the message must name when there is no plan
};

// Four rooms (Rooms 1 to 4) piled at the centre.
std::unique_ptr<Building> makeCase(const SpanCase& c) {
  return testing::makeJoinedRooms(4, c.windows, c.joins);
}

class SpanningRoomsTest : public testing::InScratchDirectory {};

TEST_F(SpanningRoomsTest, ARoomAcrossThePlanPartsTheRoomsJoinedAroundIt) {
  const SpanCase cases[] = {
      {"rooms on the East and West walls joined past the spanning room",
       {{0, North}, {0, South}, {1, East}, {2, West}},
       {{1, 2}, {0, 3}},
       false,
       "Room 1"},
      {"the same rooms joined only through the spanning room",
       {{0, North}, {0, South}, {1, East}, {2, West}},
       {{1, 0}, {0, 2}, {0, 3}},
       true,
       ""},
      {"a room across each way",
       {{0, North}, {0, South}, {1, East}, {1, West}},
       {{0, 2}, {1, 3}},
       false,
       "Room 2"},
      {"a room tied to all four walls and a second room",
       {{0, North}, {0, South}, {0, East}, {0, West}},
       {},
       false,
       "Room 1"},
      {"a room across the plan with the others all on one side",
       {{0, East}, {0, West}, {1, North}, {2, North}},
       {{1, 2}, {2, 3}},
       true,
       ""},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = makeCase(c);
    std::vector<double> before(designVariableCount(*b));
    getDesignVariables(*b, before.data(), static_cast<int>(before.size()));
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
    if (c.hasPlan) {
      EXPECT_FALSE(spanningRoomCut(readLayoutProgram(*b), *b).has_value());
      EXPECT_TRUE(r.restored()) << r.message;
      continue;
    }
    EXPECT_EQ(r.status, RestorationStatus::NoArrangement);
    EXPECT_EQ(r.message.rfind("no plan exists: ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find(c.named), std::string::npos) << r.message;
    std::vector<double> after(before.size());
    getDesignVariables(*b, after.data(), static_cast<int>(after.size()));
    EXPECT_EQ(after, before);
  }
}

// Rooms tied East and West, joined to each other, and a room tied North
// and South; `loosen` undoes what makes that room a cut.
std::unique_ptr<Building> spanningWith(void (*loosen)(Building&, Unit* spanning)) {
  auto b = makeStartupBuilding();
  Unit* spanning = b->units[b->addRoom()].get();
  Unit* east = b->units[b->addRoom()].get();
  Unit* west = b->units[b->addRoom()].get();
  b->addAccessway(east, west);
  b->placeAccessways();
  spanning->addWindow(North);
  spanning->addWindow(South);
  east->addWindow(East);
  west->addWindow(West);
  loosen(*b, spanning);
  return b;
}

TEST_F(SpanningRoomsTest, NoCutWhereSomethingMayPassTheSpanningRoom) {
  struct Loosening {
    const char* what;
    void (*loosen)(Building&, Unit*);
  };
  const Loosening cases[] = {
      {"nothing loosened: the cut holds", [](Building&, Unit*) {}},
      {"the accessway may overlap the spanning room",
       [](Building& b, Unit* spanning) {
         b.constraintType(kProhibitIntersectionType)
             ->removePair(b.units[b.unitCount - 1].get(), spanning);
       }},
      {"the joined rooms' accessway may leave the boundary",
       [](Building& b, Unit*) {
         b.constraintType(kForceInsideType)
             ->removePair(b.units[b.unitCount - 1].get(), b.boundary());
       }},
  };
  for (const Loosening& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = spanningWith(c.loosen);
    const bool cut = spanningRoomCut(readLayoutProgram(*b), *b).has_value();
    EXPECT_EQ(cut, &c == &cases[0]);
  }
}

}  // namespace
}  // namespace planwright
