// What the restoration reads from a building, on a small hand-built one: the
// rectangles it places, the pairs that must stay apart, the rows of the
// design (holding at a plan that keeps them, broken where a room leaves its
// boundary or its wall), the ties of windows to walls and the accessways,
// with the units the accessways cannot be placed for: one outside the
// boundary, and an accessway whose end is the boundary.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/building_setup.h"
#include "optimizer/restoration/difference_system.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/separation_sides.h"

namespace planwright {
namespace {

using namespace restoration;

void place(Unit& u, double west, double south, double east, double north) {
  u.x = (west + east) / 2;
  u.y = (south + north) / 2;
  u.eastExtent = u.westExtent = (east - west) / 2;
  u.northExtent = u.southExtent = (north - south) / 2;
}

// A 60' square boundary; a bedroom on its north wall (a north window) and a
// kitchen beside it, 2' apart and joined by an accessway; a bath below
// them. Every unit is placed where all of its constraints hold with room to
// spare.
struct SmallHouse {
  std::unique_ptr<Building> b = makeStartupBuilding();
  Unit* bedroom = nullptr;
  Unit* kitchen = nullptr;
  Unit* bath = nullptr;
  Unit* accessway = nullptr;

  SmallHouse() {
    place(*b->boundary(), -30, -30, 30, 30);
    bedroom = b->units[b->addBedroom()].get();
    kitchen = b->units[b->addKitchen()].get();
    bath = b->units[b->addBathroom()].get();
    accessway = b->units[b->addAccessway(bedroom, kitchen)].get();
    bedroom->addWindow(North);
    place(*bedroom, -16, 17.2, -4, 29.2);
    place(*kitchen, -2, 18, 8, 28);
    place(*bath, -5, -5, 5, 5);
    place(*accessway, -4.2, 21, -1.8, 25);
  }
  int rect(const Unit* u, const LayoutProgram& p) const { return p.rectOfUnit[u->index]; }
  std::string name(const LayoutProgram& p, int rect) const {
    return b->units[p.rects[rect].unit]->name;
  }
  // The pairs that must stay apart, by the names of their units, each with
  // the unit index of its accessway or -1.
  std::set<std::pair<std::set<std::string>, int>> pairs(const LayoutProgram& p) const {
    std::set<std::pair<std::set<std::string>, int>> named;
    for (const SeparatedPair& s : p.pairs) {
      const int via = s.accessway < 0 ? -1 : p.accessways[s.accessway].unit;
      named.insert({{name(p, s.a), name(p, s.b)}, via});
    }
    return named;
  }
};

std::vector<Box> boxesOf(const Building& b, const LayoutProgram& p) {
  std::vector<Box> boxes;
  for (const PlacedRect& r : p.rects) {
    const Unit& u = *b.units[r.unit];
    Box box;
    box.lo[kAxisX] = u.westEdge();
    box.hi[kAxisX] = u.eastEdge();
    box.lo[kAxisY] = u.southEdge();
    box.hi[kAxisY] = u.northEdge();
    boxes.push_back(box);
  }
  return boxes;
}

bool rowsHoldAt(const Building& b, const LayoutProgram& p, int axis) {
  return rowsHold(p.rows[axis], edgesOf(boxesOf(b, p), axis), 0.0);
}

TEST(LayoutProgramTest, ReadsTheRoomsThePairsAndTheAccesswayOfASmallHouse) {
  SmallHouse h;
  const LayoutProgram p = readLayoutProgram(*h.b);

  ASSERT_EQ(p.rects.size(), 4u);  // the boundary and the three rooms
  EXPECT_EQ(h.rect(h.accessway, p), -1);
  for (size_t k = 0; k < p.rects.size(); ++k) {
    EXPECT_EQ(h.rect(h.b->units[p.rects[k].unit].get(), p), static_cast<int>(k));
    EXPECT_EQ(p.rects[k].encloses, p.rects[k].unit == kBoundary) << h.name(p, k);
  }
  const PlacedRect& bedroom = p.rects[h.rect(h.bedroom, p)];
  EXPECT_EQ(bedroom.minArea, h.b->findConstraint(kMinArea, h.bedroom, h.bedroom)->value);
  EXPECT_EQ(bedroom.minSize[kAxisX], h.b->findConstraint(kMinLength, h.bedroom, h.bedroom)->value);
  EXPECT_EQ(bedroom.minSize[kAxisY], h.b->findConstraint(kMinWidth, h.bedroom, h.bedroom)->value);
  EXPECT_EQ(bedroom.maxSize[kAxisX], h.b->findConstraint(kMaxLength, h.bedroom, h.bedroom)->value);
  EXPECT_EQ(bedroom.maxSize[kAxisY], h.b->findConstraint(kMaxWidth, h.bedroom, h.bedroom)->value);

  // Every two rooms once; the accessway keeps clear of the bath, which the
  // placement of accessways sees to, so it is in no pair of its own.
  const std::set<std::pair<std::set<std::string>, int>> expected = {
      {{"Bedroom", "Kitchen"}, h.accessway->index},
      {{"Bedroom", "Bathroom"}, -1},
      {{"Kitchen", "Bathroom"}, -1},
  };
  EXPECT_EQ(h.pairs(p), expected);
  EXPECT_EQ(p.pairs.size(), expected.size());
  for (const SeparatedPair& s : p.pairs) EXPECT_EQ(s.clearance, kClearance);

  ASSERT_EQ(p.accessways.size(), 1u);
  const AccesswayTie& a = p.accessways[0];
  EXPECT_EQ(a.unit, h.accessway->index);
  EXPECT_EQ(std::set<int>({a.endA, a.endB}),
            std::set<int>({h.rect(h.bedroom, p), h.rect(h.kitchen, p)}));
  EXPECT_EQ(a.minSize[kAxisX], h.b->findConstraint(kMinLength, h.accessway, h.accessway)->value);
  EXPECT_EQ(a.maxSize[kAxisY], h.b->findConstraint(kMaxWidth, h.accessway, h.accessway)->value);
  EXPECT_EQ(a.minArea, h.b->findConstraint(kMinArea, h.accessway, h.accessway)->value);
  EXPECT_EQ(a.requiredOverlap, h.accessway->minOverlap);
  EXPECT_EQ(p.overlaps.size(), 0u);

  // The bedroom's window ties it to the boundary's north wall.
  ASSERT_EQ(p.ties.size(), 1u);
  EXPECT_EQ(p.ties[0].a, h.rect(h.bedroom, p));
  EXPECT_EQ(p.ties[0].b, h.rect(h.b->boundary(), p));
  EXPECT_EQ(p.ties[0].side, North);
  EXPECT_EQ(bedroom.wallTies, 1 << North);
  EXPECT_EQ(p.rects[h.rect(h.kitchen, p)].wallTies, 0);
}

// The design's rows are its linear constraints on the placed rectangles:
// they hold where the house keeps them all, and break where one is broken.
TEST(LayoutProgramTest, TheDesignsRowsHoldExactlyWhereItsConstraintsDo) {
  struct Move {
    const char* what;
    int axis;  // whose rows break
    void (*apply)(SmallHouse&);
  };
  const Move moves[] = {
      {"the bath out through the east wall", kAxisX, [](SmallHouse& h) { h.bath->x = 27; }},
      {"the bath out through the south wall", kAxisY, [](SmallHouse& h) { h.bath->y = -27; }},
      {"the bedroom off its north wall", kAxisY, [](SmallHouse& h) { h.bedroom->y -= 2; }},
      {"the bedroom through its north wall", kAxisY, [](SmallHouse& h) { h.bedroom->y += 1; }},
      {"the kitchen out through the west wall", kAxisX, [](SmallHouse& h) { h.kitchen->x = -27; }},
  };
  {
    SmallHouse h;
    const LayoutProgram p = readLayoutProgram(*h.b);
    EXPECT_TRUE(rowsHoldAt(*h.b, p, kAxisX));
    EXPECT_TRUE(rowsHoldAt(*h.b, p, kAxisY));
  }
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    SmallHouse h;
    m.apply(h);
    const LayoutProgram p = readLayoutProgram(*h.b);
    EXPECT_FALSE(rowsHoldAt(*h.b, p, m.axis));
    EXPECT_TRUE(rowsHoldAt(*h.b, p, 1 - m.axis));
  }
}

// A unit with no constraints, outside the boundary: placed, but in no row
// and no pair, since nothing ties it to the rest.
TEST(LayoutProgramTest, AUnitOutsideTheBoundaryIsPlacedButTiedToNothing) {
  SmallHouse h;
  Unit* shed = h.b->units[h.b->addUnit()].get();
  place(*shed, 40, -5, 46, 5);
  const LayoutProgram p = readLayoutProgram(*h.b);
  const int r = h.rect(shed, p);
  ASSERT_GE(r, 0);
  EXPECT_FALSE(p.rects[r].encloses);
  EXPECT_EQ(p.rects[r].minArea, 0.0);
  for (int axis = 0; axis < kAxes; ++axis) {
    EXPECT_EQ(p.rects[r].minSize[axis], 0.0);
    EXPECT_EQ(p.rects[r].maxSize[axis], kUnbounded);
    for (const DifferenceRow& row : p.rows[axis]) {
      EXPECT_NE(row.from / 2, r);
      EXPECT_NE(row.to / 2, r);
    }
  }
  for (const SeparatedPair& s : p.pairs) EXPECT_TRUE(s.a != r && s.b != r);
  EXPECT_TRUE(rowsHoldAt(*h.b, p, kAxisX));
  EXPECT_TRUE(rowsHoldAt(*h.b, p, kAxisY));
}

// An accessway that ends at the boundary joins no two rooms: it is placed
// like a room, forced to overlap its room and the boundary, and kept clear
// of the other rooms.
TEST(LayoutProgramTest, AnAccesswayToTheBoundaryIsPlacedAsARectangle) {
  SmallHouse h;
  Unit* door = h.b->units[h.b->addAccessway(h.bath, h.b->boundary())].get();
  const LayoutProgram p = readLayoutProgram(*h.b);
  ASSERT_EQ(p.accessways.size(), 1u);  // the bedroom's and kitchen's only
  const int r = h.rect(door, p);
  ASSERT_GE(r, 0);
  EXPECT_EQ(p.rects[r].maxSize[kAxisX], h.b->findConstraint(kMaxLength, door, door)->value);
  std::set<std::set<int>> overlaps;
  for (const OverlapPair& o : p.overlaps) {
    overlaps.insert({o.a, o.b});
    EXPECT_EQ(o.required, door->minOverlap);
  }
  const std::set<std::set<int>> expected = {{r, h.rect(h.bath, p)},
                                            {r, h.rect(h.b->boundary(), p)}};
  EXPECT_EQ(overlaps, expected);
  std::set<std::string> keptClearOf;
  for (const SeparatedPair& s : p.pairs) {
    if (s.a == r || s.b == r) {
      EXPECT_EQ(s.accessway, -1);
      keptClearOf.insert(h.name(p, s.a == r ? s.b : s.a));
    }
  }
  EXPECT_EQ(keptClearOf, std::set<std::string>({"Bedroom", "Kitchen"}));
}

// An accessway's gap between its rooms stays below the smallest room that
// keeps clear of it (with both clearances), so no such room fits in the gap
// and touches it; rooms that need not keep clear of it do not count.
TEST(LayoutProgramTest, TheAccesswaysGapIsBelowTheSmallestRoomKeptClearOfIt) {
  struct Case {
    const char* what;
    double closetSide;     // the sides of a fourth room, if any
    bool closetKeptClear;  // whether that room keeps clear of the accessway
    bool closetIsHall;
    double gap;
  };
  const double widest = 5.5;  // no room of the usual sizes fits in this
  const Case cases[] = {
      {"no small room", 0, false, false, widest},
      {"a 2' closet", 2, true, false, 2 + 2 * kClearance - 0.1},
      {"a 2' hall, which may touch accessways", 2, false, true, widest},
      {"a 2' shed outside the boundary", 2, false, false, widest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallHouse h;
    if (c.closetSide > 0) {
      const int added = c.closetIsHall      ? h.b->addHall()
                        : c.closetKeptClear ? h.b->addRoom()
                                            : h.b->addUnit();
      Unit* closet = h.b->units[added].get();
      if (c.closetKeptClear || c.closetIsHall) {
        h.b->setConstraintValue(kMinLength, closet, closet, c.closetSide);
        h.b->setConstraintValue(kMinWidth, closet, closet, c.closetSide);
        h.b->setConstraintValue(kMinArea, closet, closet, c.closetSide * c.closetSide);
      } else {
        h.b->constraintType(kSizeConstraintsType)->apply(closet, closet);
        h.b->setConstraintValue(kMinLength, closet, closet, c.closetSide);
        h.b->setConstraintValue(kMinWidth, closet, closet, c.closetSide);
      }
    }
    const LayoutProgram p = readLayoutProgram(*h.b);
    ASSERT_EQ(p.accessways.size(), 1u);
    EXPECT_NEAR(p.accessways[0].largestGap, c.gap, 1e-9);
  }
}

}  // namespace
}  // namespace planwright
