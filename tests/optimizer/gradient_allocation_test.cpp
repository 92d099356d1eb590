// The gradients are the solver's inner loop along with the evaluations: on
// the problems' own callbacks they must not touch the heap either. This
// binary counts every allocation through a replaced global operator new.
#include <vector>

#include <gtest/gtest.h>

#include "support/allocation_count.h"

#include "large_design.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/sparse_gradients.h"

namespace planwright {
namespace {

TEST(GradientAllocationTest, DirectGradientsOfAFullDesignAllocateNothing) {
  const auto b = bench::makeLargeDesign();
  for (int k = 0; k < kCatalogueObjectiveCount; ++k) b->activateObjective(b->objectives[k].get());
  const int n = designVariableCount(*b);
  std::vector<double> x(n), gradient(n);
  getDesignVariables(*b, x.data(), n);
  CallbackData data(b.get());
  const int constraints = normalProblemCounts(*b).total();
  ASSERT_GT(constraints, 0);
  double value = 0;
  const long before = testing::allocationCount();
  objectiveCallback(n, 1, x.data(), &value, &data);
  objectiveGradientSkipping(n, 1, x.data(), value, gradient.data(), objectiveCallback, 0.001,
                            &data);
  for (int j = 1; j <= constraints; j += constraints / 50 + 1) {
    constraintCallback(n, j, x.data(), &value, &data);
    constraintGradientSkipping(n, j, x.data(), value, gradient.data(), constraintCallback, 0.001,
                               &data);
  }
  EXPECT_EQ(testing::allocationCount(), before);
}

}  // namespace
}  // namespace planwright
