// The genetic operators: their draws, their counts, and that a child's
// values come from its parent, never from the child as changed so far.
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "topology/topology_operators.h"
#include "topology_fixtures.h"

namespace planwright::topology {
namespace {

using testing::plainGenome;

// Counts each changed bit as one and each room's x and y apart, so a room moved on both axes adds
// 2.
int differences(const BuildingGenome& a, const BuildingGenome& b) {
  int n = 0;
  for (int i = 0; i < kConnectionBitCount; ++i) n += a.bit(i) != b.bit(i);
  for (int r = 0; r < kRoomCount; ++r) n += (a.x(r) != b.x(r)) + (a.y(r) != b.y(r));
  return n;
}

// A parent whose rooms all lie on different points and whose bits form an
// irregular pattern.
BuildingGenome distinctParent(int offset) {
  BuildingGenome g = plainGenome();
  // Offset 0 puts room 3 at (3, -6). x rises by one per room, so no two rooms share a point, and
  // parents with distant offsets share none either.
  for (int r = 0; r < kRoomCount; ++r) testing::place(g, r, {offset + r, offset - 2 * r});
  // 7 leaves remainder 1 when divided by 3, so every third bit is set: offset 0 sets bits 0, 3, 6,
  // offset 1 sets 2, 5, 8.
  for (int i = 0; i < kConnectionBitCount; ++i) g.setBit(i, (i * 7 + offset) % 3 == 0);
  return g;
}

TEST(TopologyOperatorsTest, InitializerClearsBitsAndDrawsCoordinatesInRange) {
  BuildingGenome g = distinctParent(40);
  // Giving a score marks the genome as evaluated, so the check below shows that the initializer
  // cleared the mark. Offset 40 starts every x at 40 or more, so a room left undrawn would fail
  // the range check.
  g.score(1.0f);
  GAResetRNG(3);
  std::set<int> seen;
  topologyInitializer(g);
  EXPECT_FALSE(g.isEvaluated());
  for (int i = 0; i < kConnectionBitCount; ++i) EXPECT_EQ(g.bit(i), 0);
  for (int round = 0; round < 50; ++round) {
    topologyInitializer(g);
    for (int r = 0; r < kRoomCount; ++r) {
      ASSERT_GE(g.x(r), -10);
      ASSERT_LE(g.x(r), 10);
      ASSERT_GE(g.y(r), -10);
      ASSERT_LE(g.y(r), 10);
      seen.insert(g.x(r));
    }
  }
  EXPECT_EQ(seen.size(), 21u);  // both ends are drawn
}

TEST(TopologyOperatorsTest, MutatorCountsItsChangesAndIgnoresGAlibsProbability) {
  GAResetRNG(11);
  long total = 0;
  const int calls = 4000;
  for (int k = 0; k < calls; ++k) {
    // A fresh genome for each call keeps changes from adding up, so the count can be compared with
    // the differences from an unchanged copy.
    BuildingGenome g = distinctParent(0);
    const BuildingGenome before(g);
    g.score(1.0f);
    // The probability passed alternates between 0 and 1. If the mutator used it, half the calls
    // would change nothing and the others far too much, and the mean would miss 1.955.
    const int count = topologyMutator(g, k % 2 == 0 ? 0.0f : 1.0f);
    ASSERT_EQ(count, differences(g, before));
    // A call that changes nothing must keep the score, while any change must drop it.
    EXPECT_EQ(g.isEvaluated(), count == 0);
    total += count;
  }
  // 345 bits and 46 coordinates at 0.005 each: 1.955 changes a call.
  const double mean = static_cast<double>(total) / calls;
  // One call spreads by about 1.4, so the mean of 4000 calls spreads by about 0.022, and 0.15
  // leaves wide room for another seed.
  EXPECT_NEAR(mean, 1.955, 0.15);
}

TEST(TopologyOperatorsTest, MutationStepsCoordinatesBeyondTheInitialRange) {
  BuildingGenome g = plainGenome();
  // Every room starts in the corner of the initial range, so a single outward step gives 11 or
  // -11. Positions carry over from call to call.
  for (int r = 0; r < kRoomCount; ++r) testing::place(g, r, {10, -10});
  GAResetRNG(5);
  bool beyond = false;
  for (int k = 0; k < 2000 && !beyond; ++k) {
    mutatePositions(g, kMutationProbability);
    for (int r = 0; r < kRoomCount; ++r) beyond = beyond || g.x(r) == 11 || g.y(r) == -11;
  }
  EXPECT_TRUE(beyond);
}

TEST(TopologyOperatorsTest, StepsWithoutProbabilityChangeNothing) {
  BuildingGenome parent = distinctParent(1);
  BuildingGenome child = distinctParent(30);
  const BuildingGenome before(child);
  // Parent and child differ in every coordinate, so any value taken over would show. Without a
  // swap the child keeps its own values, not the parent's.
  EXPECT_EQ(inheritPositions(parent, child, 0.0f), 0);
  EXPECT_EQ(inheritConnections(parent, child, -1.0f), 0);
  EXPECT_EQ(mutateConnections(child, 0.0f), 0);
  EXPECT_EQ(mutatePositions(child, 0.0f), 0);
  EXPECT_TRUE(child.equal(before));
}

// With probability 1 every room (bit) swaps with a drawn partner. Replaying
// GAlib's draws gives the exact child that taking values from the parent
// yields; swapping within the child would give a permutation instead.
TEST(TopologyOperatorsTest, InheritPositionsTakesValuesFromTheParent) {
  const BuildingGenome parent = distinctParent(2);
  GAResetRNG(21);
  std::vector<int> draws;
  // One partner per room, drawn from the last room down to room 0. The order and number of draws
  // must match the operator's, since one extra draw would shift all that follow.
  for (int r = kRoomCount - 1; r >= 0; --r) draws.push_back(GARandomInt(0, kRoomCount - 1));
  int expectedX[kRoomCount];
  int expectedY[kRoomCount];
  for (int r = 0; r < kRoomCount; ++r) {
    expectedX[r] = parent.x(r);
    expectedY[r] = parent.y(r);
  }
  for (int r = kRoomCount - 1, k = 0; r >= 0; --r, ++k) {
    const int s = draws[static_cast<size_t>(k)];
    // Later writes win. If room 22 draws 5, room 22 gets x = 7 and room 5 gets 24. If room 5 then
    // draws 9, rooms 5 and 9 get 11 and 7, so the parent's 7 now stands twice and 24 is gone.
    expectedX[r] = parent.x(s);
    expectedY[r] = parent.y(s);
    expectedX[s] = parent.x(r);
    expectedY[s] = parent.y(r);
  }
  BuildingGenome child = distinctParent(50);
  // The restart must come after the child is built, because constructing a genome draws GAlib
  // numbers too and would put the replay out of step.
  GAResetRNG(21);
  EXPECT_EQ(inheritPositions(parent, child, 1.0f), kRoomCount);
  std::set<std::pair<int, int>> points;
  for (int r = 0; r < kRoomCount; ++r) {
    EXPECT_EQ(child.x(r), expectedX[r]) << "room " << r;
    EXPECT_EQ(child.y(r), expectedY[r]) << "room " << r;
    points.insert({child.x(r), child.y(r)});
  }
  EXPECT_LT(points.size(), static_cast<size_t>(kRoomCount));  // not a permutation
  for (int i = 0; i < kConnectionBitCount; ++i) EXPECT_EQ(child.bit(i), distinctParent(50).bit(i));
}

TEST(TopologyOperatorsTest, InheritConnectionsTakesBitsFromTheParent) {
  const BuildingGenome parent = distinctParent(4);
  GAResetRNG(22);
  std::vector<int> draws;
  for (int i = kConnectionBitCount - 1; i >= 0; --i) {
    draws.push_back(GARandomInt(0, kConnectionBitCount - 1));
  }
  int expected[kConnectionBitCount];
  for (int i = 0; i < kConnectionBitCount; ++i) expected[i] = parent.bit(i);
  for (int i = kConnectionBitCount - 1, k = 0; i >= 0; --i, ++k) {
    const int j = draws[static_cast<size_t>(k)];
    expected[i] = parent.bit(j);
    expected[j] = parent.bit(i);
  }
  BuildingGenome child = distinctParent(60);
  GAResetRNG(22);
  // The count is one per index, not per changed bit: many swaps write a value that the child
  // already had.
  EXPECT_EQ(inheritConnections(parent, child, 1.0f), kConnectionBitCount);
  for (int i = 0; i < kConnectionBitCount; ++i) EXPECT_EQ(child.bit(i), expected[i]) << i;
  for (int r = 0; r < kRoomCount; ++r) EXPECT_EQ(child.x(r), 60 + r);  // positions untouched
}

TEST(TopologyOperatorsTest, MixTakesEachBitFromOneParentAndLeavesPositions) {
  BuildingGenome mother = plainGenome();
  BuildingGenome father = plainGenome();
  // With all ones in the mother and all zeros in the father, the sum of the child's bits is the
  // number taken from the mother.
  for (int i = 0; i < kConnectionBitCount; ++i) mother.setBit(i, 1);
  BuildingGenome child = distinctParent(70);
  const BuildingGenome before(child);
  GAResetRNG(23);
  EXPECT_EQ(mixConnections(mother, father, child), kConnectionBitCount);
  int fromMother = 0;
  for (int i = 0; i < kConnectionBitCount; ++i) fromMother += child.bit(i);
  // Even odds give 172.5 of 345 bits with a spread of about 9.3, so both bounds lie more than five
  // spreads away.
  EXPECT_GT(fromMother, 120);
  EXPECT_LT(fromMother, 225);
  for (int r = 0; r < kRoomCount; ++r) EXPECT_EQ(child.x(r), before.x(r));
}

// Child 1 comes from the mother and child 2 from the father: their positions
// are always their own parent's.
TEST(TopologyOperatorsTest, CrossoverBuildsEachChildFromItsOwnParent) {
  // The mother's x values run from 100 to 122 and the father's from -100 to -78, so a point from
  // the wrong parent cannot pass.
  const BuildingGenome mother = distinctParent(100);
  const BuildingGenome father = distinctParent(-100);
  std::set<std::pair<int, int>> motherPoints;
  std::set<std::pair<int, int>> fatherPoints;
  for (int r = 0; r < kRoomCount; ++r) {
    motherPoints.insert({mother.x(r), mother.y(r)});
    fatherPoints.insert({father.x(r), father.y(r)});
  }
  GAResetRNG(24);
  int mixes = 0;
  for (int k = 0; k < 400; ++k) {
    // The children start at (r, 0), which is in neither set, so the crossover must replace every
    // position. Points are looked up as pairs, so x and y must come from the same room.
    BuildingGenome child1 = plainGenome();
    BuildingGenome child2 = plainGenome();
    child1.score(1.0f);
    child2.score(1.0f);
    const int count = topologyCrossover(mother, father, &child1, &child2);
    EXPECT_FALSE(child1.isEvaluated());
    EXPECT_FALSE(child2.isEvaluated());
    EXPECT_GE(count, 0);
    for (int r = 0; r < kRoomCount; ++r) {
      ASSERT_TRUE(motherPoints.count({child1.x(r), child1.y(r)}));
      ASSERT_TRUE(fatherPoints.count({child2.x(r), child2.y(r)}));
    }
    // A mix alone counts 345, so a total that reaches this is taken as a crossing in which a child
    // mixed.
    mixes += count >= kConnectionBitCount;
  }
  // 7/16 is 1 - (3/4)^2, a chance of 1/4 for each child. Of 400 crossings that is 175, with a
  // spread of about 10.
  EXPECT_GT(mixes, 100);  // at least one of two children mixes in 7 of 16 crossings
  EXPECT_LT(mixes, 260);
  BuildingGenome only = plainGenome();
  // Either child may be null: a missing one is skipped, and with none the count is 0.
  EXPECT_GE(topologyCrossover(mother, father, &only, nullptr), 0);
  EXPECT_EQ(topologyCrossover(mother, father, nullptr, nullptr), 0);
}

TEST(TopologyOperatorsTest, ComparatorIsTheMeanOfBothPartsDifferences) {
  const BuildingGenome a = plainGenome();
  EXPECT_FLOAT_EQ(topologyComparator(a, a), 0.0f);
  BuildingGenome b(a);
  for (int i = 0; i < kConnectionBitCount; ++i) b.setBit(i, 1);
  // All bits differ and no coordinate does: (1 + 0) / 2.
  EXPECT_FLOAT_EQ(topologyComparator(a, b), 0.5f);
  // 99 differs from every x of the plain genome while y stays, so 23 of 46 coordinates differ: (1
  // + 0.5) / 2 = 0.75.
  for (int r = 0; r < kRoomCount; ++r) b.setX(r, 99);
  EXPECT_FLOAT_EQ(topologyComparator(a, b), 0.75f);
}

}  // namespace
}  // namespace planwright::topology
