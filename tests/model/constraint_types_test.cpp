// The seven constraint types: what applying one adds and replaces, the
// siblings that "Force Inside" separates, the queries and removals of each
// type, and the size limits one sets at a time.
#include <map>
#include <string>
#include <vector>

#include "model/constraint_types/size_constraints.h"
#include "model_fixtures.h"

namespace planwright {
namespace {

using testing::addPlacedUnit;
using testing::constraintSignature;

// Adds one for each match: the comparison gives a bool, which counts as 0 or 1 in the sum.
int countCode(const Building& b, int code) {
  int n = 0;
  b.forEachConstraint([&](const Constraint& c) { n += c.code == code; });
  return n;
}

// A start-up building with two plain units and no constraints but the
// boundary's own.
class ConstraintTypeTest : public ::testing::Test {
 protected:
  // Placing the units dereferences b, which works because b is declared before a and c and members
  // are initialised in declaration order. Declared after them, b would be used before it was
  // constructed.
  ConstraintTypeTest()
      : b(makeStartupBuilding()),
        a(&addPlacedUnit(*b, "A", 0, 10, 0, 10)),
        c(&addPlacedUnit(*b, "C", 20, 30, 0, 10)) {
    // With this the total starts at zero, so the tests can compare the whole signature or the
    // total count without subtracting a baseline.
    b->removeConstraintsOfUnit(b->boundary());
  }
  ConstraintType& type(ConstraintTypePosition p) { return *b->constraintType(p); }
  std::unique_ptr<Building> b;
  Unit* a;
  Unit* c;
};

TEST_F(ConstraintTypeTest, ProhibitAndForceMinIntersectionReplaceEachOther) {
  ASSERT_TRUE(type(kForceMinIntersectionType).apply(a, c));
  // Each entry reads code:first unit:second unit. Here a is unit 1 and c is unit 2, so apply(a, c)
  // gives codes 1 to 5, each ending in 1:2.
  EXPECT_EQ(constraintSignature(*b), "1:1:2 2:1:2 3:1:2 4:1:2 5:1:2 ");
  ASSERT_TRUE(type(kProhibitIntersectionType).apply(c, a));  // either order replaces
  // The five overlap constraints are gone, and the one that replaces them keeps the order of its
  // own call, c before a, hence 2:1.
  EXPECT_EQ(constraintSignature(*b), "0:2:1 ");
  EXPECT_EQ(b->findConstraint(kNotIntersect, c, a)->value, 0.5);
  ASSERT_TRUE(type(kForceMinIntersectionType).apply(a, c));
  EXPECT_EQ(constraintSignature(*b), "1:1:2 2:1:2 3:1:2 4:1:2 5:1:2 ");
}

// The inside tie is made as (a, c) and the prohibition as (c, a). A removal that looked only for
// its own order would leave codes 6 to 9 in the signature.
TEST_F(ConstraintTypeTest, ProhibitIntersectionAlsoDropsInsideTiesBothWays) {
  ASSERT_TRUE(type(kForceInsideType).apply(a, c));
  ASSERT_TRUE(type(kProhibitIntersectionType).apply(c, a));
  EXPECT_EQ(constraintSignature(*b), "0:2:1 ");
}

TEST_F(ConstraintTypeTest, ApplyingTwiceLeavesOneGroup) {
  const struct {
    ConstraintTypePosition position;
    // True for types that concern one unit, which is then passed as both arguments of apply.
    bool single;
    // The size of one group, for example 4 for the inside type, one constraint for each side.
    int count;
  } cases[] = {
      {kProhibitIntersectionType, false, 1}, {kForceMinIntersectionType, false, 5},
      {kForceInsideType, false, 4},          {kSizeConstraintsType, true, 5},
      {kForceToEdgeType, false, 1},          {kLengthToWidthRatiosType, true, 2},
      {kMinNaturalLightingType, true, 1},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.position);
    // All cases share one building, so the previous case's group has to go before the total can be
    // compared with this case's count.
    b->removeConstraintsOfUnit(a);
    b->removeConstraintsOfUnit(c);
    Unit* second = tc.single ? a : c;
    ASSERT_TRUE(type(tc.position).apply(a, second));
    // The second call must succeed too, yet replace the first group: size constraints must total 5
    // again, not 10.
    ASSERT_TRUE(type(tc.position).apply(a, second));
    EXPECT_EQ(b->totalConstraintCount(), tc.count);
  }
}

TEST_F(ConstraintTypeTest, SingleUnitTypesAddTheirCodesInOrderWithTheirValues) {
  // The signature follows the tables, not the order of these calls. Code 15 comes from the first
  // call but is listed after 21 and 20, because minimum area is nonlinear and sits in the second
  // table.
  ASSERT_TRUE(type(kSizeConstraintsType).apply(a, a));
  ASSERT_TRUE(type(kLengthToWidthRatiosType).apply(a, a));
  ASSERT_TRUE(type(kMinNaturalLightingType).apply(a, a));
  // Table [1][0] holds 16..19 then 21, 20; table [1][1] holds 15 then 26.
  EXPECT_EQ(constraintSignature(*b), "16:1:1 17:1:1 18:1:1 19:1:1 21:1:1 20:1:1 15:1:1 26:1:1 ");
  // These are the values a fresh apply gives when no limit has been set for the unit.
  EXPECT_EQ(b->findConstraint(kMinArea, a, a)->value, 6);
  EXPECT_EQ(b->findConstraint(kMinLength, a, a)->value, 3);
  EXPECT_EQ(b->findConstraint(kMaxWidth, a, a)->value, 100);
  EXPECT_EQ(b->findConstraint(kMinNaturalLight, a, a)->value, 100);
  ASSERT_TRUE(type(kForceToEdgeType).apply(a, c));
  EXPECT_EQ(b->findConstraint(kShareValidEdge, a, c)->value, -1);
}

// Queries and removals after applying a type to (a, c): which of them see
// the reversed pair, which count c as named, and what removing from c or
// removing the reversed pair takes away.
struct PairTypeCase {
  ConstraintTypePosition position;
  // Expected result of isAppliedToPair(c, a) after apply(a, c).
  int appliedToReversedPair;
  int appliedToSecondUnit;
  // Whether removeFromUnit(c) takes the group away when c is only the second unit.
  bool removeFromSecondRemoves;
  bool removeReversedPairRemoves;
};

TEST_F(ConstraintTypeTest, PairTypesQueriesAndRemovals) {
  // Being seen and being removable differ. For minimum intersection and force to edge, c counts as
  // named, yet removing from c leaves the group; only the first unit or the pair, in either order,
  // removes it. Force inside has a direction throughout, and prohibiting intersection has none.
  const PairTypeCase cases[] = {
      {kProhibitIntersectionType, 1, 1, true, true},
      {kForceMinIntersectionType, 1, 1, false, true},
      {kForceInsideType, 0, 0, false, false},
      {kForceToEdgeType, 1, 1, false, true},
  };
  for (const PairTypeCase& tc : cases) {
    SCOPED_TRACE(tc.position);
    ConstraintType& t = type(tc.position);
    // Each removal below may or may not empty the building, so every check starts from a fresh
    // apply(a, c). A failed assertion in here leaves only the lambda, not the test.
    auto reset = [&] {
      b->removeConstraintsOfUnit(a);
      b->removeConstraintsOfUnit(c);
      ASSERT_TRUE(t.apply(a, c));
    };
    reset();
    EXPECT_EQ(t.isAppliedToPair(a, c), 1);
    EXPECT_EQ(t.isAppliedToPair(c, a), tc.appliedToReversedPair);
    EXPECT_EQ(t.isAppliedToUnit(a), 1);
    EXPECT_EQ(t.isAppliedToUnit(c), tc.appliedToSecondUnit);
    // Sharing one unit is not enough: a has the type, but not with the boundary.
    EXPECT_EQ(t.isAppliedToPair(a, b->boundary()), 0);

    t.removeFromUnit(c);
    EXPECT_EQ(t.isAppliedToPair(a, c), tc.removeFromSecondRemoves ? 0 : 1);
    reset();
    t.removePair(c, a);
    EXPECT_EQ(t.isAppliedToPair(a, c), tc.removeReversedPairRemoves ? 0 : 1);
    reset();
    t.removeFromUnit(a);
    EXPECT_EQ(t.isAppliedToPair(a, c), 0);
    // The query alone could miss a leftover part of the group; a total of zero shows that all of
    // it went.
    EXPECT_EQ(b->totalConstraintCount(), 0);
  }
}

// A pair query is true if either unit has the type, while removePair acts on the first unit only.
// So (c, a) reports 1 but removes nothing from a.
TEST_F(ConstraintTypeTest, SingleUnitTypesAnswerForEitherUnitOfAPair) {
  for (ConstraintTypePosition p :
       {kSizeConstraintsType, kLengthToWidthRatiosType, kMinNaturalLightingType}) {
    SCOPED_TRACE(p);
    ConstraintType& t = type(p);
    ASSERT_TRUE(t.apply(a, a));
    EXPECT_EQ(t.isAppliedToPair(a, c), 1);
    EXPECT_EQ(t.isAppliedToPair(c, a), 1);
    EXPECT_EQ(t.isAppliedToUnit(c), 0);
    t.removePair(c, a);  // removes from c, which has none
    EXPECT_EQ(t.isAppliedToUnit(a), 1);
    t.removePair(a, c);
    EXPECT_EQ(t.isAppliedToUnit(a), 0);
  }
}

TEST(ForceInsideTest, NewRoomIsSeparatedFromEveryUnitAlreadyInside) {
  auto b = makeStartupBuilding();
  Unit* r1 = b->units[b->addRoom()].get();
  Unit* r2 = b->units[b->addRoom()].get();
  Unit* acc = b->units[b->addAccessway(r1, r2)].get();
  Unit* r = b->units[b->addUnit()].get();
  // The rooms and the accessway bring constraints of their own, so the effect of apply is measured
  // as a difference from these counts.
  const int separationsBefore = countCode(*b, kNotIntersect);
  const int insideBefore = countCode(*b, kInsideWestEdge);
  // Cleared beforehand so that the last check proves apply itself turns the enclosing unit into an
  // Enclosure.
  b->boundary()->kind = Plain;

  ASSERT_TRUE(b->constraintType(kForceInsideType)->apply(r, b->boundary()));
  EXPECT_EQ(countCode(*b, kNotIntersect), separationsBefore + 3);
  for (Unit* s : {r1, r2, acc}) EXPECT_TRUE(b->hasConstraint(kNotIntersect, r, s));
  EXPECT_EQ(countCode(*b, kInsideWestEdge), insideBefore + 1);
  for (int code = kInsideWestEdge; code <= kInsideNorthEdge; ++code) {
    EXPECT_EQ(b->findConstraint(code, r, b->boundary())->value, 0.5);
  }
  EXPECT_EQ(b->boundary()->kind, Enclosure);
}

TEST(ForceInsideTest, HallIsSeparatedOnlyFromRooms) {
  auto b = makeStartupBuilding();
  Unit* r1 = b->units[b->addRoom()].get();
  Unit* r2 = b->units[b->addRoom()].get();
  Unit* otherHall = b->units[b->addHall()].get();
  Unit* acc = b->units[b->addAccessway(r1, r2)].get();
  Unit* hall = b->units[b->addUnit()].get();
  // The kind must be set before apply, since it decides which siblings are separated from the
  // unit.
  hall->kind = Hall;
  ASSERT_TRUE(b->constraintType(kForceInsideType)->apply(hall, b->boundary()));
  EXPECT_TRUE(b->hasConstraint(kNotIntersect, hall, r1));
  EXPECT_TRUE(b->hasConstraint(kNotIntersect, hall, r2));
  EXPECT_FALSE(b->hasConstraint(kNotIntersect, hall, otherHall));
  EXPECT_FALSE(b->hasConstraint(kNotIntersect, hall, acc));
}

TEST(ForceInsideTest, UnitsBoundToOverlapAreNotSeparated) {
  auto b = makeStartupBuilding();
  Unit* room = b->units[b->addRoom()].get();
  Unit* a = b->units[b->addUnit()].get();
  // The overlap has to exist before the unit is forced inside, because apply must find it and
  // leave out a separation that would contradict it.
  ASSERT_TRUE(b->constraintType(kForceMinIntersectionType)->apply(a, room));
  ASSERT_TRUE(b->constraintType(kForceInsideType)->apply(a, b->boundary()));
  EXPECT_FALSE(b->hasConstraint(kNotIntersect, a, room));
  EXPECT_TRUE(b->hasConstraint(kIntersectByAtLeast, a, room));
}

TEST(ForceInsideTest, ForcingInsideAnotherUnitDropsTheEarlierInsideAndSeparations) {
  auto b = makeStartupBuilding();
  Unit* r1 = b->units[b->addRoom()].get();
  Unit* r2 = b->units[b->addRoom()].get();
  // Confirms that there is a separation to drop; without it the later check for none would prove
  // nothing.
  ASSERT_TRUE(b->hasConstraint(kNotIntersect, r2, r1));
  ASSERT_TRUE(b->constraintType(kForceInsideType)->apply(r2, r1));
  EXPECT_FALSE(b->hasConstraintNaming(kNotIntersect, r2));
  EXPECT_FALSE(b->hasConstraint(kInsideWestEdge, r2, b->boundary()));
  EXPECT_TRUE(b->hasConstraint(kInsideWestEdge, r2, r1));
  EXPECT_EQ(r1->kind, Enclosure);
}

TEST_F(ConstraintTypeTest, SizeLimitsAreReadAndSetOneAtATime) {
  auto& size = static_cast<SizeConstraints&>(type(kSizeConstraintsType));
  EXPECT_EQ(size.limit(a, SizeLimit::MinArea), 0);  // not applied yet
  size.setLimit(a, SizeLimit::MinArea, 150);
  EXPECT_EQ(b->totalConstraintCount(), 0);  // setting a limit applies nothing

  ASSERT_TRUE(size.apply(a, a));
  struct Case {
    SizeLimit limit;
    double value;
    std::vector<int> codes;  // the constraints it sets
  };
  const Case cases[] = {
      {SizeLimit::MinArea, 150, {kMinArea}},
      {SizeLimit::MinSide, 12.5, {kMinLength, kMinWidth}},
      {SizeLimit::MaxSide, 50, {kMaxLength, kMaxWidth}},
  };
  for (const Case& row : cases) {
    // Holds what all five limits should be after the change: first the current values, then the
    // new value for the codes this limit controls.
    std::map<int, double> values;
    for (int code = kMinArea; code <= kMaxWidth; ++code) {
      values[code] = b->findConstraint(code, a, a)->value;
    }
    for (int code : row.codes) values[code] = row.value;
    size.setLimit(a, row.limit, row.value);
    EXPECT_EQ(size.limit(a, row.limit), row.value);
    // Checks the untouched limits as well. Setting MinSide to 12.5 must change codes 16 and 17 and
    // leave 15, 18 and 19 as they were.
    for (int code = kMinArea; code <= kMaxWidth; ++code) {
      EXPECT_EQ(b->findConstraint(code, a, a)->value, values[code]) << code;
    }
  }
  EXPECT_EQ(size.limit(c, SizeLimit::MaxSide), 0);  // another unit's are apart
}

}  // namespace
}  // namespace planwright
