// The compound repair move's own contract, on a stuck topology of the
// example (the repair's cases, with and without it, are in
// topology_plans_test.cpp): the search for it leaves the genome as it was,
// and making it gives the score it promised.
#include <gtest/gtest.h>

#include "topology/compound_move.h"
#include "topology/topology_fixtures.h"
#include "topology/topology_score.h"

namespace planwright::topology {
namespace {

using testing::faults;
using testing::feasibleGenome;
using testing::place;

TEST(CompoundMoveTest, FoundWithoutChangeAndMadeAsPromised) {
  GAResetRNG(5);
  BuildingGenome g = feasibleGenome();
  place(g, 2, {10, 4});
  g.setBit(connectionBitIndex(2, 3), 0);
  const double before = scoreTopology(g).score;
  const BuildingGenome untouched = g;

  const CompoundMove m = bestCompoundMove(g, before);
  EXPECT_TRUE(g.equal(untouched));
  ASSERT_EQ(m.room, 2);
  EXPECT_GT(m.score, before);
  makeCompoundMove(m, g);
  EXPECT_EQ(scoreTopology(g).score, m.score);
  EXPECT_LE(faults(g), faults(untouched));
  // Nothing scores above a feasible topology's 0.
  EXPECT_EQ(bestCompoundMove(g, 0.0).room, -1);
}

}  // namespace
}  // namespace planwright::topology
