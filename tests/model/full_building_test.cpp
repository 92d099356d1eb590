// A building of 500 units, beyond the 200 that once filled a building, with
// a constraint for every pair of them: the tables take it, a save and a load
// bring it back whole and a second save writes the same bytes, and the
// reports go through every constraint.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "large_design.h"
#include "model/design_file.h"
#include "model_fixtures.h"
#include "support/sanitizers.h"
#include "support/scratch_dir.h"

namespace planwright::testing {
namespace {

// Under the sanitizers, which make the 500 units' pairs many times slower,
// one unit beyond the former limit of 200 still takes the same paths.
constexpr int kUnits = kUnderSanitizers ? 201 : 500;
constexpr int kRooms = kUnits - 1;
constexpr int kPairs = kRooms * (kRooms - 1) / 2;  // 124,251 at 500 units

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int countOf(const Building& b, int code) {
  int count = 0;
  b.forEachConstraint([&](const Constraint& c) { count += c.code == code; });
  return count;
}

class LargeBuildingTest : public ::testing::Test {
 protected:
  LargeBuildingTest() : b(bench::makeAllPairsDesign(kRooms)) {}
  std::unique_ptr<Building> b;
  ScratchDir dir;
};

TEST_F(LargeBuildingTest, HoldsAConstraintForEveryPairOfRooms) {
  ASSERT_EQ(b->unitCount, kUnits);
  EXPECT_EQ(countOf(*b, kNotIntersect), kPairs);
  // The pairs, each room's minimum area and the boundary's.
  EXPECT_EQ(b->constraintCounts[kInequality][kNonlinear], kPairs + kRooms + 1);
  EXPECT_EQ(static_cast<int>(b->constraints[kInequality][kNonlinear].size()),
            b->constraintCounts[kInequality][kNonlinear]);
}

TEST_F(LargeBuildingTest, SavesAndLoadsBackWhole) {
  const std::string path = dir.file("full");
  ASSERT_TRUE(saveDesign(path.c_str(), *b));
  auto loaded = makeStartupBuilding();
  const testing::ShownLoad shown = testing::loadShown(path, *loaded);
  EXPECT_TRUE(shown.loaded());
  ASSERT_EQ(shown.text, "\n\n" + path + " loaded\n");
  EXPECT_EQ(loaded->unitCount, kUnits);
  EXPECT_EQ(constraintSignature(*loaded), constraintSignature(*b));
  for (int inequality = 0; inequality < 2; ++inequality)
    for (int nonlinear = 0; nonlinear < 2; ++nonlinear)
      EXPECT_EQ(loaded->constraintCounts[inequality][nonlinear],
                b->constraintCounts[inequality][nonlinear]);
  // Saving what was loaded writes the same file again.
  const std::string again = dir.file("again");
  ASSERT_TRUE(saveDesign(again.c_str(), *loaded));
  EXPECT_EQ(readText(again), readText(path));
  // And what that second save wrote loads as the first did.
  auto reloaded = makeStartupBuilding();
  EXPECT_EQ(testing::loadShown(again, *reloaded).text, "\n\n" + again + " loaded\n");
  EXPECT_EQ(reloaded->unitCount, kUnits);
  EXPECT_EQ(constraintSignature(*reloaded), constraintSignature(*b));
}

TEST_F(LargeBuildingTest, ReportsListEveryConstraintAndFindNoneViolated) {
  const std::string list = captureStdout([&] { b->listConstraints(); });
  EXPECT_NE(list.find("\n\t" + std::to_string(b->totalConstraintCount()) + " constraints.\n"),
            std::string::npos);
  const std::string violations = captureStdout([&] { b->reportViolations(); });
  EXPECT_NE(violations.find("\n\t0 constraints violated.\n"), std::string::npos) << violations;
}

TEST_F(LargeBuildingTest, DeletingARoomTakesItsPairsAlong) {
  ASSERT_TRUE(b->deleteUnit(1));
  EXPECT_EQ(countOf(*b, kNotIntersect), (kRooms - 1) * (kRooms - 2) / 2);
  EXPECT_EQ(static_cast<int>(b->constraints[kInequality][kNonlinear].size()),
            b->constraintCounts[kInequality][kNonlinear]);
  // The freed room takes a new room with all its pairs again.
  ASSERT_GE(b->addBathroom(), 0);
  EXPECT_EQ(countOf(*b, kNotIntersect), kPairs);
}

}  // namespace
}  // namespace planwright::testing
