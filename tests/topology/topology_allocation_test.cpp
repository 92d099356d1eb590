// The first stage of the fitness runs for every one of the search's millions
// of evaluations: it must not touch the heap. This binary counts every
// allocation (support/counting_new.cpp).
#include <gtest/gtest.h>

#include "support/allocation_count.h"

#include "topology/topology_operators.h"
#include "topology/topology_score.h"
#include "topology_fixtures.h"

namespace planwright::topology {
namespace {

TEST(TopologyAllocationTest, ScoringAllocatesNothing) {
  BuildingGenome g = testing::feasibleGenome();
  for (int i = 0; i < kConnectionBitCount; i += 3) g.setBit(i, 1);
  const long before = planwright::testing::allocationCount();
  double sum = 0.0;
  for (int k = 0; k < 100; ++k) {
    topologyMutator(g, 0.0f);
    sum += scoreTopology(g).score;
  }
  EXPECT_EQ(planwright::testing::allocationCount(), before);
  EXPECT_TRUE(sum == sum);
}

}  // namespace
}  // namespace planwright::topology
