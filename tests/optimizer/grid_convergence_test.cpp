// A packed grid of rooms that must all stay apart converges: its solver run
// ends at a local optimum well within a modest iteration bound, feasible.
// Near the optimum every room touches its neighbours, so the arc correction's
// inward margins add up along the rows; a search that only shortens the arc
// then creeps at a step of 1/32 for hundreds of iterations.
#include "large_design.h"
#include "optimizer/solver_run.h"
#include "optimizer_fixtures.h"
#include "support/capture_stdout.h"
#include "support/sanitizers.h"

namespace planwright {
namespace {

class GridConvergenceTest : public testing::InScratchDirectory {};

TEST_F(GridConvergenceTest, EightyRoomsReachALocalOptimumWithinFortyIterations) {
  // Unoptimised, the dense QPs of 486 variables take minutes; the smaller
  // grid of full_building_run_test runs this path under the sanitizers.
  if (testing::kUnderSanitizers) GTEST_SKIP() << "too slow under the sanitizers";
  auto b = bench::makeAllPairsDesign(80);
  RunOutcome outcome;
  testing::captureStdout([&] { outcome = runOptimization(*b, 40); });
  EXPECT_EQ(outcome.status, LocalOptimum) << runStatusName(outcome.status);
  int violated = 0;
  b->forEachConstraint([&](const Constraint& c) { violated += b->isViolated(c); });
  EXPECT_EQ(violated, 0);
}

}  // namespace
}  // namespace planwright
