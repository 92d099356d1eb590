// The plan-making search: the repair of a stuck topology, the ranking of the
// laid-out plans, and a short seeded run that must write feasible plans,
// ranked, with the building left as the best of them; and a search whose
// layouts all fail, which must still end.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "batch/batch_design.h"
#include "batch/topology_command.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/optimizer_fixtures.h"
#include "support/sanitizers.h"
#include "topology/genome_building.h"
#include "topology/plan_archive.h"
#include "topology/program_generator.h"
#include "topology/topology_fixtures.h"
#include "topology/topology_repair.h"
#include "topology/topology_score.h"
#include "topology/topology_search.h"

namespace planwright::topology {
namespace {

using testing::faults;
using testing::feasibleGenome;
using testing::place;
using testing::plainGenome;

struct RepairCase {
  const char* label;
  void (*make)(BuildingGenome&);
  bool repairable;    // ends feasible within the moves
  bool onlyCompound;  // no single move helps: the first move is a compound one
};

// The stuck runs' kinds of fault: a bedroom with no wall inside the plan, a
// bedroom tied to a wall it is not on, a missing required connection; a
// room across the plan from its living room and unlinked, whose link from
// there crosses more lines than the missing path costs and whose move next
// to the living room alone leaves the path missing; and a fresh genome, far
// from feasible.
const RepairCase kRepairCases[] = {
    {"bedroom inside without a wall",
     [](BuildingGenome& g) {
       g.setBit(connectionBitIndex(kSouthWall, 4), 0);
       place(g, 4, {-8, 0});
     },
     true, false},
    {"bedroom tied to a wall it is not on",
     [](BuildingGenome& g) {
       place(g, 21, {9, 0});
     },
     true, false},
    {"required connection missing",
     [](BuildingGenome& g) { g.setBit(connectionBitIndex(2, 3), 0); }, true, false},
    {"dining room across the plan, unlinked",
     [](BuildingGenome& g) {
       place(g, 2, {10, 4});
       g.setBit(connectionBitIndex(2, 3), 0);
     },
     true, true},
    {"kitchen across the plan, unlinked",
     [](BuildingGenome& g) {
       place(g, 1, {10, -8});
       g.setBit(connectionBitIndex(1, 3), 0);
     },
     true, true},
    {"fresh genome", [](BuildingGenome& g) { g = plainGenome(); }, false, false},
};

std::ostream& operator<<(std::ostream& os, const RepairCase& c) {
  return os << c.label;
}

class RepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairTest, EveryMoveRaisesTheScoreAndNoFaultIsAdded) {
  GAResetRNG(5);
  BuildingGenome g = feasibleGenome();
  GetParam().make(g);
  const double before = scoreTopology(g).score;
  const int faultsBefore = faults(g);
  ASSERT_LT(before, 0.0);
  BuildingGenome once = g;
  EXPECT_EQ(repairTopology(once, 1).compoundMoves, GetParam().onlyCompound ? 1 : 0);
  const RepairResult r = repairTopology(g);
  EXPECT_EQ(r.before, before);
  EXPECT_EQ(r.after, scoreTopology(g).score);
  EXPECT_GT(r.moves, 0);
  EXPECT_LE(r.moves, kRepairMoves);
  EXPECT_GT(r.after, before);
  EXPECT_LE(faults(g), faultsBefore);
  EXPECT_FALSE(g.isEvaluated());
  if (GetParam().repairable) {
    EXPECT_EQ(r.after, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(StuckTopologies, RepairTest, ::testing::ValuesIn(kRepairCases),
                         [](const ::testing::TestParamInfo<RepairCase>& p) {
                           return std::to_string(p.index);
                         });

TEST(RepairTest, AFeasibleTopologyIsLeftAlone) {
  GAResetRNG(5);
  BuildingGenome g = feasibleGenome();
  BuildingGenome before = g;
  const RepairResult r = repairTopology(g);
  EXPECT_EQ(r.moves, 0);
  EXPECT_TRUE(g.equal(before));
}

// Ranked by rising objective whatever the order they came in; a second
// layout of the same topology, or a layout with the same total, is the same
// plan.
TEST(PlanArchiveTest, RanksByObjectiveAndKeepsOneOfClones) {
  GAResetRNG(5);
  auto b = makeStartupBuilding();
  batch::activateObjectives(*b, {0, 1});
  PlanArchive archive;
  const double grow[] = {200.0, 0.0, 100.0};
  for (int k = 0; k < 3; ++k) {
    BuildingGenome g = feasibleGenome();
    place(g, 0, {0, 10 + k});
    ASSERT_TRUE(toBuilding(g, *b));
    b->boundary()->northExtent += grow[k];  // more wasted space: a higher total
    archive.add(g, *b);
    archive.add(g, *b);  // the same topology again
  }
  BuildingGenome twin = feasibleGenome();
  place(twin, 0, {0, 20});
  archive.add(twin, *b);  // another topology, the same layout total as the last
  ASSERT_EQ(archive.size(), 3);
  const auto ranked = archive.ranked(kBestTopologyCount);
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_LT(ranked[0]->objective, ranked[1]->objective);
  EXPECT_LT(ranked[1]->objective, ranked[2]->objective);
  EXPECT_EQ(ranked[0]->genome->y(0), 11);
  EXPECT_GT(ranked[0]->violated, 0);  // point rooms break their size limits
  EXPECT_EQ(archive.ranked(1).size(), 1u);
}

// A seed that reaches feasible topologies early (by generation 717 at this
// population), with the run's objectives 0,1 and a small layout budget.
class PlanSearchTest : public planwright::testing::InScratchDirectory {
 protected:
  TopologySearchResult run(int layoutBudget) {
    batch::activateObjectives(*b, {0, 1});
    state.layoutBudget = layoutBudget;
    options.generations = 2000;
    options.populationSize = 10;
    options.seed = 3;
    options.progressOut = nullptr;
    ::testing::internal::CaptureStdout();
    const TopologySearchResult result = runTopologySearch(state, options);
    ::testing::internal::GetCapturedStdout();
    return result;
  }

  std::unique_ptr<Building> b = makeStartupBuilding();
  OptimizerState optimizer;
  TopologySearchState state{optimizer, *b};
  TopologySearchOptions options;
};

// A short seeded run that reaches feasible topologies early, with a budget of
// two layouts: it ends once they are spent, every plan it writes opens
// feasible with the run's objectives, GA0.plan is the lowest, and the
// building is GA0.plan.
TEST_F(PlanSearchTest, ShortSeededRunWritesFeasibleRankedPlans) {
  // Its layouts are real solver runs (the scripted run below covers the plans
  // under the sanitizers).
  if (planwright::testing::kUnderSanitizers) GTEST_SKIP() << "too slow under the sanitizers";
  const TopologySearchResult result = run(2);

  ASSERT_GE(result.firstFeasibleGeneration, 0) << "the seed no longer reaches one early";
  EXPECT_EQ(result.end, SearchEnd::LayoutBudgetSpent);
  EXPECT_LT(result.generations, options.generations);
  EXPECT_EQ(state.feasibleDesignCount, 2);
  ASSERT_TRUE(result.saved[0].planned);
  EXPECT_EQ(result.unwrittenFiles, 0);
  double previous = -1.0;
  int plans = 0;
  for (int k = 0; k < result.savedCount && result.saved[k].planned; ++k, ++plans) {
    const SavedTopology& s = result.saved[k];
    SCOPED_TRACE(k);
    auto plan = batch::readBackDesign(planFileName(k), {0, 1});
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(violatedConstraints(*plan), 0);
    EXPECT_EQ(s.planViolations, 0);
    EXPECT_NEAR(plan->sumObjectives(), s.planObjective, 1e-3 * s.planObjective);
    EXPECT_GT(s.planObjective, previous) << "ranked by rising objective, no clones";
    previous = s.planObjective;
    auto topology = batch::readBackDesign(topologyFileName(k), {0, 1});
    ASSERT_NE(topology, nullptr);
    EXPECT_EQ(topology->unitCount, plan->unitCount);
  }
  EXPECT_GE(plans, 2);
  for (int k = plans; k < kBestTopologyCount; ++k) {
    std::FILE* f = std::fopen(planFileName(k).c_str(), "r");
    EXPECT_EQ(f, nullptr) << planFileName(k);
    if (f != nullptr) std::fclose(f);
  }
  EXPECT_NEAR(b->sumObjectives(), result.saved[0].planObjective, 1e-6);
  EXPECT_GT(b->units[1]->length(), 0.0);  // laid out, not a point
}

// The same run with the solver's runs scripted, so it is quick under the
// sanitizers too: every layout ends at once (its rooms stay points, so each
// plan violates its size limits), and the plans are still ranked by their
// totals, written, and the building ends as GA0.plan.
TEST_F(PlanSearchTest, ScriptedLayoutsAreRankedAndTheBuildingEndsAsTheFirstPlan) {
  planwright::testing::ScriptedRuns scripted;
  scripted.outcomes.assign(200, LocalOptimum);
  scripted.install(optimizer);
  const TopologySearchResult result = run(4);

  ASSERT_EQ(state.feasibleDesignCount, 4) << "the seed no longer reaches layouts early";
  EXPECT_EQ(result.end, SearchEnd::LayoutBudgetSpent);
  ASSERT_TRUE(result.saved[0].planned);
  int plans = 0;
  for (int k = 0; k < result.savedCount && result.saved[k].planned; ++k) ++plans;
  EXPECT_GE(plans, 1);
  for (int k = 1; k < plans; ++k) {
    // Point rooms' totals follow the boundary alone: topologies may tie.
    EXPECT_GE(result.saved[k].planObjective, result.saved[k - 1].planObjective);
  }
  for (int k = 0; k < plans; ++k) {
    EXPECT_GT(result.saved[k].planViolations, 0) << k;
    auto plan = batch::readBackDesign(planFileName(k), {0, 1});
    ASSERT_NE(plan, nullptr) << k;
    EXPECT_NEAR(plan->sumObjectives(), result.saved[k].planObjective,
                1e-6 * result.saved[k].planObjective);
  }
  EXPECT_NEAR(b->sumObjectives(), result.saved[0].planObjective, 1e-6);
}

// A program whose every layout fails: its bedroom needs more area than its
// greatest sides allow. Its layouts never spend the budget of feasible ones,
// so the search used to lay out clone after clone until its last
// generation. Each attempt must start again after its first failed layouts,
// the run must end at its cap on layouts attempted, and its report, progress
// and summary line must say so.
TEST_F(PlanSearchTest, ASearchWhoseLayoutsAllFailEndsAtItsCapAndSaysWhy) {
  const auto design = generateProgram(4, 11);
  ASSERT_NE(design, nullptr);
  const Unit* bedroom = nullptr;
  for (int i = 1; i < design->unitCount; ++i) {
    if (design->units[static_cast<std::size_t>(i)]->kind == Bedroom) {
      bedroom = design->units[static_cast<std::size_t>(i)].get();
    }
  }
  ASSERT_NE(bedroom, nullptr);
  design->setConstraintValue(kMinArea, bedroom, bedroom, 10000.0);
  design->setConstraintValue(kMaxLength, bedroom, bedroom, 20.0);
  design->setConstraintValue(kMaxWidth, bedroom, bedroom, 20.0);
  ASSERT_TRUE(saveDesign("fails.plan", *design));
  batch::TopologyRun cmd;
  cmd.program = "fails.plan";
  cmd.population = 10;
  cmd.seed = 7;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = batch::runTopology(cmd);
  const std::string progress = ::testing::internal::GetCapturedStderr();
  const std::string console = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(status, 0) << progress;
  const std::string attempts = std::to_string(kMaxLayoutAttempts) + " layouts attempted";
  EXPECT_NE(console.find("\nThe layout attempts were spent: " + attempts +
                         " in the run, 0 of them feasible; the search laid out no more.\n"),
            std::string::npos)
      << console;
  EXPECT_NE(console.find(" feasible=0 "), std::string::npos) << console;
  EXPECT_EQ(console.find(" restarts=0 "), std::string::npos) << console;
  EXPECT_NE(console.find(" end=layout-attempts-spent\n"), std::string::npos) << console;
  EXPECT_NE(progress.find(" layouts attempted, 0 of them feasible: the search starts again"),
            std::string::npos)
      << progress;
  EXPECT_NE(progress.find(": " + attempts +
                          ", 0 of them feasible: the search lays out no more and ends here\n"),
            std::string::npos)
      << progress;
  std::ifstream report("gasoln");
  std::ostringstream text;
  text << report.rdbuf();
  EXPECT_NE(text.str().find("\nThe layout attempts were spent: " + attempts), std::string::npos);
  EXPECT_FALSE(fileExists("GA0.plan"));
  EXPECT_TRUE(fileExists("GA0.top"));
}

}  // namespace
}  // namespace planwright::topology
