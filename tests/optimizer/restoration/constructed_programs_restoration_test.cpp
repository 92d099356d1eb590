// The restoration on benchmark programs that are known to have a feasible
// plan, windows and all: a failure here is the restoration's, never a
// program without any feasible point.
#include <optional>
#include <string>
#include <vector>

#include "constructed_program.h"
#include "optimizer/optimizer_fixtures.h"
#include "optimizer/restoration/feasibility_restoration.h"

namespace planwright {
namespace {

class ConstructedProgramRestorationTest : public testing::InScratchDirectory {};

TEST_F(ConstructedProgramRestorationTest, PiledUpProgramsWithWindowsRestoreToStrictFeasibility) {
  struct Program {
    int rooms;
    unsigned seed;
  };
  const Program programs[] = {{3, 11}, {5, 12}, {8, 13}, {12, 14}, {16, 15}, {23, 16}};
  for (const Program& p : programs) {
    SCOPED_TRACE(std::to_string(p.rooms) + " rooms, seed " + std::to_string(p.seed));
    std::string fault;
    const auto b = bench::makeConstructedProgram(p.rooms, p.seed, &fault);
    ASSERT_NE(b, nullptr) << fault;
    ASSERT_FALSE(meetsEveryInequality(*b));  // the pile overlaps
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
    EXPECT_TRUE(r.restored()) << r.message;
    std::vector<std::string> broken;
    b->forEachConstraint([&](const Constraint& c) {
      if (c.inequality && !(c.evaluate() < 0.0)) {
        broken.push_back(std::to_string(c.code) + " " + c.unitA->name + "/" + c.unitB->name);
      }
    });
    EXPECT_EQ(broken, std::vector<std::string>{});
  }
}

// Every constructed program has a plan, so a proof that it has none is a
// fault of the proof, whatever the restoration makes of the program.
TEST_F(ConstructedProgramRestorationTest, NoProofOfNoPlanFiresOnAProgramThatHasOne) {
  for (const int rooms : {3, 5, 8, 12, 16, 23, 30, 50}) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(std::to_string(rooms) + " rooms, seed " + std::to_string(seed));
      std::string fault;
      const auto b = bench::makeConstructedProgram(rooms, seed, &fault);
      ASSERT_NE(b, nullptr) << fault;
      const std::optional<std::string> why = noPlanReason(*b);
      EXPECT_FALSE(why.has_value()) << *why;
    }
  }
}

}  // namespace
}  // namespace planwright
