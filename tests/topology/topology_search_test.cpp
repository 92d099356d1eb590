// Short runs of the whole search: the twelve output files, the report on the
// console and in "gasoln", the best topology left in the building, the
// faults of unwritable outputs and the progress lines. (The batch command's
// tests pin the repeat of a seeded run.)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/optimizer_fixtures.h"
#include "topology/building_genome.h"
#include "topology/topology_report.h"
#include "topology/topology_search.h"

namespace planwright::topology {
namespace {

constexpr const char* kOutputs[] = {"GA0.top", "GA1.top", "GA2.top", "GA3.top",
                                    "GA4.top", "GA5.top", "GA6.top", "GA7.top",
                                    "GA8.top", "GA9.top", "gasoln",  "bog.dat"};

std::string contents(const char* name) {
  std::ifstream in(name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The design in the file, or null when it does not load.
std::unique_ptr<Building> loadedDesign(const std::string& name) {
  auto b = makeStartupBuilding();
  return loadDesign(name.c_str(), *b).loaded() ? std::move(b) : nullptr;
}

// Unit by unit, counts first: plans of different sizes are told apart before
// any unit past the shorter one is read.
::testing::AssertionResult samePlan(const Building& a, const Building& b) {
  if (a.unitCount != b.unitCount) {
    return ::testing::AssertionFailure() << a.unitCount << " units against " << b.unitCount;
  }
  for (int i = 0; i < a.unitCount; ++i) {
    const Unit& u = *a.units[i];
    const Unit& v = *b.units[i];
    if (u.kind != v.kind || u.x != v.x || u.y != v.y) {
      return ::testing::AssertionFailure() << "unit " << i << " differs";
    }
  }
  return ::testing::AssertionSuccess();
}

// How GA0.top stands to the building that a run leaves.
enum class FirstFile { IsTheBuilding, MovesRooms, HasFewerUnits, HasMoreUnits };

std::ostream& operator<<(std::ostream& os, FirstFile f) {
  constexpr const char* kNames[] = {"is the building", "moves rooms", "has fewer units",
                                    "has more units"};
  return os << "GA0.top " << kNames[static_cast<int>(f)];
}

class TopologySearchTest : public planwright::testing::InScratchDirectory {
 protected:
  void SetUp() override {
    InScratchDirectory::SetUp();
    scripted.install(optimizer);  // no topology of a short run is feasible anyway
    options.generations = 3;
    options.populationSize = 10;
    options.seed = 17;
    options.progressOut = nullptr;
  }

  TopologySearchResult run(std::string* console = nullptr) {
    ::testing::internal::CaptureStdout();
    const TopologySearchResult result = runTopologySearch(state, options);
    const std::string out = ::testing::internal::GetCapturedStdout();
    if (console != nullptr) *console = out;
    return result;
  }

  std::unique_ptr<Building> building = makeStartupBuilding();
  OptimizerState optimizer;
  TopologySearchState state{optimizer, *building};
  planwright::testing::ScriptedRuns scripted;
  TopologySearchOptions options;
};

// No topology of so short a run is feasible: the best one still gives every
// output, with its negative score and its faults.
TEST_F(TopologySearchTest, ShortRunWritesAllTwelveFilesAndReportsTheBest) {
  state.feasibleDesignCount = 9;  // reset by the run, as are the layout counts
  state.layoutsAttempted = 4;
  state.layoutSeconds = 2.5;
  state.longestLayoutSeconds = 1.5;
  std::string console;
  const TopologySearchResult result = run(&console);
  EXPECT_EQ(result.unwrittenFiles, 0);
  for (const char* name : kOutputs) EXPECT_TRUE(fileExists(name)) << name;
  EXPECT_EQ(state.feasibleDesignCount, 0);
  EXPECT_EQ(state.layoutsAttempted, 0);
  EXPECT_EQ(state.layoutSeconds, 0.0);
  EXPECT_EQ(state.longestLayoutSeconds, 0.0);
  EXPECT_LT(result.bestScore, 0.0f);

  const std::string report = contents("gasoln");
  EXPECT_EQ(report.rfind("\nthe ga generated:\n   N S E W 0 1 2", 0), 0u);
  EXPECT_NE(console.find(report), std::string::npos);  // the same text on the console
  std::ostringstream value;
  value << "\nObjective Function Value : " << static_cast<double>(result.bestScore) << "\n";
  EXPECT_NE(report.find(value.str()), std::string::npos);
  EXPECT_NE(report.find("\nNumber of forced connections violated:\n0\n"), std::string::npos);
  EXPECT_NE(report.find("\nNumber of adjacencies violated:\n0\n"), std::string::npos);
  EXPECT_NE(report.find("\nNumber of line crossings:\n"), std::string::npos);
  EXPECT_EQ(report.find("\nNumber of rooms lacking correct paths:\n0\n"), std::string::npos);
  EXPECT_NE(report.find("\nNumber of layouts attempted:\n0\n"), std::string::npos);
  EXPECT_EQ(building->units[1]->length(), 0.0);  // rooms are points, not laid out
}

// As specified, the building ends as the report's genome, one with the best score. GA0.top
// holds the first of the ten best by GAlib's sort, and when several genomes
// share the best score that sort may put another of them first: GA0.top then
// differs from the building, which is one of the other files with that score,
// and it may have more or fewer accessways.
TEST_F(TopologySearchTest, BuildingEndsAsASavedTopologyWithTheBestScore) {
  struct Case {
    unsigned seed;
    FirstFile first;
  };
  const Case cases[] = {
      {17, FirstFile::IsTheBuilding},
      {3, FirstFile::MovesRooms},
      {16, FirstFile::HasFewerUnits},
      {39, FirstFile::HasMoreUnits},
  };
  options.mode = SearchMode::AsSpecified;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    options.seed = c.seed;
    const TopologySearchResult result = run();
    ASSERT_EQ(result.savedCount, kBestTopologyCount);
    EXPECT_EQ(result.saved[0].score, result.bestScore);
    const auto first = loadedDesign(topologyFileName(0));
    ASSERT_NE(first, nullptr);
    FirstFile seen = FirstFile::MovesRooms;
    if (samePlan(*first, *building)) seen = FirstFile::IsTheBuilding;
    if (first->unitCount < building->unitCount) seen = FirstFile::HasFewerUnits;
    if (first->unitCount > building->unitCount) seen = FirstFile::HasMoreUnits;
    ASSERT_EQ(seen, c.first) << "the seed no longer gives this case; pick another";
    if (seen == FirstFile::IsTheBuilding) continue;

    EXPECT_EQ(result.saved[1].score, result.bestScore);
    bool found = false;
    for (int k = 1; k < result.savedCount && result.saved[k].score == result.bestScore; ++k) {
      const auto saved = loadedDesign(topologyFileName(k));
      ASSERT_NE(saved, nullptr) << k;
      if (samePlan(*saved, *building)) found = true;
    }
    EXPECT_TRUE(found);
  }
}

// The layout counts follow the best genome's seven counters, in the same
// form.
TEST(TopologyReportTest, LayoutCountsCloseTheReport) {
  BuildingGenome best(nullptr, nullptr);
  best.counters.crossingCount = 4;
  std::ostringstream report;
  writeTopologyReport(best, -12.0f, {7, 3}, report);
  const std::string text = report.str();
  const std::string tail =
      "\nNumber of line crossings:\n4\n"
      "\nNumber of layouts attempted:\n7\n"
      "\nNumber of layouts ended feasible:\n3\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// An attempt on a program up to the example's size keeps the bound; a larger
// program's attempts restart sooner, in proportion to its rooms.
TEST(RestartGenerationTest, ShortensInProportionAboveTheExamplesSize) {
  const std::pair<int, int> roomsAndBound[] = {{1, 15000},  {8, 15000}, {kRoomCount, 15000},
                                               {30, 11500}, {46, 7500}, {60, 5750}};
  for (const auto& [rooms, bound] : roomsAndBound) {
    EXPECT_EQ(restartGenerationFor(kRestartGeneration, rooms), bound) << rooms << " rooms";
  }
  EXPECT_EQ(restartGenerationFor(400000, 60), 153333) << "no overflow";
}

TEST_F(TopologySearchTest, ASecondRunOverwritesTheOutputs) {
  run();
  const std::string first = contents("gasoln");
  const std::string firstBest = contents("GA0.top");
  options.seed = 18;
  OptimizerState fresh;
  scripted.install(fresh);
  TopologySearchState again(fresh, *building);
  ::testing::internal::CaptureStdout();
  runTopologySearch(again, options);
  ::testing::internal::GetCapturedStdout();
  EXPECT_NE(contents("gasoln"), first);
  EXPECT_NE(contents("GA0.top"), firstBest);
}

TEST_F(TopologySearchTest, UnwritableReportFileIsSaidOnTheConsole) {
  std::filesystem::create_directory("gasoln");
  std::string console;
  const TopologySearchResult result = run(&console);
  EXPECT_EQ(result.unwrittenFiles, 1);
  EXPECT_NE(console.find("\nthe ga generated:\n"), std::string::npos);
  EXPECT_NE(console.find("Could not write the report file gasoln."), std::string::npos);
  EXPECT_TRUE(fileExists("GA9.top"));
}

TEST_F(TopologySearchTest, UnwritableTopologyFileIsSaidAndTheRestIsWritten) {
  std::filesystem::create_directory("GA3.top");
  std::string console;
  const TopologySearchResult result = run(&console);
  EXPECT_EQ(result.unwrittenFiles, 1);
  EXPECT_NE(console.find("Could not write the topology file GA3.top."), std::string::npos);
  EXPECT_TRUE(fileExists("GA4.top"));
  EXPECT_TRUE(fileExists("gasoln"));
}

TEST_F(TopologySearchTest, ProgressGoesToItsStreamEveryHundredGenerations) {
  std::FILE* progress = std::tmpfile();
  ASSERT_NE(progress, nullptr);
  options.progressOut = progress;
  options.generations = 100;
  double now = 0.0;  // the start, then the line
  state.clock = [&now] {
    const double t = now;
    now += 50.0;
    return t;
  };
  run();
  std::rewind(progress);
  char line[512] = {};
  ASSERT_NE(std::fgets(line, sizeof line, progress), nullptr);
  const std::string text = line;
  EXPECT_NE(text.find("generation 100 of 100"), std::string::npos) << text;
  EXPECT_NE(text.find("feasible designs 0, layouts attempted 0"), std::string::npos) << text;
  EXPECT_NE(text.find("elapsed 50.0 s, about 0.0 s left"), std::string::npos) << text;
  EXPECT_EQ(std::fgets(line, sizeof line, progress), nullptr);  // one line only
  std::fclose(progress);
}

// A watcher sees every generation in order and can end the search; the
// outputs are then written for the generations done, progress lines too.
TEST_F(TopologySearchTest, AWatcherSeesEachGenerationAndCanEndTheSearch) {
  std::FILE* progress = std::tmpfile();
  ASSERT_NE(progress, nullptr);
  options.progressOut = progress;
  options.generations = 500;
  std::vector<int> seen;
  options.betweenGenerations = [&](const GenerationView& view) {
    seen.push_back(view.generation);
    EXPECT_EQ(view.generations, 500);
    return view.generation < 120;
  };
  const TopologySearchResult result = run();
  ASSERT_EQ(seen.size(), 121u);  // GAlib asks before the first generation too
  for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], static_cast<int>(k));
  EXPECT_EQ(result.unwrittenFiles, 0);
  for (const char* name : kOutputs) EXPECT_TRUE(fileExists(name)) << name;
  std::rewind(progress);
  char line[512] = {};
  ASSERT_NE(std::fgets(line, sizeof line, progress), nullptr);
  EXPECT_NE(std::string(line).find("generation 100 of 500"), std::string::npos) << line;
  std::fclose(progress);
}

}  // namespace
}  // namespace planwright::topology
