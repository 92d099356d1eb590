// planwright-batch topology: a short seeded run writes all twelve files,
// GA0.top loads, and the same seed repeats every output byte for byte.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "batch/topology_command.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/optimizer_fixtures.h"
#include "topology/topology_search.h"

namespace planwright::batch {
namespace {

constexpr const char* kOutputs[] = {"GA0.top", "GA1.top", "GA2.top", "GA3.top",
                                    "GA4.top", "GA5.top", "GA6.top", "GA7.top",
                                    "GA8.top", "GA9.top", "gasoln",  "bog.dat"};
constexpr const char* kTopologyOutputs[] = {"gasoln", "bog.dat"};

std::uint64_t fnv1a(const std::string& text, std::uint64_t h = 14695981039346656037ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

template <size_t N>
std::uint64_t hashOf(const char* const (&names)[N]) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char* name : names) {
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    h = fnv1a(text.str(), fnv1a(name, h));
  }
  return h;
}

class TopologyCommandTest : public planwright::testing::InScratchDirectory {
 protected:
  int runQuietly(int generations, int population, unsigned seed) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = runTopology(generations, population, seed);
    ::testing::internal::GetCapturedStderr();
    console = ::testing::internal::GetCapturedStdout();
    return status;
  }

  std::string console;
};

// The hash of "gasoln" and "bog.dat" pins the search itself (GAlib's draws,
// the operators, the fitness and the report): a change to any of them
// changes it. A second run with the seed repeats every output byte for byte;
// GAlib by itself would go on from where the first run left its generator.
TEST_F(TopologyCommandTest, ShortSeededRunWritesAllTwelveFilesAndRepeats) {
  ASSERT_EQ(runQuietly(4, 10, 3), 0);
  for (const char* name : kOutputs) EXPECT_TRUE(fileExists(name)) << name;
  // No topology of so short a run is feasible, so none is laid out.
  EXPECT_NE(console.find("\nlayouts attempted=0 feasible=0 layout-seconds=0.000 seconds="),
            std::string::npos)
      << console;
  EXPECT_EQ(hashOf(kTopologyOutputs), 3217540610662304862ull);
  const std::uint64_t first = hashOf(kOutputs);
  const auto b = makeStartupBuilding();
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(loadDesign("GA0.top", *b).loaded());
  ::testing::internal::GetCapturedStdout();
  EXPECT_GE(b->unitCount, 1 + 23 + 4);

  ASSERT_EQ(runQuietly(4, 10, 3), 0);
  EXPECT_EQ(hashOf(kOutputs), first);
}

TEST_F(TopologyCommandTest, BadCountsAreRefused) {
  EXPECT_EQ(runQuietly(10, 0, 1), 2);
  EXPECT_EQ(runQuietly(10, 9, 1), 2);
  EXPECT_EQ(runQuietly(-1, 10, 1), 2);
  EXPECT_EQ(runQuietly(10, planwright::topology::kMaxPopulationSize + 1, 1), 2);
  EXPECT_EQ(runQuietly(10, 100000000, 1), 2);
  EXPECT_FALSE(fileExists("gasoln"));
}

}  // namespace
}  // namespace planwright::batch
