// The side each pair that must stay apart keeps: the one that moves the two
// rooms least from where they are, an already kept side left as it is, ties
// resolved by the order of the centres and then x, no side a wall tie rules
// out, and a cost that is zero exactly where the side's rows hold.
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "optimizer/restoration/difference_system.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/separation_sides.h"

namespace planwright {
namespace {

using namespace restoration;

// Options of the pair (a, b).
constexpr int kAWestOfB = 0;
constexpr int kBWestOfA = 1;
constexpr int kASouthOfB = 2;
constexpr int kBSouthOfA = 3;

// A length by width box centred at (x, y).
Box box(double x, double y, double length = 10, double width = 10) {
  Box b;
  b.lo[kAxisX] = x - length / 2;
  b.hi[kAxisX] = x + length / 2;
  b.lo[kAxisY] = y - width / 2;
  b.hi[kAxisY] = y + width / 2;
  return b;
}

// Two rooms that must stay apart, joined by an accessway when asked: one at
// least 3' across, reaching no more than 5.5' between them.
LayoutProgram twoRooms(bool joined, int wallTiesA = 0, int wallTiesB = 0) {
  LayoutProgram p;
  p.rects.resize(2);
  p.rects[0].wallTies = wallTiesA;
  p.rects[1].wallTies = wallTiesB;
  p.pairs.push_back(SeparatedPair{0, 1, kClearance, -1});
  if (joined) {
    AccesswayTie a;
    a.minSize[kAxisX] = a.minSize[kAxisY] = 3.0;
    a.maxSize[kAxisX] = a.maxSize[kAxisY] = 8.0;
    a.largestGap = 5.5;
    p.accessways.push_back(a);
    p.pairs[0].accessway = 0;
  }
  return p;
}

struct SideCase {
  const char* what;
  Box a;
  Box b;
  int side;
};

TEST(SeparationSidesTest, TheChosenSideMovesThePairLeast) {
  const SideCase cases[] = {
      {"b overlaps a's east by 2'", box(0, 0), box(8, 3), kAWestOfB},
      {"b overlaps a's west by 2'", box(0, 0), box(-8, 3), kBWestOfA},
      {"b overlaps a's north by 2'", box(0, 0), box(3, 8), kASouthOfB},
      {"b overlaps a's south by 2'", box(0, 0), box(-3, -8), kBSouthOfA},
      {"b nearly on a, a little to the north", box(0, 0), box(0.5, 1), kASouthOfB},
      // Less to move along x although the centres are further apart along y.
      {"a small room against a tall one", box(0, 0, 4, 30), box(3, 8, 4, 4), kAWestOfB},
  };
  const LayoutProgram p = twoRooms(false);
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Box> boxes = {c.a, c.b};
    const int side = cheapestSide(p, p.pairs[0], boxes);
    EXPECT_EQ(side, c.side);
    for (int option = 0; option < kSideOptions; ++option) {
      EXPECT_LE(sideCost(p, p.pairs[0], boxes, side), sideCost(p, p.pairs[0], boxes, option))
          << option;
    }
  }
}

// Sides that cost the same: the one the centres' order already gives, along
// the axis the centres are furthest apart, then along x, then the lower option.
TEST(SeparationSidesTest, TiesGoToTheOrderOfTheCentresThenToX) {
  const SideCase cases[] = {
      {"apart both ways, further along x", box(0, 0), box(20, 12), kAWestOfB},
      {"apart both ways, further along y", box(0, 0), box(12, 20), kASouthOfB},
      {"apart both ways, b to the south-west", box(0, 0), box(-20, -12), kBWestOfA},
      {"apart both ways, as far along each axis", box(0, 0), box(15, 15), kAWestOfB},
      {"a pile: both rooms on the same spot", box(2, 2), box(2, 2), kAWestOfB},
      {"overlapping as much each way", box(0, 0), box(8, 8), kAWestOfB},
      {"overlapping as much each way, b to the south-east", box(0, 0), box(8, -8), kAWestOfB},
  };
  const LayoutProgram p = twoRooms(false);
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cheapestSide(p, p.pairs[0], {c.a, c.b}), c.side);
  }
}

// A pair that already keeps a side keeps it: that side costs nothing.
TEST(SeparationSidesTest, APairAlreadyApartKeepsItsSide) {
  const SideCase cases[] = {
      {"b east of a", box(0, 0), box(11, 4), kAWestOfB},
      {"b west of a", box(0, 0), box(-11, -4), kBWestOfA},
      {"b north of a", box(0, 0), box(-4, 11), kASouthOfB},
      {"b south of a", box(0, 0), box(4, -11), kBSouthOfA},
  };
  const LayoutProgram p = twoRooms(false);
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Box> boxes = {c.a, c.b};
    EXPECT_EQ(cheapestSide(p, p.pairs[0], boxes), c.side);
    EXPECT_EQ(sideCost(p, p.pairs[0], boxes, c.side), 0.0);
  }
}

// A room tied to a wall of its boundary has nothing it keeps clear of beyond
// it, however cheap that side; a room tied to all four walls leaves no side
// allowed, and the cheapest is taken all the same.
TEST(SeparationSidesTest, AWallTieRulesOutTheSideBeyondTheWall) {
  struct Case {
    const char* what;
    int tiesA;
    int tiesB;
    int side;
  };
  const int all = (1 << North) | (1 << South) | (1 << East) | (1 << West);
  // b overlaps a's east by 2' and a's north by 7': a west of b is cheapest.
  const std::vector<Box> boxes = {box(0, 0), box(8, 3)};
  const Case cases[] = {
      {"no ties", 0, 0, kAWestOfB},
      {"a on the east wall", 1 << East, 0, kASouthOfB},
      {"b on the west wall", 0, 1 << West, kASouthOfB},
      {"a on the east wall, b on the south", 1 << East, 1 << South, kBSouthOfA},
      {"a on every wall", all, 0, kAWestOfB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutProgram p = twoRooms(false, c.tiesA, c.tiesB);
    EXPECT_EQ(cheapestSide(p, p.pairs[0], boxes), c.side);
  }
}

// A pair joined by an accessway must also stay close and share a wall: two
// rooms far apart on one axis cost their distance beyond the accessway's
// reach, and rooms side by side with too short a shared wall cost what it
// lacks.
TEST(SeparationSidesTest, AJoinedPairPaysForDistanceAndAShortSharedWall) {
  const LayoutProgram apart = twoRooms(false);
  const LayoutProgram joined = twoRooms(true);
  const double reach = largestReach(joined.accessways[0]);
  const double wall = sharedWallNeeded(joined.accessways[0]);

  const std::vector<Box> far = {box(0, 0), box(30, 0)};  // 20' apart along x
  EXPECT_EQ(sideCost(apart, apart.pairs[0], far, kAWestOfB), 0.0);
  EXPECT_NEAR(sideCost(joined, joined.pairs[0], far, kAWestOfB), 20.0 - reach, 1e-9);

  const std::vector<Box> offset = {box(0, 0), box(12, 8)};  // 2' of wall in common
  EXPECT_EQ(sideCost(apart, apart.pairs[0], offset, kAWestOfB), 0.0);
  EXPECT_NEAR(sideCost(joined, joined.pairs[0], offset, kAWestOfB), wall - 2.0, 1e-9);
}

// The cost of a side is zero exactly where the rows of that side hold at the
// boxes as they are (clear of the rows' margins), for every side of pairs
// joined and not.
TEST(SeparationSidesTest, ASideCostsNothingExactlyWhereItsRowsHold) {
  const std::vector<Box> placements[] = {
      {box(0, 0), box(11, 0)},  {box(0, 0), box(10.3, 0)}, {box(0, 0), box(14, 5)},
      {box(0, 0), box(17, 0)},  {box(0, 0), box(12, 9)},   {box(0, 0), box(-3, -12)},
      {box(0, 0), box(20, 20)}, {box(0, 0), box(0, 0)},    {box(0, 0, 4, 4), box(0, 7, 20, 4)},
  };
  for (const bool isJoined : {false, true}) {
    const LayoutProgram p = twoRooms(isJoined);
    for (size_t k = 0; k < std::size(placements); ++k) {
      const std::vector<Box>& boxes = placements[k];
      for (int option = 0; option < kSideOptions; ++option) {
        SCOPED_TRACE((isJoined ? "joined, placement " : "placement ") + std::to_string(k) +
                     ", side " + std::to_string(option));
        std::vector<DifferenceRow> rows[kAxes];
        addSideRows(p, 0, option, rows);
        const bool hold = rowsHold(rows[kAxisX], edgesOf(boxes, kAxisX), 0.0) &&
                          rowsHold(rows[kAxisY], edgesOf(boxes, kAxisY), 0.0);
        EXPECT_EQ(sideCost(p, p.pairs[0], boxes, option) == 0.0, hold);
      }
    }
  }
}

TEST(SeparationSidesTest, AnOverlapPairKeepsTheAxisItOverlapsMostOn) {
  struct Case {
    const char* what;
    Box a;
    Box b;
    int axis;
  };
  const Case cases[] = {
      {"side by side along x: overlapping across, in y", box(0, 0), box(9, 2), kAxisY},
      {"one above the other: overlapping in x", box(0, 0), box(2, 9), kAxisX},
      {"as much each way", box(0, 0), box(4, 4), kAxisX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OverlapPair pair{0, 1, 3.0};
    EXPECT_EQ(overlapAxis(pair, {c.a, c.b}), c.axis);
    std::vector<DifferenceRow> rows[kAxes];
    addOverlapRows(pair, c.axis, rows);
    EXPECT_TRUE(rows[1 - c.axis].empty());
    // The rows ask for the required overlap on that axis: they hold once
    // the rooms overlap by it, and not while they overlap by less.
    const std::vector<Box> overlapping = {box(0, 0), box(6, 6)};  // 4' each way
    EXPECT_TRUE(rowsHold(rows[c.axis], edgesOf(overlapping, c.axis), 0.0));
    const std::vector<Box> barely = {box(0, 0), box(8, 8)};  // 2' each way
    EXPECT_FALSE(rowsHold(rows[c.axis], edgesOf(barely, c.axis), 0.0));
  }
}

}  // namespace
}  // namespace planwright
