// Where the cursor is on the plan and what it takes hold of there: the
// ground point under a pixel for the camera as it stands, the unit under a
// point, the edges of a unit a resize by the cursor moves.
#include <cmath>
#include <string>

#include "gui/plan_geometry.h"
#include "gui_fixtures.h"

namespace planwright::testing {
namespace {

using gui::EdgeGrip;
using gui::PlanPoint;

constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// 600 px over 2 * 80 * tan 20 degrees of ground, at the start-up view.
const double kPixelsPerFootAt80 = 600 / (2 * 80 * std::tan(20 * 3.14159265358979323846 / 180));

TEST(PlanPointTest, ThePixelsRayMeetsTheGroundWhereTheViewPutsIt) {
  const gui::CameraView start{kIdentity, 80, 600, 600};
  const std::optional<PlanPoint> centre = gui::planPointAt(start, 300, 300);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 0.5 / kPixelsPerFootAt80, 1e-9);  // the pixel's centre
  EXPECT_NEAR(centre->y, -0.5 / kPixelsPerFootAt80, 1e-9);
  // 40 px right and up: 40 px of the view at 80 ft, half as many feet at 40.
  for (const double distance : {80.0, 40.0}) {
    const gui::CameraView view{kIdentity, distance, 600, 600};
    const PlanPoint a = *gui::planPointAt(view, 300, 300);
    const PlanPoint b = *gui::planPointAt(view, 340, 260);
    EXPECT_NEAR(b.x - a.x, 40 / kPixelsPerFootAt80 * distance / 80, 1e-9) << distance;
    EXPECT_NEAR(b.y - a.y, 40 / kPixelsPerFootAt80 * distance / 80, 1e-9) << distance;
  }
  // A view panned 5 ft west shows the point 5 ft east at the centre.
  double panned[16];
  std::copy(std::begin(kIdentity), std::end(kIdentity), panned);
  panned[12] = -5;
  EXPECT_NEAR(gui::planPointAt({panned, 80, 600, 600}, 300, 300)->x, 5 + 0.5 / kPixelsPerFootAt80,
              1e-9);
  // Turned 90 degrees about the view's x axis: the eye looks along the plan.
  const double edgeOn[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
  EXPECT_FALSE(gui::planPointAt({edgeOn, 80, 600, 600}, 300, 300));
  EXPECT_FALSE(gui::planPointAt({kIdentity, 80, 0, 0}, 0, 0));
}

class HitTest : public FrontEndTest {};

// The smallest unit that holds the point: a room before the hall around it,
// the hall before the boundary, the boundary alone where nothing else is.
TEST_F(HitTest, TheSmallestUnitHoldingThePoint) {
  Unit& boundary = *building().boundary();
  boundary.eastExtent = boundary.westExtent = boundary.northExtent = boundary.southExtent = 30;
  const int hall = addRoom("Hall", 0, 0);
  unit(hall).eastExtent = unit(hall).westExtent = unit(hall).northExtent = unit(hall).southExtent =
      12;
  const int closet = addRoom("Closet", 5, 5);
  unit(closet).eastExtent = unit(closet).westExtent = unit(closet).northExtent =
      unit(closet).southExtent = 2;
  const int twin = addRoom("Twin", 5, 5);  // the same size and place: drawn last
  unit(twin).eastExtent = unit(twin).westExtent = unit(twin).northExtent = unit(twin).southExtent =
      2;
  struct Case {
    PlanPoint at;
    int unit;
  };
  const Case cases[] = {
      {{0, 0}, hall}, {{5, 5}, twin}, {{7, 7}, twin},   {{7.01, 7}, hall},
      {{20, -20}, 0}, {{30, 30}, 0},  {{30.01, 0}, -1}, {{-100, 4}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gui::unitAt(building(), c.at), c.unit) << c.at.x << ", " << c.at.y;
  }
}

// A 12 by 9 ft room with its west edge at 0 and its south edge at 0.
class GripTest : public FrontEndTest {
 protected:
  GripTest() {
    room = addRoom("Room", 4, 3);
    unit(room).westExtent = 4;
    unit(room).eastExtent = 8;
    unit(room).southExtent = 3;
    unit(room).northExtent = 6;
  }
  int room = -1;
};

TEST_F(GripTest, TheEdgeOrCornerNearestThePoint) {
  struct Case {
    PlanPoint at;
    EdgeGrip grip;  // west, east, south, north
  };
  const Case cases[] = {
      {{11, 8}, {false, true, false, true}},      // north-east ninth: the corner
      {{1, 1}, {true, false, true, false}},       // south-west
      {{11, 4.5}, {false, true, false, false}},   // east third, middle: the edge
      {{6, 8.5}, {false, false, false, true}},    // north
      {{4.5, 4.4}, {true, false, false, false}},  // middle ninth, nearest west
      {{6, 3.2}, {false, false, true, false}},    // middle ninth, nearest south
      {{20, 4.5}, {false, true, false, false}},   // outside, east of it
      {{-3, -3}, {true, false, true, false}},     // outside, by the corner
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(gui::gripAt(unit(room), c.at) == c.grip) << c.at.x << ", " << c.at.y;
  }
}

// The gripped edges follow; the opposite ones and the reference point stay.
TEST_F(GripTest, MovingGrippedEdgesKeepsTheOppositeSides) {
  const gui::UnitEdges from = gui::edgesOf(unit(room));
  struct Case {
    EdgeGrip grip;
    double dx, dy;
    gui::UnitEdges edges;  // west, east, south, north after
  };
  const Case cases[] = {
      {{false, true, false, false}, 3, 7, {0, 15, 0, 9}},        // east edge: only x
      {{true, false, false, true}, -2, 1.5, {-2, 12, 0, 10.5}},  // north-west corner
      {{false, false, true, false}, 0, -4, {0, 12, -4, 9}},
      {{false, true, false, false}, -20, 0, {0, 0, 0, 9}},  // stops at the west edge
      {{false, false, true, false}, 0, 12, {0, 12, 9, 9}},  // stops at the north edge
  };
  for (const Case& c : cases) {
    gui::moveGrippedEdges(unit(room), from, c.grip, c.dx, c.dy);
    const gui::UnitEdges e = gui::edgesOf(unit(room));
    EXPECT_DOUBLE_EQ(e.west, c.edges.west) << c.dx << ", " << c.dy;
    EXPECT_DOUBLE_EQ(e.east, c.edges.east) << c.dx << ", " << c.dy;
    EXPECT_DOUBLE_EQ(e.south, c.edges.south) << c.dx << ", " << c.dy;
    EXPECT_DOUBLE_EQ(e.north, c.edges.north) << c.dx << ", " << c.dy;
    EXPECT_DOUBLE_EQ(unit(room).x, 4);
    EXPECT_DOUBLE_EQ(unit(room).y, 3);
  }
}

}  // namespace
}  // namespace planwright::testing
