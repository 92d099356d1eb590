// The exact text of the four console reports.
#include "model/constraints/size_limits.h"
#include "model_fixtures.h"

namespace planwright {
namespace {

using testing::addPlacedUnit;
using testing::captureStdout;
using testing::placeUnit;

// Compares the printed reports character for character, for active objectives, violated
// constraints, all constraints and the constraints of one unit. Each test sets up a building, runs
// one report inside captureStdout and matches the whole text, so line breaks, tabs and the six
// decimals are part of what is checked. The objective reports follow the order of activation, the
// constraint reports the order of the constraint tables. Every report prints its header and
// closing line even when it has nothing to list.
TEST(ObjectiveReportTest, NoActiveObjectivePrintsAZeroTotal) {
  auto b = makeStartupBuilding();
  EXPECT_EQ(captureStdout([&] { b->reportObjectives(); }),
            "\nObjective Report\n----------------\n\n\n\tOverall Design Objective: 0.000000\n");
}

// The total is 12.5 * 2 + 1200 * 1 = 1225. The hall does not reduce the wasted space, as halls do
// not count as used area.
TEST(ObjectiveReportTest, PrintsEachValueWithItsWeightAndTheWeightedTotal) {
  auto b = makeStartupBuilding();
  placeUnit(*b->boundary(), 0, 40, 0, 30);
  addPlacedUnit(*b, "Hall", 0, 5, 0, 2.5).kind = Hall;  // 12.5 sq ft
  Objective* hall = b->objectives[kHallSizeObjective].get();
  hall->weight = 2;
  // Hall size is activated first and so printed first, although wasted space comes earlier in the
  // catalogue.
  b->activateObjective(hall);
  b->activateObjective(b->objectives[kWastedSpaceObjective].get());
  EXPECT_EQ(captureStdout([&] { b->reportObjectives(); }),
            "\nObjective Report\n----------------\n"
            "\tMinimize Hall Size\n\tvalue: 12.500000\t weight: 2.000000\n"
            "\tMinimize Wasted Space\n\tvalue: 1200.000000\t weight: 1.000000\n"
            "\n\n\tOverall Design Objective: 1225.000000\n");
}

// A boundary and one 10 x 10 room "R" with size limits chosen per test.
class ConstraintReportTest : public ::testing::Test {
 protected:
  // Initializing room dereferences b, so b must stay declared before room: members are initialized
  // in the order of their declaration.
  ConstraintReportTest() : b(makeStartupBuilding()), room(&addPlacedUnit(*b, "R", 0, 10, 0, 10)) {
    // Removes the constraints the boundary has from start-up, so the counts in the reports cover
    // just what a test adds.
    b->removeConstraintsOfUnit(b->boundary());
  }
  std::unique_ptr<Building> b;
  // Points into the building, which owns the unit; valid as long as the unit is not deleted.
  Unit* room;
};

TEST_F(ConstraintReportTest, AllMetPrintsTheHeaderAndZero) {
  // The room's area is exactly 100, so a minimum equal to the area counts as met, although the
  // report words the limit with ">".
  b->addConstraint(std::make_unique<MinArea>(room, 100));
  EXPECT_EQ(captureStdout([&] { b->reportViolations(); }),
            "\n\nConstraint Violation Report:\n---------------------------\n"
            "\n\t0 constraints violated.\n");
}

// The room has an area of 100 and a length of 10. The limits fall short by 0.00005 and 0.0002, on
// either side of the tolerance, and the length exceeds its maximum by 1, so two of the three are
// reported.
TEST_F(ConstraintReportTest, ViolationsUseTheToleranceAndTableOrder) {
  b->addConstraint(std::make_unique<MinArea>(room, 100.00005));  // 0.00005: within tolerance
  b->addConstraint(std::make_unique<MinArea>(room, 100.0002));   // 0.0002: violated
  b->addConstraint(std::make_unique<MaxLength>(room, 9));        // table [1][0], listed first
  EXPECT_EQ(captureStdout([&] { b->reportViolations(); }),
            "\n\nConstraint Violation Report:\n---------------------------\n"
            "\nR length must be < 9.000000'.\n"
            "\nR area must be > 100.000200 sq. ft.\n"
            "\n\t2 constraints violated.\n");
}

TEST_F(ConstraintReportTest, ListsAllConstraintsOrThoseOfOneUnit) {
  Unit& other = addPlacedUnit(*b, "S", 20, 30, 0, 10);
  b->addConstraint(std::make_unique<MinArea>(room, 50));
  // Added second but listed first, since the length limit lies in an earlier table than the area
  // limit. Both constraints are met, which shows that the list does not depend on violation.
  b->addConstraint(std::make_unique<MinLength>(&other, 8));
  const std::string header = "\n\nConstraint List:\n---------------\n";
  EXPECT_EQ(captureStdout([&] { b->listConstraints(); }),
            header + "\nS length must be > 8.000000'.\n\nR area must be > 50.000000 sq. ft.\n" +
                "\n\t2 constraints.\n");
  // A constraint of one unit (unitA == unitB) is listed once.
  EXPECT_EQ(captureStdout([&] { b->listConstraintsOf(room); }),
            header + "\nR area must be > 50.000000 sq. ft.\n\n\t1 constraints.\n");
  // The boundary's constraints were removed in the constructor, so this is the case of a unit with
  // none.
  EXPECT_EQ(captureStdout([&] { b->listConstraintsOf(b->boundary()); }),
            header + "\n\t0 constraints.\n");
}

}  // namespace
}  // namespace planwright
