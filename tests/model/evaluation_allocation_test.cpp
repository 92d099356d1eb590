// Evaluating a design is the optimizer's inner loop, run millions of times:
// it must not touch the heap. This binary counts every allocation through a
// replaced global operator new.
#include <gtest/gtest.h>

#include "support/allocation_count.h"

#include "large_design.h"

namespace planwright {
namespace {

TEST(EvaluationAllocationTest, ConstraintsAndObjectivesOfAFullDesignAllocateNothing) {
  const auto b = bench::makeLargeDesign();
  ASSERT_EQ(b->unitCount, kMaxUnits);
  const long before = testing::allocationCount();
  double sum = 0.0;
  b->forEachConstraint([&](const Constraint& c) {
    sum += c.evaluate();
    sum += b->isViolated(c);
  });
  sum += b->weightedObjective() + b->sumObjectives();
  EXPECT_EQ(testing::allocationCount(), before);
  EXPECT_TRUE(sum == sum);  // keeps the evaluations
}

}  // namespace
}  // namespace planwright
