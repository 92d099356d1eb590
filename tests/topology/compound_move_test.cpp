// The compound repair move's own contract, on stuck topologies of the
// example (the repair's cases, with and without it, are in
// topology_plans_test.cpp): the search for it leaves the genome as it was,
// making it gives the score it promised, and a room whose way to the wall
// is held by rooms tied there goes out with them.
#include <gtest/gtest.h>

#include "topology/compound_move.h"
#include "topology/topology_fixtures.h"
#include "topology/topology_repair.h"
#include "topology/topology_score.h"

namespace planwright::topology {
namespace {

using testing::faults;
using testing::feasibleGenome;
using testing::place;

struct CompoundCase {
  const char* label;
  void (*make)(BuildingGenome&);
  int room;           // the room the move takes
  bool withPartners;  // rooms move along with it
};

// A dining room across the plan and unlinked; a bedroom lifted off the
// South wall with another apartment's bedroom in its cell, where the free
// cells of the bottom row put its line across others and one step out
// alone leaves the other bedrooms off that wall.
const CompoundCase kCompoundCases[] = {
    {"dining room across the plan, unlinked",
     [](BuildingGenome& g) {
       place(g, 2, {10, 4});
       g.setBit(connectionBitIndex(2, 3), 0);
     },
     2, false},
    {"bedroom lifted off the wall, its cell taken",
     [](BuildingGenome& g) {
       g.setBit(connectionBitIndex(kSouthWall, 12), 0);
       place(g, 6, {g.x(12), g.y(12)});
       place(g, 12, {g.x(12), g.y(12) + 1});
     },
     12, true},
};

std::ostream& operator<<(std::ostream& os, const CompoundCase& c) {
  return os << c.label;
}

class CompoundMoveTest : public ::testing::TestWithParam<CompoundCase> {};

TEST_P(CompoundMoveTest, FoundWithoutChangeAndMadeAsPromised) {
  GAResetRNG(5);
  BuildingGenome g = feasibleGenome();
  GetParam().make(g);
  const double before = scoreTopology(g).score;
  ASSERT_LT(before, 0.0);
  BuildingGenome single = g;
  ASSERT_EQ(repairTopology(single, 1).compoundMoves, 1) << "a single move would do";
  const BuildingGenome untouched = g;

  const CompoundMove m = bestCompoundMove(g, before);
  EXPECT_TRUE(g.equal(untouched));
  ASSERT_EQ(m.room, GetParam().room);
  EXPECT_EQ(m.partners.empty(), !GetParam().withPartners);
  EXPECT_GT(m.score, before);
  makeCompoundMove(m, g);
  EXPECT_EQ(scoreTopology(g).score, m.score);
  EXPECT_LE(faults(g), faults(untouched));
  // Nothing scores above a feasible topology's 0.
  EXPECT_EQ(bestCompoundMove(g, 0.0).room, -1);
}

INSTANTIATE_TEST_SUITE_P(StuckTopologies, CompoundMoveTest, ::testing::ValuesIn(kCompoundCases),
                         [](const ::testing::TestParamInfo<CompoundCase>& p) {
                           return std::to_string(p.index);
                         });

}  // namespace
}  // namespace planwright::topology
