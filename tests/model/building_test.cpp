// Adding, deleting and reshaping the units of a building, with the default
// constraints that rooms and accessways receive.
#include <string>

#include "model/constraint_factory.h"
#include "model_fixtures.h"

namespace planwright {
namespace {

using testing::addPlacedUnit;
using testing::constraintSignature;
using testing::placeUnit;

// Asks for a constraint that ties the unit to itself, which is how the size limits are filed. A
// missing one comes back as -12345, a number no test here expects, so the comparison fails instead
// of a null pointer being read.
double constraintValue(const Building& b, int code, const Unit* u) {
  const Constraint* c = b.findConstraint(code, u, u);
  return c == nullptr ? -12345 : c->value;
}

TEST(BuildingTest, StartupBuildingHasAnUnnamedBoundaryWithRoomDefaults) {
  auto b = makeStartupBuilding();
  ASSERT_EQ(b->unitCount, 1);
  const Unit* site = b->boundary();
  EXPECT_STREQ(site->name, "");
  EXPECT_EQ(site->kind, Plain);
  EXPECT_EQ(constraintValue(*b, kMinArea, site), 100);
  EXPECT_EQ(constraintValue(*b, kMinLength, site), 8);
  EXPECT_EQ(constraintValue(*b, kMinWidth, site), 8);
  EXPECT_EQ(constraintValue(*b, kMaxLength, site), 100);
  EXPECT_EQ(constraintValue(*b, kMaxWidth, site), 100);
  // The five are the limits read above: one area and four linear ones.
  EXPECT_EQ(b->totalConstraintCount(), 5);  // no Force Inside on itself
  ASSERT_EQ(b->constraintTypeCount, 7);
  const char* const types[] = {
      "Prohibit Intersection", "Force Min Intersection", "Force Inside",        "Size Constraints",
      "Force To Edge",         "Length to Width Ratios", "Min Natural Lighting"};
  // Entry k here and in the names above both describe constraintTypes[k], so the two arrays must
  // keep the building's order. Arity 2 marks a type that is applied to a pair of units, 1 a type
  // for a single unit.
  const int arities[] = {2, 2, 2, 1, 2, 1, 1};
  for (int k = 0; k < 7; ++k) {
    EXPECT_STREQ(b->constraintTypes[k]->name, types[k]);
    EXPECT_EQ(b->constraintTypes[k]->arity, arities[k]);
  }
}

TEST(BuildingTest, TheTwoHundredAndFirstUnitIsRefused) {
  // The boundary already counts as one unit, so kMaxUnits - 1 additions fill the building. The
  // assertion inside the loop ends the test if an addition is refused early; otherwise the loop
  // would never finish.
  auto b = makeStartupBuilding();
  while (b->unitCount < kMaxUnits) ASSERT_GE(b->addUnit(), 0);
  // Compared after the refusals, so that an addition that filed some of its constraints before
  // noticing the lack of space would show up.
  const std::string before = constraintSignature(*b);
  EXPECT_EQ(b->addUnit(), -1);
  EXPECT_EQ(b->addRoom(), -1);
  EXPECT_EQ(b->addHall(), -1);
  EXPECT_EQ(b->addAccessway(b->units[1].get(), b->units[2].get()), -1);
  EXPECT_EQ(b->unitCount, kMaxUnits);
  EXPECT_EQ(constraintSignature(*b), before);
}

struct RoomKindCase {
  // A pointer to a member function lets one table drive all seven ways of adding a room; it fits
  // because they share the same signature.
  int (Building::*add)();
  const char* name;
  int kind;
  double minArea, minLength, minWidth, maxLength, maxWidth;
};

TEST(BuildingTest, RoomsByKindGetTheirNameKindLimitsAndAPlaceInside) {
  const RoomKindCase cases[] = {
      {&Building::addRoom, "Room", Living, 100, 8, 8, 100, 100},
      {&Building::addLivingRoom, "Living Room", Living, 160, 12, 12, 40, 40},
      {&Building::addDiningRoom, "Dining Room", Living, 100, 10, 10, 30, 30},
      {&Building::addBathroom, "Bathroom", Service, 30, 5, 5, 20, 20},
      {&Building::addBedroom, "Bedroom", Bedroom, 120, 10, 10, 40, 40},
      {&Building::addKitchen, "Kitchen", Service, 100, 8, 8, 40, 40},
      {&Building::addHall, "Hall", Hall, 0, 3, 3, 100, 100},
  };
  for (const RoomKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = makeStartupBuilding();
    // unique_ptr has no ->* operator, hence the raw pointer. The result is the new unit's index:
    // the boundary holds 0, so the first room gets 1.
    const int i = (b.get()->*c.add)();
    ASSERT_EQ(i, 1);
    const Unit* u = b->units[i].get();
    EXPECT_STREQ(u->name, c.name);
    EXPECT_EQ(u->kind, c.kind);
    // For the hall this expects a minimum area that exists with the value 0. No constraint at all
    // would give -12345 and fail.
    EXPECT_EQ(constraintValue(*b, kMinArea, u), c.minArea);
    EXPECT_EQ(constraintValue(*b, kMinLength, u), c.minLength);
    EXPECT_EQ(constraintValue(*b, kMinWidth, u), c.minWidth);
    EXPECT_EQ(constraintValue(*b, kMaxLength, u), c.maxLength);
    EXPECT_EQ(constraintValue(*b, kMaxWidth, u), c.maxWidth);
    EXPECT_TRUE(b->hasConstraint(kInsideWestEdge, u, b->boundary()));
    // A start-up boundary is Plain, as the first test shows; it becomes an Enclosure once a room
    // has been forced inside it.
    EXPECT_EQ(b->boundary()->kind, Enclosure);
  }
}

TEST(BuildingTest, AccesswayStartsAsAPointBetweenItsEndsTiedToBoth) {
  auto b = makeStartupBuilding();
  Unit* a = b->units[b->addRoom()].get();
  Unit* c = b->units[b->addRoom()].get();
  Unit* other = b->units[b->addRoom()].get();
  // Centre (0, 0). With the other end centred on (10, 4), the accessway must start at the
  // midpoint, (5, 2).
  placeUnit(*a, -5, 5, -5, 5);
  placeUnit(*c, 5, 15, -1, 9);  // centre (10, 4)
  const int i = b->addAccessway(a, c);
  // The boundary is 0 and the three rooms are 1 to 3.
  ASSERT_EQ(i, 4);
  const Unit* acc = b->units[i].get();
  EXPECT_EQ(acc->kind, Accessway);
  EXPECT_STREQ(acc->name, "A");
  EXPECT_EQ(acc->endA, a);
  EXPECT_EQ(acc->endB, c);
  EXPECT_EQ(acc->x, 5);
  EXPECT_EQ(acc->y, 2);
  // A new accessway has no extent yet, so it starts below its own minimum area of 10 and minimum
  // length of 3.
  EXPECT_EQ(acc->area(), 0);
  EXPECT_EQ(acc->wallHeight, 0);
  EXPECT_EQ(acc->windowHeight, 0);
  EXPECT_EQ(constraintValue(*b, kMinArea, acc), 10);
  EXPECT_EQ(constraintValue(*b, kMinLength, acc), 3);
  EXPECT_EQ(constraintValue(*b, kMaxLength, acc), 6);
  EXPECT_EQ(constraintValue(*b, kMaxWidth, acc), 6);
  for (const Unit* end : {a, c}) {
    // Walks the codes as a range, so the intersection codes from kIntersectWestEdge to
    // kIntersectByAtLeast must stay consecutive, with no unrelated code between them.
    for (int code = kIntersectWestEdge; code <= kIntersectByAtLeast; ++code) {
      EXPECT_TRUE(b->hasConstraint(code, acc, end)) << code;
    }
    // Look-ups respect the order of the units, so both orders are asked: a ban on intersecting
    // filed either way round would contradict the forced overlap with an end.
    EXPECT_FALSE(b->hasConstraint(kNotIntersect, acc, end));
    EXPECT_FALSE(b->hasConstraint(kNotIntersect, end, acc));
  }
  // The room that the accessway does not join is kept apart from it.
  EXPECT_TRUE(b->hasConstraint(kNotIntersect, acc, other));
  EXPECT_TRUE(b->hasConstraint(kInsideWestEdge, acc, b->boundary()));
}

TEST(BuildingTest, DeletingARoomDeletesItsAccesswaysAndRenumbers) {
  auto b = makeStartupBuilding();
  Unit* hub = b->units[b->addRoom()].get();    // 1
  Unit* left = b->units[b->addRoom()].get();   // 2
  Unit* right = b->units[b->addRoom()].get();  // 3
  b->addAccessway(hub, left);                  // 4
  b->addAccessway(left, right);                // 5, survives
  b->addAccessway(right, hub);                 // 6
  Unit* last = b->units[b->addRoom()].get();   // 7
  last->setName("Last");

  // Unit 1 takes accessways 4 and 6 with it, as each has it at one end, so 8 units become 5. The
  // survivors close up in order: 2, 3, 5 and 7 become 1, 2, 3 and 4.
  ASSERT_TRUE(b->deleteUnit(1));
  ASSERT_EQ(b->unitCount, 5);
  for (int i = 0; i < b->unitCount; ++i) EXPECT_EQ(b->units[i]->index, i);
  EXPECT_EQ(b->units[1].get(), left);
  EXPECT_EQ(b->units[2].get(), right);
  EXPECT_EQ(b->units[3]->kind, Accessway);
  EXPECT_EQ(b->units[3]->endA, left);
  EXPECT_EQ(b->units[4].get(), last);
  EXPECT_EQ(b->units[kMaxUnits - 1], nullptr);
  // Both units of every remaining constraint must still be in the building and sit at the index
  // they carry after the renumbering.
  b->forEachConstraint([&](const Constraint& c) {
    EXPECT_LT(c.unitA->index, b->unitCount);
    EXPECT_EQ(b->units[c.unitA->index].get(), c.unitA);
    EXPECT_EQ(b->units[c.unitB->index].get(), c.unitB);
  });
}

TEST(BuildingTest, DeleteUnitRefusesTheBoundaryAndIndexesOutside) {
  auto b = makeStartupBuilding();
  b->addRoom();
  const std::string before = constraintSignature(*b);
  EXPECT_FALSE(b->deleteUnit(0));
  // Units 0 and 1 exist, so 2 is the first index past the end.
  EXPECT_FALSE(b->deleteUnit(2));
  EXPECT_FALSE(b->deleteUnit(-1));
  EXPECT_EQ(b->unitCount, 2);
  EXPECT_EQ(constraintSignature(*b), before);
  b->addRoom();
  b->deleteAllButBoundary();
  EXPECT_EQ(b->unitCount, 1);
  // Table order: the linear limits of table [1][0], then the area of [1][1].
  EXPECT_EQ(constraintSignature(*b), "16:0:0 17:0:0 18:0:0 19:0:0 15:0:0 ");
}

TEST(BuildingTest, DeletionCopesWithAccesswaysBeforeTheirEndsAndWithEachOther) {
  // Layouts that the editor never makes but a design file can describe.
  Building b(5);
  Unit* early = b.units[1].get();  // accessway joining unit 3 and the boundary
  Unit* pairA = b.units[2].get();  // two accessways that name each other
  Unit* end = b.units[3].get();
  Unit* pairB = b.units[4].get();
  // The kind is set by hand because addAccessway would always put an accessway after its ends.
  early->kind = pairA->kind = pairB->kind = Accessway;
  early->endA = end;
  early->endB = b.boundary();
  // The pair forms a cycle, so a deletion that follows accessways to their ends must cope with
  // meeting a unit that is already going.
  pairA->endA = pairB;
  pairA->endB = b.boundary();
  pairB->endA = pairA;
  pairB->endB = b.boundary();

  // Removing index 1 along with index 3 shifts units while the deletion is under way: pairA moves
  // from 2 to 1 and pairB from 4 to 2.
  ASSERT_TRUE(b.deleteUnit(3));  // takes `early` with it, which sat before it
  ASSERT_EQ(b.unitCount, 3);
  EXPECT_EQ(b.units[1].get(), pairA);
  EXPECT_EQ(b.units[2].get(), pairB);
  // pairB names pairA as an end and goes with it, which leaves only the boundary.
  ASSERT_TRUE(b.deleteUnit(1));
  EXPECT_EQ(b.unitCount, 1);
}

TEST(BuildingTest, FullConstraintTableRefusesARoomOrAccesswayAndChangesNothing) {
  auto b = makeStartupBuilding();
  Unit* a = b->units[b->addRoom()].get();
  Unit* c = b->units[b->addRoom()].get();
  // Fills the table that the minimum area needs. The loop ends only because kShareNorthEdge is
  // filed in the very table that the condition tests.
  while (b->tableHasRoom(kInequality, kNonlinear)) {
    b->addConstraint(makeConstraint(kShareNorthEdge, a, b->boundary(), 0));
  }
  // The linear limits would still fit, so a room that filed those first and then failed on its
  // area would change this signature.
  const std::string before = constraintSignature(*b);
  EXPECT_EQ(b->addRoom(), -1);
  EXPECT_EQ(b->addAccessway(a, c), -1);
  EXPECT_EQ(b->unitCount, 3);
  EXPECT_EQ(constraintSignature(*b), before);
}

TEST(BuildingTest, ResizeBoundaryOnlyGrowsToTheMargin) {
  struct Case {
    double roomEast;
    double expectedEast;
  };
  // A room edge at 30 needs 30 + 10 = 40, inside the present 50, so the boundary stays. An edge at
  // 45 needs 55, so it grows.
  for (const Case& c : {Case{30, 50}, Case{45, 55}}) {
    Building b(1);
    placeUnit(*b.boundary(), -50, 50, -40, 40);
    // The edges stay at 5 + 45 = 50 and 5 - 55 = -50; only the point they are measured from moves.
    b.boundary()->x = 5;  // off centre; the reference point stays where it is
    b.boundary()->eastExtent = 45;
    b.boundary()->westExtent = 55;
    addPlacedUnit(b, "R", c.roomEast - 10, c.roomEast, -45, 0);
    b.resizeBoundary(10);
    const Unit& site = *b.boundary();
    EXPECT_DOUBLE_EQ(site.eastEdge(), c.expectedEast);
    EXPECT_DOUBLE_EQ(site.westEdge(), -50);
    // South always grows, since -45 - 10 = -55 lies beyond -40. West and north already have more
    // than the margin.
    EXPECT_DOUBLE_EQ(site.southEdge(), -55);
    EXPECT_DOUBLE_EQ(site.northEdge(), 40);
    EXPECT_EQ(site.x, 5);
  }
}

TEST(BuildingTest, RecenterMovesEveryUnitByTheBoundarysCentre) {
  Building b(1);
  placeUnit(*b.boundary(), 0, 40, -20, 0);  // centre (20, -10)
  Unit& r = addPlacedUnit(b, "R", 1, 11, -19, -9);
  // The extents below keep the edges at 2 - 1 = 1 and 2 + 9 = 11.
  r.x = 2;  // reference point off centre
  r.eastExtent = 9;
  r.westExtent = 1;
  b.recenter();
  EXPECT_EQ(b.boundary()->centerX(), 0);
  EXPECT_EQ(b.boundary()->centerY(), 0);
  // Every unit shifts by (-20, +10), the move that brings the boundary's centre to the origin.
  EXPECT_EQ(r.westEdge(), 1 - 20);
  EXPECT_EQ(r.eastEdge(), 11 - 20);
  EXPECT_EQ(r.southEdge(), -19 + 10);
  // Recentering also puts the reference point back in the middle: x becomes -14, with 5 on either
  // side.
  EXPECT_EQ(r.x, r.centerX());
  EXPECT_EQ(r.eastExtent, r.westExtent);
}

TEST(BuildingTest, PlaceAccesswaysShrinksThemToTheMidpointOfTheirEnds) {
  auto b = makeStartupBuilding();
  Unit* a = b->units[b->addRoom()].get();
  Unit* c = b->units[b->addRoom()].get();
  Unit* acc = b->units[b->addAccessway(a, c)].get();
  placeUnit(*a, 0, 10, 0, 10);
  placeUnit(*c, 20, 30, 4, 14);
  // A 4 by 4 accessway, so that the collapse to a point can be seen.
  placeUnit(*acc, 8, 12, 3, 7);
  b->placeAccessways();
  // The ends are centred on (5, 5) and (25, 9), which gives (15, 7).
  EXPECT_EQ(acc->x, 15);
  EXPECT_EQ(acc->y, 7);
  EXPECT_EQ(acc->length(), 0);
  EXPECT_EQ(acc->width(), 0);
  EXPECT_EQ(a->length(), 10);
}

}  // namespace
}  // namespace planwright
