// Accessways that must cross: chains of joined rooms from wall to wall that
// share no room can only meet where two accessways cross, in a pinwheel of
// four rooms. Checked on small programs where the chains must cross (the
// restoration then lays the pinwheel and the two accessways overlap), and
// where they need not.
#include <memory>
#include <string>
#include <vector>

#include "model/building_setup.h"
#include "optimizer/optimizer_fixtures.h"
#include "optimizer/restoration/accessway_crossings.h"
#include "optimizer/restoration/difference_system.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/restoration/joined_rooms.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/room_shapes.h"

namespace planwright {
namespace {

using namespace restoration;

using testing::Join;
using testing::Window;

struct CrossingCase {
  const char* what;
  int rooms;
  std::vector<Window> windows;
  std::vector<Join> joins;
  size_t needs;
};

// The case's rooms, with its accessways in the order of its joins.
std::unique_ptr<Building> makeCase(const CrossingCase& c, std::vector<Unit*>& accessways) {
  auto b = testing::makeJoinedRooms(c.rooms, c.windows, c.joins);
  for (size_t k = 0; k < c.joins.size(); ++k) {
    accessways.push_back(b->units[1 + c.rooms + static_cast<int>(k)].get());
  }
  return b;
}

bool overlap(const Unit& a, const Unit& b) {
  return a.westEdge() < b.eastEdge() && b.westEdge() < a.eastEdge() &&
         a.southEdge() < b.northEdge() && b.southEdge() < a.northEdge();
}

class AccesswayCrossingsTest : public testing::InScratchDirectory {};

TEST_F(AccesswayCrossingsTest, ChainsFromWallToWallThatShareNoRoomCrossInAPinwheel) {
  const CrossingCase cases[] = {
      {"a North-South pair and a West-East pair",
       4,
       {{0, North}, {1, South}, {2, West}, {3, East}},
       {{0, 1}, {2, 3}},
       1},
      {"the same, joined the other way round and with a room between",
       5,
       {{1, North}, {0, South}, {3, West}, {2, East}},
       {{0, 1}, {2, 4}, {4, 3}},
       1},
      {"the chains share a room: no crossing",
       4,
       {{0, North}, {1, South}, {2, West}, {3, East}},
       {{0, 1}, {1, 2}, {1, 3}},
       0},
      {"rooms on adjacent walls only: no crossing",
       4,
       {{0, North}, {1, East}, {2, South}, {3, West}},
       {{0, 1}, {2, 3}},
       0},
  };
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Unit*> accessways;
    auto b = makeCase(c, accessways);
    ASSERT_EQ(crossingNeeds(readLayoutProgram(*b)).size(), c.needs);
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
    ASSERT_TRUE(r.restored()) << r.message;
    EXPECT_TRUE(meetsEveryInequality(*b));
    if (c.needs == 0) continue;
    // The accessway of the North-South chain crosses one of the other's.
    bool crossed = false;
    for (Unit* other : accessways)
      crossed |= other != accessways[0] && overlap(*accessways[0], *other);
    EXPECT_TRUE(crossed);
  }
}

// Both turns of the pinwheel fix all six sides of the four rooms, and those
// sides hold together with the rooms' own constraints (a wrong side in
// either turn would leave a cycle that no placement can meet).
TEST_F(AccesswayCrossingsTest, EitherTurnOfThePinwheelFixesSidesThatHoldTogether) {
  const CrossingCase c = {"a North-South pair and a West-East pair",
                          4,
                          {{0, North}, {1, South}, {2, West}, {3, East}},
                          {{0, 1}, {2, 3}},
                          1};
  std::vector<Unit*> accessways;
  auto b = makeCase(c, accessways);
  const LayoutProgram p = readLayoutProgram(*b);
  std::vector<Box> boxes(p.rects.size());
  for (size_t k = 0; k < boxes.size(); ++k) {
    const Unit& u = *b->units[p.rects[k].unit];
    boxes[k].lo[kAxisX] = u.westEdge();
    boxes[k].hi[kAxisX] = u.eastEdge();
    boxes[k].lo[kAxisY] = u.southEdge();
    boxes[k].hi[kAxisY] = u.northEdge();
  }
  std::vector<int> turns[2];
  for (const bool otherTurn : {false, true}) {
    SCOPED_TRACE(otherTurn ? "the other turn" : "the cheaper turn");
    const Pinwheels w = withPinwheels(p, crossingNeeds(p), boxes, otherTurn);
    EXPECT_EQ(w.laid, 1);
    EXPECT_EQ(w.unmet, 0);
    std::vector<DifferenceRow> rows[kAxes] = {w.program.rows[kAxisX], w.program.rows[kAxisY]};
    addShapeRows(chooseShapes(w.program, boxes), rows);
    for (int k = 0; k < static_cast<int>(w.program.pairs.size()); ++k) {
      const int fixed = w.program.pairs[k].fixedOption;
      ASSERT_GE(fixed, 0) << "pair " << k;
      EXPECT_EQ(cheapestSide(w.program, w.program.pairs[k], boxes), fixed);
      turns[otherTurn].push_back(fixed);
      addSideRows(w.program, k, fixed, rows);
    }
    for (int axis = 0; axis < kAxes; ++axis) {
      EXPECT_TRUE(longestPaths(2 * static_cast<int>(boxes.size()), rows[axis], edgesOf(boxes, axis))
                      .feasible)
          << "axis " << axis;
    }
  }
  EXPECT_NE(turns[0], turns[1]);
}

}  // namespace
}  // namespace planwright
