// A design the restoration found no feasible start for: while it has global
// placements left to try, the optimizing state runs again instead of
// halting, so the rounds that remain go to further starts; with none left,
// or past the perturbation limit, the infeasible row decides as before.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "constructed_program.h"
#include "model/building_setup.h"
#include "optimizer/design_vector.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/strategies.h"

namespace planwright {
namespace {

TEST(FurtherStartsTest, AnInfeasibleRunWithStartsLeftIsRunAgainInsteadOfHalted) {
  struct Row {
    const char* label;
    bool moreStartsToTry;
    int perturbCount;
    StepRun makes;
    OptimizationMode nextMode;
    const char* message;
  };
  const Row rows[] = {
      {"starts left: run again", true, 0, StepRun::Optimization, OptimizationMode::Optimizing,
       "\n--No feasible start yet: trying further starts.\n"},
      {"none left: halt", false, 0, StepRun::None, OptimizationMode::Idle,
       "--Feasible design cannot be found.\n--Halting optimizer.\n"},
      {"past the perturbation limit: halt", true, 1001, StepRun::None, OptimizationMode::Idle,
       "--Feasible design cannot be found.\n--Halting optimizer.\n"},
  };
  const auto b = makeStartupBuilding();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    OptimizerState s;
    s.perturbCount = row.perturbCount;
    RunOutcome run;
    run.reported = true;
    run.status = Infeasible;
    run.feasibility = Infeasible;
    run.moreStartsToTry = row.moreStartsToTry;
    recordRunOutcome(s, run);
    s.optimizationMode = OptimizationMode::Optimizing;
    const StepDecision d = decideStep(stepInputs(s, *b, kDefaultMaxIterations));
    EXPECT_EQ(d.run, row.makes);
    EXPECT_EQ(d.nextMode, row.nextMode);
    EXPECT_FALSE(d.perturb);
    EXPECT_EQ(d.message, row.message);
  }
}

// The further starts are new ones: placements numbered on from those tried
// give another start from the same design, and the same numbers the same.
TEST(FurtherStartsTest, PlacementsNumberedOnGiveAnotherStart) {
  const auto startFrom = [](int firstRestart) {
    std::string fault;
    const auto b = bench::makeConstructedProgram(23, 16, &fault);
    EXPECT_NE(b, nullptr) << fault;
    if (b == nullptr) return std::vector<double>{};
    RestorationOptions options;
    options.firstRestart = firstRestart;
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality, options);
    EXPECT_EQ(r.message, "a global placement legalized");  // not the pile as it lies
    std::vector<double> x(designVariableCount(*b));
    getDesignVariables(*b, x.data(), static_cast<int>(x.size()));
    return x;
  };
  const std::vector<double> first = startFrom(0);
  EXPECT_NE(startFrom(40), first);
  EXPECT_EQ(startFrom(0), first);
}

}  // namespace
}  // namespace planwright
