// The first stage of the fitness runs for every one of the search's millions
// of evaluations: it must not touch the heap. This binary counts every
// allocation through a replaced global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "topology/topology_operators.h"
#include "topology/topology_score.h"
#include "topology_fixtures.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace planwright::topology {
namespace {

TEST(TopologyAllocationTest, ScoringAllocatesNothing) {
  BuildingGenome g = testing::feasibleGenome();
  for (int i = 0; i < kConnectionBitCount; i += 3) g.setBit(i, 1);
  const long before = allocations.load();
  double sum = 0.0;
  for (int k = 0; k < 100; ++k) {
    topologyMutator(g, 0.0f);
    sum += scoreTopology(g).score;
  }
  EXPECT_EQ(allocations.load(), before);
  EXPECT_TRUE(sum == sum);
}

}  // namespace
}  // namespace planwright::topology
