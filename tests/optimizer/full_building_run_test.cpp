// A solver run on a building of 200 units with a constraint for every pair
// of rooms (about 20,000): the buffers take it, the run keeps the design
// feasible and moves it, and both layout files hold the whole design. A
// smaller grid runs the same path under the sanitizers, where the large one
// takes over ten minutes. (A full building of 1000 units takes minutes even
// here; stop_latency_bench runs one.)
#include <cstdio>
#include <string>
#include <vector>

#include "large_design.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/solver_run.h"
#include "optimizer_fixtures.h"
#include "support/capture_stdout.h"
#include "support/sanitizers.h"

namespace planwright {
namespace {

constexpr int kIterations = 2;
constexpr int kLargeGridRooms = 199;

class AllPairsRunTest : public testing::InScratchDirectory,
                        public ::testing::WithParamInterface<int> {};

int violatedCount(const Building& b) {
  int count = 0;
  b.forEachConstraint([&](const Constraint& c) { count += b.isViolated(c); });
  return count;
}

TEST_P(AllPairsRunTest, OptimizesFromAFeasibleStartAndStaysFeasible) {
  const int rooms = GetParam();
  if (rooms == kLargeGridRooms && testing::kUnderSanitizers)
    GTEST_SKIP() << "too slow under the sanitizers";
  auto b = bench::makeAllPairsDesign(rooms);
  ASSERT_EQ(b->unitCount, rooms + 1);
  ASSERT_GT(b->totalConstraintCount(), rooms * (rooms - 1) / 2);
  const int n = designVariableCount(*b);
  std::vector<double> start(n), end(n);
  getDesignVariables(*b, start.data(), n);
  const double before = b->weightedObjective();

  RunOutcome outcome;
  testing::captureStdout([&] { outcome = runOptimization(*b, kIterations); });

  // A feasible start: the main phase ran its iterations (or converged).
  EXPECT_TRUE(outcome.status == MaxIterationsReached || outcome.status == LocalOptimum)
      << runStatusName(outcome.status);
  EXPECT_EQ(violatedCount(*b), 0);
  EXPECT_LT(b->weightedObjective(), before);
  getDesignVariables(*b, end.data(), n);
  EXPECT_NE(end, start);

  for (const char* file : {"CurrentLayout", "FinalLayout"}) {
    auto loaded = makeStartupBuilding();
    testing::captureStdout([&] { EXPECT_TRUE(loadDesign(file, *loaded).loaded()) << file; });
    EXPECT_EQ(loaded->unitCount, rooms + 1) << file;
    EXPECT_EQ(loaded->totalConstraintCount(), b->totalConstraintCount()) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, AllPairsRunTest, ::testing::Values(40, kLargeGridRooms),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::to_string(param.param + 1) + "Units";
                         });

}  // namespace
}  // namespace planwright
