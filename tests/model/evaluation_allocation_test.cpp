// Evaluating a design is the optimizer's inner loop, run millions of times:
// it must not touch the heap. This binary counts every allocation through a
// replaced global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "large_design.h"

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

namespace planwright {
namespace {

TEST(EvaluationAllocationTest, ConstraintsAndObjectivesOfAFullDesignAllocateNothing) {
  const auto b = bench::makeLargeDesign();
  ASSERT_EQ(b->unitCount, kMaxUnits);
  const long before = allocations.load();
  double sum = 0.0;
  b->forEachConstraint([&](const Constraint& c) {
    sum += c.evaluate();
    sum += b->isViolated(c);
  });
  sum += b->weightedObjective() + b->sumObjectives();
  EXPECT_EQ(allocations.load(), before);
  EXPECT_TRUE(sum == sum);  // keeps the evaluations
}

}  // namespace
}  // namespace planwright
