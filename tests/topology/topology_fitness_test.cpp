// The penalties of the topology fitness on hand-made genomes, and the
// feasible path that lays a topology out with the optimizer.
#include <string>

#include <gtest/gtest.h>

#include "model/building_setup.h"
#include "optimizer/optimizer_fixtures.h"
#include "topology/layout_memo.h"
#include "topology/topology_fitness.h"
#include "topology/topology_score.h"
#include "topology_fixtures.h"

namespace planwright::topology {
namespace {

using testing::connect;
using testing::feasibleGenome;
using testing::place;
using testing::plainGenome;
using testing::Point;

// The feasible genome's positions with no bit set: nothing but the forced
// links, which do not cross there.
BuildingGenome unconnectedGenome() {
  BuildingGenome g = feasibleGenome();
  for (int i = 0; i < kConnectionBitCount; ++i) g.setBit(i, 0);
  return g;
}

TEST(TopologyScoreTest, FreshGenomeLacksWallsAndPaths) {
  const TopologyScore s = scoreTopology(unconnectedGenome());
  EXPECT_EQ(s.score, -52.0);  // -10, 6 x -1, 18 x -2
  EXPECT_EQ(s.counters.exteriorViolationCount, 7);
  EXPECT_EQ(s.counters.pathViolationCount, 18);
  EXPECT_EQ(s.counters.overlapCount, 0);
  EXPECT_EQ(s.counters.crossingCount, 0);
  EXPECT_EQ(s.counters.wallViolationCount, 0);
  EXPECT_EQ(s.counters.forcedViolationCount, 0);
  EXPECT_EQ(s.counters.adjacencyViolationCount, 0);

  GAResetRNG(31);
  const BuildingGenome random(nullptr, nullptr);
  const TopologyScore r = scoreTopology(random);
  EXPECT_EQ(r.score, -52.0 - r.counters.overlapCount - r.counters.crossingCount);
}

TEST(TopologyScoreTest, FeasibleGenomeScoresZero) {
  const TopologyScore s = scoreTopology(feasibleGenome());
  EXPECT_EQ(s.score, 0.0);
  EXPECT_EQ(s.counters, TopologyCounters{});
}

// Stretching or moving the whole plan keeps which lines meet and which rooms
// are outermost, so an accepted topology stays accepted, whatever slopes
// its lines get (x three times as wide gives slopes such as 15/9).
TEST(TopologyScoreTest, FeasibleGenomeStaysFeasibleWhenThePlanIsStretchedOrMoved) {
  struct Stretch {
    int scaleX, scaleY, offsetX, offsetY;
  };
  const Stretch stretches[] = {{3, 1, 1, -1}, {6, 1, 1, -1}, {7, 1, 1, -1},
                               {1, 3, 2, 5},  {5, 7, -3, 2}, {1, 1, 7, -4}};
  for (const Stretch& t : stretches) {
    BuildingGenome g = feasibleGenome();
    for (int r = 0; r < kRoomCount; ++r) {
      place(g, r, {g.x(r) * t.scaleX + t.offsetX, g.y(r) * t.scaleY + t.offsetY});
    }
    const TopologyScore s = scoreTopology(g);
    EXPECT_EQ(s.score, 0.0) << "x * " << t.scaleX << " + " << t.offsetX << ", y * " << t.scaleY
                            << " + " << t.offsetY << ": " << s.counters.crossingCount
                            << " crossings";
  }
}

TEST(TopologyScoreTest, RoomsOnOnePointCountEachPair) {
  BuildingGenome g = unconnectedGenome();
  place(g, 1, {-9, -10});  // on room 2
  EXPECT_EQ(scoreTopology(g).counters.overlapCount, 1);
  place(g, 5, {-9, -10});
  const TopologyScore s = scoreTopology(g);
  EXPECT_EQ(s.counters.overlapCount, 3);
  EXPECT_EQ(s.score, -52.0 - 3);
}

TEST(TopologyScoreTest, CrossingConnectionsCountOncePerPairOfLines) {
  BuildingGenome g = unconnectedGenome();
  // Kitchen (-10, -10) to bedroom (-8, -10), horizontal, and dining moved
  // to (-9, -9) joined to the bathroom at (-9, -11), vertical: they cross at
  // (-9, -10).
  place(g, 2, {-9, -9});
  place(g, 5, {-9, -11});
  connect(g, 1, 4);
  connect(g, 2, 5);
  const TopologyScore s = scoreTopology(g);
  EXPECT_EQ(s.counters.crossingCount, 1);
  connect(g, 1, 2);  // shares an end with both: no more crossings
  EXPECT_EQ(scoreTopology(g).counters.crossingCount, 1);
}

struct WallCase {
  const char* name;
  int room;
  Point at;
  std::initializer_list<int> walls;
  double delta;  // on top of the base score
  int violations;
};

// Rooms of the base lie in x -10..10 and y -10..10 (the Entryway at the top).
TEST(TopologyScoreTest, WallConnectionsPayTheDistanceToThatSidesExtreme) {
  const WallCase cases[] = {
      {"north, 2 below the top", 1, {-10, 8}, {kNorthWall}, -2, 1},
      {"north, at the top", 1, {-10, 10}, {kNorthWall}, 0, 0},
      {"south, at the bottom", 1, {-10, -10}, {kSouthWall}, 0, 0},
      {"south, 3 above the bottom", 1, {-10, -7}, {kSouthWall}, -3, 1},
      {"east, 20 from the east side", 1, {-10, -10}, {kEastWall}, -20, 1},
      {"west, at the west side", 1, {-10, -10}, {kWestWall}, 0, 0},
      {"west, 1 inside", 2, {-9, -10}, {kWestWall}, -1, 1},
      {"north and south, 20 apart", 1, {-10, -10}, {kNorthWall, kSouthWall}, -20, 1},
      {"all four walls", 1, {-10, -10}, {kNorthWall, kSouthWall, kEastWall, kWestWall}, -40, 2},
  };
  const double base = scoreTopology(unconnectedGenome()).score;
  for (const WallCase& c : cases) {
    BuildingGenome g = unconnectedGenome();
    place(g, c.room, c.at);
    for (int wall : c.walls) connect(g, wall, c.room);
    const TopologyScore s = scoreTopology(g);
    EXPECT_EQ(s.score - base, c.delta) << c.name;
    EXPECT_EQ(s.counters.wallViolationCount, c.violations) << c.name;
  }
  // The highest room at y = 5, the room on the North wall at y = 3.
  BuildingGenome g = plainGenome();
  for (int r = 0; r < kRoomCount; ++r) place(g, r, {r, r % 5 - 20});
  place(g, 22, {40, 5});
  place(g, 7, {41, 3});
  connect(g, kNorthWall, 7);
  const TopologyScore s = scoreTopology(g);
  EXPECT_EQ(s.counters.wallViolationCount, 1);
  BuildingGenome without(g);
  without.setBit(connectionBitIndex(kNorthWall, 7), 0);
  // Bedroom 7 gains its wall (+1) and pays 2 steps.
  EXPECT_EQ(s.score - scoreTopology(without).score, 1.0 - 2.0);
}

TEST(TopologyScoreTest, EntrywayWithoutWallCostsTen) {
  BuildingGenome g = feasibleGenome();
  g.setBit(connectionBitIndex(kNorthWall, 0), 0);
  const TopologyScore s = scoreTopology(g);
  EXPECT_EQ(s.score, -10.0);
  EXPECT_EQ(s.counters.exteriorViolationCount, 1);
  g = feasibleGenome();
  g.setBit(connectionBitIndex(kSouthWall, 13), 0);
  g.setBit(connectionBitIndex(13, 15), 0);
  const TopologyScore t = scoreTopology(g);
  EXPECT_EQ(t.score, -3.0);  // bedroom without wall and without path
  EXPECT_EQ(t.counters.exteriorViolationCount, 1);
  EXPECT_EQ(t.counters.pathViolationCount, 1);
}

// The fitness with its state: an optimizer state of the test's own, solver
// runs scripted where their result does not matter.
class TopologyFitnessTest : public planwright::testing::InScratchDirectory {
 protected:
  void SetUp() override {
    InScratchDirectory::SetUp();
    scripted.install(optimizer);
  }

  float evaluate(BuildingGenome& g) {
    g.userData(&state);
    return topologyFitness(g);
  }

  std::unique_ptr<Building> building = makeStartupBuilding();
  OptimizerState optimizer;
  TopologySearchState state{optimizer, *building};
  planwright::testing::ScriptedRuns scripted;
};

TEST_F(TopologyFitnessTest, InfeasibleTopologyTouchesNoBuildingAndRunsNothing) {
  BuildingGenome g = unconnectedGenome();
  EXPECT_EQ(evaluate(g), -52.0f);
  EXPECT_EQ(g.counters.pathViolationCount, 18);
  EXPECT_EQ(building->unitCount, 1);
  EXPECT_EQ(scripted.optimizationRuns, 0);
  EXPECT_EQ(state.feasibleDesignCount, 0);
}

TEST_F(TopologyFitnessTest, FeasibleTopologyIsLaidOutAndCounted) {
  scripted.outcomes = {LocalOptimum};
  BuildingGenome g = feasibleGenome();
  ::testing::internal::CaptureStdout();
  const float score = evaluate(g);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(scripted.optimizationRuns, 1);
  EXPECT_EQ(state.feasibleDesignCount, 1);
  EXPECT_EQ(building->unitCount, 1 + 23 + 4 + 18);
  EXPECT_EQ(score, static_cast<float>(100000.0 - building->sumObjectives()));
  EXPECT_EQ(out.find("\n\nNumber of feasible designs found: 0"), 0u) << out;
  EXPECT_EQ(g.counters, TopologyCounters{});
}

TEST_F(TopologyFitnessTest, FeasibleTopologyWithoutLayoutScoresZeroAndIsNotCounted) {
  scripted.outcomes = {Infeasible};
  BuildingGenome g = feasibleGenome();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(evaluate(g), 0.0f);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(state.feasibleDesignCount, 0);
  EXPECT_EQ(scripted.optimizationRuns, 1);
}

// Each feasible topology handed to the optimizer is one layout attempt,
// whether it ends feasible or not, timed on the state's clock; an infeasible
// topology is no attempt. The longest attempt is kept, whichever came first.
TEST_F(TopologyFitnessTest, LayoutAttemptsAreCountedAndTimed) {
  // Read before and after each layout: the first takes 5 s, the second 1 s.
  const double readings[] = {100.0, 105.0, 110.0, 111.0};
  int reads = 0;
  state.clock = [&] { return readings[reads++ % 4]; };
  scripted.outcomes = {LocalOptimum, Infeasible};
  BuildingGenome laidOut = feasibleGenome();
  BuildingGenome notLaidOut = feasibleGenome();
  BuildingGenome infeasible = unconnectedGenome();
  ::testing::internal::CaptureStdout();
  evaluate(laidOut);
  evaluate(notLaidOut);
  evaluate(infeasible);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(state.layoutsAttempted, 2);
  EXPECT_EQ(state.feasibleDesignCount, 1);
  EXPECT_DOUBLE_EQ(state.layoutSeconds, 6.0);
  EXPECT_DOUBLE_EQ(state.longestLayoutSeconds, 5.0);
}

TEST_F(TopologyFitnessTest, AfterFiftyLayoutsEveryScoreIsZeroAndNothingChanges) {
  state.feasibleDesignCount = kMaxFeasibleDesigns;
  BuildingGenome g = feasibleGenome();
  g.counters.crossingCount = 7;
  EXPECT_EQ(evaluate(g), 0.0f);
  BuildingGenome bad = unconnectedGenome();
  EXPECT_EQ(evaluate(bad), 0.0f);
  EXPECT_EQ(g.counters.crossingCount, 7);
  EXPECT_EQ(bad.counters.pathViolationCount, 0);
  EXPECT_EQ(building->unitCount, 1);
  EXPECT_EQ(scripted.optimizationRuns, 0);
  EXPECT_EQ(state.layoutsAttempted, 0);
}

// With a memo, a clone of a topology laid out before takes that layout's
// score without a solver run and counts as a layout, so the run goes on as
// if it had been laid out again; so does a genome that differs only in a bit
// toBuilding does not read (the Entryway's). A failed layout is remembered
// as failed, and the same plan one grid step away is laid out anew.
TEST_F(TopologyFitnessTest, ALayoutIsTakenFromTheMemoForAClone) {
  LayoutMemo memo;
  state.memo = &memo;
  BuildingGenome first = feasibleGenome();
  BuildingGenome clone = first;
  clone.setBit(connectionBitIndex(0, 1), 1 - clone.bit(connectionBitIndex(0, 1)));
  ASSERT_EQ(first.equal(clone), 0);
  ASSERT_EQ(topologyKey(first), topologyKey(clone));
  BuildingGenome moved = first;
  for (int r = 0; r < kRoomCount; ++r) place(moved, r, {moved.x(r) + 1, moved.y(r)});
  BuildingGenome movedClone = moved;
  ASSERT_NE(topologyKey(first), topologyKey(moved));

  ::testing::internal::CaptureStdout();
  scripted.outcomes = {LocalOptimum};
  const float score = evaluate(first);
  const int runs = scripted.optimizationRuns;
  EXPECT_EQ(evaluate(clone), score);
  EXPECT_EQ(scripted.optimizationRuns, runs);
  scripted.outcomes = {Infeasible, Infeasible};
  EXPECT_EQ(evaluate(moved), 0.0f);
  EXPECT_GT(scripted.optimizationRuns, runs);
  const int movedRuns = scripted.optimizationRuns;
  EXPECT_EQ(evaluate(movedClone), 0.0f);
  const std::string out = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(scripted.optimizationRuns, movedRuns);
  EXPECT_EQ(state.layoutsAttempted, 4);
  EXPECT_EQ(state.layoutsReused, 2);
  EXPECT_EQ(state.feasibleDesignCount, 2);
  EXPECT_EQ(memo.size(), 2);
  EXPECT_NE(
      out.find("\n\nNumber of feasible designs found: 1\n\nNumber of feasible designs found: 2"),
      std::string::npos)
      << out;
}

// A state of the sequence whose next draw is the largest, 32767: u = 1.
std::uint32_t stateBeforeLargestDraw() {
  for (std::uint32_t s = 0;; ++s) {
    RandomSequence r{s};
    if (r.next() == kRandomMax) return s;
  }
}

TEST_F(TopologyFitnessTest, TraceLineOnlyForADrawAboveTheThreshold) {
  BuildingGenome g = unconnectedGenome();
  optimizer.random.state = stateBeforeLargestDraw();
  ::testing::internal::CaptureStdout();
  evaluate(g);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nTopology fitness: -52\n");
  optimizer.random.state = 1;  // the sequence's start draws 41: no trace
  ::testing::internal::CaptureStdout();
  evaluate(g);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(optimizer.random.state, 1u);  // every evaluation draws
}

TEST(TopologyFitnessWithoutStateTest, NullUserDataScoresTheFirstStageOnly) {
  BuildingGenome g = feasibleGenome();
  EXPECT_EQ(topologyFitness(g), 0.0f);
  BuildingGenome bad = unconnectedGenome();
  EXPECT_EQ(topologyFitness(bad), -52.0f);
  EXPECT_EQ(bad.counters.exteriorViolationCount, 7);
}

// One real layout: the solver's own runs, counted. Under the sanitizers the
// 78-unit layout takes over a minute, so it runs in the normal build only.
TEST_F(TopologyFitnessTest, FeasibleTopologyWithTheRealOptimizer) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "too slow under the sanitizers";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "too slow under the sanitizers";
#endif
#endif
  const SolverRun real = feasibleSqpRuns().runOptimization;
  int runs = 0;
  optimizer.runs.runOptimization = [&](Building& b, int maxIterations) {
    ++runs;
    EXPECT_EQ(maxIterations, kLayoutIterations);
    return real(b, maxIterations);
  };
  BuildingGenome g = feasibleGenome();
  ::testing::internal::CaptureStdout();
  const float score = evaluate(g);
  ::testing::internal::GetCapturedStdout();
  EXPECT_GE(runs, 1);
  EXPECT_LE(runs, kLayoutRounds);
  // The restoration gives the solver a feasible start: the topology lays out.
  EXPECT_EQ(state.feasibleDesignCount, 1);
  EXPECT_EQ(score, static_cast<float>(100000.0 - building->sumObjectives()));
  EXPECT_TRUE(fileExists("FinalLayout"));
}

}  // namespace
}  // namespace planwright::topology
