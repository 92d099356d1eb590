// The compound repair moves on stuck topologies of the example that no single
// move mends: each case's first repair move must be a compound one, raise
// the score, add no fault, and the repair must end feasible.
#include <ostream>

#include <gtest/gtest.h>

#include "topology/compound_move.h"
#include "topology/topology_fixtures.h"
#include "topology/topology_repair.h"
#include "topology/topology_score.h"

namespace planwright::topology {
namespace {

using testing::feasibleGenome;
using testing::place;

int faults(const BuildingGenome& g) {
  const TopologyCounters c = scoreTopology(g).counters;
  return c.overlapCount + c.exteriorViolationCount + c.pathViolationCount + c.wallViolationCount +
         c.crossingCount;
}

struct StuckCase {
  const char* label;
  void (*make)(BuildingGenome&);
};

// Linking a room straight to its living room from where it lies crosses
// more lines than the missing path costs; moving it next to the living room
// alone leaves the path missing.
const StuckCase kStuckCases[] = {
    {"dining room across the plan from its living room, unlinked",
     [](BuildingGenome& g) {
       place(g, 2, {10, 4});
       g.setBit(connectionBitIndex(2, 3), 0);
     }},
    {"kitchen across the plan from its living room, unlinked",
     [](BuildingGenome& g) {
       place(g, 1, {10, -8});
       g.setBit(connectionBitIndex(1, 3), 0);
     }},
};

std::ostream& operator<<(std::ostream& os, const StuckCase& c) {
  return os << c.label;
}

class CompoundMoveTest : public ::testing::TestWithParam<StuckCase> {};

TEST_P(CompoundMoveTest, OnlyTheCompoundMoveMendsIt) {
  GAResetRNG(5);
  BuildingGenome g = feasibleGenome();
  GetParam().make(g);
  const double before = scoreTopology(g).score;
  const int faultsBefore = faults(g);
  ASSERT_LT(before, 0.0);

  const BuildingGenome untouched = g;
  const CompoundMove m = bestCompoundMove(g, before);
  EXPECT_TRUE(g.equal(untouched));
  ASSERT_GE(m.room, 0);
  EXPECT_GT(m.score, before);
  BuildingGenome made = g;
  makeCompoundMove(m, made);
  EXPECT_EQ(scoreTopology(made).score, m.score);
  EXPECT_LE(faults(made), faultsBefore);

  // No single move raises the score, so the first move is the compound one.
  BuildingGenome once = g;
  const RepairResult first = repairTopology(once, 1);
  EXPECT_EQ(first.moves, 1);
  EXPECT_EQ(first.compoundMoves, 1);
  EXPECT_EQ(first.after, m.score);

  const RepairResult r = repairTopology(g);
  EXPECT_EQ(r.after, 0.0);
  EXPECT_EQ(faults(g), 0);
}

INSTANTIATE_TEST_SUITE_P(StuckTopologies, CompoundMoveTest, ::testing::ValuesIn(kStuckCases),
                         [](const ::testing::TestParamInfo<StuckCase>& p) {
                           return std::to_string(p.index);
                         });

// A fault that one move mends gets that move: the repair stays what it was
// wherever the single moves suffice.
TEST(CompoundMoveTest, ASingleMoveIsPreferred) {
  GAResetRNG(5);
  BuildingGenome g = feasibleGenome();
  g.setBit(connectionBitIndex(kSouthWall, 4), 0);
  place(g, 4, {-8, 0});
  const RepairResult r = repairTopology(g);
  EXPECT_EQ(r.after, 0.0);
  EXPECT_EQ(r.compoundMoves, 0);
}

TEST(CompoundMoveTest, NoneAboveTheFloor) {
  GAResetRNG(5);
  BuildingGenome g = feasibleGenome();
  place(g, 2, {10, 4});
  g.setBit(connectionBitIndex(2, 3), 0);
  EXPECT_EQ(bestCompoundMove(g, 0.0).room, -1);
}

}  // namespace
}  // namespace planwright::topology
