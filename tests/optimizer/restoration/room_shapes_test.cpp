// The sizes a room may take in the placement: its least shape must meet every
// size bound of the room (minimum area, sides, ratios) and be no larger than
// they need, every shape between the least and the most must keep the
// length-to-width ratios, and a minimum above a maximum must stay a conflict
// the placement can find.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/building_setup.h"
#include "model/constraints/proportions.h"
#include "optimizer/restoration/difference_system.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/room_shapes.h"

namespace planwright {
namespace {

using namespace restoration;

Box boxOf(double length, double width) {
  Box b;
  b.lo[kAxisX] = -length / 2;
  b.hi[kAxisX] = length / 2;
  b.lo[kAxisY] = -width / 2;
  b.hi[kAxisY] = width / 2;
  return b;
}

ShapeLimits shapeOf(const PlacedRect& r, const Box& now) {
  LayoutProgram p;
  p.rects.push_back(r);
  return chooseShapes(p, {now}).front();
}

// Why a length by width rectangle breaks a bound of r, or "" when it meets
// them all strictly.
std::string brokenBound(const PlacedRect& r, double length, double width) {
  const double size[kAxes] = {length, width};
  for (int axis = 0; axis < kAxes; ++axis) {
    if (!(size[axis] > r.minSize[axis])) return "below its minimum side " + std::to_string(axis);
    if (!(size[axis] < r.maxSize[axis])) return "above its maximum side " + std::to_string(axis);
  }
  if (r.minArea > 0 && !(length * width > r.minArea)) return "below its minimum area";
  if (r.leastRatio > 0 && !(r.leastRatio * width < length)) return "narrower than its ratio";
  if (r.leastRatio > 0 && !(r.leastRatio * length < width)) return "longer than its ratio";
  return "";
}

PlacedRect room(double minArea, double minLength, double minWidth, double maxLength,
                double maxWidth, double ratio) {
  PlacedRect r;
  r.minArea = minArea;
  r.minSize[kAxisX] = minLength;
  r.minSize[kAxisY] = minWidth;
  r.maxSize[kAxisX] = maxLength;
  r.maxSize[kAxisY] = maxWidth;
  r.leastRatio = ratio;
  return r;
}

struct ShapeCase {
  const char* what;
  PlacedRect rect;
  Box now;
  double mostArea;  // the least shape's area is no larger than this
};

TEST(RoomShapesTest, TheLeastShapeMeetsEveryBoundOfItsRoom) {
  const double r = kDefaultRatio;
  const ShapeCase cases[] = {
      {"minimum area only, square now", room(100, 0, 0, kUnbounded, kUnbounded, 0), boxOf(4, 4),
       101},
      {"minimum area, long and thin now", room(100, 0, 0, kUnbounded, kUnbounded, 0), boxOf(30, 3),
       101},
      {"minimum area, collapsed to a point", room(100, 8, 8, 100, 100, 0), boxOf(0, 0), 101},
      {"the default room with its ratios", room(100, 8, 8, 100, 100, r), boxOf(12, 10), 101},
      {"a minimum width above the area's side", room(100, 0, 15, 100, 100, 0), boxOf(10, 10),
       15.1 * 10.1},
      {"a maximum length below the area's side", room(100, 5, 5, 8, 100, 0), boxOf(10, 10), 101},
      {"a maximum width below the area's side, with ratios", room(100, 5, 5, 100, 9, r),
       boxOf(10, 10), 101},
      {"a minimum length the ratio makes wide", room(100, 30, 8, 100, 100, r), boxOf(10, 10),
       30.1 * (r * 30.1 + 0.1)},
      {"a minimum width the ratio makes long", room(100, 8, 30, 100, 100, r), boxOf(10, 10),
       30.1 * (r * 30.1 + 0.1)},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ShapeLimits s = shapeOf(c.rect, c.now);
    const double least[kAxes] = {s.least[kAxisX], s.least[kAxisY]};
    for (int axis = 0; axis < kAxes; ++axis) EXPECT_LE(least[axis], s.most[axis]) << axis;
    EXPECT_EQ(brokenBound(c.rect, least[kAxisX], least[kAxisY]), "");
    EXPECT_LE(least[kAxisX] * least[kAxisY], c.mostArea);
    // Every shape the rows allow keeps the ratios: the extreme ones are a
    // least side with the other side at its most.
    if (c.rect.leastRatio > 0) {
      EXPECT_EQ(brokenBound(c.rect, least[kAxisX], s.most[kAxisY]), "");
      EXPECT_EQ(brokenBound(c.rect, s.most[kAxisX], least[kAxisY]), "");
    }
  }
}

// The least shape keeps the room's own proportions, within 1:2, so that a
// sketch keeps its look; a collapsed room is square.
TEST(RoomShapesTest, TheLeastShapeKeepsTheRoomsProportionsWithinOneToTwo) {
  struct Case {
    Box now;
    double aspect;  // least length over least width
  };
  const Case cases[] = {
      {boxOf(15, 10), 1.5}, {boxOf(10, 15), 1 / 1.5}, {boxOf(40, 4), 2.0},
      {boxOf(4, 40), 0.5},  {boxOf(0, 12), 1.0},      {boxOf(0.5, 0.5), 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.now.size(kAxisX)) + " by " + std::to_string(c.now.size(kAxisY)));
    const ShapeLimits s = shapeOf(room(100, 0, 0, kUnbounded, kUnbounded, 0), c.now);
    EXPECT_NEAR(s.least[kAxisX] / s.least[kAxisY], c.aspect, 1e-9);
  }
}

// A room with no size constraint at all (a plain unit) is not capped: its
// rows hold at any size.
TEST(RoomShapesTest, ARoomWithoutSizeConstraintsIsNotCapped) {
  const std::vector<ShapeLimits> shapes = {shapeOf(PlacedRect{}, boxOf(10, 10))};
  std::vector<DifferenceRow> rows[kAxes];
  addShapeRows(shapes, rows);
  for (int axis = 0; axis < kAxes; ++axis) {
    SCOPED_TRACE(axis);
    EXPECT_GT(shapes[0].least[axis], 0.0);
    EXPECT_TRUE(rowsHold(rows[axis], {0.0, 1e6}, 0.0));
    EXPECT_FALSE(rowsHold(rows[axis], {0.0, 0.0}, 0.0));  // yet it may not collapse
  }
}

// A minimum above the maximum has no shape: the rows of that axis hold a
// positive cycle, which is how the placement reports the conflict; the other
// axis stays solvable.
TEST(RoomShapesTest, AMinimumAboveItsMaximumStaysAConflict) {
  const std::vector<ShapeLimits> shapes = {shapeOf(room(100, 30, 8, 20, 100, 0), boxOf(25, 10))};
  std::vector<DifferenceRow> rows[kAxes];
  addShapeRows(shapes, rows);
  EXPECT_FALSE(longestPaths(2, rows[kAxisX], {0.0, 25.0}).feasible);
  EXPECT_TRUE(longestPaths(2, rows[kAxisY], {0.0, 10.0}).feasible);
}

// Through the whole restoration: a room that must be 30' long keeps its
// ratios by being at least 12' wide, which a large boundary has room for.
TEST(RoomShapesTest, ALongMinimumWithRatiosRestores) {
  auto b = makeStartupBuilding();
  Unit& site = *b->boundary();
  site.eastExtent = site.westExtent = site.northExtent = site.southExtent = 40;
  Unit* gallery = b->units[b->addRoom()].get();
  b->setConstraintValue(kMinLength, gallery, gallery, 30);
  ASSERT_TRUE(b->constraintType(kLengthToWidthRatiosType)->apply(gallery, gallery));
  const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
  EXPECT_TRUE(r.restored()) << r.message;
  EXPECT_GE(gallery->length(), 30.0);
}

}  // namespace
}  // namespace planwright
