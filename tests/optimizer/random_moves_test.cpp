// perturbDesign and randomizeDesign: which units move and how many numbers
// each draws from the sequence.
#include "model/building_setup.h"
#include "optimizer/strategies.h"
#include "optimizer_fixtures.h"

namespace planwright {
namespace {

// The sequence after `draws` more values than `from`.
RandomSequence advanced(RandomSequence from, int draws) {
  // The sequence was passed by value, so drawing from it here leaves the caller's own untouched.
  for (int k = 0; k < draws; ++k) from.next();
  return from;
}

class RandomMovesTest : public ::testing::Test {
 protected:
  RandomMovesTest() : b(makeStartupBuilding()) {
    room = b->units[b->addRoom()].get();   // Living
    plain = b->units[b->addUnit()].get();  // Plain
    other = b->units[b->addRoom()].get();  // Living
    accessway = b->units[b->addAccessway(room, other)].get();
    // perturbDesign chooses units by kind, so this makes the boundary one of the two units that
    // move, ahead of plain in unit order.
    b->boundary()->kind = Plain;
  }
  std::unique_ptr<Building> b;
  OptimizerState s;
  Unit* room;
  Unit* plain;
  Unit* other;
  Unit* accessway;
};

TEST_F(RandomMovesTest, PerturbMovesOnlyPlainUnitsByTheMagnitudeEitherSign) {
  for (int magnitude : {3, -3}) {
    // A fresh state for both magnitudes makes both passes draw the same numbers: -3 must give the
    // same range as 3.
    OptimizerState fresh;
    const double before[] = {b->boundary()->x, plain->x, plain->y, room->x, accessway->x};
    perturbDesign(fresh.random, *b, magnitude);
    RandomSequence expected;
    // The replay must follow the order of the draws: x then y for the boundary, then x then y for
    // plain. The boundary's y is drawn and dropped just to stay in step.
    const double dx0 = randomInRange(expected, -3, 3);
    randomInRange(expected, -3, 3);
    const double dx1 = randomInRange(expected, -3, 3);
    const double dy1 = randomInRange(expected, -3, 3);
    EXPECT_EQ(fresh.random.state, expected.state);  // two draws per plain unit
    EXPECT_DOUBLE_EQ(b->boundary()->x, before[0] + dx0);
    EXPECT_DOUBLE_EQ(plain->x, before[1] + dx1);
    EXPECT_DOUBLE_EQ(plain->y, before[2] + dy1);
    EXPECT_EQ(room->x, before[3]);
    EXPECT_EQ(accessway->x, before[4]);
    // The second pass should start from the same positions as the first.
    b->boundary()->x = before[0];
    plain->x = before[1];
    plain->y = before[2];
  }
}

TEST_F(RandomMovesTest, PerturbByZeroStillDraws) {
  const double x = plain->x;
  perturbDesign(s.random, *b, 0);
  EXPECT_EQ(plain->x, x);
  // Two plain units with two draws each make 4, the same as for any other magnitude, so the
  // numbers drawn afterwards do not depend on it.
  EXPECT_EQ(s.random.state, advanced(RandomSequence{}, 4).state);
}

TEST_F(RandomMovesTest, RandomizeWithProbabilityZeroOnlyRecentresAndPlacesAccessways) {
  b->boundary()->x = 20;  // centre (20, 0)
  // Recentring shifts the design by -20, which takes this room from 30 to 10.
  room->x = 30;
  // Some length is needed for the collapse to 0 to be visible.
  accessway->eastExtent = 2;
  randomizeDesign(s.random, *b, 0.0);
  // Four draws for each of the three rooms, three for the accessway.
  EXPECT_EQ(s.random.state, advanced(RandomSequence{}, 4 * 3 + 3).state);
  EXPECT_EQ(b->boundary()->centerX(), 0);
  EXPECT_EQ(room->x, 10);
  EXPECT_EQ(room->area(), 100);
  EXPECT_EQ(accessway->length(), 0);
  EXPECT_EQ(accessway->x, (room->centerX() + other->centerX()) / 2);
}

TEST_F(RandomMovesTest, RandomizeWithProbabilityOneSwapsMovesAndCollapses) {
  randomizeDesign(s.random, *b, 1.0);
  // With a probability of one, no room may escape the collapse, whatever the swaps and moves did
  // before.
  for (Unit* u : {room, plain, other}) EXPECT_EQ(u->area(), 0) << u->index;
  EXPECT_NE(s.random.state, RandomSequence{}.state);
}

TEST(RandomizeTest, ASwapWithNoPartnerIsSkipped) {
  auto b = makeStartupBuilding();
  Unit* only = b->units[b->addRoom()].get();
  OptimizerState s;
  randomizeDesign(s.random, *b, 1.0);  // must return: unit 1 has nobody to swap with
  EXPECT_EQ(only->area(), 0);
}

}  // namespace
}  // namespace planwright
