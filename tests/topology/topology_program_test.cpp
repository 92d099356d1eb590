// A design's rooms as a topology program: what the program takes from the
// design, the fitness's counts on a program other than the example, and a
// short seeded search on it that must write feasible, ranked plans.
#include <cctype>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "batch/batch_design.h"
#include "batch/topology_command.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/optimizer_fixtures.h"
#include "topology/building_genome.h"
#include "topology/program_generator.h"
#include "topology/topology_program.h"
#include "topology/topology_score.h"
#include "topology/topology_search.h"

namespace planwright::topology {
namespace {

// Rooms 0..5 of the program: a hall, a living room, a bedroom, a kitchen with
// a window, a bathroom and a study. Accessways: hall-living and hall-study
// (forced: the hall is in the Entryway's role), living-bedroom,
// living-kitchen and kitchen-bathroom (required).
enum : int { H, L, B, K, T, R };

std::unique_ptr<Building> sixRoomDesign() {
  std::unique_ptr<Building> b = makeStartupBuilding();
  b->deleteAllButBoundary();
  const int hall = b->addHall();
  const int living = b->addLivingRoom();
  const int bedroom = b->addBedroom();
  const int kitchen = b->addKitchen();
  const int bath = b->addBathroom();
  const int study = b->addRoom();
  b->units[static_cast<std::size_t>(study)]->setName("Study");
  const auto unit = [&b](int i) { return b->units[static_cast<std::size_t>(i)].get(); };
  b->addAccessway(unit(hall), unit(living));
  b->addAccessway(unit(living), unit(bedroom));
  b->addAccessway(unit(living), unit(kitchen));
  b->addAccessway(unit(kitchen), unit(bath));
  b->addAccessway(unit(study), unit(hall));
  unit(kitchen)->addWindow(East);
  return b;
}

TEST(ProgramFromDesignTest, TakesRoomsAccesswaysWallsAndTheHall) {
  const auto design = sixRoomDesign();
  const ProgramResult made = programFromDesign(*design);
  ASSERT_EQ(made.status, ProgramStatus::Made);
  const TopologyProgram& p = made.program;
  ASSERT_EQ(p.roomCount(), 6);
  EXPECT_EQ(p.rooms[R].label, "Study");
  EXPECT_EQ(p.rooms[B].kind, Bedroom);
  EXPECT_EQ(p.hall, H);
  // Compared whole: GAlib's headers keep gtest from printing a vector<bool>.
  EXPECT_TRUE(p.forcedToHall == (std::vector<bool>{false, true, false, false, false, true}));
  ASSERT_EQ(p.paths.size(), 3u);
  EXPECT_EQ(p.paths[0].room, L);
  EXPECT_EQ(p.paths[0].livingRoom, B);
  EXPECT_EQ(p.paths[2].room, K);
  EXPECT_EQ(p.paths[2].livingRoom, T);
  EXPECT_EQ(p.wallRooms, (std::vector<int>{H, B, K}));
  EXPECT_EQ(p.wallPenalties, (std::vector<double>{10.0, 1.0, 1.0}));
  EXPECT_EQ(p.connectionBitCount(), 4 * 6 + 15);
}

TEST(ProgramFromDesignTest, RefusesADesignWithoutRoomsOrWithTooMany) {
  std::unique_ptr<Building> empty = makeStartupBuilding();
  empty->deleteAllButBoundary();
  EXPECT_EQ(programFromDesign(*empty).status, ProgramStatus::NoRooms);
  const auto large = generateProgram(kMaxProgramRooms, 1);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(programFromDesign(*large).status, ProgramStatus::Made);
  ASSERT_GE(large->addBedroom(), 0);
  const ProgramResult tooMany = programFromDesign(*large);
  EXPECT_EQ(tooMany.status, ProgramStatus::TooManyRooms);
  EXPECT_EQ(tooMany.roomCount, kMaxProgramRooms + 1);
}

// The example as a program keeps the example's bit layout.
TEST(BuiltInProgramTest, HasTheExamplesBitLayout) {
  const TopologyProgram& p = builtInProgram();
  ASSERT_EQ(p.connectionBitCount(), kConnectionBitCount);
  for (int a = kFirstNode; a <= kLastNode; ++a) {
    for (int b = kFirstNode; b <= kLastNode; ++b) {
      ASSERT_EQ(p.bitIndex(a, b), connectionBitIndex(a, b)) << a << ", " << b;
    }
  }
}

struct Placed {
  int room, x, y;
};

// An accepted topology of the six rooms: the hall and the study on the top
// row (the hall on the North wall), the living room below the hall, and the
// bedroom, kitchen and bathroom on the bottom row (bedroom and kitchen on
// the South wall).
BuildingGenome acceptedGenome(const TopologyProgram& p) {
  BuildingGenome g(nullptr, nullptr, p);
  for (int i = 0; i < p.connectionBitCount(); ++i) g.setBit(i, 0);
  const Placed at[] = {{H, 0, 2}, {R, 1, 2}, {L, 0, 1}, {B, -1, 0}, {K, 1, 0}, {T, 2, 0}};
  for (const Placed& a : at) {
    g.setX(a.room, a.x);
    g.setY(a.room, a.y);
  }
  g.setBit(p.bitIndex(kNorthWall, H), 1);
  g.setBit(p.bitIndex(kSouthWall, B), 1);
  g.setBit(p.bitIndex(kSouthWall, K), 1);
  for (const auto& link : {std::pair{L, B}, {L, K}, {K, T}}) {
    g.setBit(p.bitIndex(link.first, link.second), 1);
  }
  return g;
}

struct FitnessCase {
  const char* label;
  void (*change)(const TopologyProgram&, BuildingGenome&);
  double score;
  TopologyCounters counts;
};

// No rule raises the forced and adjacency counts.
TopologyCounters counts(int overlaps, int exterior, int paths, int walls, int crossings) {
  return {overlaps, 0, exterior, 0, paths, walls, crossings};
}

const FitnessCase kFitnessCases[] = {
    {"accepted", [](const TopologyProgram&, BuildingGenome&) {}, 0.0, counts(0, 0, 0, 0, 0)},
    {"hall off every wall",
     [](const TopologyProgram& p, BuildingGenome& g) { g.setBit(p.bitIndex(kNorthWall, H), 0); },
     -10.0, counts(0, 1, 0, 0, 0)},
    {"bedroom off every wall",
     [](const TopologyProgram& p, BuildingGenome& g) { g.setBit(p.bitIndex(kSouthWall, B), 0); },
     -1.0, counts(0, 1, 0, 0, 0)},
    {"room with a window off every wall",
     [](const TopologyProgram& p, BuildingGenome& g) { g.setBit(p.bitIndex(kSouthWall, K), 0); },
     -1.0, counts(0, 1, 0, 0, 0)},
    {"a required accessway missing",
     [](const TopologyProgram& p, BuildingGenome& g) { g.setBit(p.bitIndex(K, T), 0); }, -2.0,
     counts(0, 0, 1, 0, 0)},
    {"the hall's bits are not read: its links stay forced",
     [](const TopologyProgram& p, BuildingGenome& g) {
       g.setBit(p.bitIndex(H, L), 1);
       g.setBit(p.bitIndex(H, T), 1);
     },
     0.0, counts(0, 0, 0, 0, 0)},
    {"two rooms on one point",
     [](const TopologyProgram&, BuildingGenome& g) {
       g.setX(R, -2);  // off the hall's line, onto the bedroom's row
       g.setY(R, 0);
       g.setX(T, -2);
     },
     -1.0 - 1.0, counts(1, 0, 0, 0, 1)},
    {"kitchen-bathroom line across living-bedroom",
     [](const TopologyProgram&, BuildingGenome& g) {
       g.setX(T, -1);
       g.setY(T, 1);
     },
     -1.0, counts(0, 0, 0, 0, 1)},
    {"bedroom on the South wall one step above the lowest rooms",
     [](const TopologyProgram&, BuildingGenome& g) { g.setY(B, 1); }, -1.0, counts(0, 0, 0, 1, 0)},
};

class ProgramFitnessTest : public ::testing::TestWithParam<FitnessCase> {};

TEST_P(ProgramFitnessTest, CountsTheFaultsOfTheDesignsOwnRooms) {
  const auto design = sixRoomDesign();
  const ProgramResult made = programFromDesign(*design);
  ASSERT_EQ(made.status, ProgramStatus::Made);
  BuildingGenome g = acceptedGenome(made.program);
  GetParam().change(made.program, g);
  const TopologyScore s = scoreTopology(g);
  EXPECT_EQ(s.score, GetParam().score);
  EXPECT_EQ(s.counters, GetParam().counts);
}

std::string caseName(const ::testing::TestParamInfo<FitnessCase>& c) {
  std::string name;
  for (const char* ch = c.param.label; *ch != '\0'; ++ch) {
    if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(SixRooms, ProgramFitnessTest, ::testing::ValuesIn(kFitnessCases),
                         caseName);

using ProgramSearchTest = planwright::testing::InScratchDirectory;

// A short seeded search on the six rooms: it ends with feasible plans of the
// design's own rooms, GA0.plan the lowest, each with the required accessways.
TEST_F(ProgramSearchTest, ShortSeededRunWritesFeasibleRankedPlans) {
  const auto design = sixRoomDesign();
  const ProgramResult made = programFromDesign(*design);
  ASSERT_EQ(made.status, ProgramStatus::Made);
  batch::activateObjectives(*design, {0, 1});
  OptimizerState optimizer;
  TopologySearchState state{optimizer, *design};
  state.layoutBudget = 10;
  TopologySearchOptions options;
  options.generations = 2000;
  options.populationSize = 10;
  options.seed = 7;
  options.progressOut = nullptr;
  options.program = &made.program;
  ::testing::internal::CaptureStdout();
  const TopologySearchResult result = runTopologySearch(state, options);
  ::testing::internal::GetCapturedStdout();

  ASSERT_GE(result.firstFeasibleGeneration, 0);
  EXPECT_EQ(result.end, SearchEnd::LayoutBudgetSpent);
  EXPECT_EQ(result.unwrittenFiles, 0);
  double previous = -1.0;
  int plans = 0;
  for (int k = 0; k < result.savedCount && result.saved[k].planned; ++k, ++plans) {
    SCOPED_TRACE(k);
    auto plan = batch::readBackDesign(planFileName(k), {0, 1});
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(violatedConstraints(*plan), 0);
    EXPECT_GT(result.saved[k].planObjective, previous);
    previous = result.saved[k].planObjective;
    const ProgramResult again = programFromDesign(*plan);
    ASSERT_EQ(again.status, ProgramStatus::Made);
    ASSERT_EQ(again.program.roomCount(), 6);
    for (int r = 0; r < 6; ++r)
      EXPECT_EQ(again.program.rooms[r].label, made.program.rooms[r].label);
    EXPECT_TRUE(again.program.forcedToHall == made.program.forcedToHall);
    EXPECT_GE(again.program.paths.size(), made.program.paths.size());
  }
  EXPECT_GE(plans, 2);
}

// planwright-batch topology --program: refused before anything is written
// for a file that does not load and together with --as-specified.
TEST_F(ProgramSearchTest, TheCommandRefusesAProgramItCannotSearch) {
  ASSERT_TRUE(saveDesign("six.plan", *sixRoomDesign()));
  batch::TopologyRun missing;
  missing.program = "absent.plan";
  batch::TopologyRun specified;
  specified.program = "six.plan";
  specified.asSpecified = true;
  for (const batch::TopologyRun& run : {missing, specified}) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = batch::runTopology(run);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 2) << err;
    std::FILE* f = std::fopen("gasoln", "r");
    EXPECT_EQ(f, nullptr);
    if (f != nullptr) std::fclose(f);
  }
}

}  // namespace
}  // namespace planwright::topology
